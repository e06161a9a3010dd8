#pragma once
// A body the 3D world moves: dynamic bodies drive their node after each step; kinematic ones
// follow their node (or movePosition) and push dynamic bodies out of the way.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace platform {

class PhysicsWorld;
template <class Traits>
class ColliderRegistry;
struct PhysicsTraits3D;

enum class ForceMode {
    Force,           // mass × distance / s², over the step
    Acceleration,    // distance / s², over the step, whatever the mass
    Impulse,         // mass × distance / s, at once
    VelocityChange,  // distance / s, at once, whatever the mass
};

void reflect(TypeBuilder<ForceMode>& type);

class Rigidbody : public Component {
public:
    static void reflect(TypeBuilder<Rigidbody>& type);

    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;
    float angularDrag = 0.05f;

    ~Rigidbody() override;

    [[nodiscard]] Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v) { velocity_ = v; }
    // Radians per second about each world axis.
    [[nodiscard]] Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 w) { angularVelocity_ = w; }

    [[nodiscard]] Vec3 position() const;
    void setPosition(Vec3 p);
    [[nodiscard]] Quat rotation() const;
    void setRotation(Quat r);

    // Ignored by kinematic bodies, which only move where they are put.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Where the body goes in the next step; a kinematic body sweeps there, pushing what it meets.
    void movePosition(Vec3 position);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class ColliderRegistry<PhysicsTraits3D>;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    Vec3 force_;  // accumulated until the next step
    bool hasMoveTarget_ = false;
    Vec3 moveTarget_;
    bool registered_ = false;
    PhysicsWorld* keptBy_ = nullptr;  // the world that keeps an entry for it
};

}  // namespace platform
