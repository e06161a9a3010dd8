#pragma once
// A plain header bar; no screen of the game shows it yet.

#include "framework/menu/menu.h"

namespace VantorGame::Menus {

class Header : public VantorGameEngine::Menu {
public:
    static void reflect(platform::TypeBuilder<Header>& type);

    void awake() override;
};

}  // namespace VantorGame::Menus
