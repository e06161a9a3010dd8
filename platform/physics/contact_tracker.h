#pragma once
// Turns the touching pairs a world finds each step into enter, stay and exit events, and
// delivers them to the components of both sides. Shared by the 3D and 2D worlds through a
// traits type:
//   Collider, Collision, ContactPoint, Velocity, kHookSuffix ("" or "2D", for messages)
//   static constexpr ContactHooks<Collider, Collision> kHooks   the six hooks, by phase
// A collider tells its contactId() (stable, in registration order; 0 once it has left its
// world) and attachedRigidbody().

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

namespace platform {

enum class ContactPhase { Enter, Stay, Exit };

inline const char* contactPhaseName(ContactPhase phase, bool trigger) {
    static const char* const names[2][3] = {
        {"onCollisionEnter", "onCollisionStay", "onCollisionExit"},
        {"onTriggerEnter", "onTriggerStay", "onTriggerExit"}};
    return names[trigger ? 1 : 0][static_cast<int>(phase)];
}

// A dimension's six contact hooks, by phase: [Enter, Stay, Exit].
template <class ColliderT, class CollisionT>
struct ContactHooks {
    void (Component::*trigger[3])(ColliderT& other);
    void (Component::*collision[3])(const CollisionT& collision);
};

template <class Traits>
class ContactTracker {
public:
    using ColliderT = typename Traits::Collider;
    using CollisionT = typename Traits::Collision;
    using PointT = typename Traits::ContactPoint;
    using VelocityT = typename Traits::Velocity;

    // A pair touching in this step. Points and velocity are as `a` sees them; `b` sees them
    // with normals and velocity reversed.
    struct Touch {
        ColliderT* a = nullptr;
        ColliderT* b = nullptr;
        bool trigger = false;
        VelocityT relativeVelocity{};
        std::vector<PointT> points;
    };

    // Compares this step's touching pairs with the last step's and queues the events; the
    // touches' points move into the events.
    void update(std::vector<Touch>& touches) {
        for (Touch& t : touches) {
            if (t.a->contactId() > t.b->contactId()) flip(t);
        }
        std::sort(touches.begin(), touches.end(),
                  [](const Touch& l, const Touch& r) { return keyOf(l) < keyOf(r); });
        std::vector<Active>& next = nextActive_;
        next.clear();
        auto old = active_.begin();
        for (Touch& t : touches) {
            const Key key = keyOf(t);
            while (old != active_.end() && old->key < key) queueExit(*old++);
            const bool known = old != active_.end() && old->key == key;
            if (known) ++old;
            next.push_back({key, Ref<ColliderT>(t.a), Ref<ColliderT>(t.b), t.trigger});
            queue(std::move(t), known ? ContactPhase::Stay : ContactPhase::Enter);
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
            ColliderT* a = e.a.get();
            ColliderT* b = e.b.get();
            if (a == nullptr || b == nullptr) continue;
            if (e.phase != ContactPhase::Exit && (a->contactId() == 0 || b->contactId() == 0)) {
                continue;
            }
            const Event copy = e;  // handlers may end contacts, which marks the queue
            delivering_ = copy.key;
            deliverBoth(*a, *b, copy);
            delivering_.reset();
            const std::vector<Active> ended = std::move(endedWhileDelivering_);
            endedWhileDelivering_.clear();
            deliverExits(ended);
        }
        dispatching_.clear();
    }

    // The collider with this id has left its world: its contacts end now, with exit events to
    // both sides, except for pairs whose enter has not been delivered yet.
    void endContactsOf(std::uint64_t id) {
        auto involves = [id](const Key& k) { return k.first == id || k.second == id; };
        std::vector<Key> neverEntered;
        std::vector<Active> ended;
        for (std::vector<Event>* queue : {&pending_, &dispatching_}) {
            for (Event& e : *queue) {
                if (e.delivered || e.cancelled || !involves(e.key)) continue;
                e.cancelled = true;
                if (e.phase == ContactPhase::Enter) neverEntered.push_back(e.key);
                // A pair that stopped touching this step is no longer active: its queued exit
                // goes out now with the others, or it would be lost.
                if (e.phase == ContactPhase::Exit) ended.push_back({e.key, e.a, e.b, e.trigger});
            }
        }
        std::erase_if(active_, [&](const Active& p) {
            if (!involves(p.key)) return false;
            if (std::find(neverEntered.begin(), neverEntered.end(), p.key) == neverEntered.end()) {
                (p.key == delivering_ ? endedWhileDelivering_ : ended).push_back(p);
            }
            return true;
        });
        deliverExits(ended);
    }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Active {
        Key key;
        Ref<ColliderT> a, b;
        bool trigger;
    };
    struct Event {
        Key key;
        Ref<ColliderT> a, b;
        bool trigger;
        ContactPhase phase;
        VelocityT relativeVelocity{};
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

    void queue(Touch t, ContactPhase phase) {
        pending_.push_back({keyOf(t), Ref<ColliderT>(t.a), Ref<ColliderT>(t.b), t.trigger, phase,
                            t.relativeVelocity, std::move(t.points), false, false});
    }

    static Event exitEvent(const Active& p) {
        return {p.key, p.a, p.b, p.trigger, ContactPhase::Exit, VelocityT{}, {}, false, false};
    }
    void queueExit(const Active& p) { pending_.push_back(exitEvent(p)); }

    static void deliverExits(const std::vector<Active>& ended) {
        for (const Active& p : ended) {
            ColliderT* a = p.a.get();
            ColliderT* b = p.b.get();
            if (a != nullptr && b != nullptr) deliverBoth(*a, *b, exitEvent(p));
        }
    }

    // The receivers of both sides are taken before either hears the event, so a handler that
    // deactivates the other side does not silence it.
    static void deliverBoth(ColliderT& a, ColliderT& b, const Event& e) {
        const Ref<ColliderT> refA(&a);
        const Ref<ColliderT> refB(&b);
        ScratchVector<Ref<Component>> receiversA;
        ScratchVector<Ref<Component>> receiversB;
        listeners(a, *receiversA);
        listeners(b, *receiversB);
        deliverTo(*receiversA, b, e, 1.0f);
        if (!refA || !refB) return;
        deliverTo(*receiversB, a, e, -1.0f);
    }

    // The collider's own node hears it, and its body's node when that is another one; not
    // while the node is inactive. Disabled components hear contacts too, so that one can wake
    // up on a touch.
    static void listeners(ColliderT& self, std::vector<Ref<Component>>& out) {
        Node* bodyNode = self.attachedBodyNode();
        for (Node* node : {self.node(), bodyNode != self.node() ? bodyNode : nullptr}) {
            if (node == nullptr || !node->activeInHierarchy()) continue;
            for (Component* c : node->components()) {
                if (!c->isDestroyPending()) out.emplace_back(c);
            }
        }
    }

    // `sign` turns the event as `a` sees it into the view of the receivers' side.
    static void deliverTo(const std::vector<Ref<Component>>& receivers, ColliderT& other,
                          const Event& e, float sign) {
        CollisionT collision;
        collision.collider = &other;
        collision.node = other.node();
        collision.rigidbody = other.attachedRigidbody();
        collision.relativeVelocity = e.relativeVelocity * sign;
        collision.contacts = e.points;
        for (PointT& p : collision.contacts) p.normal = p.normal * sign;
        const Ref<ColliderT> otherRef(&other);
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.get();
            if (c == nullptr || !otherRef || c->isDestroyPending()) continue;
            callGuarded(
                *c, contactPhaseName(e.phase, e.trigger),
                [&] {
                    const auto phase = static_cast<std::size_t>(e.phase);
                    e.trigger ? (c->*Traits::kHooks.trigger[phase])(other)
                              : (c->*Traits::kHooks.collision[phase])(collision);
                },
                Traits::kHookSuffix);
        }
    }

    std::vector<Active> active_;  // sorted by key
    std::vector<Active> nextActive_;
    std::vector<Event> pending_;
    std::vector<Event> dispatching_;
    std::optional<Key> delivering_;              // the pair whose event is being delivered
    std::vector<Active> endedWhileDelivering_;  // its exits, sent once the event is through
};

}  // namespace platform
