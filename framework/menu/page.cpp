/*
 * Entering a page runs the base menu's step first, then plays the page's ambiance music at its own
 * volume.
 */
#include "framework/menu/page.h"

#include "framework/audio/sound_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void Page::Enter() {
    Menu::Enter();
    SoundManager::Instance()->PlayMusic(musicAmbiance, musicVolume);
}

void Page::reflect(platform::TypeBuilder<Page>& type) {
    type.name("VantorGameEngine.Page").base<Menu>();
}

}  // namespace VantorGameEngine
