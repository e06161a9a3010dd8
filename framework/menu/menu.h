#pragma once
// Base of every screen panel: a UI node with its own canvas, canvas group and animator, whose
// animator states play the open and close animations. The menu manager drives the life cycle.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace VantorGameEngine {

// Scenes a menu needs loaded while it is shown.
struct MenuDependenciesProperty {
    static void reflect(platform::TypeBuilder<MenuDependenciesProperty>& type);

    std::vector<std::string> nameIDs;
};

class Menu : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<Menu>& type);

    // Used when the node's animator names no controller of its own.
    static constexpr const char* kDefaultController = "anim/menu-default.json";
    static constexpr const char* scene = "PAGE_MENU";

    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    int menuTargetFPS = 60;
    std::string _lastMenu;
    platform::Ref<platform::Canvas> _canvas;
    std::string nameID = "MENU_DEFAULT";
    bool isReady = false;
    bool showHideLoading = true;
    std::string camerName = "Main UI Camera";
    bool IsClosed = true;
    bool AlwaysActive = false;
    bool AutoActiveParticules = true;
    int defaultTransitionIndex = 0;
    std::string BgName = "BG_REGULAR_1536";
    std::vector<platform::Ref<platform::Button>> buttons;
    std::vector<platform::Ref<platform::ParticleSystem>> particleSystems;
    std::shared_ptr<platform::AudioClip> musicAmbiance;
    float musicVolume = 1;
    std::shared_ptr<platform::AudioClip> soundOpen;
    std::shared_ptr<platform::AudioClip> soundClose;
    float sfxVolume = 1;
    bool haveFocus = false;
    bool isModal = true;
    MenuDependenciesProperty menuDependencies;
    // Keys and pads move a focus over the menu's controls (off where they steer the race).
    bool focusNavigation = true;
    // Where that focus goes when none of the controls has it: the first of these that can
    // take it; empty, the menu's first control.
    std::vector<platform::Ref<platform::Selectable>> defaultFocus;

    [[nodiscard]] platform::Animator* animator() const { return _animator.get(); }
    [[nodiscard]] const std::string& lastMenu() const { return _lastMenu; }
    void lastMenu(std::string name) { _lastMenu = std::move(name); }
    // The animator's "IsOpen"; false while the node is inactive.
    [[nodiscard]] bool IsOpen() const;
    void IsOpen(bool open);
    // No pointer input reaches the menu.
    [[nodiscard]] bool isLocked() const;

    void awake() override;
    void start() override;

    virtual void Lock();
    virtual void Unlock();
    virtual void UpdateContent() {}
    virtual void Enter();
    virtual void Leave();
    virtual void AnimationOpenStarted();
    virtual void AnimationOpenEnded();
    virtual void AnimationClosedStarted();
    virtual void AnimationClosedEnded();
    virtual void BackTrigger();
    virtual void InactiveButtons(bool forceActive = false);
    virtual void ActiveButtons(bool forceActive = false);
    virtual void Focus(bool _focus);

    // For buttons configured in the scene data.
    void ShowMenu(const std::string& menuID);
    void ShowPopup(const std::string& popupID);

protected:
    void collectParticleSystems();
    void stopParticleSystems();
    // The menu manager's target frame rate rules: only without a fixed -1 target and vsync.
    static bool mayChangeFrameRate();

private:
    void takeAnimator();
    void takeCamera();
    void setButtonsInteractable(bool interactable, bool forceActive);

    bool buttonsCached_ = false;
    bool dependenciesHeld_ = false;
};

}  // namespace VantorGameEngine
