#pragma once
// The audio service: one looping music channel and a fixed pool of effect channels
// ("canals"). Effects take the first free channel, or cut off a random one when all are
// busy. The "SFX" and "BGM" preferences (1 = on, the default) are read when it first starts.
// The music can be ducked under something that must be heard, and an effect played in a
// quick run climbs a scale.

#include <memory>
#include <vector>

#include "framework/audio/audio_clip_attribute.h"
#include "framework/core/singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"

namespace VantorGameEngine {

class SoundManager : public Utility::Singleton<SoundManager> {
public:
    static void reflect(platform::TypeBuilder<SoundManager>& type);

    using AudioClipPtr = std::shared_ptr<platform::AudioClip>;

    std::shared_ptr<platform::AudioMixerGroup> SFXAudioMixer;
    std::shared_ptr<platform::AudioMixerGroup> musicAudioMixer;
    // Made at creation; an effect channel is named by its index here.
    std::vector<platform::Ref<platform::AudioSource>> efxSource;
    platform::Ref<platform::AudioSource> musicSource;
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    bool canPlaySFX = true;
    bool canPlayMusic = true;
    int nbSfxCanal = 8;
    // Plays through PlayRising less than this many seconds of game time apart make a run.
    float risingRunGap = 0.5f;
    // The music's share of its volume while ducked, and the seconds a full duck takes.
    float duckedMusicShare = 0.35f;
    float duckTime = 0.25f;

    void awake() override;
    void start() override;
    void update() override;

    // Without a clip, the current one resumes (or restarts when it is not playing).
    void PlayMusic(const AudioClipPtr& musicClip = nullptr, float _volume = 1.0f);
    void StopMusic();
    void PauseMusic();
    // Lowers the music to duckedMusicShare of its volume, or brings it back, over duckTime
    // of real time; the music played meanwhile keeps the duck.
    void DuckMusic(bool ducked);
    [[nodiscard]] bool IsMusicDucked() const { return duckTarget_ < 1; }

    // Each answers the channel used, or -1 when nothing was played.
    int PlaySingle(const AudioClipPtr& clip, float volume = 1.0f, bool loop = false);
    int PlaySound(const AudioClipAttribute* audioClip);
    // A random clip at a random pitch; throws std::invalid_argument for an empty list.
    int RandomizeSfx(float volume, const std::vector<AudioClipPtr>& clips);
    // As PlaySound, a note of the major scale higher than the clip's last play when that was
    // less than risingRunGap ago, up to an octave; otherwise at its own pitch.
    int PlayRising(const AudioClipAttribute* audioClip);

    // Only looping effects are paused and played again.
    void PauseCanals();
    void UnPauseCanals();
    // -1 (nothing played) is ignored; any other index outside the channels throws
    // std::out_of_range.
    void StopCanal(int canal);

private:
    // The first idle live channel, else a random busy one; -1 when none is left.
    int ChooseCanal() const;
    void PlayOn(int canal, const AudioClipPtr& clip, float volume, float pitch);
    // Notes whether PlayRising last set the channel's pitch; answers whether it had.
    bool MarkRisen(int canal, bool risen);
    void ApplyMusicVolume();

    // The volume PlayMusic was given, and the share of it heard now and wanted.
    float musicVolume_ = 1;
    float duckShare_ = 1;
    float duckTarget_ = 1;
    AudioClipPtr risingClip_;
    double risingLastPlay_ = 0;
    int risingNote_ = 0;
    std::vector<bool> risenCanals_;
};

}  // namespace VantorGameEngine
