#pragma once
// Behaviour attached to a node. The engine calls the hooks below; a type that does not
// override a per-frame hook is never visited in that phase. Overrides must be public.

#include <string>

#include "platform/core/frame_phase.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/task.h"

namespace platform {

class Node;
class TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] Node* node() const { return node_; }
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;
    [[nodiscard]] const TypeInfo* type() const { return type_; }
    [[nodiscard]] const std::string& typeName() const;
    // This component or its node (and so any ancestor) is pending destruction: it gets no
    // further steps. A node's request leaves its components' own isDestroyPending() false,
    // so that lookups on a node that is going keep finding them until the frame ends.
    [[nodiscard]] bool isDestroyPendingWithNode() const;

    // Runs the task at once until its first wait; it stops when this component's node is
    // deactivated or destroyed (not when the component is only disabled).
    TaskHandle startTask(Task task);
    void stopAllTasks();

    template <class T>
    T* getComponent() const;

    // Creation: once, when the node is first active in the hierarchy.
    virtual void awake() {}
    virtual void onEnable() {}
    // First start: once, before the first per-frame step, only while enabled.
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

protected:
    void destroyNow() override;

private:
    friend class Node;
    friend class Application;
    friend class ComponentLifecycle;

    enum class StartState : unsigned char { NotStarted, Pending, Started };

    Node* node_ = nullptr;
    const TypeInfo* type_ = nullptr;
    unsigned phaseMask_ = 0;
    int phaseSlot_[phase::kCount] = {-1, -1, -1};
    int startSlot_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
    StartState startState_ = StartState::NotStarted;
};

}  // namespace platform
