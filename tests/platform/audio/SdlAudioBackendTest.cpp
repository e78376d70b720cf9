/*
 * Plays short generated clips through the SDL_mixer backend on SDL's dummy audio driver, so timing
 * and voices can be checked without a sound card. The suite's setup selects that driver and writes
 * the clips, both readable and broken, before any test opens a backend. Each test then builds its
 * own backend on the shared folder and, except where a missing device is the point, opens it
 * before loading clips. Results are read from the backend and also straight from the mixer, where
 * channel 0 carries the music and group 1 the one-shots.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>
#include <vector>

#include "platform/audio/AudioChannel.h"
#include "platform/audio/SdlAudioBackend.h"
#include "tests/platform/host/LogCapture.h"

namespace ts {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A 16-bit stereo 44.1 kHz tone, the format the content build writes.
void WriteToneWav(const fs::path& path, int milliseconds) {
    // 150 ms gives 44100 × 150 / 1000 = 6615 frames. The product is 32-bit, so clips must stay
    // below about 97 seconds.
    const uint32_t rate = 44100, frames = rate * milliseconds / 1000;
    std::vector<int16_t> samples;
    for (uint32_t i = 0; i < frames; ++i) {
        const auto s = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
        samples.push_back(s);
        samples.push_back(s);
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    // Writes numbers in the host's byte order, which is what WAV expects on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(2);
    u32(rate);
    // Bytes per second: two channels of two bytes make 4 per frame, the block size written next.
    u32(rate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// Polls every 5 ms and returns as soon as the condition holds. The last check after the deadline
// catches a condition that came true during the final sleep.
template <class Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return pred();
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL reads this when audio starts, so it has to be set before the first Open().
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Per process: the test runner may run several cases of this suite at once.
        dataDir_ = fs::path(::testing::TempDir()) / ("ts_audio_data_" + std::to_string(getpid()));
        fs::create_directories(dataDir_ / "Sounds");
        WriteToneWav(dataDir_ / "Sounds" / "Tone.wav", 150);
        WriteToneWav(dataDir_ / "Sounds" / "Tick.wav", 40);
        // These files exist under valid names and begin with the right magic, so loading gets past
        // the file lookup and fails on the content.
        std::ofstream(dataDir_ / "Sounds" / "Broken.wav") << "RIFF not really";
        std::ofstream(dataDir_ / "Sounds" / "BrokenOgg.ogg") << "OggS not really";
    }
    static fs::path dataDir_;
};
fs::path SdlAudioBackendTest::dataDir_;

TEST_F(SdlAudioBackendTest, LoadsClipsAndLogsTheOnesItCannot) {
    testing_support::LogCapture log;
    SdlAudioBackend backend(dataDir_.string());
    ASSERT_TRUE(backend.Open());
    EXPECT_NE(backend.LoadClip("Tone"), 0);

    const struct {
        const char* name;
        const char* logged;
    } bad[] = {{"Missing", "Sounds/Missing.ogg"},     {"Broken", "Sounds/Broken.wav"},
               {"BrokenOgg", "Sounds/BrokenOgg.ogg"}, {"../Sounds/Tone", "is not a clip name"},
               {"a/b", "is not a clip name"},         {"", "is not a clip name"}};
    for (const auto& c : bad) {
        // Counts accumulate over the loop and three names share one message, so each row checks
        // for one more than before. "../Sounds/Tone" would lead to a real file, which shows that
        // the name itself is refused.
        const int before = log.Count(c.logged);
        EXPECT_EQ(backend.LoadClip(c.name), 0) << c.name;
        EXPECT_EQ(log.Count(c.logged), before + 1) << c.name;
    }
    EXPECT_EQ(log.Count((dataDir_ / "Sounds" / "Missing.ogg").string()), 1) << "the full path is in the log";

    // Playing a clip that did not load is a no-op.
    backend.PlayMusic(0, true);
    backend.PlayOneShot(0, 1.0f);
    EXPECT_FALSE(backend.IsMusicPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Open() is deliberately not called. Clip id 1 is used because 0, the id of a failed load, would
// be ignored even with a device.
TEST_F(SdlAudioBackendTest, WithoutADeviceEverythingIsSilentAndSafe) {
    SdlAudioBackend backend(dataDir_.string());
    EXPECT_EQ(backend.LoadClip("Tone"), 0);
    backend.PlayMusic(1, true);
    backend.SetMusicVolume(0.5f);
    backend.PlayOneShot(1, 1.0f);
    backend.SetPaused(true);
    EXPECT_FALSE(backend.IsMusicPlaying());
}

TEST_F(SdlAudioBackendTest, MusicEndsAfterOnePassUnlessItRepeats) {
    SdlAudioBackend backend(dataDir_.string());
    ASSERT_TRUE(backend.Open());
    const AudioClipId tone = backend.LoadClip("Tone");  // 150 ms
    ASSERT_NE(tone, 0);

    const auto start = std::chrono::steady_clock::now();
    backend.PlayMusic(tone, false);
    EXPECT_TRUE(backend.IsMusicPlaying());
    ASSERT_TRUE(WaitFor([&] { return !backend.IsMusicPlaying(); }, 3s));
    // The clip lasts 150 ms; the 30 ms of slack allows for coarse timing in the mixer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 120ms) << "ended before the clip was through";

    // The sound manager starts music first and sets the repeat flag right after.
    backend.PlayMusic(tone, false);
    backend.SetMusicLoop(true);
    // 600 ms is four passes of the 150 ms clip, so music that ignored the late repeat flag would
    // have ended long before.
    std::this_thread::sleep_for(600ms);
    EXPECT_TRUE(backend.IsMusicPlaying()) << "repeating music must still play after four passes";

    backend.SetMusicLoop(false);
    EXPECT_TRUE(WaitFor([&] { return !backend.IsMusicPlaying(); }, 3s)) << "ends after the current pass";

    backend.PlayMusic(tone, true);
    backend.StopMusic();
    EXPECT_FALSE(backend.IsMusicPlaying());
    EXPECT_EQ(Mix_Playing(0), 0);
}

TEST_F(SdlAudioBackendTest, OneShotsPlayOnTheirOwnVoicesAtTheirVolume) {
    SdlAudioBackend backend(dataDir_.string());
    ASSERT_TRUE(backend.Open());
    const AudioClipId tone = backend.LoadClip("Tone");
    const AudioClipId tick = backend.LoadClip("Tick");
    backend.SetMusicVolume(0.3f);
    backend.PlayMusic(tone, true);
    // A volume of -1 asks without changing anything. The mixer's scale ends at 128, so 0.3 becomes
    // 38.4, cut to 38, and 0.5 below becomes 64.
    EXPECT_EQ(Mix_Volume(0, -1), 38);

    backend.PlayOneShot(tick, 0.5f);
    // Yields the most recently started channel of group 1, or -1 if there is none, so the check
    // for more than 0 rules out both a missing voice and the music's.
    const int voice = Mix_GroupNewer(1);
    ASSERT_GT(voice, 0) << "one-shots never use the music voice";
    EXPECT_EQ(Mix_Volume(voice, -1), 64);

    // More one-shots than voices: the oldest give way, the music keeps its voice.
    for (int i = 0; i < SdlAudioBackend::kMixChannels + 4; ++i) backend.PlayOneShot(tick, 1.0f);
    // Taken straight after the loop, while the 40 ms ticks still sound: every channel is busy,
    // music included.
    EXPECT_EQ(Mix_Playing(-1), SdlAudioBackend::kMixChannels);
    EXPECT_TRUE(backend.IsMusicPlaying());

    // SDL_mixer stores a pause as its tick count, so a pause in SDL's first millisecond would not show.
    SDL_Delay(2);
    backend.SetPaused(true);
    EXPECT_EQ(Mix_Paused(0), 1);
    // Clears the one-shots so that the count below is the music alone; a paused channel still
    // counts as playing.
    Mix_HaltGroup(1);
    backend.PlayOneShot(tick, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 1) << "a one-shot asked for during a pause is dropped";
    backend.SetPaused(false);
    EXPECT_EQ(Mix_Paused(0), 0);
}

TEST_F(SdlAudioBackendTest, ChannelOverTheDeviceBackend) {
    SdlAudioBackend backend(dataDir_.string());
    ASSERT_TRUE(backend.Open());
    AudioChannel channel(backend);
    channel.SetClip(channel.Clip("Tick"));  // 40 ms
    channel.Play();
    channel.SetVolume(0.3f);
    channel.SetLoop(true);
    // 300 ms is over seven passes of the clip, so the channel still plays only if the loop flag
    // set after Play() reached the running music.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(channel.IsPlaying());
    channel.Stop();
    EXPECT_FALSE(channel.IsPlaying());
}

}  // namespace
}  // namespace ts
