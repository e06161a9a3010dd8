/*
 * Sets its nameID, then runs the base menu's awake.
 */
#include "game/menus/header.h"

namespace VantorGame::Menus {

void Header::awake() {
    nameID = "Header";
    Menu::awake();
}

}  // namespace VantorGame::Menus
