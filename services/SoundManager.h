#pragma once
// Plays every sound of the game by name over one audio channel: one-shot effects, gated by the
// sound switch, and two music tracks ("GameBgm", "MiniGameBgm"), gated by the music switch. The
// switches are flags of Common; the three switch handlers below are the only place they change
// after start-up (the settings screen and the pause window both call them).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioChannel.h"
#include "platform/scene/Component.h"
#include "services/SoundChannel.h"

namespace ts {

class ComponentRegistry;

class SoundManager : public Cloneable<SoundManager> {
public:
    ~SoundManager() override;

    static inline SoundManager* instance = nullptr;

    // Music: `value` is the channel volume. An effect: `value` is the one-shot's scale. A name without
    // a clip plays nothing.
    void Play(std::string_view name, float value);
    // Plays `clip` once at scale `value`, whatever the sound switch says.
    void Play(const AudioClip* clip, float value);
    void StopPlay();
    // A clip of the sound folder by file name, for screens that play clips of their own.
    const AudioClip* LoadClip(std::string_view name);

    // The three switches.
    static void SoundSwitch(bool isOn);
    static void MusicSwitch(bool isOn);
    static void VibrationSwitch(bool isOn);

    void Reflect(Fields& f) override {
        f("audioClips", audioClips);
        f("audioSource", audioSource);
    }

    std::vector<std::string> audioClips;  // every sound of the game, by name
    Ref<SoundChannel> audioSource;
    RunState<std::map<std::string, const AudioClip*, std::less<>>> _clipDict;
    // Clips whose file was still on its way at start (the browser brings some after the first
    // menu): each is loaded when first played after it has come.
    RunState<std::vector<std::string>> _comingClips;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SoundChannel* Source();
};

// SoundManager and SoundChannel under their type names.
void RegisterSoundComponents(ComponentRegistry& registry);

}  // namespace ts
