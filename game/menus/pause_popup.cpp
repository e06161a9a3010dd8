/*
 * Closes the pause screen through the menu manager, and does nothing until the popup is ready.
 * What follows, unpausing or going to the main menu, is handed to HidePopup as a callback instead
 * of being run here.
 */
#include "game/menus/pause_popup.h"

#include "framework/menu/menu_manager.h"
#include "game/flow/game_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {

void PausePopup::awake() {
    nameID = "PausePopup";
    Popup::awake();
}

void PausePopup::BackTrigger() {}

void PausePopup::Resume() {
    if (!isReady) return;
    VantorGameEngine::MenuManager::Instance()->HidePopup(
        this, false, [] { GameManager::Instance()->Pause(false); });
}

void PausePopup::QuitToMainMenu() {
    if (!isReady) return;
    // Quitting counts the run as lost, and this is recorded before the hide is requested.
    GameManager::Instance()->PlayerLoose();
    VantorGameEngine::MenuManager::Instance()->HidePopup(
        this, false, [] { GameManager::Instance()->StartQuitToMainMenu(); });
}

void PausePopup::reflect(platform::TypeBuilder<PausePopup>& type) {
    type.name("VantorGame.Menus.PausePopup")
        .base<Popup>()
        .operation("Resume", &PausePopup::Resume)
        .operation("QuitToMainMenu", &PausePopup::QuitToMainMenu);
}

}  // namespace VantorGame::Menus
