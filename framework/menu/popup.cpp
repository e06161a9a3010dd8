/*
 * Ties a popup's animation steps to the state of the page behind it. Start assigns the sharp
 * camera, the opening step reads that camera to decide on the blur, and the start of closing lifts
 * the blur again.
 */
#include "framework/menu/popup.h"

#include "framework/menu/menu_manager.h"
#include "platform/core/application.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void Popup::awake() {
    Menu::awake();
    showHideLoading = false;
}

void Popup::start() {
    Menu::start();
    if (_canvas) _canvas->worldCamera = MenuManager::Instance()->GetCamera(kNoBlurCamera);
}

void Popup::AnimationOpenStarted() {
    Menu::AnimationOpenStarted();
    const platform::Camera* camera = _canvas ? _canvas->worldCamera.get() : nullptr;
    // A popup without a canvas or camera, or on some other camera, leaves the blur as it was.
    if (camera != nullptr && camera->node()->name().find("NoBlur") != std::string::npos) {
        MenuManager::Instance()->BlurMainMenu(true);
    }
}

void Popup::AnimationClosedStarted() {
    Menu::AnimationClosedStarted();
    MenuManager::Instance()->BlurMainMenu(false);
}

void Popup::AnimationClosedEnded() {
    Menu::AnimationClosedEnded();
    const MenuManager* manager = MenuManager::Instance();
    // Gives the frame rate back to the current menu once the popup has closed.
    if (mayChangeFrameRate() && manager->CurrentMenu) {
        platform::Application::current()->setTargetFrameRate(manager->CurrentMenu->menuTargetFPS);
    }
}

void Popup::BackTrigger() {
    // Back is ignored until the popup is ready and while it is locked.
    if (!isReady || isLocked()) return;
    MenuManager::Instance()->HidePopup(this, false);
}

void Popup::reflect(platform::TypeBuilder<Popup>& type) {
    type.name("VantorGameEngine.Popup").base<Menu>();
}

}  // namespace VantorGameEngine
