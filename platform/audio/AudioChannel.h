#pragma once
// The one audio channel the game plays through: a current clip with a volume (0..1), a repeat flag and
// a playing state, started and stopped as a whole, and one-shots mixed over it, each heard at its own
// scale times the channel volume.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"

namespace ts {

struct AudioClip {
    std::string name;
    AudioClipId id = 0;
};

class AudioChannel {
public:
    explicit AudioChannel(AudioBackend& backend, float volume = 1.0f);

    // The clip of that name, loaded on first use and kept; nullptr when it cannot be loaded (the backend
    // logs that once, as later asks are answered from the cache). Pointers stay valid for the channel's life.
    const AudioClip* Clip(std::string_view name);

    // A new clip stops the old one; Play starts it.
    void SetClip(const AudioClip* clip);
    const AudioClip* CurrentClip() const { return clip_; }

    // Clamped to 0..1 (NaN counts as 0).
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // Takes effect on the clip playing now as well.
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }

    // Starts the current clip from its beginning (restarting it if it plays); nothing without a clip.
    void Play();
    void Stop();
    bool IsPlaying();

    // Plays `clip` once over the channel at scale × volume (capped at full loudness); the current clip,
    // its repeat flag and its playing state stay as they are.
    void PlayOneShot(const AudioClip* clip, float scale = 1.0f);

    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

private:
    AudioBackend& backend_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;  // null: could not load
    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool started_ = false;
    bool paused_ = false;
};

}  // namespace ts
