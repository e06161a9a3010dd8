/*
 * Holds at most one touch, which press, slide and lift each replace through give. nextFrame has to
 * run before them in a frame: it drops the touch of a lifted finger and turns a held one
 * stationary.
 */
#include "game/racer/finger.h"

#include "platform/core/type_registry.h"

namespace VantorGame {

void Finger::nextFrame() {
    if (touches_.empty()) return;
    if (!down_) {
        touches_.clear();
        return;
    }
    touches_.front().phase = platform::TouchPhase::Stationary;
    touches_.front().deltaPosition = {};
}

void Finger::press(platform::Vec2 position) {
    position_ = position;
    down_ = true;
    give(platform::TouchPhase::Began);
}

void Finger::slide(platform::Vec2 position) {
    if (!down_) return;
    const platform::Vec2 from = position_;
    position_ = position;
    give(platform::TouchPhase::Moved);
    // Set after give, which resets the delta to zero: sliding from x 100 to 130 leaves 30 here.
    touches_.front().deltaPosition = position - from;
}

void Finger::lift() {
    if (!down_) return;
    down_ = false;
    give(platform::TouchPhase::Ended);
}

void Finger::give(platform::TouchPhase phase) {
    touches_.assign(1, platform::Touch{kFingerId, position_, {}, phase});
}

void Finger::reflect(platform::TypeBuilder<Finger>& type) { type.name("VantorGame.Finger"); }

}  // namespace VantorGame
