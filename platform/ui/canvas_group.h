#pragma once
// Opacity and pointer rules for a whole subtree. Nested groups multiply their alpha and
// combine their flags: an element is interactable or blocks the pointer only when every
// group above it says so.

#include "platform/core/component.h"

namespace platform {

class Node;

struct CanvasGroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Component {
public:
    static void reflect(TypeBuilder<CanvasGroup>& type);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // `state` with this group's rules added, or unchanged when the group is disabled.
    [[nodiscard]] CanvasGroupState combine(CanvasGroupState state) const;
    // The rules of every group from `node` up to its root.
    [[nodiscard]] static CanvasGroupState stateAt(const Node& node);
};

}  // namespace platform
