/*
 * Opens and closes the bars around the current menu, the header, the footer and the notification,
 * by starting OpenPanelDeleyed tasks. Header and footer share ShowBar, OnShowBar and HideBar,
 * which work on whichever slot they are given. A header or footer slot takes its new bar only when
 * the opening task finishes, while the notification slot changes as soon as its task has been
 * started. The button tasks at the end wait until a menu is active in the hierarchy before they
 * switch its buttons.
 */
#include "framework/menu/menu_manager.h"
#include "platform/core/log.h"

namespace VantorGameEngine {
namespace {
using platform::Ref;
}  // namespace

void MenuManager::ShowHeader(const std::string& menuName, Callback onFinished) {
    WithMenuNamed<Menu>(menuName,
                        [this, onFinished](Menu* header) { ShowHeader(header, onFinished); });
}

void MenuManager::ShowHeader(Menu* header, Callback onFinished) {
    ShowBar(CurrentHeader, header, std::move(onFinished));
}

void MenuManager::OnShowHeader(Callback onFinished) { OnShowBar(CurrentHeader, onFinished); }

void MenuManager::HideHeader() { HideBar(CurrentHeader); }

void MenuManager::ShowFooter(const std::string& menuName, Callback onFinished) {
    WithMenuNamed<Menu>(menuName,
                        [this, onFinished](Menu* footer) { ShowFooter(footer, onFinished); });
}

void MenuManager::ShowFooter(Menu* footer, Callback onFinished) {
    ShowBar(CurrentFooter, footer, std::move(onFinished));
}

void MenuManager::OnShowFooter(Callback onFinished) { OnShowBar(CurrentFooter, onFinished); }

void MenuManager::HideFooter() { HideBar(CurrentFooter); }

// The old bar stays in the slot while the animations run and is handed to the task as the menu to
// close. A null bar, or the one already in the slot, returns at once without calling onFinished.
void MenuManager::ShowBar(Ref<Menu>& slot, Menu* bar, Callback onFinished) {
    if (bar == nullptr || slot == bar) return;
    // This reference is captured by the completion callback, which needs the bar frames later.
    Ref<Menu> shown(bar);
    startTask(
        OpenPanelDeleyed(shown, slot, [this, &slot, shown, onFinished = std::move(onFinished)] {
            slot = shown;
            OnShowBar(slot, onFinished);
        }));
}

void MenuManager::OnShowBar(const Ref<Menu>& slot, const Callback& onFinished) {
    if (slot) slot->Unlock();
    if (onFinished) onFinished();
}

void MenuManager::HideBar(Ref<Menu>& slot) {
    if (slot) startTask(OpenPanelDeleyed(nullptr, slot));
    // Clearing at once is fine because the task holds its own reference, passed by value.
    slot = nullptr;
}

void MenuManager::ShowNotification(const std::string& menuName) {
    WithMenuNamed<Menu>(
        menuName, [this](Menu* notification) { ShowNotification(notification); },
        [menuName] { platform::Log::error("Menu missing " + menuName); });
}

void MenuManager::ShowNotification(Menu* popup) {
    // A different popup replaces the current one. Asking for the one already in the slot starts no
    // animation and only unlocks it.
    if (popup != nullptr && CurrentNotification != popup) {
        startTask(OpenPanelDeleyed(popup, CurrentNotification));
        CurrentNotification = popup;
        return;
    }
    CurrentNotification = popup;
    if (popup != nullptr) popup->Unlock();
}

void MenuManager::HideNotification() {
    if (CurrentNotification) {
        // Locked before the closing task is started, so the lock is in place while the closing
        // animation plays.
        CurrentNotification->Lock();
        startTask(OpenPanelDeleyed(nullptr, CurrentNotification));
    }
    CurrentNotification = nullptr;
}

namespace {

// Polls once per frame until the menu is active, then lets one more frame pass before touching its
// buttons. A menu destroyed meanwhile ends the task without a button call.
platform::Task whenActive(Ref<Menu> menu, bool interactable) {
    bool wasActive = false;
    while (menu && !wasActive) {
        wasActive = menu->node()->activeInHierarchy();
        co_await platform::wait::nextFrame();
    }
    if (!menu) co_return;
    if (interactable) {
        menu->ActiveButtons(false);
    } else {
        menu->InactiveButtons(false);
    }
}

}  // namespace

platform::Task MenuManager::InactiveButtonsDeferred(Ref<Menu> menu) {
    return whenActive(std::move(menu), false);
}

platform::Task MenuManager::ActiveButtonsDeferred(Ref<Menu> menu) {
    return whenActive(std::move(menu), true);
}

}  // namespace VantorGameEngine
