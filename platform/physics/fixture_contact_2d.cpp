/*
 * Tests two fixtures at their bodies' current transforms, without stepping the world. The shape
 * types pick the Box2D routine, whose local manifold is then turned into world points and a normal
 * from a to b.
 */
#include "platform/physics/fixture_contact_2d.h"

namespace platform {

FixtureContact2D collideFixtures(const b2Fixture& a, const b2Fixture& b) {
    const b2Shape* shapeA = a.GetShape();
    const b2Shape* shapeB = b.GetShape();
    const b2Transform& xfA = a.GetBody()->GetTransform();
    const b2Transform& xfB = b.GetBody()->GetTransform();
    FixtureContact2D out;
    // A sensor on either side gets only the overlap answer; the return leaves pointCount and
    // manifold as they were initialised.
    if (a.IsSensor() || b.IsSensor()) {
        out.touching = b2TestOverlap(shapeA, 0, shapeB, 0, xfA, xfB);
        return out;
    }
    // Past this point a shape that is not a circle is cast to a polygon, so solid edge or chain
    // fixtures must not be passed in.
    const bool circleA = shapeA->GetType() == b2Shape::e_circle;
    const bool circleB = shapeB->GetType() == b2Shape::e_circle;
    // Box2D collides a polygon with a circle only in that order; the swap flips the normal.
    const bool swapped = circleA && !circleB;
    b2Manifold manifold;
    if (circleA && circleB) {
        b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(shapeA), xfA,
                         static_cast<const b2CircleShape*>(shapeB), xfB);
    } else if (swapped) {
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shapeB), xfB,
                                  static_cast<const b2CircleShape*>(shapeA), xfA);
    } else if (circleB) {
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shapeA), xfA,
                                  static_cast<const b2CircleShape*>(shapeB), xfB);
    } else {
        b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(shapeA), xfA,
                          static_cast<const b2PolygonShape*>(shapeB), xfB);
    }
    out.pointCount = manifold.pointCount;
    out.touching = manifold.pointCount > 0;
    if (!out.touching) return out;
    if (swapped) {
        // The local manifold is relative to the order of the collide call, so b's transform and
        // radius come first here too.
        out.manifold.Initialize(&manifold, xfB, shapeB->m_radius, xfA, shapeA->m_radius);
        // With circle a resting on box b, Initialize gives (0, 1), from b to a; negated, it is (0,
        // -1), from a to b.
        out.manifold.normal = -out.manifold.normal;
    } else {
        out.manifold.Initialize(&manifold, xfA, shapeA->m_radius, xfB, shapeB->m_radius);
    }
    return out;
}

}  // namespace platform
