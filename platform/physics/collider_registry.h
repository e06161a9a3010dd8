#pragma once
// What a physics world knows of its colliders and bodies, shared by the 3D and 2D worlds: who
// is registered (contact ids in registration order, which orders contacts), which body each
// collider moves with, and what changed since the world last looked. The registry hears the
// moves of the nodes it watches (Node::MoveObserver) and queues what they carry, so that a
// world reads only what changed.
//
// A disabled collider or body keeps its entry, and with it the world's engine objects, so
// that enabling it again (a pooled bullet) allocates nothing; the entry goes when the
// component is destroyed (its destructor calls the world's forget).
//
// Traits:
//   Collider, Body                 the component types
//   World                          has forget(Collider&) and forget(Body&), which the
//                                  components' destructors call through keptBy_
//   ColliderState, BodyState       what the world keeps in the entries (its engine objects)
//   static bool ridesWithBody(const Collider&)   whether the engine holds the collider in its
//                                  body's frame, so that moving the body leaves it as it is
// The components give the registry access to contactId_, body_, keptBy_ and registered_.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/node_walk.h"

namespace platform {

template <class Traits>
class ColliderRegistry final : private Node::MoveObserver {
public:
    using ColliderT = typename Traits::Collider;
    using BodyT = typename Traits::Body;
    using WorldT = typename Traits::World;

    struct BodyEntry;
    struct ColliderEntry : Traits::ColliderState {
        ColliderT* collider = nullptr;
        BodyEntry* body = nullptr;  // what it moves with while registered
        bool registered = false;
        bool queued = false;
        std::size_t slot = 0;  // in colliders_
    };
    struct BodyEntry : Traits::BodyState {
        BodyT* body = nullptr;
        std::vector<ColliderEntry*> attached;  // by contact id
        bool registered = false;
        bool queued = false;
        bool membersChanged = true;  // a collider joined or left, or a member moved
        std::size_t slot = 0;        // in bodies_
    };

    explicit ColliderRegistry(WorldT& world)
        : world_(world), watchBit_(Node::addMoveObserver(*this)) {}
    ~ColliderRegistry() override {
        for (auto& e : colliders_) {
            e->collider->contactId_ = 0;
            e->collider->body_ = nullptr;
            e->collider->keptBy_ = nullptr;
        }
        for (auto& b : bodies_) {
            b->body->registered_ = false;
            b->body->keptBy_ = nullptr;
        }
        for (auto& [node, w] : watched_) const_cast<Node*>(node)->watchMoves(watchBit_, false);
        Node::removeMoveObserver(watchBit_);
    }
    ColliderRegistry(const ColliderRegistry&) = delete;
    ColliderRegistry& operator=(const ColliderRegistry&) = delete;

    // Registers the collider with a new contact id and the nearest registered body on its
    // node or above; its entry is queued.
    ColliderEntry& enable(ColliderT& collider) {
        ColliderEntry& e = entryOf(collider);
        if (e.registered) return e;
        e.registered = true;
        collider.contactId_ = nextContactId_++;
        attach(e, bodyAbove(collider));
        queue(e);
        return e;
    }

    // Unregisters the collider and returns its entry, or none when it was not registered. Its
    // body, if any, is queued to drop it.
    ColliderEntry* disable(ColliderT& collider) {
        auto it = colliderIndex_.find(&collider);
        if (it == colliderIndex_.end() || !it->second->registered) return nullptr;
        ColliderEntry& e = *it->second;
        attach(e, nullptr);
        e.registered = false;
        collider.contactId_ = 0;
        return &e;
    }

    BodyEntry& enable(BodyT& body) {
        BodyEntry& b = entryOf(body);
        if (b.registered) return b;
        b.registered = true;
        body.registered_ = true;
        b.membersChanged = true;
        live_.push_back(&b);
        queue(b);
        // The colliders below that moved with a body further up, or with none, move with this one.
        forEachColliderUnder(*body.node(), [this, &body](ColliderEntry& e) {
            if (e.registered && bodyAbove(*e.collider) == &body) attach(e, &body);
        });
        return b;
    }

    BodyEntry* disable(BodyT& body) {
        auto it = bodyIndex_.find(&body);
        if (it == bodyIndex_.end() || !it->second->registered) return nullptr;
        BodyEntry& b = *it->second;
        b.registered = false;
        body.registered_ = false;
        std::erase(live_, &b);
        // Its colliders move with the next body up, or become static.
        while (!b.attached.empty()) {
            ColliderEntry& e = *b.attached.back();
            attach(e, bodyAbove(*e.collider));
        }
        return &b;
    }

    // Drops the entry of a component being destroyed; the world has taken its engine objects
    // out of the engine before.
    void forget(ColliderT& collider) {
        drop(colliderIndex_, changedColliders_, colliders_, collider,
             [](Watch& w, ColliderEntry* e) { std::erase(w.colliders, e); });
    }
    void forget(BodyT& body) {
        drop(bodyIndex_, movedBodies_, bodies_, body,
             [](Watch& w, BodyEntry*) { w.body = nullptr; });
    }

    void queue(ColliderEntry& e) {
        if (e.queued) return;
        e.queued = true;
        changedColliders_.push_back(&e);
    }
    void queue(BodyEntry& b) {
        if (b.queued) return;
        b.queued = true;
        movedBodies_.push_back(&b);
    }
    void queueAllBodies() {
        for (BodyEntry* b : live_) {
            b->membersChanged = true;
            queue(*b);
        }
    }

    // Runs `write`, which moves the body's node to where the engine put it, without queuing
    // what that cannot change: the body and the colliders that ride with it.
    template <class Write>
    void writeBody(BodyEntry& b, const Write& write) {
        writing_ = &b;
        write();
        writing_ = nullptr;
    }

    // Hands the queued registered colliders to `visit`, which may queue bodies.
    template <class Visit>
    void takeChangedColliders(const Visit& visit) {
        take(changedColliders_, visit);
    }
    template <class Visit>
    void takeMovedBodies(const Visit& visit) {
        take(movedBodies_, visit);
    }

    // Every entry, registered or kept for a disabled component.
    [[nodiscard]] const std::vector<std::unique_ptr<ColliderEntry>>& colliders() const {
        return colliders_;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<BodyEntry>>& bodies() const { return bodies_; }
    // The registered bodies, in registration order.
    [[nodiscard]] const std::vector<BodyEntry*>& liveBodies() const { return live_; }

    [[nodiscard]] ColliderEntry* find(const ColliderT& collider) const {
        auto it = colliderIndex_.find(&collider);
        return it != colliderIndex_.end() ? it->second : nullptr;
    }

private:
    struct Watch {
        std::vector<ColliderEntry*> colliders;
        BodyEntry* body = nullptr;
    };

    void nodeMoved(Node& node) override {
        auto it = watched_.find(&node);
        if (it == watched_.end()) return;
        bool skipped = false;
        for (ColliderEntry* e : it->second.colliders) {
            if (!e->registered) continue;
            if (writing_ != nullptr && e->body == writing_ && Traits::ridesWithBody(*e->collider)) {
                skipped = true;
            } else {
                queue(*e);
            }
        }
        if (BodyEntry* b = it->second.body; b != nullptr && b->registered) {
            if (b == writing_) {
                skipped = true;
            } else {
                queue(*b);
            }
        }
        // A node reports a move again only once its place has been read.
        if (skipped) (void)node.position();
    }

    ColliderEntry& entryOf(ColliderT& collider) {
        if (ColliderEntry* known = find(collider)) return *known;
        auto entry = std::make_unique<ColliderEntry>();
        entry->collider = &collider;
        entry->slot = colliders_.size();
        collider.keptBy_ = &world_;
        colliderIndex_[&collider] = entry.get();
        watch(*collider.node()).colliders.push_back(entry.get());
        colliders_.push_back(std::move(entry));
        return *colliders_.back();
    }

    BodyEntry& entryOf(BodyT& body) {
        if (auto it = bodyIndex_.find(&body); it != bodyIndex_.end()) return *it->second;
        auto entry = std::make_unique<BodyEntry>();
        entry->body = &body;
        entry->slot = bodies_.size();
        body.keptBy_ = &world_;
        bodyIndex_[&body] = entry.get();
        watch(*body.node()).body = entry.get();
        bodies_.push_back(std::move(entry));
        return *bodies_.back();
    }

    template <class C, class Entry, class Unwatch>
    void drop(std::unordered_map<const C*, Entry*>& index, std::vector<Entry*>& queue,
              std::vector<std::unique_ptr<Entry>>& list, C& component, const Unwatch& unwatch) {
        auto it = index.find(&component);
        if (it == index.end()) return;
        Entry* e = it->second;
        if (e->queued) std::erase(queue, e);
        Node& node = *component.node();
        unwatch(watched_.at(&node), e);
        unwatchIfIdle(node);
        index.erase(it);
        component.keptBy_ = nullptr;
        removeSlot(list, e->slot);
    }

    // The queue may grow while it is handed out.
    template <class Entry, class Visit>
    static void take(std::vector<Entry*>& queue, const Visit& visit) {
        for (std::size_t i = 0; i < queue.size(); ++i) {
            Entry& e = *queue[i];
            e.queued = false;
            if (e.registered) visit(e);
        }
        queue.clear();
    }

    template <class Entry>
    static void removeSlot(std::vector<std::unique_ptr<Entry>>& list, std::size_t slot) {
        if (slot + 1 != list.size()) {
            list[slot] = std::move(list.back());
            list[slot]->slot = slot;
        }
        list.pop_back();
    }

    Watch& watch(Node& node) {
        node.watchMoves(watchBit_, true);
        return watched_[&node];
    }

    void unwatchIfIdle(Node& node) {
        auto it = watched_.find(&node);
        if (it == watched_.end() || !it->second.colliders.empty() || it->second.body != nullptr)
            return;
        node.watchMoves(watchBit_, false);
        watched_.erase(it);
    }

    // The body a collider moves with: the nearest registered one on its node or above.
    static BodyT* bodyAbove(const ColliderT& collider) {
        for (const Node* n = collider.node(); n != nullptr; n = n->parent()) {
            for (Component* comp : n->components()) {
                auto* body = dynamic_cast<BodyT*>(comp);
                if (body != nullptr && body->registered_) return body;
            }
        }
        return nullptr;
    }

    // Moves a collider to another body (or to none); both bodies and the collider are queued.
    void attach(ColliderEntry& e, BodyT* body) {
        BodyEntry* next = body != nullptr ? bodyIndex_.at(body) : nullptr;
        if (e.body == next) return;
        if (e.body != nullptr) {
            std::erase(e.body->attached, &e);
            e.body->membersChanged = true;
            queue(*e.body);
        }
        if (next != nullptr) {
            const std::uint64_t id = e.collider->contactId_;
            const auto at =
                std::find_if(next->attached.begin(), next->attached.end(),
                             [id](const ColliderEntry* o) { return o->collider->contactId_ > id; });
            next->attached.insert(at, &e);
            next->membersChanged = true;
            queue(*next);
        }
        e.body = next;
        e.collider->body_ = body;
        queue(e);
    }

    template <class Visit>
    void forEachColliderUnder(Node& node, const Visit& visit) {
        walkTree(node, [&](Node& n) {
            if (auto it = watched_.find(&n); it != watched_.end()) {
                for (ColliderEntry* e : it->second.colliders) visit(*e);
            }
        });
    }

    WorldT& world_;
    int watchBit_ = 0;
    std::uint64_t nextContactId_ = 1;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<BodyEntry*> live_;
    std::unordered_map<const ColliderT*, ColliderEntry*> colliderIndex_;
    std::unordered_map<const BodyT*, BodyEntry*> bodyIndex_;
    std::unordered_map<const Node*, Watch> watched_;
    std::vector<ColliderEntry*> changedColliders_;
    std::vector<BodyEntry*> movedBodies_;
    BodyEntry* writing_ = nullptr;  // whose node the world is moving
};

}  // namespace platform
