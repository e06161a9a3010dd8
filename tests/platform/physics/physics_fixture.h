/*
 * Tests derive from the fixture, which builds the harness, loads an empty scene and spends one
 * frame before the test body runs, so each frame after that counts as one physics step. The static
 * helpers create named nodes and attach colliders and bodies to them. A log added to a node turns
 * its callbacks into strings in order of delivery, which tests compare whole or tally by exact
 * text.
 */
#pragma once
// A headless application stepping one physics step per frame, and a component that records
// the contact events its node hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/physics.h"
#include "platform/testing/harness.h"

namespace platform::test {

struct ContactLog : Component, ContactListener, ContactListener2D {
    std::vector<std::string> events;    // "collisionEnter Other"
    // Triggers and exits go to events alone, so an index here does not match one in events.
    std::vector<Collision> collisions;  // enter and stay, as delivered
    std::vector<Collision2D> collisions2D;

    void record(const std::string& what, const Node* other) {
        // An event without a node is still recorded, with "?" as the name.
        events.push_back(what + " " + (other != nullptr ? other->name() : "?"));
    }
    void onTriggerEnter(Collider& o) override { record("triggerEnter", o.node()); }
    void onTriggerStay(Collider& o) override { record("triggerStay", o.node()); }
    void onTriggerExit(Collider& o) override { record("triggerExit", o.node()); }
    void onCollisionEnter(const Collision& c) override {
        record("collisionEnter", c.node);
        collisions.push_back(c);
    }
    void onCollisionStay(const Collision& c) override {
        record("collisionStay", c.node);
        collisions.push_back(c);
    }
    void onCollisionExit(const Collision& c) override { record("collisionExit", c.node); }
    void onTriggerEnter(Collider2D& o) override { record("triggerEnter2D", o.node()); }
    void onTriggerStay(Collider2D& o) override { record("triggerStay2D", o.node()); }
    void onTriggerExit(Collider2D& o) override { record("triggerExit2D", o.node()); }
    void onCollisionEnter(const Collision2D& c) override {
        record("collisionEnter2D", c.node);
        collisions2D.push_back(c);
    }
    void onCollisionStay(const Collision2D& c) override {
        record("collisionStay2D", c.node);
        collisions2D.push_back(c);
    }
    void onCollisionExit(const Collision2D& c) override { record("collisionExit2D", c.node); }

    [[nodiscard]] int count(const std::string& event) const {
        int n = 0;
        // The whole string must match: "triggerEnter Gate" does not count "triggerEnter2D Gate".
        for (const auto& e : events) n += e == event ? 1 : 0;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // options() runs before h_ exists, so it must not touch the fixture's members.
    PhysicsTest() : h_(options()) {
        h_.loadSceneText(R"({"nodes": []})");
        h_.step();  // the first frame measures no time
    }

    static HarnessOptions options() {
        HarnessOptions o;
        // At 0.02 s a step, 50 steps make a second: a speed of 20 units/s covers 0.4 units a step.
        // Step counts and expected positions in the tests depend on this value.
        o.frameTime = 0.02;  // one physics step per frame
        return o;
    }

    // Runs `steps` physics steps, one frame each.
    void stepPhysics(int steps) { h_.step(steps); }

    static Node* node(const std::string& name, Vec3 position) {
        Node* n = Node::create(name);
        n->setPosition(position);
        return n;
    }
    // Callers set further fields, such as isTrigger or material, through the returned pointer
    // before the first step or ray. Edits after that are announced with fieldsEdited().
    static BoxCollider* box(Node* n, Vec3 size) {
        auto* c = n->addComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    static SphereCollider* sphere(Node* n, float radius) {
        auto* c = n->addComponent<SphereCollider>();
        c->radius = radius;
        return c;
    }
    static Rigidbody* body(Node* n, bool kinematic = false, bool gravity = true) {
        auto* rb = n->addComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return rb;
    }

    Harness h_;
};

}  // namespace platform::test
