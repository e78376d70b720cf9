/*
 * Simulates an audio device in memory by appending calls to a log and updating a few state fields.
 * LoadClip hands out ids that index the loaded names from 1, and the play methods turn an id back
 * into its name through NameOf, ignoring ids that give none.
 */
#include "platform/audio/NullAudioBackend.h"

namespace ts {

std::string NullAudioBackend::NameOf(AudioClipId clip) const {
    if (clip <= 0 || static_cast<size_t>(clip) > names_.size()) return {};
    return names_[static_cast<size_t>(clip) - 1];
}

AudioClipId NullAudioBackend::LoadClip(std::string_view name) {
    // Logged before the missing check, so failed loads show up too.
    calls_.push_back({Op::Load, std::string(name)});
    if (missing_.contains(name)) return 0;
    // The same name loaded twice gets two ids.
    names_.emplace_back(name);
    return static_cast<AudioClipId>(names_.size());
}

void NullAudioBackend::PlayMusic(AudioClipId clip, bool loop) {
    const std::string name = NameOf(clip);
    if (name.empty()) return;
    calls_.push_back({Op::PlayMusic, name, loop});
    musicClip_ = name;
    loop_ = loop;
    playing_ = true;
}

void NullAudioBackend::SetMusicLoop(bool loop) {
    calls_.push_back({Op::SetMusicLoop, {}, loop});
    loop_ = loop;
}

void NullAudioBackend::StopMusic() {
    calls_.push_back({Op::StopMusic});
    playing_ = false;
}

void NullAudioBackend::SetMusicVolume(float volume) {
    calls_.push_back({Op::SetMusicVolume, {}, false, volume});
    volume_ = volume;
}

void NullAudioBackend::PlayOneShot(AudioClipId clip, float volume) {
    const std::string name = NameOf(clip);
    // Dropped one-shots leave no record.
    if (name.empty() || paused_) return;
    calls_.push_back({Op::PlayOneShot, name, false, volume});
}

void NullAudioBackend::SetPaused(bool paused) {
    calls_.push_back({Op::SetPaused, {}, paused});
    // playing_ is untouched, so paused music still counts as playing.
    paused_ = paused;
}

void NullAudioBackend::FinishMusicPass() {
    if (!loop_) playing_ = false;
}

std::vector<NullAudioBackend::Call> NullAudioBackend::CallsOf(Op op) const {
    std::vector<Call> out;
    for (const auto& c : calls_) {
        if (c.op == op) out.push_back(c);
    }
    return out;
}

}  // namespace ts
