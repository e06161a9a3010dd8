#pragma once
// Finding the first active component of a type across the loaded scenes.

#include <functional>

#include "platform/core/component.h"

namespace platform {

// Walks the loaded scenes in load order (the persistent one last), depth-first through root
// nodes and their children, visiting only nodes active in the hierarchy and not about to be
// destroyed. Components whose creation step has not run yet are seen too.
Component* findFirstComponent(const std::function<bool(const Component&)>& matches);

template <class T>
T* findFirstObjectOfType() {
    Component* found = findFirstComponent(
        [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    return dynamic_cast<T*>(found);
}

}  // namespace platform
