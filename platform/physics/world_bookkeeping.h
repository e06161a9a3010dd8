#pragma once
// What the 3D and 2D worlds share: the registry of their colliders and bodies, their contact
// events, and the calls their components make. World, the derived world, takes the engine
// objects of a collider or body that leaves out of its engine (it keeps them for its return):
//   void release(ColliderEntry&);  void release(BodyEntry&);
// The entries hold what only the world's source file knows, so each world declares its
// instance `extern template` and instantiates it there.

#include <cstdint>

#include "platform/physics/collider_registry.h"
#include "platform/physics/contact_tracker.h"

namespace platform {

template <class World, class Traits>
class WorldBookkeeping {
public:
    using Registry = ColliderRegistry<Traits>;
    using ColliderT = typename Registry::ColliderT;
    using BodyT = typename Registry::BodyT;

    WorldBookkeeping(const WorldBookkeeping&) = delete;
    WorldBookkeeping& operator=(const WorldBookkeeping&) = delete;

    void addCollider(ColliderT& collider);
    void removeCollider(ColliderT& collider);
    void addRigidbody(BodyT& body);
    void removeRigidbody(BodyT& body);
    // The collider's fields changed: it is built again before the next step or query.
    void colliderEdited(ColliderT& collider);
    // The component is being destroyed: what the world kept for it goes.
    void forget(ColliderT& collider);
    void forget(BodyT& body);

    void dispatchContacts() { contacts_.dispatch(); }

protected:
    using ColliderEntry = typename Registry::ColliderEntry;
    using BodyEntry = typename Registry::BodyEntry;

    explicit WorldBookkeeping(World& world) : registry_(world) {}
    ~WorldBookkeeping() = default;

    Registry registry_;
    ContactTracker<Traits> contacts_;
};

template <class World, class Traits>
void WorldBookkeeping<World, Traits>::addCollider(ColliderT& collider) {
    registry_.enable(collider);
}

template <class World, class Traits>
void WorldBookkeeping<World, Traits>::removeCollider(ColliderT& collider) {
    const std::uint64_t id = collider.contactId();
    ColliderEntry* entry = registry_.disable(collider);
    if (entry == nullptr) return;
    static_cast<World&>(*this).release(*entry);
    contacts_.endContactsOf(id);
}

template <class World, class Traits>
void WorldBookkeeping<World, Traits>::addRigidbody(BodyT& body) {
    registry_.enable(body);
}

template <class World, class Traits>
void WorldBookkeeping<World, Traits>::removeRigidbody(BodyT& body) {
    if (BodyEntry* entry = registry_.disable(body)) static_cast<World&>(*this).release(*entry);
}

template <class World, class Traits>
void WorldBookkeeping<World, Traits>::colliderEdited(ColliderT& collider) {
    ColliderEntry* entry = registry_.find(collider);
    if (entry != nullptr && entry->registered) registry_.queue(*entry);
}

template <class World, class Traits>
void WorldBookkeeping<World, Traits>::forget(ColliderT& collider) {
    removeCollider(collider);
    registry_.forget(collider);
}

template <class World, class Traits>
void WorldBookkeeping<World, Traits>::forget(BodyT& body) {
    removeRigidbody(body);
    registry_.forget(body);
}

}  // namespace platform
