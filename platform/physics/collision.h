#pragma once
// What a 3D collision handler is told about the other side of a contact.

#include <vector>

#include "platform/core/math.h"

namespace platform {

class Collider;
class Node;
class Rigidbody;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;           // points from the other collider towards the receiving one
    float separation = 0;  // negative while the surfaces overlap
};

// Pointers are valid for the duration of the handler only.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Node* node = nullptr;            // its node
    Rigidbody* rigidbody = nullptr;  // the body it belongs to, if any
    Vec3 relativeVelocity;           // the other's velocity minus the receiver's, before the step
    std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace platform
