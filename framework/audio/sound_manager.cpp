#include "framework/audio/sound_manager.h"

#include <stdexcept>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/services/preferences.h"

namespace VantorGameEngine {

void SoundManager::awake() {
    platform::Log::info("Awake Sound Manager");
    Singleton::awake();
    for (int i = 0; i < nbSfxCanal; ++i) {
        auto* channel = node()->addComponent<platform::AudioSource>();
        channel->playOnAwake = false;
        channel->loop = false;
        channel->outputAudioMixerGroup = SFXAudioMixer;
        efxSource.emplace_back(channel);
    }
    auto* music = node()->addComponent<platform::AudioSource>();
    music->outputAudioMixerGroup = musicAudioMixer;
    music->loop = true;
    musicSource.reset(music);
}

void SoundManager::start() {
    const platform::Preferences& preferences = platform::Preferences::current();
    canPlaySFX = preferences.getInt("SFX", 1) == 1;
    canPlayMusic = preferences.getInt("BGM", 1) == 1;
}

void SoundManager::PlayMusic(const AudioClipPtr& musicClip, float _volume) {
    if (!canPlayMusic || !musicSource) return;
    platform::AudioSource& music = *musicSource;
    if (musicClip && musicClip != music.clip) {
        music.stop();
        music.clip = musicClip;
    }
    if (music.isPlaying()) {
        music.unPause();
    } else {
        music.play();
    }
    music.volume = _volume;
    music.sync();
}

void SoundManager::StopMusic() {
    if (musicSource && musicSource->isPlaying()) musicSource->stop();
}

void SoundManager::PauseMusic() {
    if (musicSource && musicSource->isPlaying()) musicSource->pause();
}

int SoundManager::ChooseCanal() const {
    int live = 0;
    for (std::size_t i = 0; i < efxSource.size(); ++i) {
        const platform::AudioSource* channel = efxSource[i].get();
        if (channel == nullptr) continue;  // destroyed with its node: plays nothing
        if (!channel->isPlaying()) return static_cast<int>(i);
        ++live;
    }
    if (live == 0) return -1;
    // Every channel plays: a random one of them, counted without a list (this runs per shot).
    int pick = platform::Random::global().range(0, live);
    for (std::size_t i = 0; i < efxSource.size(); ++i) {
        if (efxSource[i].get() != nullptr && pick-- == 0) return static_cast<int>(i);
    }
    return -1;
}

int SoundManager::PlaySingle(const AudioClipPtr& clip, float volume, bool loop) {
    if (!canPlaySFX || !clip) return -1;
    const int canal = ChooseCanal();
    if (canal < 0) return -1;
    platform::AudioSource& channel = *efxSource[static_cast<std::size_t>(canal)];
    channel.clip = clip;
    channel.volume = volume;
    channel.play();
    channel.loop = loop;
    channel.sync();
    return canal;
}

int SoundManager::PlaySound(const AudioClipAttribute* audioClip) {
    if (audioClip == nullptr) return -1;
    return PlaySingle(audioClip->audioClip, audioClip->volume, audioClip->loop);
}

int SoundManager::RandomizeSfx(float volume, const std::vector<AudioClipPtr>& clips) {
    if (!canPlaySFX) return -1;
    if (clips.empty()) throw std::invalid_argument("RandomizeSfx needs at least one clip");
    const int canal = ChooseCanal();
    if (canal < 0) return -1;
    platform::Random& random = platform::Random::global();
    const int clipIndex = random.range(0, static_cast<int>(clips.size()));
    const float pitch = random.range(lowPitchRange, highPitchRange);
    platform::AudioSource& channel = *efxSource[static_cast<std::size_t>(canal)];
    channel.pitch = pitch;
    channel.clip = clips[static_cast<std::size_t>(clipIndex)];
    channel.volume = volume;
    channel.loop = false;
    channel.play();
    return canal;
}

void SoundManager::PauseCanals() {
    for (const auto& ref : efxSource) {
        platform::AudioSource* channel = ref.get();
        if (channel != nullptr && channel->isPlaying() && channel->loop) channel->pause();
    }
}

void SoundManager::UnPauseCanals() {
    // Play, as the channels are told to: a loop that was still running starts over.
    for (const auto& ref : efxSource) {
        platform::AudioSource* channel = ref.get();
        if (channel != nullptr && channel->loop) channel->play();
    }
}

void SoundManager::StopCanal(int canal) {
    if (canal == -1) return;
    platform::AudioSource* channel = efxSource.at(static_cast<std::size_t>(canal)).get();
    if (channel == nullptr) return;
    channel->loop = false;
    channel->stop();
}

void SoundManager::reflect(platform::TypeBuilder<SoundManager>& type) {
    type.name("VantorGameEngine.SoundManager")
        .field("SFXAudioMixer", &SoundManager::SFXAudioMixer)
        .field("musicAudioMixer", &SoundManager::musicAudioMixer)
        .field("lowPitchRange", &SoundManager::lowPitchRange)
        .field("highPitchRange", &SoundManager::highPitchRange)
        .field("canPlaySFX", &SoundManager::canPlaySFX)
        .field("canPlayMusic", &SoundManager::canPlayMusic)
        .field("nbSfxCanal", &SoundManager::nbSfxCanal);
}

}  // namespace VantorGameEngine
