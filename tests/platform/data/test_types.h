/*
 * Declares small component and record types and registers them with the TypeRegistry under "Test."
 * names, tying each text name to a member pointer or a method. Probe and Counter also keep static
 * state that outlives any one node, so a test that reads it has to reset it or compare it with an
 * earlier value.
 */
#pragma once
// Component and record types the data tests read from files, one field of every supported kind.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/data/action_list.h"
#include "platform/data/prefab.h"

namespace data_test {

using namespace platform;

enum class Lane { Left = -1, Middle = 0, Right = 1 };

struct Tuning {
    float gain = 0;
    Ref<Node> marker;
};

class Mover : public Component {
public:
    float speed = 0;
};

// Laid out so that a Racer's Mover part does not start at its own address: base-class
// fields must be reached through the base's own address.
struct Padding {
    virtual ~Padding() = default;
    double pad = 0;
};
// In the usual 64-bit layout Padding takes 16 bytes, a vtable pointer and a double, so the Mover
// part begins at offset 16 and casting a Racer* to Mover* changes the address.
class Racer : public Padding, public Mover {
public:
    Ref<Mover> rival;
};

class Probe : public Component {
public:
    // Counts over all Probe instances and is not reset here.
    static inline int awakes = 0;
    void awake() override { ++awakes; }

    bool flag = false;
    int count = 0;
    std::uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    Lane lane = Lane::Middle;
    Lane fallback = Lane::Middle;
    Vec2 v2;
    Vec3 v3;
    Vec4 v4;
    Quat turn;
    Color tint;
    Ref<Node> target;
    Ref<Mover> other;
    std::vector<Ref<Node>> targets;
    Tuning tuning;
    std::shared_ptr<Prefab> spawn;
    ActionList onHit;
};

// Records the calls that action lists make, in order.
class Counter : public Component {
public:
    // Shared by all Counters, so that calls made on different nodes land in one ordered list.
    static inline std::vector<std::string> calls;
    int total = 0;
    // Needs the component to sit on a node, because the entry holds the node's name: add(5) on a
    // node "Hud" logs "add 5 Hud".
    void add(int n) {
        total += n;
        calls.push_back("add " + std::to_string(n) + " " + node()->name());
    }
    void say(std::string text) { calls.push_back("say " + text); }
    void ping() { calls.push_back("ping"); }
};

inline void registerTestTypes() {
    auto& r = TypeRegistry::instance();
    // The numbers repeat the enumerators by hand, so a changed Lane value has to be changed here
    // too.
    r.enumeration<Lane>("Test.Lane", {{"Left", -1}, {"Middle", 0}, {"Right", 1}});
    r.record<Tuning>("Test.Tuning").field("gain", &Tuning::gain).field("marker", &Tuning::marker);
    r.component<Mover>("Test.Mover").field("speed", &Mover::speed);
    // Names Mover as the base instead of registering speed a second time.
    r.component<Racer, Mover>("Test.Racer").field("rival", &Racer::rival);
    r.component<Probe>("Test.Probe")
        .field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("small", &Probe::small)
        .field("ratio", &Probe::ratio)
        .field("precise", &Probe::precise)
        .field("label", &Probe::label)
        .field("lane", &Probe::lane)
        .field("fallback", &Probe::fallback)
        .field("v2", &Probe::v2)
        .field("v3", &Probe::v3)
        .field("v4", &Probe::v4)
        .field("turn", &Probe::turn)
        .field("tint", &Probe::tint)
        .field("target", &Probe::target)
        .field("other", &Probe::other)
        .field("targets", &Probe::targets)
        .field("tuning", &Probe::tuning)
        .field("spawn", &Probe::spawn)
        .field("onHit", &Probe::onHit);
    r.component<Counter>("Test.Counter")
        .operation("Add", &Counter::add)
        .operation("Say", &Counter::say)
        .operation("Ping", &Counter::ping);
}

}  // namespace data_test
