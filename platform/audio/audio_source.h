#pragma once
// Plays a clip: volume, pitch, loop, mute, play on enable, and a mixer group whose volume
// scales this source's (gain = volume x group volume). Changes to the fields are heard from
// the next frame, or at once through the calls.

#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/component.h"

namespace platform {

class AudioSource : public Component {
public:
    static void reflect(TypeBuilder<AudioSource>& type);

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    AudioSource() = default;
    ~AudioSource() override;

    // From the start of the clip.
    void play();
    void pause();
    void unPause();
    void stop();
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] float gain() const;

    // Hands the current field values to the player: this source, or every enabled one.
    void sync();
    static void syncAll();

    void onEnable() override;
    void onDisable() override;

private:
    VoiceId voice();

    std::shared_ptr<AudioBackend> backend_;
    VoiceId voice_ = 0;
    std::weak_ptr<AudioClip> voiceClip_;  // weak: a new clip at a freed one's address differs
};

}  // namespace platform
