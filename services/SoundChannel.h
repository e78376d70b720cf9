#pragma once
// The audio channel of a node: one current clip with a volume, a repeat flag and a playing state,
// with one-shots mixed over it. Its settings come from the panel; with `playOnAwake` it starts its
// clip as soon as it is created (or, when the clip's file is still on its way, once it has come).
//
// Every channel plays through the backend the app installs (SetBackend); without one it is silent.
#include <memory>
#include <string>

#include "core/base/Common.h"
#include "platform/assets/DataFetch.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/scene/Component.h"

namespace ts {

class SoundChannel : public Cloneable<SoundChannel> {
public:
    // The device the channels made from now on play through; null: silence.
    static void SetBackend(AudioBackend* backend) { CurrentBackend() = backend; }
    static AudioBackend& Backend() {
        static NullAudioBackend silence;
        AudioBackend* b = CurrentBackend();
        return b ? *b : silence;
    }

    AudioChannel& channel() {
        if (!channel_) channel_ = std::make_unique<AudioChannel>(Backend(), volume);
        return *channel_;
    }

    void Reflect(Fields& f) override {
        f("volume", volume);
        f("clip", clip);
        f("loop", loop);
        f("playOnAwake", playOnAwake);
    }

    float volume = 1.0f;  // the channel's own volume until music sets it
    std::string clip;     // the clip the channel starts with, by sound name
    bool loop = false;
    bool playOnAwake = false;

protected:
    void Awake() override {
        channel();
        if (clip.empty()) return;
        // A clip still on its way (the browser brings the music after the first menu, and no page
        // may sound before the player's first touch anyway) starts once it has come.
        if (DataFileComesLater("Sounds/" + clip + ".ogg")) {
            clipComing_ = true;
            return;
        }
        StartClip();
    }
    void Update() override {
        if (!clipComing_ || DataFileComesLater("Sounds/" + clip + ".ogg")) return;
        clipComing_ = false;
        // Unless the player turned the music off meanwhile, or other music took the channel.
        if (Common::isMusic && !channel().IsPlaying()) StartClip();
    }
    void OnDestroy() override {
        if (channel_) channel_->Stop();
    }

private:
    void StartClip() {
        AudioChannel& ch = channel();
        ch.SetClip(ch.Clip(clip));
        ch.SetLoop(loop);
        if (playOnAwake) ch.Play();
    }
    static AudioBackend*& CurrentBackend() {
        static AudioBackend* backend = nullptr;
        return backend;
    }

    RunState<std::unique_ptr<AudioChannel>> channel_;
    RunState<bool> clipComing_;
};

}  // namespace ts
