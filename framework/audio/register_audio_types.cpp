/*
 * Describes the audio types to the type registry under fixed string names. AudioClipAttribute goes
 * in as a plain record, SoundManager and PlaySFX as components, and PlaySFX also exposes its two
 * play calls as operations.
 */
#include "framework/audio/register_audio_types.h"

#include "framework/audio/play_sfx.h"
#include "framework/audio/sound_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerAudioFrameworkTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.record<AudioClipAttribute>("VantorGameEngine.AudioClipAttribute")
        .field("audioClip", &AudioClipAttribute::audioClip)
        .field("volume", &AudioClipAttribute::volume)
        .field("loop", &AudioClipAttribute::loop);
    // The channel references are left out because awake creates them. canPlaySFX and canPlayMusic
    // are listed, but start replaces their values from the preferences.
    registry.component<SoundManager>("VantorGameEngine.SoundManager")
        .field("SFXAudioMixer", &SoundManager::SFXAudioMixer)
        .field("musicAudioMixer", &SoundManager::musicAudioMixer)
        .field("lowPitchRange", &SoundManager::lowPitchRange)
        .field("highPitchRange", &SoundManager::highPitchRange)
        .field("canPlaySFX", &SoundManager::canPlaySFX)
        .field("canPlayMusic", &SoundManager::canPlayMusic)
        .field("nbSfxCanal", &SoundManager::nbSfxCanal);
    registry.component<PlaySFX>("VantorGameEngine.PlaySFX")
        .field("volume", &PlaySFX::volume)
        .operation("PlayAudioClip", &PlaySFX::PlayAudioClip)
        .operation("PlayMusic", &PlaySFX::PlayMusic);
}

}  // namespace VantorGameEngine
