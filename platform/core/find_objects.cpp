#include "platform/core/find_objects.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

Component* findIn(const Node& node, const std::function<bool(const Component&)>& matches) {
    if (!node.activeInHierarchy() || node.isDestroyPending()) return nullptr;
    for (Component* c : node.components()) {
        if (!c->isDestroyPending() && matches(*c)) return c;
    }
    for (const Node* child : node.children()) {
        if (Component* found = findIn(*child, matches)) return found;
    }
    return nullptr;
}

}  // namespace

Component* findFirstComponent(const std::function<bool(const Component&)>& matches) {
    for (const Scene* scene : Scenes::loadedWithPersistent()) {
        for (const Node* root : scene->rootNodes()) {
            if (Component* found = findIn(*root, matches)) return found;
        }
    }
    return nullptr;
}

}  // namespace platform
