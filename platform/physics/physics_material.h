#pragma once
// How a collider's surface grips what it touches. Two touching surfaces multiply their
// frictions, so a frictionless one slides on anything.

#include "platform/core/reflect.h"

namespace platform {

struct PhysicsMaterial {
    static void reflect(TypeBuilder<PhysicsMaterial>& type);

    float friction = 0.5f;
    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace platform
