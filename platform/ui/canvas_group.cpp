/*
 * Folds the groups above an element into one state, walking from the node to its root and letting
 * each group combine with the result so far.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace platform {

CanvasGroupState CanvasGroup::combine(CanvasGroupState state) const {
    if (!enabled()) return state;
    return {state.alpha * alpha, state.interactable && interactable,
            state.blocksRaycasts && blocksRaycasts};
}

CanvasGroupState CanvasGroup::stateAt(const Node& node) {
    CanvasGroupState state;
    // Groups at 0.5 and 0.4 give 1 * 0.5 * 0.4 = 0.2. Neither the product nor the flags depend on
    // the order, so walking upwards is enough.
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        for (const Component* c : n->components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c);
            if (group != nullptr && !c->isDestroyPending()) state = group->combine(state);
        }
    }
    return state;
}

void CanvasGroup::reflect(TypeBuilder<CanvasGroup>& type) {
    type.name("platform.CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace platform
