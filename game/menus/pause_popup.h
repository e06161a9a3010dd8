#pragma once
// The popup that holds play frozen: resume, or quit to the main menu.

#include "framework/menu/popup.h"

namespace VantorGame::Menus {

class PausePopup : public VantorGameEngine::Popup {
public:
    static void reflect(platform::TypeBuilder<PausePopup>& type);

    void awake() override;
    // The back key does not resume the game.
    void BackTrigger() override;

    void Resume();
    void QuitToMainMenu();
};

}  // namespace VantorGame::Menus
