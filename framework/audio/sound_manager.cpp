/*
 * Plays music on one audio source and effects on a pool of them, all created in awake, which must
 * run before anything can sound. An effect call picks a channel through ChooseCanal, sets it up,
 * starts it and returns its index, which StopCanal accepts later. Music volume is what PlayMusic
 * was given times a duck share that update moves toward its target. Since PlayRising changes a
 * channel's pitch, risenCanals_ remembers which channels PlaySingle has to reset.
 */
#include "framework/audio/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/services/preferences.h"

namespace VantorGameEngine {

void SoundManager::awake() {
    platform::Log::info("Awake Sound Manager");
    Singleton::awake();
    // nbSfxCanal is read only here, so later changes don't resize the pool; at zero or below there
    // are no effect channels and ChooseCanal answers -1.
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
    // Only a stored 1 turns a kind of sound on. The result replaces the field's earlier value,
    // which therefore counts only for plays before start.
    canPlaySFX = preferences.getInt("SFX", 1) == 1;
    canPlayMusic = preferences.getInt("BGM", 1) == 1;
}

void SoundManager::update() {
    // Exact comparison works because the min and max below land on the target itself, not near it.
    if (duckShare_ == duckTarget_) return;
    // Sized so that a full duck takes duckTime: with a share of 0.35 and 0.25 s, a 0.05 s frame
    // moves 0.65 * 0.05 / 0.25 = 0.13, and five frames complete it. A duckTime of 0 gives a step
    // of 1, which arrives at once. Unscaled time keeps the fade independent of the time scale.
    const float step =
        duckTime > 0 ? (1 - duckedMusicShare) * platform::Time::unscaledDeltaTime() / duckTime : 1;
    duckShare_ = duckShare_ < duckTarget_ ? std::min(duckShare_ + step, duckTarget_)
                                          : std::max(duckShare_ - step, duckTarget_);
    ApplyMusicVolume();
}

// Only sets the goal; a change of mind midway continues from the share heard at that moment.
void SoundManager::DuckMusic(bool ducked) { duckTarget_ = ducked ? duckedMusicShare : 1; }

void SoundManager::ApplyMusicVolume() {
    if (!musicSource) return;
    musicSource->volume = musicVolume_ * duckShare_;
    musicSource->sync();
}

void SoundManager::PlayMusic(const AudioClipPtr& musicClip, float _volume) {
    if (!canPlayMusic || !musicSource) return;
    platform::AudioSource& music = *musicSource;
    // A null clip or the one already loaded skips the stop, so asking again for music that is
    // playing doesn't restart it.
    if (musicClip && musicClip != music.clip) {
        music.stop();
        music.clip = musicClip;
    }
    if (music.isPlaying()) {
        music.unPause();
    } else {
        music.play();
    }
    musicVolume_ = _volume;
    ApplyMusicVolume();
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
    // Dead channels don't use up the pick. With channel 2 of 8 destroyed and the rest busy, live
    // is 7; a pick of 2 passes channels 0 and 1, skips 2 and lands on 3.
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
    // A channel a rising run left up to an octave high would play a shot there; a random
    // pitch of RandomizeSfx's is small and stays.
    if (MarkRisen(canal, false)) channel.pitch = 1;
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
    // Comes before the list check, so an empty list throws only while effects are on.
    if (!canPlaySFX) return -1;
    if (clips.empty()) throw std::invalid_argument("RandomizeSfx needs at least one clip");
    const int canal = ChooseCanal();
    if (canal < 0) return -1;
    platform::Random& random = platform::Random::global();
    const int clipIndex = random.range(0, static_cast<int>(clips.size()));
    const float pitch = random.range(lowPitchRange, highPitchRange);
    PlayOn(canal, clips[static_cast<std::size_t>(clipIndex)], volume, pitch);
    (void)MarkRisen(canal, false);
    return canal;
}

int SoundManager::PlayRising(const AudioClipAttribute* audioClip) {
    if (audioClip == nullptr || !canPlaySFX || !audioClip->audioClip) return -1;
    // Semitones of the major scale above its first note.
    static constexpr int kScale[] = {0, 2, 4, 5, 7, 9, 11, 12};
    static constexpr int kTop = static_cast<int>(std::size(kScale)) - 1;
    const double now = platform::Time::time();
    const bool inRun = audioClip->audioClip == risingClip_ && now - risingLastPlay_ < risingRunGap;
    // The third play of a run has note 2, four semitones up, for a pitch of 2^(4/12), about 1.26;
    // from the eighth on it stays at 2. The note advances before a channel is sought, so a play
    // that finds none still counts.
    risingNote_ = inRun ? std::min(risingNote_ + 1, kTop) : 0;
    risingClip_ = audioClip->audioClip;
    risingLastPlay_ = now;
    const int canal = ChooseCanal();
    if (canal < 0) return -1;
    PlayOn(canal, audioClip->audioClip, audioClip->volume,
           std::exp2(static_cast<float>(kScale[risingNote_]) / 12.0f));
    (void)MarkRisen(canal, true);
    return canal;
}

bool SoundManager::MarkRisen(int canal, bool risen) {
    const auto index = static_cast<std::size_t>(canal);
    // Grown on first use to one flag per effect channel; canal must be a valid index into
    // efxSource for the access below to stay in range.
    if (risenCanals_.size() <= index) risenCanals_.resize(efxSource.size());
    const bool was = risenCanals_[index];
    risenCanals_[index] = risen;
    return was;
}

void SoundManager::PlayOn(int canal, const AudioClipPtr& clip, float volume, float pitch) {
    platform::AudioSource& channel = *efxSource[static_cast<std::size_t>(canal)];
    channel.pitch = pitch;
    channel.clip = clip;
    channel.volume = volume;
    channel.loop = false;
    channel.play();
}

void SoundManager::PauseCanals() {
    for (const auto& ref : efxSource) {
        platform::AudioSource* channel = ref.get();
        // The loop flag stays set while paused, and UnPauseCanals finds the channel by it.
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
    // Cleared so that a later UnPauseCanals doesn't start this channel again.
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
        .field("nbSfxCanal", &SoundManager::nbSfxCanal)
        .field("risingRunGap", &SoundManager::risingRunGap, 0.5f)
        .field("duckedMusicShare", &SoundManager::duckedMusicShare, 0.35f)
        .field("duckTime", &SoundManager::duckTime, 0.25f);
}

}  // namespace VantorGameEngine
