/*
 * Forwards clips to the shared SoundManager at this object's own volume, effects through
 * PlaySingle and music through PlayMusic.
 */
#include "framework/audio/play_sfx.h"

#include "framework/audio/sound_manager.h"

namespace VantorGameEngine {

void PlaySFX::PlayAudioClip(std::shared_ptr<platform::AudioClip> sfx) {
    SoundManager::Instance()->PlaySingle(sfx, volume, false);
}

void PlaySFX::PlayMusic(std::shared_ptr<platform::AudioClip> _music) {
    SoundManager::Instance()->PlayMusic(_music, volume);
}

}  // namespace VantorGameEngine
