#pragma once
// Turns the touching pairs a world finds each step into enter, stay and exit events, and
// delivers them to the components of both sides. Shared by the 3D and 2D worlds through a
// traits type:
//   Collider, Collision, ContactPoint, Velocity, kHookSuffix ("" or "2D", for messages)
//   Listener   ContactListener or ContactListener2D, whose hooks hear the events
// A collider tells its contactId() (stable, in registration order; 0 once it has left its
// world) and attachedRigidbody(). Lists are kept from step to step, so that steady contacts
// allocate nothing.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/scratch_vector.h"
#include "platform/core/type_registry.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/recycled_list.h"

namespace platform {

enum class ContactPhase { Enter, Stay, Exit };

inline const char* contactPhaseName(ContactPhase phase, bool trigger) {
    static const char* const names[2][3] = {
        {"onCollisionEnter", "onCollisionStay", "onCollisionExit"},
        {"onTriggerEnter", "onTriggerStay", "onTriggerExit"}};
    return names[trigger ? 1 : 0][static_cast<int>(phase)];
}

template <class Traits>
class ContactTracker {
public:
    using ColliderT = typename Traits::Collider;
    using CollisionT = typename Traits::Collision;
    using PointT = typename Traits::ContactPoint;
    using VelocityT = typename Traits::Velocity;
    using ListenerT = typename Traits::Listener;

    // A pair touching in this step. Points and velocity are as `a` sees them; `b` sees them
    // with normals and velocity reversed.
    struct Touch {
        ColliderT* a = nullptr;
        ColliderT* b = nullptr;
        bool trigger = false;
        VelocityT relativeVelocity{};
        std::vector<PointT> points;
    };

    // Room for `pairs` touching pairs of up to `points` points each, taken before the first
    // step. The points move between a step's touches and its events, so both get the room.
    void reserve(std::size_t pairs, std::size_t points) {
        touches_.reserve(pairs, [points](Touch& t) { t.points.reserve(points); });
        for (RecycledList<Event>* events : {&pending_, &dispatching_})
            events->reserve(pairs, [points](Event& e) { e.points.reserve(points); });
        active_.reserve(pairs);
        nextActive_.reserve(pairs);
    }

    // A world gathers a step's touching pairs between beginStep() and update().
    void beginStep() { touches_.clear(); }

    // The touch of `a` and `b`, in that order, added on first sight; touching pairs are few,
    // so a search beats an index.
    Touch& touch(ColliderT* a, ColliderT* b, bool trigger, VelocityT relativeVelocity) {
        for (Touch& t : touches_) {
            if (t.a == a && t.b == b) return t;
        }
        Touch& t = touches_.add();
        t.a = a;
        t.b = b;
        t.trigger = trigger;
        t.relativeVelocity = relativeVelocity;
        t.points.clear();
        return t;
    }

    // Whether the pair touches in this step so far, in either order.
    [[nodiscard]] bool touching(const ColliderT* a, const ColliderT* b) const {
        return std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
            return (t.a == a && t.b == b) || (t.a == b && t.b == a);
        });
    }

    // Compares this step's touching pairs with the last step's and queues the events; the
    // touches' points go into the events.
    void update() {
        for (Touch& t : touches_) {
            if (t.a->contactId() > t.b->contactId()) flip(t);
        }
        std::sort(touches_.begin(), touches_.end(),
                  [](const Touch& l, const Touch& r) { return keyOf(l) < keyOf(r); });
        std::vector<Active>& next = nextActive_;
        next.clear();
        auto old = active_.begin();
        for (Touch& t : touches_) {
            const Key key = keyOf(t);
            while (old != active_.end() && old->key < key) queueExit(*old++);
            const bool known = old != active_.end() && old->key == key;
            if (known) ++old;
            next.push_back({key, Ref<ColliderT>(t.a), Ref<ColliderT>(t.b), t.trigger});
            queue(t, known ? ContactPhase::Stay : ContactPhase::Enter);
        }
        while (old != active_.end()) queueExit(*old++);
        active_.swap(next);
    }

    // Delivers the queued events. Handlers may destroy, deactivate or disable anything;
    // events whose colliders are gone or unregistered by then are skipped. Once an event has
    // begun, both sides hear it whole, even when the first side's handler deactivates the
    // other; a contact that this ends sends its exits after that.
    void dispatch() {
        dispatching_.swap(pending_);  // both keep their room
        pending_.clear();
        for (std::size_t i = 0; i < dispatching_.size(); ++i) {
            Event& e = dispatching_[i];
            if (e.cancelled) continue;
            e.delivered = true;
            ColliderT* a = e.delivery.a.get();
            ColliderT* b = e.delivery.b.get();
            if (a == nullptr || b == nullptr) continue;
            if (e.delivery.phase != ContactPhase::Exit &&
                (a->contactId() == 0 || b->contactId() == 0)) {
                continue;
            }
            // Handlers may end contacts, which marks the queue; the points stay as they are.
            const Delivery delivery = e.delivery;
            delivering_ = delivery.key;
            deliverBoth(*a, *b, delivery, e.points);
            delivering_.reset();
            ScratchVector<Active> ended;
            ended->swap(endedWhileDelivering_);
            deliverExits(*ended);
        }
        dispatching_.clear();
    }

    // The collider with this id has left its world: its contacts end now, with exit events to
    // both sides, except for pairs whose enter has not been delivered yet.
    void endContactsOf(std::uint64_t id) {
        auto involves = [id](const Key& k) { return k.first == id || k.second == id; };
        ScratchVector<Key> neverEntered;
        ScratchVector<Active> ended;
        for (RecycledList<Event>* queue : {&pending_, &dispatching_}) {
            for (Event& e : *queue) {
                const Delivery& d = e.delivery;
                if (e.delivered || e.cancelled || !involves(d.key)) continue;
                e.cancelled = true;
                if (d.phase == ContactPhase::Enter) neverEntered->push_back(d.key);
                // A pair that stopped touching this step is no longer active: its queued exit
                // goes out now with the others, or it would be lost.
                if (d.phase == ContactPhase::Exit) ended->push_back({d.key, d.a, d.b, d.trigger});
            }
        }
        std::erase_if(active_, [&](const Active& p) {
            if (!involves(p.key)) return false;
            if (std::find(neverEntered->begin(), neverEntered->end(), p.key) ==
                neverEntered->end()) {
                (p.key == delivering_ ? endedWhileDelivering_ : *ended).push_back(p);
            }
            return true;
        });
        deliverExits(*ended);
    }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Active {
        Key key;
        Ref<ColliderT> a, b;
        bool trigger;
    };
    // What both sides of an event hear, but the points.
    struct Delivery {
        Key key;
        Ref<ColliderT> a, b;
        bool trigger = false;
        ContactPhase phase = ContactPhase::Enter;
        VelocityT relativeVelocity{};
    };
    struct Event {
        Delivery delivery;
        std::vector<PointT> points;
        bool delivered = false;
        bool cancelled = false;
    };

    static Key keyOf(const Touch& t) { return {t.a->contactId(), t.b->contactId()}; }

    static void flip(Touch& t) {
        std::swap(t.a, t.b);
        t.relativeVelocity = t.relativeVelocity * -1.0f;
        for (PointT& p : t.points) p.normal = p.normal * -1.0f;
    }

    // The touch's points trade places with the room of the event slot, which keeps both.
    void queue(Touch& t, ContactPhase phase) {
        Event& e = pending_.add();
        e.delivery = {keyOf(t), Ref<ColliderT>(t.a), Ref<ColliderT>(t.b), t.trigger,
                      phase,    t.relativeVelocity};
        e.points.swap(t.points);
        e.delivered = false;
        e.cancelled = false;
    }

    static Delivery exitOf(const Active& p) {
        return {p.key, p.a, p.b, p.trigger, ContactPhase::Exit, VelocityT{}};
    }
    void queueExit(const Active& p) {
        Event& e = pending_.add();
        e.delivery = exitOf(p);
        e.points.clear();
        e.delivered = false;
        e.cancelled = false;
    }

    static void deliverExits(const std::vector<Active>& ended) {
        for (const Active& p : ended) {
            ColliderT* a = p.a.get();
            ColliderT* b = p.b.get();
            if (a != nullptr && b != nullptr) deliverBoth(*a, *b, exitOf(p), {});
        }
    }

    // The receivers of both sides are taken before either hears the event, so a handler that
    // deactivates the other side does not silence it.
    static void deliverBoth(ColliderT& a, ColliderT& b, const Delivery& e,
                            const std::vector<PointT>& points) {
        const Ref<ColliderT> refA(&a);
        const Ref<ColliderT> refB(&b);
        ScratchVector<Ref<Component>> receiversA;
        ScratchVector<Ref<Component>> receiversB;
        listeners(a, *receiversA);
        listeners(b, *receiversB);
        deliverTo(*receiversA, b, e, points, 1.0f);
        if (!refA || !refB) return;
        deliverTo(*receiversB, a, e, points, -1.0f);
    }

    // The collider's own node hears it, and its body's node when that is another one; not
    // while the node is inactive. Disabled components hear contacts too, so that one can wake
    // up on a touch.
    static void listeners(ColliderT& self, std::vector<Ref<Component>>& out) {
        Node* bodyNode = self.attachedBodyNode();
        for (Node* node : {self.node(), bodyNode != self.node() ? bodyNode : nullptr}) {
            if (node == nullptr || !node->activeInHierarchy()) continue;
            for (Component* c : node->components()) {
                if (!c->isDestroyPending() && listenerOf(*c) != nullptr) out.emplace_back(c);
            }
        }
    }

    static ListenerT* listenerOf(Component& c) {
        return static_cast<ListenerT*>(componentInterface<ListenerT::kSlot>(c));
    }

    // `sign` turns the event as `a` sees it into the view of the receivers' side.
    static void deliverTo(const std::vector<Ref<Component>>& receivers, ColliderT& other,
                          const Delivery& e, const std::vector<PointT>& points, float sign) {
        CollisionT collision;
        collision.collider = &other;
        collision.node = other.node();
        collision.rigidbody = other.attachedRigidbody();
        collision.relativeVelocity = e.relativeVelocity * sign;
        // The points are written into borrowed room, handed back when the handlers are done.
        ScratchVector<PointT> room;
        collision.contacts.swap(*room);
        collision.contacts.assign(points.begin(), points.end());
        for (PointT& p : collision.contacts) p.normal = p.normal * sign;
        struct GiveBack {
            std::vector<PointT>& from;
            std::vector<PointT>& to;
            ~GiveBack() { from.swap(to); }
        } giveBack{collision.contacts, *room};
        const Ref<ColliderT> otherRef(&other);
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.get();
            if (c == nullptr || !otherRef || c->isDestroyPending()) continue;
            callGuarded(
                *c, contactPhaseName(e.phase, e.trigger),
                [&] {
                    static constexpr void (ListenerT::*kTriggerHooks[3])(ColliderT&) = {
                        &ListenerT::onTriggerEnter, &ListenerT::onTriggerStay,
                        &ListenerT::onTriggerExit};
                    static constexpr void (ListenerT::*kCollisionHooks[3])(const CollisionT&) = {
                        &ListenerT::onCollisionEnter, &ListenerT::onCollisionStay,
                        &ListenerT::onCollisionExit};
                    ListenerT* listener = listenerOf(*c);
                    const auto phase = static_cast<std::size_t>(e.phase);
                    e.trigger ? (listener->*kTriggerHooks[phase])(other)
                              : (listener->*kCollisionHooks[phase])(collision);
                },
                Traits::kHookSuffix);
        }
    }

    RecycledList<Touch> touches_;  // this step's
    std::vector<Active> active_;   // sorted by key
    std::vector<Active> nextActive_;
    RecycledList<Event> pending_;
    RecycledList<Event> dispatching_;
    std::optional<Key> delivering_;             // the pair whose event is being delivered
    std::vector<Active> endedWhileDelivering_;  // its exits, sent once the event is through
};

}  // namespace platform
