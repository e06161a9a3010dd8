#include "framework/menu/menu_manager.h"
#include "platform/core/log.h"

namespace VantorGameEngine {
namespace {
using platform::Ref;
}  // namespace

void MenuManager::ShowHeader(const std::string& menuName, Callback onFinished) {
    if (IsSceneBacked(menuName)) {
        startTask(LoadSceneAndShowMenu(menuSceneMapping[menuName],
                                       [this, menuName, onFinished = std::move(onFinished)] {
                                           ShowHeader(GetMenu(menuName), onFinished);
                                       }));
        return;
    }
    if (Menu* header = GetMenu(menuName)) ShowHeader(header, std::move(onFinished));
}

void MenuManager::ShowHeader(Menu* header, Callback onFinished) {
    ShowBar(CurrentHeader, header, std::move(onFinished), false);
}

void MenuManager::OnShowHeader(Callback onFinished) {
    if (CurrentHeader) CurrentHeader->Unlock();
    if (onFinished) onFinished();
}

void MenuManager::HideHeader() {
    if (CurrentHeader) startTask(OpenPanelDeleyed(nullptr, CurrentHeader));
    CurrentHeader = nullptr;
}

void MenuManager::ShowFooter(const std::string& menuName, Callback onFinished) {
    if (IsSceneBacked(menuName)) {
        startTask(LoadSceneAndShowMenu(menuSceneMapping[menuName],
                                       [this, menuName, onFinished = std::move(onFinished)] {
                                           ShowFooter(GetMenu(menuName), onFinished);
                                       }));
        return;
    }
    if (Menu* footer = GetMenu(menuName)) ShowFooter(footer, std::move(onFinished));
}

void MenuManager::ShowFooter(Menu* footer, Callback onFinished) {
    ShowBar(CurrentFooter, footer, std::move(onFinished), true);
}

void MenuManager::OnShowFooter(Callback onFinished) {
    if (CurrentFooter) CurrentFooter->Unlock();
    if (onFinished) onFinished();
}

void MenuManager::HideFooter() {
    if (CurrentFooter) startTask(OpenPanelDeleyed(nullptr, CurrentFooter));
    CurrentFooter = nullptr;
}

void MenuManager::ShowBar(Ref<Menu>& slot, Menu* bar, Callback onFinished, bool footer) {
    if (bar == nullptr || slot == bar) return;
    Ref<Menu> shown(bar);
    startTask(
        OpenPanelDeleyed(shown, slot, [this, shown, footer, onFinished = std::move(onFinished)] {
            if (footer) {
                CurrentFooter = shown;
                OnShowFooter(onFinished);
            } else {
                CurrentHeader = shown;
                OnShowHeader(onFinished);
            }
        }));
}

void MenuManager::ShowNotification(const std::string& menuName) {
    if (IsSceneBacked(menuName)) {
        startTask(LoadSceneAndShowMenu(menuSceneMapping[menuName],
                                       [this, menuName] { ShowNotification(GetMenu(menuName)); }));
        return;
    }
    if (Menu* notification = GetMenu(menuName)) {
        ShowNotification(notification);
        return;
    }
    platform::Log::error("Menu missing " + menuName);
}

void MenuManager::ShowNotification(Menu* popup) {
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
        CurrentNotification->Lock();
        startTask(OpenPanelDeleyed(nullptr, CurrentNotification));
    }
    CurrentNotification = nullptr;
}

namespace {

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
