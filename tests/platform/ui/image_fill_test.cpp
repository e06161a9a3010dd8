/*
 * Checks the triangles made for a partly filled rectangle: their total area, the points they cover
 * and, for a linear fill, their texture coordinates. The helpers read the vertices as a plain
 * list, three to a triangle. Every fill uses the same 200 x 100 rectangle centred on the origin,
 * with the texture range from 0 to 1.
 */
#include "platform/ui/image_fill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

float area(const std::vector<UiVertex>& triangles) {
    float total = 0;
    // Comparing i + 2 with the size also handles an empty list, where size() - 2 would wrap
    // around.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 a = triangles[i].position, b = triangles[i + 1].position,
                   c = triangles[i + 2].position;
        // Half the cross product of two edges; the absolute value makes the winding irrelevant.
        // Overlapping triangles count twice, so an overlap shows up as too large an area.
        total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return total;
}

bool covered(const std::vector<UiVertex>& triangles, Vec2 p) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vec2 a = triangles[i].position, b = triangles[i + 1].position,
                   c = triangles[i + 2].position;
        const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
        const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
        // The point is inside when it lies on the same side of all three edges, whichever way the
        // triangle winds. Zero counts as inside, so points on an edge are covered.
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

const Rect kRect{-100, -50, 200, 100};  // not square: the sweep must follow the corners

std::vector<UiVertex> fill(FillSettings settings) {
    std::vector<UiVertex> out;
    appendFilled(out, kRect, {0, 0, 1, 1}, {}, settings);
    return out;
}

// A radial fill sweeps an angle, so its area is the amount's share only at quarter turns.
TEST(ImageFill, FilledAreaIsTheFillAmountOfTheRectangle) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
    };
    const Case cases[] = {
        {FillMethod::Radial360, FillOrigin::Bottom, 0.25f},
        {FillMethod::Radial360, FillOrigin::Right, 0.25f},
        {FillMethod::Radial360, FillOrigin::Top, 0.5f},
        {FillMethod::Radial360, FillOrigin::Left, 1},
        {FillMethod::Horizontal, FillOrigin::Left, 0.3f},
        {FillMethod::Vertical, FillOrigin::Top, 0.7f},
        {FillMethod::Radial360, FillOrigin::Bottom, 0},
    };
    for (const Case& c : cases) {
        // The whole rectangle is 20000, so 0.25 expects 5000 and 0.3 expects 6000. An amount of 0
        // expects no area, which an empty list satisfies.
        const float expected = kRect.area() * c.amount;
        EXPECT_NEAR(area(fill({c.method, c.origin, c.amount, true})), expected, 1e-2f)
            << static_cast<int>(c.method) << " from " << static_cast<int>(c.origin) << " at "
            << c.amount;
    }
}

TEST(ImageFill, AClockwiseQuarterFromTheBottomCoversTheLowerLeftQuarter) {
    const auto quarter = fill({FillMethod::Radial360, FillOrigin::Bottom, 0.25f, true});
    EXPECT_TRUE(covered(quarter, {-60, -30}));
    EXPECT_FALSE(covered(quarter, {60, -30}));
    EXPECT_FALSE(covered(quarter, {-60, 30}));

    const auto anticlockwise = fill({FillMethod::Radial360, FillOrigin::Bottom, 0.25f, false});
    EXPECT_TRUE(covered(anticlockwise, {60, -30}));
    EXPECT_FALSE(covered(anticlockwise, {-60, -30}));
}

TEST(ImageFill, ALinearFillKeepsThePictureInPlace) {
    const auto part = fill({FillMethod::Horizontal, FillOrigin::Right, 0.25f, true});
    ASSERT_EQ(part.size(), 6u);
    for (const UiVertex& v : part) {
        // The right quarter of the width starts at 100 - 50 = 50. There u must be (50 + 100) / 200
        // = 0.75: the picture is cut off, not squeezed into the filled part.
        EXPECT_GE(v.position.x, 50 - 1e-4f);
        EXPECT_NEAR(v.uv.x, (v.position.x - kRect.x) / kRect.width, 1e-5f);
    }
}

}  // namespace
}  // namespace platform
