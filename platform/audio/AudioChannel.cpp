/*
 * Keeps the channel's clip, volume, repeat and pause state and forwards changes to the backend.
 * Clip supplies the pointers that SetClip and PlayOneShot take; SetClip only selects, and Play
 * hands the id and repeat flag to the music voice.
 */
#include "platform/audio/AudioChannel.h"

#include <algorithm>

namespace ts {
namespace {
float Clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return std::min(v, 1.0f);
}
}  // namespace

AudioChannel::AudioChannel(AudioBackend& backend, float volume)
    : backend_(backend), volume_(Clamp01(volume)) {
    backend_.SetMusicVolume(volume_);
}

const AudioClip* AudioChannel::Clip(std::string_view name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        std::unique_ptr<AudioClip> clip;
        if (AudioClipId id = backend_.LoadClip(name)) {
            clip = std::make_unique<AudioClip>(AudioClip{std::string(name), id});
        }
        it = clips_.emplace(std::string(name), std::move(clip)).first;
    }
    return it->second.get();
}

void AudioChannel::SetClip(const AudioClip* clip) {
    if (clip == clip_) return;
    if (started_) Stop();
    clip_ = clip;
}

void AudioChannel::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    backend_.SetMusicVolume(volume_);
}

void AudioChannel::SetLoop(bool loop) {
    // Before Play the flag is only remembered; Play passes it on.
    loop_ = loop;
    if (started_) backend_.SetMusicLoop(loop);
}

void AudioChannel::Play() {
    if (!clip_) return;
    backend_.PlayMusic(clip_->id, loop_);
    started_ = true;
}

void AudioChannel::Stop() {
    if (started_) backend_.StopMusic();
    started_ = false;
}

bool AudioChannel::IsPlaying() {
    // A clip that ran out by itself is noticed here, so started_ can stay true until someone asks.
    if (started_ && !backend_.IsMusicPlaying()) started_ = false;
    return started_;
}

void AudioChannel::PlayOneShot(const AudioClip* clip, float scale) {
    if (!clip) return;
    // The product is clamped, not the scale: scale 2 at volume 0.25 plays at 0.5, at 0.75 it plays
    // at 1.
    backend_.PlayOneShot(clip->id, Clamp01(scale * volume_));
}

void AudioChannel::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    backend_.SetPaused(paused);
}

}  // namespace ts
