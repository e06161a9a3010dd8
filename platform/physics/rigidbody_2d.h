#pragma once
// A body of the 2D world, which lies in the XY plane of node positions. Dynamic bodies drive
// their node's x, y and rotation about Z; kinematic and static ones follow their node.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace platform {

class PhysicsWorld2D;
template <class Traits>
class ColliderRegistry;
struct PhysicsTraits2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

void reflect(TypeBuilder<RigidbodyType2D>& type);

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    static void reflect(TypeBuilder<Rigidbody2D>& type);

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    // A kinematic body that also touches static colliders and other kinematic bodies, which
    // Box2D leaves out.
    bool useFullKinematicContacts = false;

    ~Rigidbody2D() override;

    [[nodiscard]] Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    // Degrees per second, counter-clockwise.
    [[nodiscard]] float angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(float w) { angularVelocity_ = w; }

    // Only dynamic bodies take forces.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld2D;
    friend class ColliderRegistry<PhysicsTraits2D>;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    Vec2 force_;
    bool registered_ = false;
    PhysicsWorld2D* keptBy_ = nullptr;  // the world that keeps an entry for it
};

}  // namespace platform
