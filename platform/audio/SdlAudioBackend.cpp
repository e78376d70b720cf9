#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/assets/DataFiles.h"
#include "platform/log/Log.h"

namespace ts {
namespace {
constexpr int kMusicChannel = 0;
constexpr int kOneShotGroup = 1;

int MixerVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    if (volume >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// A clip name is one file name inside Sounds/: no separators, no parent steps, nothing unprintable.
bool IsPlainClipName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    return name.find("..") == std::string_view::npos;
}

// Runs on the mixer thread over each piece of the music voice's samples (a copy the mixer made for
// effects). The mixer keeps the voice looping; this counts where the clip is and, when the voice should
// not repeat, silences everything past the end of the pass and marks it ended.
void CutAtClipEnd(int, void* stream, int len, void* udata) {
    auto* voice = static_cast<SdlAudioBackend::MusicVoice*>(udata);
    auto* bytes = static_cast<uint8_t*>(stream);
    const auto n = static_cast<uint32_t>(len);
    if (voice->ended.load(std::memory_order_acquire) || voice->clipBytes == 0) {
        std::memset(bytes, 0, n);
        return;
    }
    const uint32_t left = voice->clipBytes - voice->position;
    if (n < left) {
        voice->position += n;
        return;
    }
    if (voice->loop.load(std::memory_order_acquire)) {
        voice->position = static_cast<uint32_t>((uint64_t{voice->position} + n) % voice->clipBytes);
        return;
    }
    std::memset(bytes + left, 0, n - left);
    voice->position = voice->clipBytes;
    voice->ended.store(true, std::memory_order_release);
}
}  // namespace

SdlAudioBackend::SdlAudioBackend(std::string dataDir)
    : dataDir_(std::move(dataDir)), voice_(std::make_unique<MusicVoice>()) {}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);  // also drops the music voice's effect before voice_ goes
    for (Mix_Chunk* chunk : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogError(std::string("Audio: no audio subsystem, playing nothing: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogError(std::string("Audio: cannot open the audio device, playing nothing: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    Mix_ReserveChannels(1);  // channel 0 never gets picked for a one-shot
    Mix_GroupChannels(1, kMixChannels - 1, kOneShotGroup);
    Mix_Volume(kMusicChannel, musicVolume_);
    open_ = true;
    return true;
}

Mix_Chunk* SdlAudioBackend::Chunk(AudioClipId clip) const {
    if (clip <= 0 || static_cast<size_t>(clip) > clips_.size()) return nullptr;
    return clips_[static_cast<size_t>(clip) - 1];
}

AudioClipId SdlAudioBackend::LoadClip(std::string_view name) {
    if (!IsPlainClipName(name)) {
        LogError("Audio: '" + ForLog(name, 60) + "' is not a clip name");
        return 0;
    }
    // An empty folder is the package's asset root: the path stays relative. Clips ship as Ogg Vorbis;
    // a WAV of the same name is played when there is no Ogg (a clip dropped in while working on it).
    const std::string stem = (dataDir_.empty() ? "" : dataDir_ + "/") + "Sounds/" + std::string(name);
    std::string path = stem + ".ogg";
    if (!open_) return 0;
    if (!DataFileExists(path) && DataFileExists(stem + ".wav")) path = stem + ".wav";
    std::string error;
    SDL_RWops* stream = OpenDataFile(path, error);
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        LogError("Audio: cannot load clip " + ForLog(path) + ": " + (stream ? Mix_GetError() : error));
        return 0;
    }
    clips_.push_back(chunk);
    return static_cast<AudioClipId>(clips_.size());
}

void SdlAudioBackend::PlayMusic(AudioClipId clip, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk || !open_) return;
    // Halting drops the previous play's effect; a fresh one counts this play from its first sample.
    Mix_HaltChannel(kMusicChannel);
    Mix_UnregisterAllEffects(kMusicChannel);
    voice_->clipBytes = chunk->alen;
    voice_->position = 0;
    voice_->loop.store(loop);
    voice_->ended.store(false);
    Mix_RegisterEffect(kMusicChannel, CutAtClipEnd, nullptr, voice_.get());
    // The mixer always repeats the voice, so the repeat flag can change while it plays.
    if (Mix_PlayChannel(kMusicChannel, chunk, -1) < 0) {
        LogError(std::string("Audio: cannot play music: ") + Mix_GetError());
        Mix_UnregisterAllEffects(kMusicChannel);
        musicOn_ = false;
        return;
    }
    if (paused_) Mix_Pause(kMusicChannel);
    musicOn_ = true;
}

void SdlAudioBackend::SetMusicLoop(bool loop) {
    voice_->loop.store(loop);
}

void SdlAudioBackend::StopMusic() {
    if (open_) Mix_HaltChannel(kMusicChannel);
    musicOn_ = false;
}

void SdlAudioBackend::SetMusicVolume(float volume) {
    musicVolume_ = MixerVolume(volume);
    if (open_) Mix_Volume(kMusicChannel, musicVolume_);
}

bool SdlAudioBackend::IsMusicPlaying() {
    if (!musicOn_ || !open_) return false;
    if (voice_->ended.load() || !Mix_Playing(kMusicChannel)) {
        Mix_HaltChannel(kMusicChannel);
        musicOn_ = false;
    }
    return musicOn_;
}

void SdlAudioBackend::PlayOneShot(AudioClipId clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk || !open_ || paused_) return;
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);  // all busy: the oldest one-shot gives way
    if (channel < 0) return;
    Mix_Volume(channel, MixerVolume(volume));  // before it starts, so no sample goes out too loud
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        LogError(std::string("Audio: cannot play a one-shot: ") + Mix_GetError());
    }
}

void SdlAudioBackend::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace ts
