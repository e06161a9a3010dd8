#pragma once
// Finding the first active component of a type, or the first node of a tag, across the
// loaded scenes.

#include <functional>
#include <string_view>

#include "platform/core/component.h"

namespace platform {

class Node;

// Walks the loaded scenes in load order (the persistent one last), depth-first through root
// nodes and their children, visiting only nodes active in the hierarchy and not about to be
// destroyed. Components whose creation step has not run yet are seen too.
Component* findFirstComponent(const std::function<bool(const Component&)>& matches);

// The first node carrying `tag`, in the same walk; none when no active node carries it.
Node* findNodeWithTag(std::string_view tag);

template <class T>
T* findFirstObjectOfType() {
    Component* found = findFirstComponent(
        [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    return dynamic_cast<T*>(found);
}

}  // namespace platform
