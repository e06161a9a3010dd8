/*
 * Links named nodes into a tree where world transform, activity and lifetime depend on the
 * ancestors. A transform change marks the subtree stale through moved(), which also tells
 * observers, and world() rebuilds from the parent on the next read. setParent() and attach() go
 * through adopt(), which relinks the node, marks it moved and then lets refreshActivity() run the
 * lifecycle hooks. Hooks can destroy nodes and components, so the loops that run them hold weak
 * Ref snapshots. Destruction uses the same activity pass before it retires components and frees
 * the tree from the leaves up.
 */
#include "platform/core/node.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/application.h"
#include "platform/core/component_lifecycle.h"
#include "platform/core/log.h"
#include "platform/core/node_walk.h"
#include "platform/core/scene.h"
#include "platform/core/scratch_vector.h"

namespace platform {

Node* Node::createDetached(std::string name) { return new Node(std::move(name)); }

Node* Node::create(std::string name, Node* parent) {
    Node* node = createDetached(std::move(name));
    node->goLiveUnder(parent);
    return node;
}

// Frees neither children nor components; destroyNow() deletes those itself, so a node deleted any
// other way would leave its subtree behind.
Node::~Node() = default;

void Node::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("Layer out of range 0..31 for " + name_ + ": " + std::to_string(layer));
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    if (watchedBy_ != 0) tellObservers();
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_ != nullptr) n = n->parent_;
    return n;
}

// Starts at the node itself, so a node counts as its own child; setParent() relies on this to
// refuse a node as its own parent.
bool Node::isChildOf(const Node& ancestor) const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == &ancestor) return true;
    }
    return false;
}

int Node::siblingIndex() const {
    const auto& list =
        parent_ != nullptr ? parent_->children_ : (scene_ != nullptr ? scene_->roots_ : children_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Node::setSiblingIndex(int index) {
    auto* list =
        parent_ != nullptr ? &parent_->children_ : (scene_ != nullptr ? &scene_->roots_ : nullptr);
    if (list == nullptr) return;
    list->erase(std::remove(list->begin(), list->end(), this), list->end());
    // Clamped after the node's own removal: with three siblings two are left in the list, so index
    // 5 becomes 2 and the node lands last.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, this);
}

// Matches one path part per pass against direct children. The first match wins, and a child
// pending destruction doesn't hide a live namesake. An empty path gives this node, a missing part
// gives null, and "Boy/" gives the child "Boy" because nothing is left after the slash.
Node* Node::find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n != nullptr) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const Node* c : n->children_) {
            if (c->name_ == part && !c->isDestroyPending()) {
                next = c;
                break;
            }
        }
        n = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

std::string Node::path() const {
    std::string p = name_;
    for (const Node* n = parent_; n != nullptr; n = n->parent_) p = n->name_ + "/" + p;
    return p;
}

// ---- transform ----

namespace {

std::vector<Node::MoveObserver*>& moveObservers() {
    // Eight slots, one for each bit of the std::uint8_t watchedBy_; a larger table would need a
    // wider mask.
    static std::vector<Node::MoveObserver*> observers(8, nullptr);
    return observers;
}

}  // namespace

int Node::addMoveObserver(MoveObserver& observer) {
    auto& observers = moveObservers();
    for (std::size_t bit = 0; bit < observers.size(); ++bit) {
        if (observers[bit] == nullptr) {
            observers[bit] = &observer;
            return static_cast<int>(bit);
        }
    }
    throw std::logic_error("too many move observers");
}

void Node::removeMoveObserver(int bit) {
    moveObservers().at(static_cast<std::size_t>(bit)) = nullptr;
}

void Node::watchMoves(int bit, bool watch) {
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    watchedBy_ = watch ? (watchedBy_ | mask) : (watchedBy_ & ~mask);
}

void Node::tellObservers() {
    const auto& observers = moveObservers();
    for (std::size_t bit = 0; bit < observers.size(); ++bit) {
        if ((watchedBy_ >> bit & 1u) != 0 && observers[bit] != nullptr)
            observers[bit]->nodeMoved(*this);
    }
}

void Node::moved() {
    walkTree(*this, [](Node& n) {
        if (n.worldStale_) return WalkStep::SkipChildren;
        // Set before the report, since an observer that reads world() at once must get the new
        // transform. That read clears the flag again, and the walk still goes on to the children.
        n.worldStale_ = true;
        if (n.watchedBy_ != 0) n.tellObservers();
        return WalkStep::Continue;
    });
}

const Node::World& Node::world() const {
    if (worldStale_) {
        const Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
        if (parent_ != nullptr) {
            // The recursion refreshes stale ancestors first, so no fresh node is left under a
            // stale parent; moved() depends on that when it skips subtrees.
            const World& up = parent_->world();
            world_.matrix = up.matrix * local;
            world_.rotation = up.rotation * localRotation_;
            world_.scale = scale(up.scale, localScale_);
        } else {
            world_ = {local, localRotation_, localScale_};
        }
        worldStale_ = false;
    }
    return world_;
}

Vec3 Node::position() const {
    const Mat4& m = world().matrix;
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Node::setPosition(Vec3 p) {
    setLocalPosition(parent_ != nullptr ? parent_->inverseTransformPoint(p) : p);
}

void Node::setRotation(Quat r) {
    // World rotation is the parent's times the local one, so the local one is the parent's inverse
    // times the target; the factors can't be swapped.
    setLocalRotation(parent_ != nullptr ? parent_->rotation().inverse() * r : r);
}

void Node::lookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 dir = worldTarget - position();
    if (dir.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(dir, up));
}

// ---- hierarchy ----

void Node::detachChild(Node* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Node::setSceneRecursive(Scene* scene) {
    walkTree(*this, [scene](Node& n) { n.scene_ = scene; });
}

// Finds the list through parent_ and scene_, so it must run before either is changed.
void Node::unlink() {
    if (parent_ != nullptr) {
        parent_->detachChild(this);
    } else if (scene_ != nullptr) {
        auto& roots = scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
}

// `scene` counts only without a parent; otherwise the parent's scene wins. The node joins at the
// end of its new list. moved() waits until the links are in place because observers may read the
// world transform, and refreshActivity() comes last because its hooks may look at parent and
// scene.
void Node::adopt(Node* newParent, Scene* scene) {
    unlink();
    parent_ = newParent;
    if (newParent != nullptr) {
        newParent->children_.push_back(this);
        setSceneRecursive(newParent->scene_);
    } else {
        setSceneRecursive(scene);
        if (scene != nullptr) scene->roots_.push_back(this);
    }
    moved();
    refreshActivity();
}

void Node::setParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent != nullptr && newParent->isChildOf(*this)) {
        Log::error("A node cannot become a child of its own descendant: " + name_);
        return;
    }
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    Scene* targetScene = newParent != nullptr ? newParent->scene_ : scene_;
    if (newParent == nullptr && targetScene == nullptr) targetScene = Scenes::activeScene();
    adopt(newParent, targetScene);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vec3::one();
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. An axis the parent has
        // flattened to nearly zero keeps the world value instead of being divided.
        auto divide = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActivity();
}

void Node::refreshActivity() {
    Node* self = this;
    refreshActivityOf(std::span<Node* const>(&self, 1));
}

void Node::refreshActivityOf(std::span<Node* const> roots) {
    // Flags first, for every tree, so that lookups during the hooks see the new state; then
    // the hooks in tree order, each only while its node still has the state it changed to.
    ScratchVector<Ref<Node>> became;
    // Weak handles, since a hook may destroy nodes that come later in these lists.
    ScratchVector<Ref<Node>> stopped;
    for (Node* root : roots) {
        const bool parentActive = root->parent_ != nullptr
                                      ? root->parent_->activeInHierarchy_
                                      : (root->scene_ != nullptr && root->scene_->isLoaded());
        walkTree(*root, parentActive, [&](Node& n, bool& active) {
            // The walk hands `active` down, so one inactive node turns off its whole subtree while
            // the descendants keep their own activeSelf_. A node under destruction counts as
            // inactive whatever its flag says, which is how destroyNow() gets the disable steps
            // run.
            active = active && n.activeSelf_ && !n.destroying_;
            if (active != n.activeInHierarchy_) {
                n.activeInHierarchy_ = active;
                (active ? *became : *stopped).emplace_back(&n);
            }
        });
    }
    for (const Ref<Node>& n : *stopped) {
        if (n && !n->activeInHierarchy_) ComponentLifecycle::deactivated(*n);
    }
    for (const Ref<Node>& n : *became) {
        if (n && n->activeInHierarchy_) ComponentLifecycle::activated(*n);
    }
}

// ---- components ----

Component* Node::addComponent(const TypeInfo& type) {
    if (!type.isComponent || !type.addTo) {
        Log::error("Cannot add component of type " + type.name + " to " + name_);
        return nullptr;
    }
    return type.addTo(*this);
}

Component* detail::addComponentOfType(Node& node, Component* component, const TypeInfo& type) {
    node.attachComponent(component, type, type.phaseMask);
    node.activateAttached();
    return component;
}

void Node::attachComponent(Component* component, const TypeInfo& type, unsigned phaseMask) {
    component->node_ = this;
    component->type_ = &type;
    component->phaseMask_ = phaseMask;
    components_.push_back(component);
}

// On an inactive node nothing runs; the component waits until refreshActivityOf() finds that the
// node has become active.
void Node::activateAttached() {
    if (activeInHierarchy_) ComponentLifecycle::activated(*this);
}

// ---- messages ----

void Node::sendMessage(std::string_view name, const std::any& argument,
                       SendMessageOptions options) {
    int receivers = 0;
    // A receiver may destroy this node; the handle then reads as none and the remaining receivers
    // are skipped.
    const Ref<Node> self(this);
    ScratchVector<Ref<Component>> snapshot;  // receivers may add or destroy components
    snapshot->assign(components_.begin(), components_.end());
    for (const Ref<Component>& ref : *snapshot) {
        Component* c = ref.get();
        if (!self || c == nullptr) continue;
        const TypeInfo* owner = c->type() != nullptr ? c->type()->operationOwner(name) : nullptr;
        if (owner == nullptr || !owner->fromComponent) continue;
        const OperationInfo* op = owner->findOperation(name);
        // Counted before the call, so a receiver that throws still counts and the missing-receiver
        // error isn't logged on top.
        ++receivers;
        try {
            // The owner's address: with several bases the registering type may sit apart.
            op->invoke(owner->fromComponent(c), argument);
        } catch (const std::exception& e) {
            Log::error("SendMessage " + std::string(name) + " failed on " + name_ + ": " +
                       e.what());
        }
    }
    if (receivers == 0 && options == SendMessageOptions::RequireReceiver) {
        Log::error("SendMessage " + std::string(name) + " has no receiver!");
    }
}

// ---- destruction ----

void Node::markDestroyPending() {
    // The qualified call just sets the flag; the virtual one would start another subtree walk at
    // each node.
    walkTree(*this, [](Node& n) { n.Object::markDestroyPending(); });
}

void Node::destroyNow() {
    // Asked again from a destroy step inside a tree already going: the outer walk frees it.
    if (destroying_) return;
    // Disable steps while the tree is still whole, then destroy steps, then free.
    walkTree(*this, [](Node& n) {
        n.Object::markDestroyPending();
        // The whole tree is flagged before refreshActivity(), so a hook that calls destroyNow() on
        // a node inside it returns at once, and setActive(true) can't bring one back.
        n.destroying_ = true;
    });
    refreshActivity();
    walkTreeChildrenFirst(*this, [](Node& n) {
        ScratchVector<Ref<Component>> components;  // a destroy step may destroy a sibling at once
        components->assign(n.components_.begin(), n.components_.end());
        for (const Ref<Component>& c : *components) {
            if (c) ComponentLifecycle::retire(*c);
        }
    });
    unlink();
    parent_ = nullptr;
    walkTreeChildrenFirst(*this, [](Node& n) {
        for (Component* comp : n.components_) delete comp;
        // Freed children stay listed in the parent's children_, which keeps the walk's index
        // right; those pointers aren't followed again before the parent itself is freed.
        delete &n;
    });
}

}  // namespace platform
