/*
 * Gives an application a single PhysicsSystem, created on first need, and passes each step and
 * contact dispatch to the 3D world, then to the 2D one.
 */
#include "platform/physics/physics_system.h"

#include <memory>
#include <stdexcept>

#include "platform/core/application.h"

namespace platform {

PhysicsSystem* PhysicsSystem::install(Application& app) {
    if (auto* existing = app.system<PhysicsSystem>()) return existing;
    auto system = std::make_unique<PhysicsSystem>();
    // Taken before the move, after which `system` no longer owns the object.
    PhysicsSystem* raw = system.get();
    app.addSystem(std::move(system));
    return raw;
}

PhysicsSystem& PhysicsSystem::require() {
    Application* app = Application::current();
    if (app == nullptr) throw std::logic_error("Physics is used while no Application runs");
    return *install(*app);
}

// Unlike require(), this neither installs nor throws: null means no application runs or it has no
// physics yet.
PhysicsSystem* PhysicsSystem::find() {
    Application* app = Application::current();
    return app != nullptr ? app->system<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::physicsStep(float fixedDeltaTime) {
    world_.step(fixedDeltaTime);
    world2D_.step(fixedDeltaTime);
}

void PhysicsSystem::dispatchContacts() {
    world_.dispatchContacts();
    world2D_.dispatchContacts();
}

}  // namespace platform
