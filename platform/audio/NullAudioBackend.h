#pragma once
// A silent backend for tests and --headless: every clip "loads" (unless marked missing), nothing is
// heard, and every call is recorded so tests can check what would have played.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace ts {

class NullAudioBackend : public AudioBackend {
public:
    enum class Op { Load, PlayMusic, SetMusicLoop, StopMusic, SetMusicVolume, PlayOneShot, SetPaused };
    struct Call {
        Op op;
        std::string clip;   // Load, PlayMusic, PlayOneShot
        bool flag = false;  // loop for PlayMusic and SetMusicLoop, paused for SetPaused
        float volume = 0;   // SetMusicVolume, PlayOneShot
    };

    AudioClipId LoadClip(std::string_view name) override;
    void PlayMusic(AudioClipId clip, bool loop) override;
    void SetMusicLoop(bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() override { return playing_; }
    void PlayOneShot(AudioClipId clip, float volume) override;
    void SetPaused(bool paused) override;

    // Loading this name fails from now on, as a missing file would.
    void MarkMissing(std::string name) { missing_.insert(std::move(name)); }
    // The music clip reaches its end: it stops unless it repeats.
    void FinishMusicPass();

    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call> CallsOf(Op op) const;
    void ClearCalls() { calls_.clear(); }
    // Name of the clip on the music voice ("" when none has played); its state below.
    const std::string& MusicClip() const { return musicClip_; }
    bool MusicLoop() const { return loop_; }
    float MusicVolume() const { return volume_; }
    bool Paused() const { return paused_; }

private:
    std::string NameOf(AudioClipId clip) const;

    std::set<std::string, std::less<>> missing_;
    std::vector<std::string> names_;  // id - 1
    std::vector<Call> calls_;
    std::string musicClip_;
    bool playing_ = false;
    bool loop_ = false;
    bool paused_ = false;
    float volume_ = 1;
};

}  // namespace ts
