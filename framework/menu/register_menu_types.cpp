#include "framework/menu/register_menu_types.h"

#include "framework/menu/animation_callback.h"
#include "framework/menu/clamp_slider.h"
#include "framework/menu/menu_manager.h"
#include "framework/menu/move_object_ui_to.h"
#include "framework/menu/page.h"
#include "framework/menu/particle_auto_disable.h"
#include "framework/menu/popup.h"
#include "framework/menu/register_ui_camera.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {
namespace {

void registerMenus(platform::TypeRegistry& registry) {
    registry.record<MenuDependenciesProperty>("VantorGameEngine.MenuDependenciesProperty")
        .field("nameIDs", &MenuDependenciesProperty::nameIDs);
    registry.component<Menu>("VantorGameEngine.Menu")
        .field("menuTargetFPS", &Menu::menuTargetFPS)
        .field("_lastMenu", &Menu::_lastMenu)
        .field("nameID", &Menu::nameID)
        .field("showHideLoading", &Menu::showHideLoading)
        .field("camerName", &Menu::camerName)
        .field("AlwaysActive", &Menu::AlwaysActive)
        .field("AutoActiveParticules", &Menu::AutoActiveParticules)
        .field("defaultTransitionIndex", &Menu::defaultTransitionIndex)
        .field("BgName", &Menu::BgName)
        .field("musicAmbiance", &Menu::musicAmbiance)
        .field("musicVolume", &Menu::musicVolume)
        .field("soundOpen", &Menu::soundOpen)
        .field("soundClose", &Menu::soundClose)
        .field("sfxVolume", &Menu::sfxVolume)
        .field("isModal", &Menu::isModal)
        .field("menuDependencies", &Menu::menuDependencies)
        .operation("ShowMenu", &Menu::ShowMenu)
        .operation("ShowPopup", &Menu::ShowPopup)
        .operation("BackTrigger", &Menu::BackTrigger)
        .operation("UpdateContent", &Menu::UpdateContent);
    registry.component<Page, Menu>("VantorGameEngine.Page");
    registry.component<Popup, Menu>("VantorGameEngine.Popup");
}

void registerManager(platform::TypeRegistry& registry) {
    registry.component<MenuManager>("VantorGameEngine.MenuManager")
        .field("CurrentMenu", &MenuManager::CurrentMenu)
        .field("CurrentHeader", &MenuManager::CurrentHeader)
        .field("CurrentFooter", &MenuManager::CurrentFooter)
        .field("CurrentPopup", &MenuManager::CurrentPopup)
        .field("loadingNode", &MenuManager::loadingNode)
        .field("loadingSprite", &MenuManager::loadingSprite)
        .field("BgTop", &MenuManager::BgTop)
        .field("BgBottom", &MenuManager::BgBottom)
        .field("menuNamespace", &MenuManager::menuNamespace)
        .field("menuSceneToLoad", &MenuManager::menuSceneToLoad)
        .operation("ShowMenu", &MenuManager::ShowMenuNamed)
        .operation("ShowPopup", &MenuManager::ShowPopupNamed)
        .operation("ShowHeader", &MenuManager::ShowHeaderNamed)
        .operation("ShowLastMenu", &MenuManager::ShowLastMenu)
        .operation("BackTrigger", &MenuManager::BackTrigger)
        .operation("HidePopup", &MenuManager::HidePopupOnTop)
        .operation("HideHeader", &MenuManager::HideHeader)
        .operation("HideFooter", &MenuManager::HideFooter)
        .operation("ShowNotification", &MenuManager::ShowNotificationNamed)
        .operation("HideNotification", &MenuManager::HideNotification)
        .operation("UnlockMenu", &MenuManager::UnlockMenu);
}

void registerWidgets(platform::TypeRegistry& registry) {
    registry.component<ClampSlider>("VantorGameEngine.ClampSlider")
        .field("listContainer", &ClampSlider::listContainer)
        .field("_currentIndex", &ClampSlider::_currentIndex)
        .field("sliderClamped", &ClampSlider::sliderClamped)
        .field("beforeSliderMove", &ClampSlider::beforeSliderMove)
        .field("navDots", &ClampSlider::navDots)
        .field("canMove", &ClampSlider::canMove)
        .field("lockMenuWhenMove", &ClampSlider::lockMenuWhenMove)
        .field("spacing", &ClampSlider::spacing)
        .field("autoSlideOn", &ClampSlider::autoSlideOn)
        .field("timeBetweenSlide", &ClampSlider::timeBetweenSlide)
        .field("transitionDuration", &ClampSlider::transitionDuration)
        .field("offsetStartAutoSlide", &ClampSlider::offsetStartAutoSlide)
        .field("scrollSensibilityAutoSlide", &ClampSlider::scrollSensibilityAutoSlide)
        .operation("Next", &ClampSlider::Next)
        .operation("Previous", &ClampSlider::Previous)
        .operation("Select", &ClampSlider::Select)
        .operation("SelectWithToggle", &ClampSlider::SelectWithToggle)
        .operation("Set", &ClampSlider::Set);
    registry.component<MoveObjectUITo>("MoveObjectUITo")
        .field("startPosition", &MoveObjectUITo::startPosition)
        .field("endPosition", &MoveObjectUITo::endPosition)
        .field("moveSpeed", &MoveObjectUITo::moveSpeed)
        .field("startForce", &MoveObjectUITo::startForce)
        .field("randomizeStart", &MoveObjectUITo::randomizeStart)
        .field("precisionEnd", &MoveObjectUITo::precisionEnd)
        .field("inactiveWhenEnd", &MoveObjectUITo::inactiveWhenEnd)
        .operation("Launch", &MoveObjectUITo::Launch);
    registry.component<AnimationCallback>("VantorGameEngine.AnimationCallback")
        .field("animator", &AnimationCallback::animator)
        .field("action", &AnimationCallback::action)
        .field("frameActions", &AnimationCallback::frameActions)
        .operation("AnimEnded", &AnimationCallback::AnimEnded)
        .operation("OnFrameAction", &AnimationCallback::OnFrameAction);
    registry.component<RegisterUICamera>("VantorGameEngine.RegisterUICamera");
    registry.component<ParticleAutoDisable>("VantorGameEngine.ParticleAutoDisable");
}

}  // namespace

void registerMenuTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::TypeRegistry& registry = platform::TypeRegistry::instance();
    registerMenus(registry);
    registerManager(registry);
    registerWidgets(registry);
}

}  // namespace VantorGameEngine
