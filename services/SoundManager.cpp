/*
 * Turns sound names into clips and plays them on a single channel. Awake sorts the names into
 * loaded clips and clips whose file is still to come; Play looks in the first list and moves a
 * name over from the second once its file is there. Music replaces the channel's current clip and
 * loops, while effects are mixed over it as one-shots. The static switches set their flags even
 * when no manager exists.
 */
#include "services/SoundManager.h"

#include <algorithm>

#include "core/base/Common.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/DataFetch.h"
#include "platform/log/Log.h"
#include "services/SoundType.h"

namespace ts {
namespace {

// The data file a clip plays from (the backend takes a WAV of the same name where no Ogg ships).
std::string ClipFile(std::string_view name) {
    return "Sounds/" + std::string(name) + ".ogg";
}

}  // namespace

SoundManager::~SoundManager() {
    // Cleared only while it still points here, so a manager that has since taken the place stays
    // registered.
    if (instance == this) instance = nullptr;
}

void SoundManager::Awake() {
    instance = this;
    // Clips are loaded through the channel that will play them.
    SoundChannel* source = audioSource ? audioSource.get() : node()->GetComponent<SoundChannel>();
    if (!source) source = node()->AddComponent<SoundChannel>();
    for (const std::string& name : audioClips) {
        if (DataFileComesLater(ClipFile(name))) {
            _comingClips.push_back(name);
            continue;
        }
        // A name whose clip fails to load goes into neither list, so playing it later does
        // nothing.
        if (const AudioClip* clip = source->channel().Clip(name)) _clipDict.emplace(name, clip);
    }
    LogInfo("SoundManager: " + std::to_string(_clipDict.size()) + " sounds");
    // The start scene is never unloaded, so the manager lives as long as the app.
}

void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

SoundChannel* SoundManager::Source() {
    // The channel is looked up or added on the first call and then kept in audioSource, so later
    // calls get the same one.
    if (!audioSource) {
        SoundChannel* own = node()->GetComponent<SoundChannel>();
        audioSource = own ? own : node()->AddComponent<SoundChannel>();
    }
    return audioSource.get();
}

void SoundManager::Play(std::string_view name, float value) {
    SoundChannel* source = Source();
    auto it = _clipDict.find(name);
    if (it == _clipDict.end()) {
        auto coming = std::find(_comingClips.begin(), _comingClips.end(), name);
        if (coming == _comingClips.end() || DataFileComesLater(ClipFile(name))) return;
        // The name leaves the waiting list before the load, so a clip that fails to load is not
        // tried again.
        _comingClips.erase(coming);
        const AudioClip* clip = source->channel().Clip(name);
        if (!clip) return;
        it = _clipDict.emplace(std::string(name), clip).first;
    }
    AudioChannel& channel = source->channel();
    if (SoundType::IsMusic(name)) {
        // Checked only after the lookup, so a late track asked for while music is off is still
        // loaded and kept for the next request.
        if (!Common::isMusic) return;
        // Asking for the track that is already playing also stops it and starts it again.
        if (channel.IsPlaying()) channel.Stop();
        channel.SetClip(it->second);
        channel.Play();
        channel.SetVolume(value);
        channel.SetLoop(true);
        return;
    }
    if (!Common::isSound) return;
    channel.PlayOneShot(it->second, value);
}

void SoundManager::Play(const AudioClip* clip, float value) {
    if (!clip) return;
    Source()->channel().PlayOneShot(clip, value);
}

void SoundManager::StopPlay() {
    Source()->channel().Stop();
}

const AudioClip* SoundManager::LoadClip(std::string_view name) {
    return Source()->channel().Clip(name);
}

void SoundManager::SoundSwitch(bool isOn) {
    Common::isSound = isOn;
}

void SoundManager::MusicSwitch(bool isOn) {
    // Set before the call to Play below, which returns early for music while this flag is false.
    Common::isMusic = isOn;
    if (!instance) return;
    if (isOn) {
        // Turning music on starts this track whatever was playing before the switch.
        instance->Play(SoundType::GameBgm, 0.3f);
    } else {
        instance->StopPlay();
    }
}

void SoundManager::VibrationSwitch(bool isOn) {
    Common::isVibration = isOn;
}

void RegisterSoundComponents(ComponentRegistry& registry) {
    registry.Register<SoundManager>("SoundManager");
    registry.Register<SoundChannel>("SoundChannel");
}

}  // namespace ts
