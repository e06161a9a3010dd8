#include "framework/menu/menu_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace VantorGameEngine {
namespace {

using platform::Ref;
using platform::Task;
namespace wait = platform::wait;

constexpr float kStillClosingLimit = 5;
constexpr float kAnimationLimit = 10;

void setActiveIfDifferent(platform::Node& node, bool active) {
    if (node.activeSelf() != active) node.setActive(active);
}

void enableAnimator(Menu& menu) {
    if (menu.animator() != nullptr && !menu.animator()->enabled())
        menu.animator()->setEnabled(true);
}

// Waits one pass of the menu's current animator state: its length in real seconds, or to the
// end of the frame for a state without length.
wait::Awaiter waitForCurrentState(Menu& menu) {
    platform::Animator* animator = menu.animator();
    const float length = animator != nullptr ? animator->getCurrentStateInfo(0).length : 0;
    return length > 0 ? wait::realSeconds(length) : wait::endOfFrame();
}

bool reachedState(Menu& menu, const char* prefix) {
    platform::Animator* animator = menu.animator();
    if (animator == nullptr) return true;
    const std::string state = prefix + std::to_string(animator->getInteger("TransitionIndex"));
    return animator->getCurrentStateInfo(0).isName(state);
}

bool inTransition(Menu& menu) {
    return menu.animator() != nullptr && menu.animator()->isInTransition(0);
}

// Activates the menu to open and lets its creation and enable steps settle.
Task prepareToOpen(Ref<Menu> toOpen) {
    if (toOpen->_canvas) toOpen->_canvas->setEnabled(true);
    if (!toOpen->node()->activeSelf()) {
        toOpen->node()->setActive(true);
        co_await wait::nextFrame();
    }
}

Task playOpening(Ref<Menu> toOpen) {
    toOpen->IsOpen(true);
    toOpen->AnimationOpenStarted();
    // Each pass waits a whole state length, so the limit is measured on the real clock rather
    // than by adding one frame's time per pass, which would stretch it to minutes.
    const double giveUpAt = platform::Time::realtimeSinceStartup() + kAnimationLimit;
    bool reached = false;
    bool wanted = true;
    co_await wait::nextFrame();
    while (toOpen && !reached && wanted) {
        co_await waitForCurrentState(*toOpen);
        if (!toOpen) co_return;
        if (!inTransition(*toOpen)) reached = reachedState(*toOpen, "OPEN_");
        wanted = toOpen->IsOpen();
        if (platform::Time::realtimeSinceStartup() > giveUpAt) break;
    }
    if (toOpen) toOpen->AnimationOpenEnded();
}

Task playClosing(Ref<Menu> waitClosed) {
    if (waitClosed->animator() != nullptr && !waitClosed->animator()->enabled()) {
        waitClosed->animator()->setEnabled(true);
        co_await wait::nextFrame();
        if (!waitClosed) co_return;
    }
    waitClosed->IsOpen(false);
    waitClosed->AnimationClosedStarted();
    const double giveUpAt = platform::Time::realtimeSinceStartup() + kAnimationLimit;
    bool reached = false;
    bool wanted = true;
    while (!reached && wanted) {
        co_await waitForCurrentState(*waitClosed);
        if (!waitClosed) co_return;
        if (!inTransition(*waitClosed)) reached = reachedState(*waitClosed, "CLOSED_");
        wanted = !waitClosed->IsOpen();
        if (platform::Time::realtimeSinceStartup() > giveUpAt) break;
    }
    waitClosed->AnimationClosedEnded();
    waitClosed->ActiveButtons(true);
    co_await wait::nextFrame();
    if (waitClosed) waitClosed->Leave();
}

}  // namespace

// A menu destroyed while the task waits (its scene was unloaded) drops out of the remaining
// steps; the task still finishes and runs onFinished.
// A menu that this task itself closes first is not waited for as still closing.
Task MenuManager::OpenPanelDeleyed(Ref<Menu> toOpen, Ref<Menu> waitClosed, Callback onFinished) {
    const bool same = toOpen && toOpen == waitClosed;
    if (toOpen && !same && !toOpen->IsClosed) {
        float elapsed = 0;
        while (toOpen && !toOpen->IsClosed) {
            elapsed += platform::Time::unscaledDeltaTime();
            if (elapsed > kStillClosingLimit) {
                platform::Log::error(" POPUP SHOULD BE ALREADY OPEN ");
                if (onFinished) onFinished();
                co_return;
            }
            co_await wait::nextFrame();
        }
    }
    if (waitClosed) {
        co_await playClosing(waitClosed);
        if (!toOpen && waitClosed) {
            setActiveIfDifferent(*waitClosed->node(), waitClosed->AlwaysActive);
            waitClosed->IsClosed = true;
            if (IsSceneBacked(waitClosed->nameID)) startTask(UnloadMenuScene(waitClosed));
        }
    }
    if (toOpen) {
        co_await prepareToOpen(toOpen);
        if (toOpen) toOpen->IsOpen(false);
        if (waitClosed && !same)
            setActiveIfDifferent(*waitClosed->node(), waitClosed->AlwaysActive);
        co_await wait::nextFrame();
        if (toOpen) {
            toOpen->Enter();
            enableAnimator(*toOpen);
        }
        co_await wait::nextFrame();
        if (waitClosed && !same) {
            if (!waitClosed->AlwaysActive && waitClosed->_canvas) {
                waitClosed->_canvas->setEnabled(false);
            }
            if (IsSceneBacked(waitClosed->nameID)) startTask(UnloadMenuScene(waitClosed));
        }
        if (toOpen) co_await playOpening(toOpen);
    }
    if (onFinished) onFinished();
}

}  // namespace VantorGameEngine
