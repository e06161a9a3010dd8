#pragma once

namespace platform {

// Registers the physics components and their fields with the type registry; safe to call
// more than once.
void registerPhysicsTypes();

}  // namespace platform
