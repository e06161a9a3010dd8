#pragma once
// A node of a scene: name, tag, layer, activity, parent and children, a transform, and the
// components it owns. Nodes own their children and components.

#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/node_walk.h"
#include "platform/core/object.h"
#include "platform/core/type_registry.h"

namespace platform {

class Scene;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Node final : public Object {
public:
    // A new node at the root of the active scene, or under `parent`.
    static Node* create(std::string name, Node* parent = nullptr);
    // A copy of `original` with all its children and components; references inside the
    // original's tree point into the copy. At the root of the active scene unless `parent`.
    static Node* instantiate(const Node& original, Node* parent = nullptr);
    static Node* instantiate(const Node& original, Vec3 position, Quat rotation,
                             Node* parent = nullptr);

    // Detached nodes belong to no scene and are never live: loaders build into them and
    // prefab templates are such trees. attach() moves one under a parent or to a scene root.
    static Node* createDetached(std::string name);
    static Node* cloneDetached(const Node& original);
    void attach(Node* parent, Scene* scene) { adopt(parent, scene); }

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int layer() const { return layer_; }
    void setLayer(int layer);  // 0 to 31

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    [[nodiscard]] Node* parent() const { return parent_; }
    [[nodiscard]] const std::vector<Node*>& children() const { return children_; }
    [[nodiscard]] Node* root();
    [[nodiscard]] Scene* scene() const { return scene_; }
    // With worldPositionStays the world placement is kept; without it the local one.
    void setParent(Node* parent, bool worldPositionStays = true);
    [[nodiscard]] int siblingIndex() const;
    void setSiblingIndex(int index);
    [[nodiscard]] bool isChildOf(const Node& ancestor) const;
    // A descendant by "child/grandchild" path, or none.
    [[nodiscard]] Node* find(std::string_view path) const;
    // This node's path from its scene root ("Racers/Boy").
    [[nodiscard]] std::string path() const;

    // Transform: local values are relative to the parent. World values are cached and
    // worked out again only after this node or an ancestor moved.
    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        moved();
    }
    [[nodiscard]] Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat r) {
        localRotation_ = r.normalized();
        moved();
    }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        moved();
    }
    [[nodiscard]] Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 p);
    [[nodiscard]] Quat rotation() const { return world().rotation; }
    void setRotation(Quat r);
    [[nodiscard]] Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    [[nodiscard]] Vec3 lossyScale() const { return world().scale; }
    [[nodiscard]] Vec3 forward() const { return rotation() * Vec3::forward(); }
    [[nodiscard]] Vec3 right() const { return rotation() * Vec3::right(); }
    [[nodiscard]] Vec3 up() const { return rotation() * Vec3::up(); }
    [[nodiscard]] const Mat4& localToWorld() const { return world().matrix; }
    [[nodiscard]] Mat4 worldToLocal() const { return localToWorld().inverse(); }
    [[nodiscard]] Vec3 transformPoint(Vec3 p) const { return localToWorld().transformPoint(p); }
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 p) const {
        return worldToLocal().transformPoint(p);
    }
    [[nodiscard]] Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    void translate(Vec3 delta) { setLocalPosition(localPosition_ + delta); }
    // Turns the node by Euler angles (degrees) about its own axes.
    void rotate(Vec3 eulerDegrees) { setLocalRotation(localRotation_ * Quat::euler(eulerDegrees)); }
    void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

    // Components. Adding to an active node runs the new component's creation and enable
    // steps at once; its first start waits for the next per-frame pass. `configure` runs on
    // the attached component before those steps, as a scene file's field values do.
    template <class T>
    T* addComponent() {
        return addComponent<T>([](T&) {});
    }
    template <class T, std::invocable<T&> Configure>
    T* addComponent(Configure&& configure);
    Component* addComponent(const TypeInfo& type);
    template <class T>
    [[nodiscard]] T* getComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> getComponents() const;
    template <class T>
    [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const;
    // This node's and its descendants' components of the type, depth-first; without
    // includeInactive, nodes inactive in the hierarchy and their subtrees are left out.
    template <class T>
    [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* getComponentInParent() const;
    [[nodiscard]] const std::vector<Component*>& components() const { return components_; }

    // Calls the operation registered under `name` on every component of this node.
    void sendMessage(std::string_view name, const std::any& argument = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void sendMessage(std::string_view name, SendMessageOptions options) {
        sendMessage(name, std::any{}, options);
    }

    // A mirror of nodes (the physics world) hears when the nodes it watches move (the node
    // or an ancestor got a new transform or parent) or change layer. A moved node is
    // reported once, then again only after its world transform has been read, so the
    // observer reads it when it takes the report.
    class MoveObserver {
    public:
        virtual ~MoveObserver() = default;
        virtual void nodeMoved(Node& node) = 0;
    };
    // Observers are few and live as long as the nodes they watch; each has one watch bit.
    static int addMoveObserver(MoveObserver& observer);
    static void removeMoveObserver(int bit);
    void watchMoves(int bit, bool watch);

protected:
    void markDestroyPending() override;
    void destroyNow() override;

private:
    friend class Application;
    friend class Scene;
    friend class Scenes;
    friend class Component;
    friend class ComponentLifecycle;
    friend Component* detail::addComponentOfType(Node&, Component*, const TypeInfo&);

    explicit Node(std::string name) : name_(std::move(name)) {}
    ~Node() override;
    void goLiveUnder(Node* parent);
    template <class T>
    void appendComponents(std::vector<T*>& out) const;
    // Puts the component on this node; its creation steps wait for activateAttached().
    void attachComponent(Component* component, const TypeInfo& type, unsigned phaseMask);
    void activateAttached();
    void detachChild(Node* child);
    // Takes this node out of its parent's children or its scene's roots.
    void unlink();
    void adopt(Node* child, Scene* scene);
    void setSceneRecursive(Scene* scene);
    // Recomputes activity under a changed parent or scene and runs the hooks that follow.
    void refreshActivity();
    static void refreshActivityOf(std::span<Node* const> roots);
    // The world transform of this node and its subtree is out of date.
    void moved();
    void tellObservers();
    struct World {
        Mat4 matrix;
        Quat rotation;
        Vec3 scale = Vec3::one();
    };
    const World& world() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<Node*> children_;
    std::vector<Component*> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    // Invariant: a node whose world is stale has only stale descendants.
    mutable World world_;
    mutable bool worldStale_ = true;
    std::uint8_t watchedBy_ = 0;  // bits of the move observers that watch this node
};

template <class T, std::invocable<T&> Configure>
T* Node::addComponent(Configure&& configure) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
    const TypeInfo* type = TypeRegistry::instance().find<T>();
    if (type == nullptr) type = &detail::unregisteredType<T>();
    auto* c = new T();
    attachComponent(c, *type, detail::phaseMaskOf<T>());
    std::forward<Configure>(configure)(*c);
    activateAttached();
    return c;
}

template <class T>
T* Node::getComponent() const {
    for (Component* c : components_) {
        if (c->isDestroyPending()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::getComponents() const {
    std::vector<T*> out;
    appendComponents(out);
    return out;
}

template <class T>
void Node::appendComponents(std::vector<T*>& out) const {
    for (Component* c : components_) {
        if (c->isDestroyPending()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
}

template <class T>
T* Node::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    walkTree(*this, [&](const Node& n) {
        if (!includeInactive && !n.activeInHierarchy_) return WalkStep::SkipChildren;
        found = n.getComponent<T>();
        return found != nullptr ? WalkStep::Stop : WalkStep::Continue;
    });
    return found;
}

template <class T>
std::vector<T*> Node::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    walkTree(*this, [&](const Node& n) {
        if (!includeInactive && !n.activeInHierarchy_) return WalkStep::SkipChildren;
        n.appendComponents(out);
        return WalkStep::Continue;
    });
    return out;
}

template <class T>
T* Node::getComponentInParent() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (T* found = n->getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return node_ != nullptr ? node_->getComponent<T>() : nullptr;
}

}  // namespace platform
