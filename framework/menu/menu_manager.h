#pragma once
// Knows every menu of the running game by name. Shows one page at a time, keeps the popup
// stack and the header, footer and notification slots, routes the back key, locks the visible
// panels during transitions, shows the loading indicator, keeps the UI cameras by name, and
// loads and unloads the scenes of scene-backed menus.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/core/singleton.h"
#include "framework/menu/menu.h"
#include "framework/menu/popup.h"
#include "framework/resources/callbacks.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/task.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace VantorGameEngine {

class MenuManager : public Utility::Singleton<MenuManager> {
public:
    static void reflect(platform::TypeBuilder<MenuManager>& type);

    enum PanelSlot { kPage = 0, kHeader = 1, kFooter = 2, kPopup = 3 };

    platform::Ref<Menu> CurrentMenu;
    platform::Ref<Menu> CurrentHeader;
    platform::Ref<Menu> CurrentFooter;
    platform::Ref<Menu> CurrentPopup;
    platform::Ref<Menu> CurrentNotification;
    platform::Ref<platform::Node> loadingNode;
    platform::Ref<platform::Node> loadingSprite;
    std::vector<platform::Ref<platform::Camera>> cameras;
    std::string LastMenu;
    platform::Ref<platform::Image> BgTop;
    platform::Ref<platform::Image> BgBottom;
    std::map<std::string, int> menuDependencies;
    Callback_OperationDone callbackUpdateContent;
    std::string menuNamespace = "VantorGameEngine";
    std::vector<platform::Ref<Menu>> register_;  // "register" is a C++ keyword
    std::vector<platform::Ref<Popup>> StackPopup;
    int counterScene = 0;
    std::array<bool, 4> isUnlocked{};
    std::vector<std::string> sceneLoaded;
    std::vector<std::string> menuSceneToLoad;
    std::map<std::string, std::string> menuSceneMapping;
    bool isInMenuTransition = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Registry and cameras
    void RegisterMenu(Menu* menu);
    void UnRegisterMenu(Menu* menu);
    void UnRegisterMenu();
    [[nodiscard]] Menu* GetMenu(const std::string& nameID) const;
    // The registered type name without its namespace; the C++ name when the type is unknown.
    [[nodiscard]] static std::string HelperGetMenuName(std::type_index classType);
    template <class T>
    [[nodiscard]] static std::string HelperGetMenuName() {
        return HelperGetMenuName(std::type_index(typeid(T)));
    }
    void RegisterCamera(platform::Camera* camera);
    [[nodiscard]] platform::Camera* GetCamera(const std::string& cameraName) const;
    void SetLoading(platform::Node* node, platform::Node* sprite);
    void ShowLoadingSprite();
    void HideLoadingSprite();

    // Scenes
    void AddDependencies(const std::string& menuName);
    void RemoveDependencies(const std::string& menuName);
    [[nodiscard]] bool IsSceneBacked(const std::string& menuName) const;
    platform::Task UnloadMenuScene(platform::Ref<Menu> menu);
    platform::Task LoadSceneAndShowMenu(std::string sceneName, Callback cbk);
    void PreloadMenu(const std::string& menuName, std::function<void(Menu*)> cbk);

    // Pages
    void ShowMenu(const std::string& menuName, Callback onFinished = {});
    void ShowMenu(Menu* menu, Callback onFinished = {});
    void ShowLastMenu();
    void LockMenu(bool _preserveState = false);
    void UnlockMenu();
    void UpdateContent();
    void UpdateContentCbk(bool isOk);
    void SetAllMenuActive();
    void ReactiveAlwaysActive();
    void InactiveAlwaysActive();
    void SetAllMenuInactive(bool forceAll);
    void BackTrigger();
    // Hooks for a background switch and a blur of the page behind a popup; the framework
    // itself does nothing there.
    virtual void SwitchBackground(const std::string& name);
    virtual void BlurMainMenu(bool onOff);

    // Closes `waitClosed`, then opens `toOpen` (either may be none, both may be one menu),
    // then runs `onFinished`. Waits count real time, so they run while play is frozen.
    platform::Task OpenPanelDeleyed(platform::Ref<Menu> toOpen, platform::Ref<Menu> waitClosed,
                                    Callback onFinished = {});

    // Popups
    void ShowPopup(const std::string& menuName, bool replaceAll = false, Callback cbk = {});
    void ShowPopup(Popup* popup, bool replaceAll = false, Callback cbk = {});
    void OnOpenPopup(Popup* popup, bool replaceAll, Callback cbk = {});
    void HidePopup(Popup* popup = nullptr, bool all = false, Callback callback = {});
    platform::Task HideAllPopup(Callback callback = {});

    // Header, footer and notification
    void ShowHeader(const std::string& menuName, Callback onFinished = {});
    void ShowHeader(Menu* header, Callback onFinished = {});
    void OnShowHeader(Callback onFinished = {});
    void HideHeader();
    void ShowFooter(const std::string& menuName, Callback onFinished = {});
    void ShowFooter(Menu* footer, Callback onFinished = {});
    void OnShowFooter(Callback onFinished = {});
    void HideFooter();
    void ShowNotification(const std::string& menuName);
    void ShowNotification(Menu* popup);
    void HideNotification();

    platform::Task InactiveButtonsDeferred(platform::Ref<Menu> menu);
    platform::Task ActiveButtonsDeferred(platform::Ref<Menu> menu);

    // For buttons configured in the scene data, which pass at most one argument.
    void ShowMenuNamed(const std::string& menuName) { ShowMenu(menuName); }
    void ShowPopupNamed(const std::string& menuName) { ShowPopup(menuName); }
    void ShowHeaderNamed(const std::string& menuName) { ShowHeader(menuName); }
    void ShowNotificationNamed(const std::string& menuName) { ShowNotification(menuName); }
    void HidePopupOnTop() { HidePopup(); }

private:
    // Hands the menu registered as `menuName` to `use`. A scene-backed menu's scene is loaded
    // first (`beforeLoad` runs as the load starts) and `use` then gets whatever the scene
    // registered, none included; any other menu is looked up at once, and `missing` runs
    // instead of `use` when no menu of type M has that name.
    template <class M>
    void WithMenuNamed(const std::string& menuName, std::function<void(M*)> use,
                       Callback missing = {}, Callback beforeLoad = {});
    // Shared by the header and the footer, which differ only in their slot.
    void ShowBar(platform::Ref<Menu>& slot, Menu* bar, Callback onFinished);
    void OnShowBar(const platform::Ref<Menu>& slot, const Callback& onFinished);
    void HideBar(platform::Ref<Menu>& slot);
    // Focus(true) then Unlock() on the page, header and footer; or Focus(false) then Lock().
    void RestorePanelsBehindPopups();
    void YieldPanelsToPopup();
    void RemoveDestroyedPopups();
    void HandleBackKey();
    // The panel that the keys and pads work now, and its focus.
    [[nodiscard]] Menu* FocusScope() const;
    void NavigateFocus();
    void TurnLoadingSprite();
    platform::Task RunThenCall(platform::Task task, Callback then);

    platform::Ref<Menu> focusScope_;
};

}  // namespace VantorGameEngine
