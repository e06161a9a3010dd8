/*
 * Keeps one process-wide pair of callbacks and forwards each lock or unlock call to it, checking
 * first that the callback is set, since calling an empty std::function throws
 * std::bad_function_call.
 */
#include "framework/services/menu_lock_hook.h"

#include <utility>

namespace VantorGameEngine {
namespace {

struct Hooks {
    std::function<void(bool)> lockMenu;
    std::function<void()> unlockMenu;
};

Hooks& hooks() {
    static Hooks installed;
    return installed;
}

}  // namespace

void MenuLockHook::Install(std::function<void(bool)> lockMenu, std::function<void()> unlockMenu) {
    hooks() = {std::move(lockMenu), std::move(unlockMenu)};
}

void MenuLockHook::Uninstall() { hooks() = {}; }

void MenuLockHook::LockMenu(bool _preserveState) {
    if (hooks().lockMenu) hooks().lockMenu(_preserveState);
}

void MenuLockHook::UnlockMenu() {
    if (hooks().unlockMenu) hooks().unlockMenu();
}

}  // namespace VantorGameEngine
