#pragma once
// The engine system that owns the 3D and 2D worlds of the application. Colliders and bodies
// install it on first use, so game code never has to.

#include "platform/core/engine_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_2d.h"

namespace platform {

class Application;

class PhysicsSystem final : public EngineSystem {
public:
    // Adds the system to `app`, or returns the one it already has.
    static PhysicsSystem* install(Application& app);
    // The running application's system, installed on demand; throws std::logic_error when no
    // application runs.
    static PhysicsSystem& require();
    // The running application's system, or none.
    static PhysicsSystem* find();

    [[nodiscard]] PhysicsWorld& world() { return world_; }
    [[nodiscard]] PhysicsWorld2D& world2D() { return world2D_; }

    void physicsStep(float fixedDeltaTime) override;
    void dispatchContacts() override;

private:
    PhysicsWorld world_;
    PhysicsWorld2D world2D_;
};

}  // namespace platform
