/*
 * Searches the loaded scenes for a first match. Both public searches hand a pick function to one
 * scene-by-scene, depth-first walk: a null result means keep looking, and the first non-null one
 * ends the walk and the loop over scenes.
 */
#include "platform/core/find_objects.h"

#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/core/scene.h"
#include "platform/core/scratch_vector.h"

namespace platform {
namespace {

// The first non-null result of `pick` over the live nodes under `root`, depth-first.
template <class R, class Pick>
R* firstIn(Node& root, const Pick& pick) {
    R* found = nullptr;
    walkTree(root, [&](Node& node) {
        // Skipping the children as well prunes the whole subtree, so pick is not called for
        // anything below such a node.
        if (!node.activeInHierarchy() || node.isDestroyPending()) return WalkStep::SkipChildren;
        found = pick(node);
        return found != nullptr ? WalkStep::Stop : WalkStep::Continue;
    });
    return found;
}

template <class R, class Pick>
R* firstInLoadedScenes(const Pick& pick) {
    // Borrowed, since a match may search again from inside this search.
    ScratchVector<Scene*> scenes;
    Scenes::loadedWithPersistent(*scenes);
    for (const Scene* scene : *scenes) {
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
            // The walk has checked only the node; a component can be due for destruction on a node
            // that stays.
            if (!c->isDestroyPending() && matches(*c)) return c;
        }
        return nullptr;
    });
}

Node* findNodeWithTag(std::string_view tag) {
    return firstInLoadedScenes<Node>(
        [tag](Node& node) { return node.compareTag(tag) ? &node : nullptr; });
}

}  // namespace platform
