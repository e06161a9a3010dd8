#pragma once
// Plays sounds through the sound manager at a volume set with the scene.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace VantorGameEngine {

class PlaySFX : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<PlaySFX>& type);

    float volume = 1;

    void PlayAudioClip(std::shared_ptr<platform::AudioClip> sfx);
    void PlayMusic(std::shared_ptr<platform::AudioClip> _music);
};

}  // namespace VantorGameEngine
