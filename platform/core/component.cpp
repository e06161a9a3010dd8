/*
 * Ties a component's enabled flag, tasks and destruction to the state of its node. Enable, disable
 * and destroy steps go through ComponentLifecycle, while tasks live in the current Application
 * with the component as their owner. Without an Application, starting a task gives an empty handle
 * and stopping does nothing.
 */
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/core/component_lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace platform {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On a detached component or an inactive node only the flag changes, and no enable or disable
    // step runs.
    if (node_ == nullptr || !node_->activeInHierarchy()) return;
    if (enabled) {
        ComponentLifecycle::enable(*this);
    } else {
        ComponentLifecycle::disable(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_ != nullptr && node_->activeInHierarchy();
}

const std::string& Component::typeName() const {
    static const std::string unknown = "?";
    return type_ != nullptr ? type_->name : unknown;
}

bool Component::isDestroyPendingWithNode() const {
    return isDestroyPending() || (node_ != nullptr && node_->isDestroyPending());
}

TaskHandle Component::startTask(Task task) {
    Application* app = Application::current();
    if (app == nullptr) return {};
    if (node_ == nullptr || !node_->activeInHierarchy()) {
        Log::error("Task not started: the node is inactive " +
                   (node_ != nullptr ? node_->name() : std::string()));
        return {};
    }
    return app->tasks().start(this, std::move(task), app->taskClock());
}

void Component::stopAllTasks() {
    if (Application* app = Application::current()) app->tasks().stopOwnedBy(this);
}

void Component::destroyNow() {
    Node* owner = node_;
    // Retire needs the whole object, so it precedes the delete; the list entry goes in between, so
    // the node keeps no freed pointer.
    ComponentLifecycle::retire(*this);
    if (owner != nullptr) {
        auto& list = owner->components_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    delete this;
}

}  // namespace platform
