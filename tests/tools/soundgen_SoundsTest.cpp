// The generated sounds as the game's mixer sees them (the shipped Ogg files against the generator's
// WAV masters), and the generator's check catching damage.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/SdlAudioBackend.h"

// Tests the generated sounds from two sides. One test opens the audio backend on a dummy driver,
// loads each clip in the table through it, checks the WAV master's format and length, then
// compares the shipped Ogg with that master; the backend has to be open first, because the
// comparison asks the mixer for its output format. The other test copies the masters to a
// temporary folder, runs the generator's check as a child process, damages some clips by reading,
// altering and rewriting their samples, and runs the check again to see which clips its output
// names. Both are skipped when the masters have not been built.
extern char** environ;

namespace ts {
namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(TS_BINARY_DIR) / "gen" / "sounds";  // the WAV masters
const fs::path kShipped = fs::path(TS_DATA_DIR) / "Sounds";
const fs::path kTool = fs::path(TS_BINARY_DIR) / "tools" / "soundgen" / "ts_soundgen";

// Every clip the game asks for by name: the sound manager's names, the win cheer, the rhythm tones.
struct Clip {
    // Bare name: the tests append ".wav" for the master and ".ogg" for the shipped clip.
    const char* name;
    // Selects the long duration range and turns on the loop seam check.
    bool music;
};
constexpr Clip kClips[] = {{"Btn", false},     {"Error", false},         {"Right", false},
                           {"Ding", false},    {"GetReward", false},     {"GameOver", false},
                           {"GameWin", false}, {"TimeCountdown", false}, {"Cheers", false},
                           {"Rhythm1", false}, {"Rhythm2", false},       {"Rhythm3", false},
                           {"Rhythm4", false}, {"Rhythm5", false},       {"Rhythm6", false},
                           {"GameBgm", true},  {"MiniGameBgm", true}};

// Samples of a 16-bit mono clip, and writing them back under the generator's header.
std::vector<int16_t> ReadSamples(const fs::path& path) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // An unreadable file gives an empty vector, so callers must test for empty before they touch
    // the first sample.
    if (!SDL_LoadWAV(path.string().c_str(), &wav, &buf, &len)) return {};
    // SDL reports the length in bytes, and each sample takes two.
    std::vector<int16_t> s(len / 2);
    std::memcpy(s.data(), buf, s.size() * 2);
    SDL_FreeWAV(buf);
    return s;
}

void WriteSamples(const fs::path& path, const std::vector<int16_t>& s) {
    const uint32_t rate = 44100, bytes = static_cast<uint32_t>(s.size() * 2);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The helpers write integers in the machine's own byte order, which matches the little-endian
    // RIFF layout on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format tag 1 is plain PCM; the second 1 is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: 44100 samples of 2 bytes give 88200.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(s.data()), bytes);
}

// Runs the generator's check on `dir` without a shell; returns its exit status and fills `output`.
int RunCheck(const fs::path& dir, const fs::path& log, std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // File actions run in the order they were added, so stdout already points at the log when
    // stderr is made a copy of it. The other way round, stderr would follow the parent's stdout.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // argv needs writable char pointers, so the arguments live in named strings that outlast the
    // spawn call.
    std::string tool = kTool.string(), flag = "--check", where = dir.string();
    char* argv[] = {tool.data(), flag.data(), where.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // The log is read only after the child has ended, so its output is complete.
    waitpid(pid, &status, 0);
    std::ifstream in(log);
    output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A child that did not exit normally, for example one killed by a signal, counts as -1 and so
    // cannot pass for a clean result of 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shipped Ogg clip as the mixer decodes it: exactly as many samples as its master (a loop that
// grew or shrank would drift against the game's timing and click), and across a loop's seam no step
// rougher than the steps just beside it (the generator's own rule for its masters).
void ExpectShippedLikeMaster(const Clip& clip, size_t masterFrames) {
    const fs::path path = kShipped / (std::string(clip.name) + ".ogg");
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // A failed ASSERT here leaves only this helper; the calling test goes on to its next clip.
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels)) << "the mixer is not open";
    // The cast to int16_t further down is valid only for this format.
    ASSERT_EQ(format, AUDIO_S16SYS);
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    // The chunk's length is in bytes over all channels: 8820 bytes of stereo are 2205 frames.
    const size_t frames = chunk->alen / 2 / static_cast<size_t>(channels);
    EXPECT_EQ(frames, masterFrames) << clip.name;
    // The seam check reads 220 frames at each end, so very short clips must not reach it.
    if (clip.music && frames > 1000) {
        // Reads the first channel only, scaled to the range -1 to 1.
        auto at = [&](size_t i) { return samples[i * static_cast<size_t>(channels)] / 32768.0; };
        // A window of 5 ms: 44100 / 200 = 220 frames.
        const size_t n = frames, w = 44100 / 200;
        double local = 0;
        for (size_t i = 0; i + 1 < w; ++i)
            local = std::max({local, std::abs(at(i + 1) - at(i)), std::abs(at(n - 1 - i) - at(n - 2 - i))});
        // When the loop repeats, the first frame follows directly after the last.
        const double seam = std::abs(at(0) - at(n - 1));
        // The small constant keeps nearly silent ends from failing on rounding. With a largest
        // neighbouring step of 0.02, the seam may be up to 0.031.
        EXPECT_LE(seam, 1.5 * local + 0.001)
            << clip.name << ": the loop clicks (step " << seam << " against " << local << " beside it)";
    }
    // The samples pointer looks into this chunk, so it is freed after the last read.
    Mix_FreeChunk(chunk);
}

class SoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(kSounds))
            GTEST_SKIP() << "no " << kSounds << ": build the ts_sounds target first";
    }
};

TEST_F(SoundsTest, EveryClipTheGameNamesLoadsThroughTheMixerAs16BitMono) {
    // Has to be set before the backend opens, since SDL picks its driver then; the test needs no
    // sound hardware.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioBackend backend(TS_DATA_DIR);
    ASSERT_TRUE(backend.Open());
    for (const Clip& clip : kClips) {
        EXPECT_NE(backend.LoadClip(clip.name), 0) << clip.name;
        const fs::path path = kSounds / (std::string(clip.name) + ".wav");
        SDL_AudioSpec wav;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_NE(SDL_LoadWAV(path.string().c_str(), &wav, &buf, &len), nullptr)
            << path << ": " << SDL_GetError();
        // Only the sample buffer is released; the format and length are local copies and stay
        // valid for the checks below.
        SDL_FreeWAV(buf);
        EXPECT_EQ(wav.format, AUDIO_S16LSB) << clip.name;
        EXPECT_EQ(wav.freq, 44100) << clip.name;
        EXPECT_EQ(wav.channels, 1) << clip.name;
        const double seconds = len / 2.0 / 44100.0;
        if (clip.music) {
            EXPECT_TRUE(seconds >= 30 && seconds <= 60) << clip.name << " lasts " << seconds << " s";
        } else {
            EXPECT_TRUE(seconds >= 0.05 && seconds <= 0.6) << clip.name << " lasts " << seconds << " s";
        }
        ExpectShippedLikeMaster(clip, len / 2);
    }
}

TEST_F(SoundsTest, CheckNamesEachDamagedClipAndPassesTheRest) {
    if (!fs::exists(kTool)) GTEST_SKIP() << "no " << kTool;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::path(::testing::TempDir()) / ("ts_soundgen_damaged_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const Clip& clip : kClips) {
        const std::string file = std::string(clip.name) + ".wav";
        fs::copy_file(kSounds / file, dir / file);
    }
    std::string output;
    // The baseline: without it, a complaint after the damage could not be put down to the damage.
    ASSERT_EQ(RunCheck(dir, dir / "check.log", output), 0) << "the undamaged copy fails:\n" << output;

    struct Damage {
        const char* clip;
        const char* fault;  // part of the check's complaint
        std::function<void(std::vector<int16_t>&)> apply;
    };
    const Damage damages[] = {
        {"Btn", "off zero", [](auto& s) { s.front() = 12000; }},
        {"Right", "peak",
         [](auto& s) {
             // Makes the clip quieter without changing its shape: a peak of 30000 becomes 10000.
             for (auto& x : s) x = static_cast<int16_t>(x / 3);
         }},
        {"Ding", "still sounding", [](auto& s) { s.resize(s.size() / 4); }},
        {"TimeCountdown", "length", [](auto& s) { s.resize(s.size() * 8, 0); }},
        // A loop whose end drifts away from its start: every step is tiny except the one across the seam.
        {"GameBgm", "loop point",
         [](auto& s) {
             // Adds a ramp from 0 to almost 6000. Over 30 s, about 1.3 million samples, each step
             // grows by less than 0.005, while the jump from the end back to the start grows by
             // nearly 6000.
             for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(s[i] + 6000.0 * i / s.size());
         }},
        {"MiniGameBgm", "length", [](auto& s) { s.resize(44100 * 20); }},
    };
    for (const Damage& d : damages) {
        const fs::path path = dir / (std::string(d.clip) + ".wav");
        auto samples = ReadSamples(path);
        ASSERT_FALSE(samples.empty()) << path;
        d.apply(samples);
        WriteSamples(path, samples);
    }
    // Covers a clip that is absent rather than damaged, which the table cannot express.
    fs::remove(dir / "Cheers.wav");

    // The log is truncated and the string replaced on each run, so the output below comes from
    // this run alone. A child that failed to start would also satisfy this line; the searches for
    // each clip's complaint rule that out.
    EXPECT_NE(RunCheck(dir, dir / "check.log", output), 0);
    auto complaints = [&](const std::string& clip) {
        std::istringstream lines(output);
        std::string line, all;
        while (std::getline(lines, line)) {
            // Matches only at the start of a line and includes the colon, so "GameBgm" does not
            // pick up lines about "MiniGameBgm".
            if (line.rfind(clip + ": ", 0) == 0) all += line + "\n";
        }
        return all;
    };
    for (const Damage& d : damages)
        EXPECT_NE(complaints(d.clip).find(d.fault), std::string::npos) << d.clip << "\n" << output;
    EXPECT_NE(complaints("Cheers").find("missing"), std::string::npos) << output;
    for (const char* healthy : {"Error", "GameWin", "Rhythm3"}) EXPECT_EQ(complaints(healthy), "") << healthy;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace ts
