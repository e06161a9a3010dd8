#include "game/racer/keys_and_pad_finger.h"

#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"

namespace VantorGame {
namespace {

using platform::Input;
using platform::KeyCode;
using platform::PadButton;

int held(bool right, bool left) { return (right ? 1 : 0) - (left ? 1 : 0); }

// -1 (all the way left) to 1 (all the way right).
float steering() {
    const int digital =
        held(Input::getKey(KeyCode::RightArrow), Input::getKey(KeyCode::LeftArrow)) +
        held(Input::getButton(PadButton::DpadRight), Input::getButton(PadButton::DpadLeft));
    return platform::clamp(static_cast<float>(digital) + Input::getAxis(platform::PadAxis::LeftX),
                           -1, 1);
}

bool firing() {
    for (PadButton button : {PadButton::A, PadButton::X, PadButton::Y, PadButton::LeftTrigger,
                             PadButton::RightTrigger}) {
        if (Input::getButton(button)) return true;
    }
    return Input::getKey(KeyCode::Space);
}

}  // namespace

void KeysAndPadFinger::awake() { own_ = getComponent<ControlPlayer>(); }

void KeysAndPadFinger::update() {
    const float steer = steering();
    const int direction = steer > 0 ? 1 : steer < 0 ? -1 : 0;
    // Only the race's racer listens, while it runs and play is not frozen, so the keys never
    // press a button of a menu (a paused race's popup takes them) and the character standing
    // by does not steer too.
    const SceneManager* race = SceneManager::Instance.get();
    const ControlPlayer* steered = race != nullptr ? race->player.get() : nullptr;
    const ControlPlayer* own = own_.get();
    const bool racing = steered != nullptr && steered->IsRunning() &&
                        (own == nullptr || own == steered) && platform::Time::timeScale() != 0;
    const bool fingerDown = racing && (direction != 0 || firing());
    if (!fingerDown || (direction != 0 && direction_ != 0 && direction != direction_)) {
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
    if (direction == 0) return;  // held still: the touch turns stationary by itself
    direction_ = direction;
    position_.x += steer * slideSpeed * width * platform::Time::unscaledDeltaTime();
    const bool atEdge = position_.x <= 0 || position_.x >= width - 1;
    position_.x = platform::clamp(position_.x, 0, width - 1);
    Input::simulateTouch(kFingerId, position_, platform::TouchPhase::Moved);
    // At the screen's edge the finger is put down again in the middle, to slide on.
    if (atEdge) Lift();
}

void KeysAndPadFinger::onDisable() { Lift(); }

void KeysAndPadFinger::Lift() {
    if (!down_) return;
    Input::simulateTouch(kFingerId, position_, platform::TouchPhase::Ended);
    down_ = false;
    direction_ = 0;
}

void KeysAndPadFinger::reflect(platform::TypeBuilder<KeysAndPadFinger>& type) {
    type.name("VantorGame.KeysAndPadFinger")
        .field("slideSpeed", &KeysAndPadFinger::slideSpeed)
        .field("downAt", &KeysAndPadFinger::downAt);
}

}  // namespace VantorGame
