/*
 * Keeps the registry of menus and what they share: cameras, the loading indicator, counted
 * dependency scenes and the scenes behind scene-backed menus. Menus register themselves as they
 * awake, so one that lives in its own scene can be looked up only after that scene has come in, a
 * wait that WithMenuNamed handles for its callers. Each frame the back key is handled first, then
 * the focus, then the loading sprite. Key and focus handling both look at notification, popup and
 * page in that order and let the first one present decide. References may have gone empty, so
 * walks over the registry test each entry.
 */
#include "framework/menu/menu_manager.h"

#include <algorithm>

#include "framework/resources/loading_menu_hooks.h"
#include "framework/resources/resource_manager.h"
#include "framework/services/menu_lock_hook.h"
#include "platform/core/asset_cache.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"

namespace VantorGameEngine {
namespace {

using platform::Log;

// The manager whose operations the resource manager and the ads flow reach.
MenuManager* hooksOwner = nullptr;

// Skips the call when the node is already in the wanted state.
void setActiveIfDifferent(platform::Node& node, bool active) {
    if (node.activeSelf() != active) node.setActive(active);
}

}  // namespace

void MenuManager::awake() {
    Log::info("Awake Menu Manager");
    Singleton::awake();
    StackPopup.clear();
    // The first manager to awake owns the global hooks; a later one leaves them as they are.
    if (hooksOwner != nullptr) return;
    hooksOwner = this;
    // These callbacks capture this manager, so onDestroy has to remove them before it is gone.
    loadingMenuHooks = {[this] { ShowLoadingSprite(); }, [this] { HideLoadingSprite(); }};
    MenuLockHook::Install([this](bool preserve) { LockMenu(preserve); }, [this] { UnlockMenu(); });
}

void MenuManager::onDestroy() {
    // A manager that does not own the hooks must not clear them, or the owner would lose its
    // callbacks.
    if (hooksOwner != this) return;
    hooksOwner = nullptr;
    loadingMenuHooks = {};
    MenuLockHook::Uninstall();
}

void MenuManager::start() {
    Log::info("Start Menu Manager");
    // Each listed name maps to itself, so a menu's nameID and its scene name are the same string.
    // A name that is already mapped keeps its present scene.
    for (const std::string& name : menuSceneToLoad) {
        if (menuSceneMapping.contains(name)) {
            Log::error("menu Mapping Already in " + name);
            continue;
        }
        Log::info("Class " + name);
        menuSceneMapping[name] = name;
    }
    callbackUpdateContent = [this](bool isOk) { UpdateContentCbk(isOk); };
    // Panels preset in the scene data are shown only now, when the scene mapping and the content
    // callback are in place.
    if (CurrentMenu) ShowMenu(CurrentMenu.get());
    if (CurrentHeader) ShowHeader(CurrentHeader.get());
    if (CurrentFooter) ShowFooter(CurrentFooter.get());
    // The slot holds a plain Menu, so the cast yields null if the preset panel is not a Popup.
    if (CurrentPopup) ShowPopup(dynamic_cast<Popup*>(CurrentPopup.get()));
}

void MenuManager::update() {
    HandleBackKey();
    NavigateFocus();
    TurnLoadingSprite();
}

void MenuManager::HandleBackKey() {
    // One press acts once: a held key does not walk back page after page. A pad's B is the
    // back key too.
    if (!platform::Input::getKeyDown(platform::KeyCode::Escape) &&
        !platform::Input::getButtonDown(platform::PadButton::B))
        return;
    // The loop ends at the first panel present, even if that one is closed or locked. With a
    // locked popup over an open page, the press does nothing instead of reaching the page.
    for (Menu* panel : {CurrentNotification.get(), CurrentPopup.get(), CurrentMenu.get()}) {
        if (panel == nullptr) continue;
        if (panel->IsOpen() && !panel->isLocked()) panel->BackTrigger();
        return;
    }
}

Menu* MenuManager::FocusScope() const {
    // As for the back key, the first panel present decides: a popup keeps the keys from the
    // page beneath even while it opens.
    for (Menu* panel : {CurrentNotification.get(), CurrentPopup.get(), CurrentMenu.get()}) {
        if (panel == nullptr) continue;
        // Stricter than the back key test: isReady also keeps the focus away until the open
        // animation has ended. A ready popup with focusNavigation off gives no scope at all, not
        // the page beneath.
        const bool ready = panel->IsOpen() && panel->isReady && !panel->isLocked();
        return ready && panel->focusNavigation ? panel : nullptr;
    }
    return nullptr;
}

void MenuManager::NavigateFocus() {
    platform::EventSystem* events = platform::EventSystem::current();
    if (events == nullptr) return;
    Menu* scope = FocusScope();
    // On a change of panel the old one gives up its focus before the new one is navigated, and
    // this also happens when no panel takes over. If the old panel has been destroyed, there is
    // nothing to drop.
    if (focusScope_.get() != scope) {
        if (Menu* left = focusScope_.get()) events->dropFocus(*left->node());
        focusScope_ = scope;
    }
    if (scope != nullptr) events->navigate(*scope->node(), scope->defaultFocus);
}

void MenuManager::TurnLoadingSprite() {
    if (!loadingNode || !loadingNode->activeSelf() || !loadingSprite) return;
    // A turn of 100 degrees per second, made independent of the frame rate: a frame of 0.02
    // seconds turns the sprite by -2 degrees about its z axis.
    const float degrees = -100.0f * platform::Time::deltaTime();
    loadingSprite->setLocalRotation(loadingSprite->localRotation() *
                                    platform::Quat::angleAxis(degrees, {0, 0, 1}));
}

void MenuManager::BackTrigger() {
    for (Menu* panel : {CurrentNotification.get(), CurrentPopup.get(), CurrentMenu.get()}) {
        // Unlike the back key, this passes over inactive panels to the next one and does not test
        // the lock; Menu::BackTrigger makes that test itself.
        if (panel != nullptr && panel->node()->activeSelf()) {
            panel->BackTrigger();
            return;
        }
    }
}

void MenuManager::RegisterMenu(Menu* menu) {
    if (menu == nullptr) return;
    // Holds one entry for each nameID, the newest winning. A menu that registers twice matches
    // itself and still ends up listed once.
    const auto same = std::find_if(register_.begin(), register_.end(), [menu](const auto& m) {
        return m && m->nameID == menu->nameID;
    });
    if (same != register_.end()) {
        Log::error("Two menu with same name ID " + menu->nameID);
        register_.erase(same);
    }
    register_.emplace_back(menu);
    // Called from Menu::awake, so a newly loaded menu disappears at once unless it is
    // AlwaysActive.
    setActiveIfDifferent(*menu->node(), menu->AlwaysActive);
}

void MenuManager::UnRegisterMenu(Menu* menu) {
    if (menu != nullptr) {
        Log::info("UnRegister menu " + menu->nameID);
        std::erase(register_, platform::Ref<Menu>(menu));
        return;
    }
    // A null argument means a sweep: entries whose menu no longer exists are dropped and the
    // others stay.
    Log::info("UnRegister menu not found: proceed clean");
    std::erase_if(register_, [](const auto& m) { return !m; });
}

// Forgets the menus, the popup stack and the scenes noted as loaded, but keeps the cameras and the
// scene mapping.
void MenuManager::UnRegisterMenu() {
    register_.clear();
    StackPopup.clear();
    sceneLoaded.clear();
}

Menu* MenuManager::GetMenu(const std::string& nameID) const {
    for (const auto& menu : register_) {
        if (menu && menu->nameID == nameID) return menu.get();
    }
    return nullptr;
}

std::string MenuManager::HelperGetMenuName(std::type_index classType) {
    const platform::TypeInfo* info = platform::TypeRegistry::instance().find(classType);
    // The fallback text of classType.name() depends on the compiler, so only registered types give
    // a dependable menu name.
    const std::string name = info != nullptr ? info->name : classType.name();
    // Either character counts as a separator: in "VantorGameEngine.Menu" the dot is at index 16,
    // and the text from 17 on is "Menu".
    const auto dot = name.find_last_of(".:");
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

void MenuManager::RegisterCamera(platform::Camera* camera) {
    if (camera != nullptr) cameras.emplace_back(camera);
}

platform::Camera* MenuManager::GetCamera(const std::string& cameraName) const {
    // The first camera whose node bears the name wins. Callers must expect null when none does.
    for (const auto& camera : cameras) {
        if (camera && camera->node()->name() == cameraName) return camera.get();
    }
    return nullptr;
}

void MenuManager::SetLoading(platform::Node* node, platform::Node* sprite) {
    loadingNode = node;
    loadingSprite = sprite;
}

void MenuManager::ShowLoadingSprite() {
    if (loadingNode) loadingNode->setActive(true);
}

// Shows are not counted, so a single hide ends the indicator however many shows came before.
void MenuManager::HideLoadingSprite() {
    if (loadingNode) loadingNode->setActive(false);
}

void MenuManager::AddDependencies(const std::string& menuName) {
    // Only the step from 0 to 1 loads. When two menus name the same scene, the first starts the
    // load and the second just raises the count to 2. The load is asynchronous, so the scene is
    // not there yet on return.
    if (++menuDependencies[menuName] == 1 && !platform::Scenes::isLoaded(menuName)) {
        platform::Scenes::loadAsync(menuName, platform::LoadSceneMode::Additive);
    }
}

void MenuManager::RemoveDependencies(const std::string& menuName) {
    // Going from 2 to 1 keeps the scene, and from 1 to 0 unloads it. Each call needs an earlier
    // AddDependencies: from -1 the next add would reach 0, not 1, and load nothing.
    if (--menuDependencies[menuName] <= 0 && platform::Scenes::isLoaded(menuName)) {
        platform::Scenes::unloadAsync(menuName);
    }
}

bool MenuManager::IsSceneBacked(const std::string& menuName) const {
    return menuSceneMapping.contains(menuName);
}

platform::Task MenuManager::UnloadMenuScene(platform::Ref<Menu> menu) {
    if (!menu) co_return;
    const auto mapped = menuSceneMapping.find(menu->nameID);
    if (mapped == menuSceneMapping.end() || !platform::Scenes::isLoaded(mapped->second)) co_return;
    // Copied, because the map entry and the menu may change or vanish during the waits below.
    const std::string sceneName = mapped->second;
    // Taken out of the registry before the unload starts, so GetMenu cannot hand out a menu whose
    // scene is going away.
    UnRegisterMenu(menu.get());
    co_await ResourceManager::Instance()->UnloadScene(sceneName);
    // Without this, a later LoadSceneAndShowMenu would take the scene as loaded and skip the load.
    std::erase(sceneLoaded, sceneName);
    co_await platform::wait::nextFrame();
    // Unused assets are released at every second unload: the first raises the counter to 1, the
    // second to 2, which releases them and resets it to 0.
    if (++counterScene > 1) {
        platform::AssetCache::instance().unloadUnused();
        counterScene = 0;
    }
}

platform::Task MenuManager::LoadSceneAndShowMenu(std::string sceneName, Callback cbk) {
    if (!platform::Scenes::isLoaded(sceneName) &&
        std::find(sceneLoaded.begin(), sceneLoaded.end(), sceneName) == sceneLoaded.end()) {
        // Noted before the wait, so a second request that arrives during the load does not load
        // the scene again.
        sceneLoaded.push_back(sceneName);
        co_await ResourceManager::Instance()->LoadScene(sceneName,
                                                        platform::LoadSceneMode::Additive);
    }
    // Leaves the new scene's menus a frame to register before the callback looks for them. As a
    // result the callback never runs within the caller's own call, even if the scene was already
    // loaded.
    co_await platform::wait::nextFrame();
    if (cbk) cbk();
}

template <class M>
void MenuManager::WithMenuNamed(const std::string& menuName, std::function<void(M*)> use,
                                Callback missing, Callback beforeLoad) {
    if (IsSceneBacked(menuName)) {
        if (beforeLoad) beforeLoad();
        // The lookup runs after the load, so the name is captured by copy and the menu is searched
        // for only then. The result may be null, which `use` has to accept.
        startTask(LoadSceneAndShowMenu(
            menuSceneMapping[menuName],
            [this, menuName, use = std::move(use)] { use(dynamic_cast<M*>(GetMenu(menuName))); }));
        return;
    }
    // A menu of the right name but another type counts as missing.
    if (M* menu = dynamic_cast<M*>(GetMenu(menuName))) {
        use(menu);
    } else if (missing) {
        missing();
    }
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here; a further type needs its own line.
template void MenuManager::WithMenuNamed<Menu>(const std::string&, std::function<void(Menu*)>,
                                               Callback, Callback);
template void MenuManager::WithMenuNamed<Popup>(const std::string&, std::function<void(Popup*)>,
                                                Callback, Callback);

void MenuManager::PreloadMenu(const std::string& menuName, std::function<void(Menu*)> cbk) {
    auto hand = [cbk = std::move(cbk)](Menu* menu) {
        if (cbk) cbk(menu);
    };
    // The same function serves both outcomes, so the caller hears back either way and gets null
    // when there is no such menu. Nothing is shown.
    WithMenuNamed<Menu>(menuName, hand, [hand] { hand(nullptr); });
}

void MenuManager::UpdateContent() {
    for (Menu* panel :
         {CurrentMenu.get(), CurrentHeader.get(), CurrentFooter.get(), CurrentPopup.get()}) {
        // The notification is not among the panels refreshed here.
        if (panel != nullptr) panel->UpdateContent();
    }
}

void MenuManager::UpdateContentCbk(bool isOk) {
    // After a failed operation the panels keep the content they have.
    if (isOk) UpdateContent();
}

void MenuManager::SetAllMenuActive() {
    for (const auto& menu : register_) {
        if (menu) menu->node()->setActive(true);
    }
}

void MenuManager::ReactiveAlwaysActive() {
    for (const auto& menu : register_) {
        if (menu && menu->AlwaysActive) menu->node()->setActive(true);
    }
}

void MenuManager::InactiveAlwaysActive() {
    for (const auto& menu : register_) {
        if (menu && menu->AlwaysActive) menu->node()->setActive(false);
    }
}

void MenuManager::SetAllMenuInactive(bool forceAll) {
    for (const auto& menu : register_) {
        if (!menu) continue;
        // Only the page, header and footer are spared; a registered popup or notification is
        // switched off even if it is current.
        const bool spared = menu == CurrentMenu || menu == CurrentHeader || menu == CurrentFooter;
        if (forceAll || !spared) menu->node()->setActive(false);
    }
}

void MenuManager::SwitchBackground(const std::string& /*name*/) {}

void MenuManager::BlurMainMenu(bool /*onOff*/) {}

// The task and the callback are taken by value, so they live as long as this coroutine and not
// just for the caller's statement.
platform::Task MenuManager::RunThenCall(platform::Task task, Callback then) {
    co_await std::move(task);
    if (then) then();
}

// Several methods are overloaded or have default arguments, which a member pointer cannot carry.
// Names such as ShowMenu and HidePopup are therefore bound to the wrappers that take at most one
// argument.
void MenuManager::reflect(platform::TypeBuilder<MenuManager>& type) {
    type.name("VantorGameEngine.MenuManager")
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

}  // namespace VantorGameEngine
