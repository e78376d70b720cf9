// The sound manager and the three switches over a silent, recording audio device.
#include <gtest/gtest.h>

#include "core/base/Common.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/log/Log.h"
#include "services/SoundChannel.h"
#include "services/SoundManager.h"
#include "services/SoundType.h"
#include "tests/support/TestGame.h"

namespace ts {
namespace {

using Op = NullAudioBackend::Op;

// Runs a SoundManager and a real SoundChannel over a recording backend, so a test reads what would
// have been heard from the calls the backend kept. Both components sit on one node, and the
// manager gets its clip names and channel before it is added. Playing by name then depends on the
// static switches in Common, which a test sets directly or through the manager's switch handlers.
// One clip name is marked missing, so loading is also seen to fail.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoundChannel::SetBackend(&audio);
        Node* node = game.root()->CreateChild("Sound");
        channel = new SoundChannel;
        channel->volume = 0.8f;  // the channel's own volume, as the panel sets it
        node->AddComponent(std::unique_ptr<Component>(channel));
        // The fields are filled in and the missing clip is marked before AddComponent, because the
        // clip dictionary is already expected to be complete when SetUp ends, with no frame run in
        // between.
        manager = new SoundManager;
        manager->audioClips = {"Btn", "Right", "Error", "GameBgm", "MiniGameBgm", "Missing"};
        manager->audioSource = channel;
        audio.MarkMissing("Missing");
        // Standard error is muted just around the step that meets the missing clip.
        SetLogToStderr(false);
        node->AddComponent(std::unique_ptr<Component>(manager));
        SetLogToStderr(true);
        audio.ClearCalls();
    }
    // The backend pointer is static while audio belongs to the fixture, so it is reset before
    // audio is destroyed.
    void TearDown() override { SoundChannel::SetBackend(nullptr); }
    std::vector<NullAudioBackend::Call> Shots() const { return audio.CallsOf(Op::PlayOneShot); }

    // Declared before game and therefore destroyed after it, so the backend outlives the game.
    NullAudioBackend audio;
    testing::TestGame game;
    SoundChannel* channel = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, KnowsEveryClipThatLoaded) {
    EXPECT_EQ(SoundManager::instance, manager);
    // Six names were listed and one is marked missing, which leaves five.
    EXPECT_EQ(manager->_clipDict.size(), 5u);
    EXPECT_FALSE(manager->_clipDict.count("Missing"));
    // With sound on, the silence below can only come from the clip not being found, not from the
    // switch.
    Common::isSound = true;
    manager->Play("Missing", 1.f);  // no clip: nothing, silently
    manager->Play("Nobody", 1.f);
    EXPECT_TRUE(audio.Calls().empty());
}

TEST_F(SoundManagerTest, EffectsFollowTheSoundSwitchAndMusicTheMusicSwitch) {
    struct Case {
        bool sound, music;
        const char* name;
        bool oneShot, musicStarts;
    } cases[] = {
        {true, true, "Right", true, false},        {false, true, "Right", false, false},
        {false, true, "MiniGameBgm", false, true},  // sound off: mini-game music still starts
        {true, false, "GameBgm", false, false},    {true, false, "Btn", true, false},
    };
    for (const Case& c : cases) {
        // Stops the previous row's music first and clears the calls second, so neither that music
        // nor this stop counts towards the next row.
        channel->channel().Stop();
        audio.ClearCalls();
        Common::isSound = c.sound;
        Common::isMusic = c.music;
        manager->Play(c.name, SoundType::IsMusic(c.name) ? 0.3f : 1.f);
        EXPECT_EQ(Shots().size(), c.oneShot ? 1u : 0u)
            << c.name << " sound " << c.sound << " music " << c.music;
        EXPECT_EQ(audio.CallsOf(Op::PlayMusic).size(), c.musicStarts ? 1u : 0u) << c.name;
    }
}

TEST_F(SoundManagerTest, MusicLoopsAtItsVolumeAndEffectsPlayUnderIt) {
    Common::isSound = Common::isMusic = true;
    // Before any music: an effect at the channel's own volume.
    manager->Play("Btn", 1.f);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_FLOAT_EQ(Shots()[0].volume, 0.8f);

    manager->Play(SoundType::GameBgm, 0.3f);
    EXPECT_EQ(audio.MusicClip(), "GameBgm");
    EXPECT_TRUE(audio.MusicLoop());
    // The music's 0.3 replaces the 0.8 that SetUp gave the channel; the next effect is measured
    // against it.
    EXPECT_FLOAT_EQ(channel->channel().Volume(), 0.3f);

    audio.ClearCalls();
    manager->Play("Right", 1.f);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_FLOAT_EQ(Shots()[0].volume, 0.3f);  // 0.3 of full loudness once music set the volume
    EXPECT_TRUE(channel->channel().IsPlaying());
    EXPECT_TRUE(audio.MusicLoop());
    // The effect went out as a one-shot beside the music, so the track was not interrupted.
    EXPECT_TRUE(audio.CallsOf(Op::StopMusic).empty());

    // The other track replaces it, from its beginning.
    manager->Play(SoundType::MiniGameBgm, 0.3f);
    EXPECT_EQ(audio.MusicClip(), "MiniGameBgm");
}

TEST_F(SoundManagerTest, TheClipFormIgnoresTheSoundSwitch) {
    Common::isSound = false;
    // Rhythm1 is not in audioClips, so the clip is fetched by LoadClip and handed over directly
    // instead of being looked up by name.
    manager->Play(manager->LoadClip("Rhythm1"), 3.f);
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_EQ(Shots()[0].clip, "Rhythm1");
    EXPECT_FLOAT_EQ(Shots()[0].volume, 1.f);  // 3 x 0.8, capped at full loudness
}

TEST_F(SoundManagerTest, SwitchHandlers) {
    SoundManager::SoundSwitch(true);
    SoundManager::VibrationSwitch(true);
    EXPECT_TRUE(Common::isSound);
    EXPECT_TRUE(Common::isVibration);

    // Music on starts "GameBgm", again from its beginning when it already plays.
    SoundManager::MusicSwitch(true);
    EXPECT_TRUE(Common::isMusic);
    EXPECT_EQ(audio.MusicClip(), "GameBgm");
    SoundManager::MusicSwitch(true);
    // Both switch-on calls count, as nothing has cleared the record since SetUp.
    EXPECT_EQ(audio.CallsOf(Op::PlayMusic).size(), 2u);

    SoundManager::MusicSwitch(false);
    EXPECT_FALSE(Common::isMusic);
    EXPECT_FALSE(channel->channel().IsPlaying());
    audio.ClearCalls();
    manager->Play(SoundType::GameBgm, 0.3f);  // asked for while off: nothing
    EXPECT_TRUE(audio.CallsOf(Op::PlayMusic).empty());

    SoundManager::SoundSwitch(false);
    SoundManager::VibrationSwitch(false);
    EXPECT_FALSE(Common::isSound);
    EXPECT_FALSE(Common::isVibration);
}

// No audioSource is given here, so after playing, the node must carry a SoundChannel that the test
// did not add. The shot still lands in the same recorder, because the backend is shared by the
// channels.
TEST_F(SoundManagerTest, WithoutAChannelItTakesItsOwnNodes) {
    Node* bare = game.root()->CreateChild("Bare");
    SoundManager* other = new SoundManager;
    other->audioClips = {"Btn"};
    bare->AddComponent(std::unique_ptr<Component>(other));
    Common::isSound = true;
    other->Play("Btn", 1.f);
    EXPECT_TRUE(bare->GetComponent<SoundChannel>());
    EXPECT_EQ(Shots().size(), 1u);
}

}  // namespace
}  // namespace ts
