/*
 * Switches pages and locks or unlocks the visible panels around the switch. The name overload
 * raises isInMenuTransition, locks the panels and resolves the name; the pointer overload then
 * closes the old page, opens the new one and releases both. Only the name overload tests the flag,
 * because the pointer overload is also its continuation and would otherwise block itself.
 */
#include "framework/menu/menu_manager.h"
#include "platform/core/log.h"

namespace VantorGameEngine {
namespace {
using platform::Log;
}  // namespace

void MenuManager::ShowMenu(const std::string& menuName, Callback onFinished) {
    // A request made during a switch is dropped, and its onFinished is not called.
    if (isInMenuTransition) return;
    isInMenuTransition = true;
    Log::info("Show Menu " + menuName);
    LockMenu(false);
    WithMenuNamed<Menu>(
        menuName, [this, onFinished](Menu* menu) { ShowMenu(menu, onFinished); },
        [this, menuName, onFinished] {
            isInMenuTransition = false;
            Log::error("Menu not found " + menuName);
            UnlockMenu();
            if (onFinished) onFinished();
        },
        [this] { ShowLoadingSprite(); });
}

void MenuManager::ShowMenu(Menu* menu, Callback onFinished) {
    Menu* current = CurrentMenu.get();
    if (current != nullptr && current != menu) LastMenu = current->nameID;
    if (menu != nullptr && menu != current) {
        // Returning to the page one came from keeps that page's own back target, so back
        // actions do not bounce between two pages.
        if (current != nullptr && current->lastMenu() != menu->nameID) {
            menu->lastMenu(current->nameID);
        }
        platform::Ref<Menu> shown(menu);
        startTask(
            OpenPanelDeleyed(shown, current, [this, shown, onFinished = std::move(onFinished)] {
                // The page may have been destroyed during the waits. CurrentMenu then stays as it
                // was, but the lock and the flag are still released.
                if (shown) {
                    Log::info("Assign CurrentMenu to " + shown->nameID);
                    CurrentMenu = shown;
                }
                UnlockMenu();
                if (CurrentMenu) CurrentMenu->Unlock();
                isInMenuTransition = false;
                if (onFinished) onFinished();
            }));
        return;
    }
    // Reached for null or for the page already shown. The name overload may have locked the panels
    // and raised the flag, so both are undone here too.
    UnlockMenu();
    if (current != nullptr) current->Unlock();
    HideLoadingSprite();
    isInMenuTransition = false;
    if (menu == nullptr) {
        Log::error("Cannot show null menu");
    } else {
        Log::info("not show twice menu");
    }
    if (onFinished) onFinished();
}

void MenuManager::ShowLastMenu() { ShowMenu(LastMenu); }

void MenuManager::LockMenu(bool _preserveState) {
    const std::array<Menu*, 4> panels{CurrentMenu.get(), CurrentHeader.get(), CurrentFooter.get(),
                                      CurrentPopup.get()};
    for (std::size_t slot = 0; slot < panels.size(); ++slot) {
        if (!_preserveState) {
            isUnlocked[slot] = true;
        } else if (panels[slot] != nullptr) {
            // Read before the loop below locks everything. A locked page and an unlocked popup
            // save false and true, so UnlockMenu later frees just the popup. Without
            // _preserveState every slot is marked for unlocking.
            isUnlocked[slot] = !panels[slot]->isLocked();
        }
    }
    for (Menu* panel : panels) {
        if (panel != nullptr) panel->Lock();
    }
    if (CurrentNotification) CurrentNotification->Lock();
}

void MenuManager::UnlockMenu() {
    const std::array<Menu*, 4> panels{CurrentMenu.get(), CurrentHeader.get(), CurrentFooter.get(),
                                      CurrentPopup.get()};
    for (std::size_t slot = 0; slot < panels.size(); ++slot) {
        if (panels[slot] != nullptr && isUnlocked[slot]) panels[slot]->Unlock();
    }
    if (CurrentNotification) CurrentNotification->Unlock();
}

}  // namespace VantorGameEngine
