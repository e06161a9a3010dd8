#pragma once

namespace VantorGame::Menus {

void registerMenusTypes();

}  // namespace VantorGame::Menus
