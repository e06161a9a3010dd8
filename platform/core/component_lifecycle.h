#pragma once
// Internal to platform/core: moves components through creation, enable, start, the per-frame
// phase lists, disable and destruction.

namespace platform {

class Component;
class Node;

class ComponentLifecycle {
public:
    // The node has just become active in the hierarchy: creation and enable steps.
    static void activated(Node& node);
    // The node has just stopped being active in the hierarchy: disable steps, tasks stop.
    static void deactivated(Node& node);
    static void enable(Component& component);
    static void disable(Component& component);
    // Disable and destroy steps; the caller frees the component.
    static void retire(Component& component);
    // The first-start step has run; the component joins its per-frame phases.
    static void started(Component& component);
};

}  // namespace platform
