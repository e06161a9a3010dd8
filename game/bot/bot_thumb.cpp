#include "game/bot/bot_thumb.h"

#include <algorithm>

namespace VantorGame {

namespace {

constexpr platform::Vec2 kRestingFinger{0.5f, 0.3f};
// How near the screen's sides the thumb goes before it is put down afresh.
constexpr float kEdge = 0.03f;
// Frames between a slide of the thumb and the racer standing where it puts it.
constexpr int kSlideFrames = 2;

}  // namespace

float BotThumb::PlanFrom(float racerZ) {
    if (slideFrames_ == 0) return racerZ;
    --slideFrames_;
    return commandedZ_;
}

void BotThumb::Steer(float racerZ, float steerZ, float moveSensibility, Hand& hand) {
    if (!down_) {
        // Down where the thumb would be over the racer's lane, so that a sweep across the
        // lanes stays on the screen; after running out of screen, at the side with room.
        const float rest = regrip_.value_or(kRestingFinger.x - racerZ / moveSensibility);
        PutDown({std::clamp(rest, kEdge, 1 - kEdge), kRestingFinger.y}, hand);
        return;
    }
    if (!adopted_) {
        // The racer took the thumb this frame, where the racer stands now.
        anchorZ_ = racerZ;
        anchorX_ = finger_.x;
        adopted_ = true;
    }
    // The racer stands where the drag puts it: anchor + (down - now) * sensitivity.
    const float x = anchorX_ - (steerZ - anchorZ_) / moveSensibility;
    if (x < kEdge || x > 1 - kEdge) {
        Lift(hand);
        regrip_ = x < kEdge ? 1 - kEdge : kEdge;
        return;
    }
    if (x == finger_.x) return;  // held still: the touch turns stationary by itself
    finger_.x = x;
    commandedZ_ = steerZ;
    slideFrames_ = kSlideFrames;
    hand.touch(platform::TouchPhase::Moved, finger_);
}

void BotThumb::PutDown(platform::Vec2 viewport, Hand& hand) {
    finger_ = viewport;
    hand.touch(platform::TouchPhase::Began, viewport);
    down_ = true;
    adopted_ = false;
    regrip_.reset();
    slideFrames_ = 0;
}

void BotThumb::Lift(Hand& hand) {
    if (!down_) return;
    hand.touch(platform::TouchPhase::Ended, finger_);
    down_ = false;
    adopted_ = false;
}

}  // namespace VantorGame
