// Copies of node trees: templates, pooled objects and prefab instances.

#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace platform {
namespace {

using ComponentPairs = std::vector<std::pair<const Component*, Component*>>;

}  // namespace

// The walk creates the nodes and components and records each original with its copy in remap and
// pairs; the loops after it fill in the fields. The result is not yet adopted into a scene, so a
// caller has to finish with goLiveUnder.
Node* Node::cloneDetached(const Node& original) {
    ObjectRemap remap;
    ComponentPairs pairs;
    Node* copy = nullptr;
    walkTree(original, static_cast<Node*>(nullptr), [&](const Node& from, Node*& parentCopy) {
        // The root is copied even when its own destruction is pending; a pending descendant is
        // left out with everything below it.
        if (&from != &original && from.isDestroyPending()) return WalkStep::SkipChildren;
        Node* to = createDetached(from.name_);
        remap.emplace(&from, to);
        to->tag_ = from.tag_;
        to->layer_ = from.layer_;
        to->activeSelf_ = from.activeSelf_;
        to->localPosition_ = from.localPosition_;
        to->localRotation_ = from.localRotation_;
        to->localScale_ = from.localScale_;
        for (const Component* c : from.components_) {
            if (c->isDestroyPending()) continue;
            const TypeInfo* type = c->type();
            // Without addTo there is no way to make the component, so it is logged and left out
            // while the rest of the node is still copied.
            if (type == nullptr || !type->addTo) {
                Log::error("Cannot copy component " + c->typeName() + " of " + from.name_);
                continue;
            }
            Component* componentCopy = type->addTo(*to);
            componentCopy->enabled_ = c->enabled_;
            remap.emplace(c, componentCopy);
            pairs.emplace_back(c, componentCopy);
        }
        if (parentCopy != nullptr) {
            to->parent_ = parentCopy;
            parentCopy->children_.push_back(to);
        } else {
            copy = to;
        }
        // The walk hands this on by value, so siblings do not disturb each other: under R with
        // children A and B, A's visit leaves A's copy for A's children, and B still gets R's copy.
        parentCopy = to;  // what the children are copied under
        return WalkStep::Continue;
    });
    copy->name_ = original.name_ + "(Clone)";
    // Fields once every copy exists, so references inside the tree map into the copy.
    for (auto [from, to] : pairs) {
        // Climbs from the component's own type through its bases, as each type lists its own
        // fields. A type without fromComponent is passed over, but its bases are still visited.
        for (const TypeInfo* t = from->type(); t != nullptr; t = t->base) {
            if (!t->fromComponent) continue;
            const void* src = t->fromComponent(const_cast<Component*>(from));
            void* dst = t->fromComponent(to);
            for (const FieldInfo& f : t->fields) f.copy(src, dst, remap);
        }
    }
    // A loop of its own, so that all the copied components have their fields before the first
    // fieldsApplied runs.
    for (const auto& pair : pairs) fieldsApplied(*pair.second);
    return copy;
}

void Node::goLiveUnder(Node* parent) {
    if (parent != nullptr) {
        adopt(parent, parent->scene_);
        return;
    }
    Scene* scene = Scenes::activeScene();
    // Scenes::create makes the new scene active when none was, so the next parentless copy lands
    // in it too.
    if (scene == nullptr) scene = Scenes::create("Untitled");
    adopt(nullptr, scene);
}

Node* Node::instantiate(const Node& original, Node* parent) {
    Node* copy = cloneDetached(original);
    copy->goLiveUnder(parent);
    return copy;
}

Node* Node::instantiate(const Node& original, Vec3 position, Quat rotation, Node* parent) {
    // Placed before it goes live, so that its creation steps see where it stands.
    Node* copy = cloneDetached(original);
    if (parent != nullptr) {
        copy->localPosition_ = parent->inverseTransformPoint(position);
        // Undoes the parent's rotation P, because P * (inverse of P * rotation) gives the
        // requested world rotation back.
        copy->localRotation_ = (parent->rotation().inverse() * rotation).normalized();
    } else {
        copy->localPosition_ = position;
        copy->localRotation_ = rotation.normalized();
    }
    copy->goLiveUnder(parent);
    return copy;
}

}  // namespace platform
