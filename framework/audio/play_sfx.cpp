/*
 * Hands clips to the shared SoundManager with this component's volume, so channel choice, the
 * on/off switches and music ducking are decided there.
 */
#include "framework/audio/play_sfx.h"

#include "framework/audio/sound_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void PlaySFX::PlayAudioClip(std::shared_ptr<platform::AudioClip> sfx) {
    // The returned channel index is dropped, so the caller gets nothing to pass to StopCanal.
    SoundManager::Instance()->PlaySingle(sfx, volume, false);
}

void PlaySFX::PlayMusic(std::shared_ptr<platform::AudioClip> _music) {
    SoundManager::Instance()->PlayMusic(_music, volume);
}

void PlaySFX::reflect(platform::TypeBuilder<PlaySFX>& type) {
    type.name("VantorGameEngine.PlaySFX")
        .field("volume", &PlaySFX::volume)
        .operation("PlayAudioClip", &PlaySFX::PlayAudioClip)
        .operation("PlayMusic", &PlaySFX::PlayMusic);
}

}  // namespace VantorGameEngine
