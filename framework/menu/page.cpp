/*
 * Starts the page's ambient music each time the page is entered.
 */
#include "framework/menu/page.h"

#include "framework/audio/sound_manager.h"

namespace VantorGameEngine {

void Page::Enter() {
    Menu::Enter();
    SoundManager::Instance()->PlayMusic(musicAmbiance, musicVolume);
}

}  // namespace VantorGameEngine
