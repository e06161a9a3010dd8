/*
 * Carries one screen panel through its life, from a hidden and locked start through enter, open,
 * close and leave, each of which is called from outside. The animator holds whether the panel is
 * open, while isReady is raised only at the end of the open animation and gates the way back.
 * Enter takes the dependency scenes and Leave gives them back, with one flag keeping the two in
 * balance. Particle systems are gathered afresh at each opening and closing, but buttons are
 * gathered once and then kept.
 */
#include "framework/menu/menu.h"

#include "framework/audio/sound_manager.h"
#include "framework/core/core_manager.h"
#include "framework/menu/menu_manager.h"
#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {
namespace {

using platform::Log;

// The walk callback returns no step, so inactive branches are not skipped from here, unlike in
// collectActiveButtons.
template <class T, class Visit>
void forEachUnder(platform::Node& root, const Visit& visit) {
    platform::walkTree(root, [&visit](platform::Node& node) {
        for (T* found : node.getComponents<T>()) visit(*found);
    });
}

// Buttons on nodes that are active below the menu's node, whether or not the menu is shown.
void collectActiveButtons(platform::Node& root, std::vector<platform::Ref<platform::Button>>& out) {
    platform::walkTree(root, [&](platform::Node& node) {
        // The root is exempt because registration leaves most menus' own node inactive, and their
        // buttons must still be found. An inactive child drops its whole branch, so a button that
        // is active itself under an inactive panel is not collected.
        if (&node != &root && !node.activeSelf()) return platform::WalkStep::SkipChildren;
        for (platform::Button* button : node.getComponents<platform::Button>())
            out.emplace_back(button);
        return platform::WalkStep::Continue;
    });
}

}  // namespace

bool Menu::IsOpen() const {
    if (!node()->activeInHierarchy() || !_animator) return false;
    return _animator->getBool("IsOpen");
}

void Menu::IsOpen(bool open) {
    if (_animator) _animator->setBool("IsOpen", open);
}

// A menu without a canvas group counts as locked, so BackTrigger ignores it.
bool Menu::isLocked() const { return !_canvasGroup || !_canvasGroup->blocksRaycasts; }

void Menu::awake() {
    // Must come first: the lines below use the animator and the canvas group without testing them.
    takeAnimator();
    _animator->setBool("IsOpen", false);
    _animator->setBool("Shown", false);
    _canvas = getComponent<platform::Canvas>();
    MenuManager* manager = MenuManager::Instance();
    // Registration also sets the node's active state to AlwaysActive, so with the default of false
    // the node goes inactive here while the rest of awake still runs.
    manager->RegisterMenu(this);
    // Starts locked and fully transparent. Unlock gives back the raycasts only and leaves alpha
    // alone.
    _canvasGroup->blocksRaycasts = false;
    _canvasGroup->alpha = 0;
    if (!_canvas) return;
    _canvas->setEnabled(false);
    takeCamera();
}

// A menu without an animator or canvas group gets its own, so that scene data may leave out
// the parts every menu has.
void Menu::takeAnimator() {
    _canvasGroup = getComponent<platform::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = node()->addComponent<platform::CanvasGroup>();
    _animator = getComponent<platform::Animator>();
    if (!_animator) _animator = node()->addComponent<platform::Animator>();
    // A controller that came with the scene data keeps its own update mode; unscaled time is set
    // only along with the default one.
    if (_animator->controller) return;
    try {
        _animator->controller =
            platform::AssetCache::instance().load<platform::AnimatorController>(kDefaultController);
        // Unscaled time lets the open and close animations run while game time is stopped.
        _animator->updateMode = platform::AnimatorUpdateMode::UnscaledTime;
    } catch (const std::exception& e) {
        Log::error("Menu " + nameID + " on " + node()->path() +
                   " has no animator controller: " + e.what());
    }
}

void Menu::takeCamera() {
    if (_canvas->renderMode == platform::CanvasRenderMode::ScreenSpaceOverlay) return;
    // A camera of another name that came with the canvas is switched off and replaced by the
    // registered one. If none is registered under that name yet, the canvas is left without a
    // camera and Enter tries again.
    if (platform::Camera* current = _canvas->worldCamera.get()) {
        if (current->node()->name() == camerName) return;
        current->node()->setActive(false);
    }
    _canvas->worldCamera = MenuManager::Instance()->GetCamera(camerName);
}

void Menu::start() {
    // Stops the particles until AnimationOpenEnded plays them. With AutoActiveParticules off, this
    // class neither stops nor plays them.
    if (!AutoActiveParticules) return;
    collectParticleSystems();
    stopParticleSystems();
}

void Menu::collectParticleSystems() {
    particleSystems.clear();
    forEachUnder<platform::ParticleSystem>(
        *node(), [this](platform::ParticleSystem& ps) { particleSystems.emplace_back(&ps); });
}

void Menu::stopParticleSystems() {
    for (const auto& ps : particleSystems) {
        if (ps) ps->stop(true, true);
    }
}

bool Menu::mayChangeFrameRate() {
    const CoreManager* core = CoreManager::Instance();
    // For example, a targetFPS of 30 with vSyncCount 0 allows the change; 30 with vSyncCount 1, or
    // -1 with 0, does not.
    return core->targetFPS != -1 && core->vSyncCount == 0;
}

void Menu::Lock() {
    if (_canvasGroup) _canvasGroup->blocksRaycasts = false;
}

void Menu::Unlock() {
    if (_canvasGroup) _canvasGroup->blocksRaycasts = true;
}

void Menu::Enter() {
    Log::info("Enter " + nameID);
    MenuManager* manager = MenuManager::Instance();
    // Second chance for a camera that was registered after this menu's awake. The fallback may be
    // missing too, and the canvas then stays without one.
    if (_canvas && !_canvas->worldCamera) {
        platform::Camera* camera = manager->GetCamera(camerName);
        if (camera == nullptr) camera = manager->GetCamera("Main Camera");
        _canvas->worldCamera = camera;
    }
    isReady = false;
    if (_animator) _animator->setInteger("TransitionIndex", defaultTransitionIndex);
    if (!BgName.empty()) manager->SwitchBackground(BgName);
    SoundManager::Instance()->PlayMusic(musicAmbiance, musicVolume);
    // Counted while shown, so a menu that stays loaded takes its dependencies again at each
    // opening and a closing without an opening releases nothing.
    if (!dependenciesHeld_) {
        for (const std::string& name : menuDependencies.nameIDs) manager->AddDependencies(name);
        dependenciesHeld_ = true;
    }
}

void Menu::Leave() {
    Log::info("Leave " + nameID);
    haveFocus = false;
    isReady = false;
    // Two Enter calls followed by two Leave calls raise the count of each listed name by one and
    // lower it by one; the second Leave stops here.
    if (!dependenciesHeld_) return;
    MenuManager* manager = MenuManager::Instance();
    // Walks the same list as Enter, so the names must not change while they are held, or the
    // manager's counts no longer match.
    for (const std::string& name : menuDependencies.nameIDs) manager->RemoveDependencies(name);
    dependenciesHeld_ = false;
}

void Menu::AnimationOpenStarted() {
    Log::info("AnimationStarted " + nameID);
    // Makes the controls interactable from the first frame of the animation, but pointer input
    // still waits for Unlock.
    if (_canvasGroup) _canvasGroup->interactable = true;
    SoundManager::Instance()->PlaySingle(soundOpen, sfxVolume, false);
    if (showHideLoading) MenuManager::Instance()->ShowLoadingSprite();
}

void Menu::AnimationOpenEnded() {
    Log::info("Animation Open ended " + nameID);
    isReady = true;
    IsClosed = false;
    if (showHideLoading) MenuManager::Instance()->HideLoadingSprite();
    if (mayChangeFrameRate()) platform::Application::current()->setTargetFrameRate(menuTargetFPS);
    if (_animator) _animator->setBool("Shown", true);
    // Gathered again because content may have been added or removed since start, and done before
    // the test so that the list is current even when playback is off.
    collectParticleSystems();
    if (!AutoActiveParticules) return;
    for (const auto& ps : particleSystems) {
        if (ps) ps->play(true);
    }
}

void Menu::AnimationClosedStarted() {
    Log::info("Animation Close Started " + nameID);
    // The indicator stays up for the length of the animation, until AnimationClosedEnded hides it.
    if (showHideLoading) MenuManager::Instance()->ShowLoadingSprite();
    collectParticleSystems();
    if (AutoActiveParticules) stopParticleSystems();
    SoundManager::Instance()->PlaySingle(soundClose, sfxVolume, false);
    isReady = false;
}

void Menu::AnimationClosedEnded() {
    Log::info("Animation Close Ended " + nameID);
    IsClosed = true;
    if (showHideLoading) MenuManager::Instance()->HideLoadingSprite();
}

void Menu::BackTrigger() {
    // Ignored until the open animation has ended and while locked, so a press during a transition
    // starts no second page change.
    if (!isReady || isLocked()) return;
    MenuManager* manager = MenuManager::Instance();
    // The menu's own _lastMenu wins over the page the manager remembers.
    manager->ShowMenu(_lastMenu.empty() ? manager->LastMenu : _lastMenu);
}

void Menu::InactiveButtons(bool forceActive) { setButtonsInteractable(false, forceActive); }

void Menu::ActiveButtons(bool forceActive) { setButtonsInteractable(true, forceActive); }

void Menu::setButtonsInteractable(bool interactable, bool forceActive) {
    // The first call fixes the list: buttons added later, or inactive at that moment, stay out of
    // it.
    if (!buttonsCached_) {
        collectActiveButtons(*node(), buttons);
        buttonsCached_ = true;
    }
    for (const auto& button : buttons) {
        if (!button) continue;
        // Brings back a listed button whose node was switched off after the list was made. Only
        // its own node is activated, not its parents.
        if (forceActive && !button->node()->activeSelf()) button->node()->setActive(true);
        button->setInteractable(interactable);
    }
}

void Menu::Focus(bool _focus) {
    haveFocus = _focus;
    // Regaining focus asks for this menu's background again, as another panel may have switched it
    // meanwhile. Losing focus leaves the background alone.
    if (_focus && !BgName.empty()) MenuManager::Instance()->SwitchBackground(BgName);
}

void Menu::ShowMenu(const std::string& menuID) { MenuManager::Instance()->ShowMenu(menuID); }

void Menu::ShowPopup(const std::string& popupID) {
    MenuManager::Instance()->ShowPopup(popupID, false);
}

void MenuDependenciesProperty::reflect(platform::TypeBuilder<MenuDependenciesProperty>& type) {
    type.name("VantorGameEngine.MenuDependenciesProperty")
        .field("nameIDs", &MenuDependenciesProperty::nameIDs);
}

// Buttons in the scene data reach the operations by these strings, so changing a string breaks
// them even if the method keeps its name. UpdateContent is virtual, so a derived menu's override
// runs through the same entry.
void Menu::reflect(platform::TypeBuilder<Menu>& type) {
    type.name("VantorGameEngine.Menu")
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
        .field("focusNavigation", &Menu::focusNavigation)
        .field("defaultFocus", &Menu::defaultFocus)
        .operation("ShowMenu", &Menu::ShowMenu)
        .operation("ShowPopup", &Menu::ShowPopup)
        .operation("BackTrigger", &Menu::BackTrigger)
        .operation("UpdateContent", &Menu::UpdateContent);
}

}  // namespace VantorGameEngine
