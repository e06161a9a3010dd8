#include "game/racer/keyboard_finger.h"

#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"

namespace VantorGame {

using platform::Input;
using platform::KeyCode;

void KeyboardFinger::update() {
    const int arrow =
        (Input::getKey(KeyCode::RightArrow) ? 1 : 0) - (Input::getKey(KeyCode::LeftArrow) ? 1 : 0);
    // Only the race's racer listens, while it runs, so the keys never press a button of a
    // menu and the character standing by does not steer too.
    const SceneManager* race = SceneManager::Instance.get();
    const ControlPlayer* steered = race != nullptr ? race->player.get() : nullptr;
    const ControlPlayer* own = getComponent<ControlPlayer>();
    const bool racing =
        steered != nullptr && steered->IsRunning() && (own == nullptr || own == steered);
    const bool held = racing && (arrow != 0 || Input::getKey(KeyCode::Space));
    if (!held || (arrow != 0 && direction_ != 0 && arrow != direction_)) {
        // A turn lifts the finger, to put it down afresh next frame: a drag continued the other
        // way would first have to undo any travel made against a lateral limit.
        Lift();
        return;
    }
    const auto width = static_cast<float>(platform::Screen::width());
    if (!down_) {
        position_ = {downAt.x * width, downAt.y * static_cast<float>(platform::Screen::height())};
        Input::simulateTouch(kFingerId, position_, platform::TouchPhase::Began);
        down_ = true;
        direction_ = 0;
        return;
    }
    if (arrow == 0) return;  // held still: the touch turns stationary by itself
    direction_ = arrow;
    position_.x +=
        static_cast<float>(arrow) * slideSpeed * width * platform::Time::unscaledDeltaTime();
    const bool atEdge = position_.x <= 0 || position_.x >= width - 1;
    position_.x = platform::clamp(position_.x, 0, width - 1);
    Input::simulateTouch(kFingerId, position_, platform::TouchPhase::Moved);
    // At the screen's edge the finger is put down again in the middle, to slide on.
    if (atEdge) Lift();
}

void KeyboardFinger::onDisable() { Lift(); }

void KeyboardFinger::Lift() {
    if (!down_) return;
    Input::simulateTouch(kFingerId, position_, platform::TouchPhase::Ended);
    down_ = false;
    direction_ = 0;
}

void KeyboardFinger::reflect(platform::TypeBuilder<KeyboardFinger>& type) {
    type.name("VantorGame.KeyboardFinger")
        .field("slideSpeed", &KeyboardFinger::slideSpeed)
        .field("downAt", &KeyboardFinger::downAt);
}

}  // namespace VantorGame
