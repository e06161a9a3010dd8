#pragma once
// The seam through which the ads flow locks and unlocks the menus. The menu manager installs
// its LockMenu and UnlockMenu here when it is created and removes them when it goes; until
// then there are no menus to lock and both calls do nothing.

#include <functional>

namespace VantorGameEngine {

class MenuLockHook {
public:
    MenuLockHook() = delete;

    static void Install(std::function<void(bool _preserveState)> lockMenu,
                        std::function<void()> unlockMenu);
    static void Uninstall();

    static void LockMenu(bool _preserveState);
    static void UnlockMenu();
};

}  // namespace VantorGameEngine
