#pragma once
// Audio through SDL_mixer. Clips are Ogg Vorbis files "<data>/Sounds/<name>.ogg" (or WAV files of the
// same name), decoded whole into memory.
// Mixer channel 0 is the music voice; the other channels carry one-shots.
#include <SDL_mixer.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace ts {

class SdlAudioBackend : public AudioBackend {
public:
    explicit SdlAudioBackend(std::string dataDir);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the audio device. False (logged) when there is none; the backend then stays silent.
    bool Open();
    bool IsOpen() const { return open_; }

    AudioClipId LoadClip(std::string_view name) override;
    void PlayMusic(AudioClipId clip, bool loop) override;
    void SetMusicLoop(bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() override;
    void PlayOneShot(AudioClipId clip, float volume) override;
    void SetPaused(bool paused) override;

    static constexpr int kMixChannels = 16;

    // Shared with the mixer thread: how far the music voice is through its clip, and whether it repeats.
    // Public only so the mixer's C callback can reach it.
    struct MusicVoice {
        std::atomic<bool> loop{false};
        std::atomic<bool> ended{false};
        uint32_t clipBytes = 0;  // touched by the mixer thread only while playing
        uint32_t position = 0;
    };

private:
    Mix_Chunk* Chunk(AudioClipId clip) const;

    std::string dataDir_;
    bool open_ = false;
    bool paused_ = false;
    bool musicOn_ = false;
    int musicVolume_ = MIX_MAX_VOLUME;
    std::vector<Mix_Chunk*> clips_;  // id - 1
    std::unique_ptr<MusicVoice> voice_;
};

}  // namespace ts
