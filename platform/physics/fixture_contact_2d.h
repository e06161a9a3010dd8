#pragma once
// Box2D's narrow phase for a pair of fixtures it keeps no contact for, as a b2Contact would
// judge the pair.

#include <box2d/box2d.h>

namespace platform {

struct FixtureContact2D {
    bool touching = false;
    int pointCount = 0;        // none for sensors
    b2WorldManifold manifold;  // the normal runs from a to b
};

FixtureContact2D collideFixtures(const b2Fixture& a, const b2Fixture& b);

}  // namespace platform
