#pragma once
// Relays animation events to configured actions.

#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/data/action_list.h"

namespace VantorGameEngine {

class AnimationCallback : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<AnimationCallback>& type);

    platform::Ref<platform::Animator> animator;
    platform::ActionList action;
    std::vector<platform::ActionList> frameActions;

    void AnimEnded();
    // Indexes outside the list are ignored.
    void OnFrameAction(int iFrame);
};

}  // namespace VantorGameEngine
