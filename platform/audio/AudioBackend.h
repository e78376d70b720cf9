#pragma once
// What the game needs from an audio device: clips loaded by name, one music voice with a volume and a
// repeat flag, and short one-shots mixed over it.
#include <string_view>

namespace ts {

// A loaded clip; 0 means "no clip" and every operation given 0 does nothing.
using AudioClipId = int;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The clip of that name, or 0 when it cannot be loaded (logged with the path tried).
    virtual AudioClipId LoadClip(std::string_view name) = 0;

    // Starts `clip` from its beginning on the music voice, replacing whatever played there.
    virtual void PlayMusic(AudioClipId clip, bool loop) = 0;
    // Changes the repeat flag of the music playing now: switched off, the clip ends after its current pass.
    virtual void SetMusicLoop(bool loop) = 0;
    virtual void StopMusic() = 0;
    // 0..1; kept for later plays as well.
    virtual void SetMusicVolume(float volume) = 0;
    // False once a clip played without repeat has reached its end.
    virtual bool IsMusicPlaying() = 0;

    // Plays `clip` once at `volume` (0..1) over the music, on a voice of its own.
    virtual void PlayOneShot(AudioClipId clip, float volume) = 0;

    // Holds every voice where it is (an ad covering the game); one-shots asked for meanwhile are dropped.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace ts
