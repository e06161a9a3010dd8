/*
 * Forwards an animation's end to one action list and a numbered frame event to the list at that
 * index.
 */
#include "framework/menu/animation_callback.h"

namespace VantorGameEngine {

void AnimationCallback::AnimEnded() { action.invoke(); }

void AnimationCallback::OnFrameAction(int iFrame) {
    if (iFrame < 0 || static_cast<std::size_t>(iFrame) >= frameActions.size()) return;
    frameActions[static_cast<std::size_t>(iFrame)].invoke();
}

}  // namespace VantorGameEngine
