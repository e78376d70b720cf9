/*
 * Checks the channel's playback rules without a sound device. Each test drives an AudioChannel
 * that sits on a NullAudioBackend, then compares the channel's own answers with the calls and
 * state the backend recorded. Order matters in these scenarios: a repeat flag set before Play
 * travels with the start call, while one set afterwards has to reach the backend separately.
 * One-shots pass through the same channel and take its volume as a factor, but leave its clip and
 * playing state alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioChannel.h"
#include "platform/audio/NullAudioBackend.h"

namespace ts {
namespace {

using Op = NullAudioBackend::Op;

class AudioChannelTest : public ::testing::Test {
protected:
    // Declared before the channel, which is built on it, so it is also destroyed after it.
    NullAudioBackend backend;
    AudioChannel channel{backend};

    // What the sound manager does for a music name.
    void StartMusic(const char* name, float volume) {
        // Volume and repeat are set only after Play, so the backend must accept both for music
        // that is already running.
        if (channel.IsPlaying()) channel.Stop();
        channel.SetClip(channel.Clip(name));
        channel.Play();
        channel.SetVolume(volume);
        channel.SetLoop(true);
    }
};

TEST_F(AudioChannelTest, ClipsLoadOnceAndMissingOnesAreRememberedToo) {
    backend.MarkMissing("Nope");
    const AudioClip* btn = channel.Clip("Btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->name, "Btn");
    // The same pointer comes back, so callers can compare clips by address.
    EXPECT_EQ(channel.Clip("Btn"), btn);
    EXPECT_EQ(channel.Clip("Nope"), nullptr);
    EXPECT_EQ(channel.Clip("Nope"), nullptr);
    // Four lookups of two names give two loads; the failed one is not tried again.
    EXPECT_EQ(backend.CallsOf(Op::Load).size(), 2u);

    // A missing clip plays as nothing.
    channel.PlayOneShot(channel.Clip("Nope"));
    channel.SetClip(channel.Clip("Nope"));
    channel.Play();
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_TRUE(backend.CallsOf(Op::PlayOneShot).empty());
    EXPECT_TRUE(backend.CallsOf(Op::PlayMusic).empty());
}

// NaN compares false with every bound, so it needs its own case and must come out as 0.
// Neighbouring cases expect different results, so a call that was ignored would show up as the
// previous value.
TEST_F(AudioChannelTest, VolumeIsClampedToZeroToOne) {
    const struct {
        float in, out;
    } cases[] = {{0.3f, 0.3f},
                 {0.0f, 0.0f},
                 {1.0f, 1.0f},
                 {-0.5f, 0.0f},
                 {1.7f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        channel.SetVolume(c.in);
        EXPECT_FLOAT_EQ(channel.Volume(), c.out) << c.in;
        EXPECT_FLOAT_EQ(backend.MusicVolume(), c.out) << c.in;
    }
}

TEST_F(AudioChannelTest, MusicStartedThenMadeRepeatingKeepsRepeating) {
    StartMusic("GameBgm", 0.3f);
    // The repeat flag arrives after the start and must reach the clip already playing.
    ASSERT_EQ(backend.CallsOf(Op::PlayMusic).size(), 1u);
    // The start call carried no repeat, so the backend's true flag below can only come from the
    // later SetLoop.
    EXPECT_FALSE(backend.CallsOf(Op::PlayMusic)[0].flag);
    EXPECT_TRUE(backend.MusicLoop());
    // Without repeat, the end of this pass would stop the music.
    backend.FinishMusicPass();
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_FLOAT_EQ(backend.MusicVolume(), 0.3f);

    // An effect over the music neither stops it nor its repeating, and is heard at 0.3 of its scale.
    channel.PlayOneShot(channel.Clip("Right"), 1.0f);
    EXPECT_TRUE(channel.IsPlaying());
    EXPECT_TRUE(channel.Loop());
    EXPECT_EQ(backend.MusicClip(), "GameBgm");
    ASSERT_EQ(backend.CallsOf(Op::PlayOneShot).size(), 1u);
    EXPECT_FLOAT_EQ(backend.CallsOf(Op::PlayOneShot)[0].volume, 0.3f);

    // The other track replaces it from its beginning.
    StartMusic("MiniGameBgm", 0.3f);
    EXPECT_EQ(backend.MusicClip(), "MiniGameBgm");
    // The first StartMusic had nothing to stop, so the single stop belongs to the switch. It also
    // shows that changing the clip after Stop sends no second one.
    EXPECT_EQ(backend.CallsOf(Op::StopMusic).size(), 1u);
    EXPECT_EQ(backend.CallsOf(Op::PlayMusic).size(), 2u);
}

TEST_F(AudioChannelTest, AClipWithoutRepeatStopsAtItsEnd) {
    channel.SetClip(channel.Clip("Cheers"));
    channel.Play();
    EXPECT_TRUE(channel.IsPlaying());
    backend.FinishMusicPass();
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_EQ(channel.CurrentClip()->name, "Cheers") << "the clip stays the channel's clip";
    channel.Play();
    EXPECT_TRUE(channel.IsPlaying()) << "and plays again from the start";
}

// The product is clamped, not the scale alone: 0.3 times 3 is heard at 0.9, while 0.5 times 3
// gives 1.5 and is cut to 1. A negative scale ends at 0.
TEST_F(AudioChannelTest, OneShotsAreHeardAtScaleTimesChannelVolume) {
    const struct {
        float volume, scale, heard;
    } cases[] = {{1.0f, 1.0f, 1.0f}, {0.3f, 1.0f, 0.3f},  {0.3f, 3.0f, 0.9f}, {0.5f, 3.0f, 1.0f},
                 {0.8f, 0.5f, 0.4f}, {1.0f, -2.0f, 0.0f}, {0.3f, 0.0f, 0.0f}};
    const AudioClip* btn = channel.Clip("Btn");
    for (const auto& c : cases) {
        // Clearing the log makes index 0 below the call of this case.
        backend.ClearCalls();
        channel.SetVolume(c.volume);
        channel.PlayOneShot(btn, c.scale);
        // Silent one-shots are passed on too: the cases heard at 0 also expect exactly one call.
        ASSERT_EQ(backend.CallsOf(Op::PlayOneShot).size(), 1u);
        EXPECT_NEAR(backend.CallsOf(Op::PlayOneShot)[0].volume, c.heard, 1e-6)
            << "volume " << c.volume << " scale " << c.scale;
    }
    EXPECT_FALSE(channel.IsPlaying()) << "one-shots do not start the channel";
}

TEST_F(AudioChannelTest, StopAndClipChangesAndPause) {
    channel.Stop();
    EXPECT_TRUE(backend.CallsOf(Op::StopMusic).empty()) << "nothing to stop";

    channel.SetClip(channel.Clip("GameBgm"));
    channel.SetLoop(true);
    // While nothing plays, the channel only remembers the flag and hands it over with the start
    // call.
    EXPECT_TRUE(backend.CallsOf(Op::SetMusicLoop).empty()) << "the flag waits for Play";
    channel.Play();
    EXPECT_TRUE(backend.CallsOf(Op::PlayMusic)[0].flag);

    channel.SetClip(channel.Clip("MiniGameBgm"));
    EXPECT_FALSE(channel.IsPlaying()) << "a new clip stops the old one";
    // Still 1, because the Stop at the top of the test found nothing playing and sent no call.
    EXPECT_EQ(backend.CallsOf(Op::StopMusic).size(), 1u);

    channel.Play();
    channel.SetPaused(true);
    channel.PlayOneShot(channel.Clip("Btn"));
    EXPECT_TRUE(backend.CallsOf(Op::PlayOneShot).empty()) << "effects asked for during a pause are dropped";
    channel.SetPaused(false);
    EXPECT_TRUE(channel.IsPlaying());
    // One call for the pause and one for the resume.
    EXPECT_EQ(backend.CallsOf(Op::SetPaused).size(), 2u);
}

}  // namespace
}  // namespace ts
