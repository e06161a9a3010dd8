#pragma once
// Base of the small looping animations of one value: the on switch, the loop count after which
// a tween switches itself off, and the clock it runs on.

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace VantorGameEngine {

class TweenBase : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<TweenBase>& type);

    platform::Ref<platform::Node> tweenObj;
    bool isOn = true;
    // Cycles after which the tween switches itself off; 0 or less: endless.
    int loop = 0;
    // Real time instead of game time, so the tween runs while play is frozen.
    bool useUnscaledTime = false;

    virtual void Reset() { currentLoop = 0; }
    // Switches the tween on again from cycle 0.
    virtual void Launch();
    void update() override;

protected:
    // Switches the tween off once its loop count is reached; true when it did.
    bool StopWhenLoopsDone();
    // Counts a completed cycle when the tween has a loop count.
    void CountCycle();
    [[nodiscard]] float StepTime() const;

    int currentLoop = 0;
};

}  // namespace VantorGameEngine
