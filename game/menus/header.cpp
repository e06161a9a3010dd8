/*
 * Sets the bar's menu name before the base class wakes and registers it as a Menu with no fields
 * of its own.
 */
#include "game/menus/header.h"

#include "platform/core/type_registry.h"

namespace VantorGame::Menus {

void Header::awake() {
    nameID = "Header";
    Menu::awake();
}

void Header::reflect(platform::TypeBuilder<Header>& type) {
    type.name("VantorGame.Menus.Header").base<Menu>();
}

}  // namespace VantorGame::Menus
