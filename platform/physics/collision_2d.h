#pragma once
// What a 2D collision handler is told about the other side of a contact.

#include <vector>

#include "platform/core/math.h"

namespace platform {

class Collider2D;
class Node;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;  // points from the other collider towards the receiving one
    float separation = 0;
};

// Pointers are valid for the duration of the handler only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Node* node = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 relativeVelocity;  // the other's velocity minus the receiver's, before the step
    std::vector<ContactPoint2D> contacts;  // empty on exit
};

}  // namespace platform
