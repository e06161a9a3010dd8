/*
 * Taps through menus with simulated touches. Each pause ends in a search for the first button of a
 * ranked list that is active and interactable; the finger goes down on its centre, and the next
 * update lifts it.
 */
#include "game/bot/menu_finger.h"

#include <array>

#include "platform/core/find_objects.h"
#include "platform/core/node.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace VantorGame {

namespace {

struct MenuButton {
    std::string_view menu;
    std::string_view button;
};

// In the order a player would take them when several show at once.
constexpr MenuButton kContinue{"LooseMenu", "Continue"};
// Earlier entries win, so Continue comes before Retry and is taken first when it is allowed.
constexpr std::array<MenuButton, 5> kButtons{{
    {"EndLevelMenu", "Collect"},
    {"EndLevelMenu", "Next"},
    kContinue,
    {"LooseMenu", "Retry"},
    {"MainMenu", "Play"},
}};

// Climbs from the button itself to the root, so the menu may be any number of levels above it.
bool inside(const platform::Node* node, std::string_view menu) {
    for (const platform::Node* n = node; n != nullptr; n = n->parent()) {
        if (n->name() == menu) return true;
    }
    return false;
}

// The centre of the first button showing, in screen pixels.
bool findButton(platform::Vec2& at, bool continues) {
    for (const MenuButton& wanted : kButtons) {
        if (!continues && wanted.button == kContinue.button) continue;
        const platform::Node* found = nullptr;
        platform::findFirstComponent([&](const platform::Component& c) {
            const auto* button = dynamic_cast<const platform::Button*>(&c);
            if (button == nullptr || !button->isActiveAndEnabled() || !button->isInteractable())
                return false;
            if (button->node()->name() != wanted.button || !inside(button->node(), wanted.menu))
                return false;
            found = button->node();
            return true;
        });
        if (found == nullptr) continue;
        auto* rect = found->getComponent<platform::RectTransform>();
        if (rect == nullptr) continue;
        // Corners 0 and 2 are opposite, so their average is the centre: (100, 200) and (300, 260)
        // give (200, 230).
        const auto corners = rect->worldCorners();
        at = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        return true;
    }
    return false;
}

}  // namespace

void MenuFinger::update(float dt) {
    if (down_) {
        // Lifting takes an update of its own, so that press and release fall in different frames.
        release();
        return;
    }
    wait_ -= dt;
    if (wait_ > 0) return;
    // Restarted before the search, so that a search that finds nothing also waits out the pause
    // instead of running every frame.
    wait_ = kPause;
    if (!findButton(at_, continues)) return;
    platform::Input::simulateTouch(kFingerId, at_, platform::TouchPhase::Began);
    down_ = true;
}

void MenuFinger::release() {
    if (!down_) return;
    platform::Input::simulateTouch(kFingerId, at_, platform::TouchPhase::Ended);
    down_ = false;
}

}  // namespace VantorGame
