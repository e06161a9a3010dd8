/*
 * Passes an animation's end to one action list, and a frame event to the list at the index the
 * event carries.
 */
#include "framework/menu/animation_callback.h"

#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void AnimationCallback::AnimEnded() { action.invoke(); }

void AnimationCallback::OnFrameAction(int iFrame) {
    // With three lists, 0 to 2 run theirs, while -1 and 3 do nothing; an empty list ignores every
    // index.
    if (iFrame < 0 || static_cast<std::size_t>(iFrame) >= frameActions.size()) return;
    frameActions[static_cast<std::size_t>(iFrame)].invoke();
}

void AnimationCallback::reflect(platform::TypeBuilder<AnimationCallback>& type) {
    type.name("VantorGameEngine.AnimationCallback")
        .field("animator", &AnimationCallback::animator)
        .field("action", &AnimationCallback::action)
        .field("frameActions", &AnimationCallback::frameActions)
        .operation("AnimEnded", &AnimationCallback::AnimEnded)
        .operation("OnFrameAction", &AnimationCallback::OnFrameAction);
}

}  // namespace VantorGameEngine
