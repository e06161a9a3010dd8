#include "platform/core/find_objects.h"

#include "platform/core/node.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// The first non-null result of `pick` over the live nodes under `node`, depth-first.
template <class R, class Pick>
R* firstIn(Node& node, const Pick& pick) {
    if (!node.activeInHierarchy() || node.isDestroyPending()) return nullptr;
    if (R* found = pick(node)) return found;
    for (Node* child : node.children()) {
        if (R* found = firstIn<R>(*child, pick)) return found;
    }
    return nullptr;
}

template <class R, class Pick>
R* firstInLoadedScenes(const Pick& pick) {
    for (const Scene* scene : Scenes::loadedWithPersistent()) {
        for (Node* root : scene->rootNodes()) {
            if (R* found = firstIn<R>(*root, pick)) return found;
        }
    }
    return nullptr;
}

}  // namespace

Component* findFirstComponent(const std::function<bool(const Component&)>& matches) {
    return firstInLoadedScenes<Component>([&matches](const Node& node) -> Component* {
        for (Component* c : node.components()) {
            if (!c->isDestroyPending() && matches(*c)) return c;
        }
        return nullptr;
    });
}

Node* findNodeWithTag(std::string_view tag) {
    return firstInLoadedScenes<Node>([tag](Node& node) {
        return node.compareTag(tag) ? &node : nullptr;
    });
}

}  // namespace platform
