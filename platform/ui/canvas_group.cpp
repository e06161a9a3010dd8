/*
 * Works out the rules that hold at a node by folding each group between it and the root into one
 * state.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/node.h"

namespace platform {

CanvasGroupState CanvasGroup::combine(CanvasGroupState state) const {
    if (!enabled()) return state;
    return {state.alpha * alpha, state.interactable && interactable,
            state.blocksRaycasts && blocksRaycasts};
}

CanvasGroupState CanvasGroup::stateAt(const Node& node) {
    CanvasGroupState state;
    // The order of the walk does not matter, as products and ands commute: alphas 0.5 and 0.4 give
    // 0.2 either way.
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        for (const Component* c : n->components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c);
            if (group != nullptr && !c->isDestroyPending()) state = group->combine(state);
        }
    }
    return state;
}

}  // namespace platform
