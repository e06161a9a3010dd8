/*
 * Moves components between states and keeps the application's lists in step. Enabling calls
 * onEnable, then queues a first start or, for a component already started, rejoins the per-frame
 * phases; disabling leaves those lists and then calls onDisable. Hooks may disable or destroy the
 * component or its node, so flags are set before a hook runs and references are checked after it.
 */
#include "platform/core/component_lifecycle.h"

#include <exception>

#include "platform/core/application.h"
#include "platform/core/component.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scratch_vector.h"

namespace platform {

void ComponentLifecycle::activated(Node& node) {
    const Ref<Node> self(&node);
    // A copy, because hooks may add or remove components while the loop runs. One added meanwhile
    // is not visited here.
    ScratchVector<Ref<Component>> snapshot;
    snapshot->assign(node.components_.begin(), node.components_.end());
    for (auto& ref : *snapshot) {
        if (!self || !node.activeInHierarchy_) return;
        Component* c = ref.get();
        if (c == nullptr) continue;  // destroyed by an earlier hook
        if (!c->awoken_) {
            c->awoken_ = true;
            callGuarded(*c, "awake", [c] { c->awake(); });
        }
        // awake may have destroyed or deactivated the node, and then nothing more may be enabled.
        if (!self || !node.activeInHierarchy_) return;
        if (ref && c->enabled_) enable(*c);
    }
}

void ComponentLifecycle::deactivated(Node& node) {
    ScratchVector<Ref<Component>> snapshot;
    snapshot->assign(node.components_.begin(), node.components_.end());
    Application* app = Application::current();
    for (auto& ref : *snapshot) {
        if (!ref) continue;
        disable(*ref);
        // Done for disabled components too, since their tasks keep running until the node is
        // deactivated.
        if (app != nullptr && ref) app->tasks().stopOwnedBy(ref.get());
    }
}

void ComponentLifecycle::enable(Component& c) {
    if (c.enableCalled_ || c.isDestroyPendingWithNode()) return;
    c.enableCalled_ = true;
    const Ref<Component> self(&c);
    callGuarded(c, "onEnable", [&c] { c.onEnable(); });
    // onEnable may have destroyed the component or disabled it again; queueing it now would leave
    // a stale entry.
    if (!self || !c.enableCalled_) return;
    Application* app = Application::current();
    if (app == nullptr) return;
    if (c.startState_ == Component::StartState::NotStarted) {
        c.startState_ = Component::StartState::Pending;
        c.startSlot_ = static_cast<int>(app->pendingStarts_.size());
        app->pendingStarts_.push_back(&c);
    } else if (c.startState_ == Component::StartState::Started) {
        started(c);
    }
}

void ComponentLifecycle::started(Component& c) {
    Application* app = Application::current();
    for (int k = 0; k < phase::kCount; ++k) {
        // Bit k of the mask selects phase k: mask 5 joins phases 0 and 2. A slot of 0 or more
        // means it is already listed.
        if ((c.phaseMask_ & (1u << k)) == 0 || c.phaseSlot_[k] >= 0) continue;
        c.phaseSlot_[k] = static_cast<int>(app->phases_[k].size());
        app->phases_[k].push_back(&c);
    }
}

void ComponentLifecycle::disable(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    if (Application* app = Application::current()) {
        for (int k = 0; k < phase::kCount; ++k) {
            if (c.phaseSlot_[k] < 0) continue;
            // The slot is emptied, not erased, because erasing would shift later components away
            // from the slots they remember.
            app->phases_[k][static_cast<std::size_t>(c.phaseSlot_[k])] = nullptr;
            app->phaseHoles_[k] = true;
            c.phaseSlot_[k] = -1;
        }
        if (c.startState_ == Component::StartState::Pending) {
            app->pendingStarts_[static_cast<std::size_t>(c.startSlot_)] = nullptr;
            c.startSlot_ = -1;
            // Lets the next enable queue the first start again.
            c.startState_ = Component::StartState::NotStarted;
        }
    }
    callGuarded(c, "onDisable", [&c] { c.onDisable(); });
}

void ComponentLifecycle::retire(Component& c) {
    // Stops a second round of hooks if destruction is requested again from inside one.
    if (c.destroying_) return;
    c.destroying_ = true;
    disable(c);
    if (Application* app = Application::current()) app->tasks().stopOwnedBy(&c);
    // A component that never woke gets no onDestroy.
    if (c.awoken_) callGuarded(c, "onDestroy", [&c] { c.onDestroy(); });
}

}  // namespace platform
