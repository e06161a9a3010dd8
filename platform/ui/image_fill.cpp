/*
 * Builds the triangles for the part of a rectangle that a fill amount shows. A straight fill cuts
 * the rectangle down to one quad; a radial one becomes a fan of triangles around the centre. Both
 * take their texture coordinates from one mapping over the uncut rectangle. The amount is clamped
 * on entry, and an empty fill adds nothing.
 */
#include "platform/ui/image_fill.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_registry.h"

namespace platform {
namespace {

struct Mapping {
    Rect rect, uv;
    [[nodiscard]] UiVertex vertex(Vec2 p, Color color) const {
        // The share of the way across: in a rectangle at x = 10, 200 wide, a point at 60 gives
        // 0.25. A flat rectangle gives 0 instead of dividing by zero.
        const float u = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
        const float v = rect.height != 0 ? (p.y - rect.y) / rect.height : 0;
        return {p, {uv.x + u * uv.width, uv.y + v * uv.height}, color};
    }
};

// Degrees counter-clockwise from the right, with y up.
float startAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom:
            return -90;
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return 90;
        case FillOrigin::Left:
            return 180;
    }
    return -90;
}

// Where the ray from the centre at `degrees` leaves the rectangle.
Vec2 boundaryPoint(Vec2 centre, Vec2 half, float degrees) {
    const float dx = std::cos(degrees * kDegToRad), dy = std::sin(degrees * kDegToRad);
    // A ray along an axis does not meet the sides parallel to it; the huge distance lets the other
    // pair win. With half sizes 50 and 20 at 0 degrees, t is 50.
    const float tx = std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {centre.x + dx * t, centre.y + dy * t};
}

void appendRadial(std::vector<UiVertex>& out, const Mapping& map, Color color,
                  const FillSettings& fill) {
    const Rect& r = map.rect;
    const Vec2 centre = r.center();
    const Vec2 half{r.width / 2, r.height / 2};
    const float sweep = 360 * fill.amount;
    const float direction = fill.clockwise ? -1.0f : 1.0f;
    const float start = startAngle(fill.origin);

    // The sweep's boundary: its start, every corner it passes, its end.
    std::vector<Vec2> edge{boundaryPoint(centre, half, start)};
    const float cornerAngle = std::atan2(half.y, half.x) * kRadToDeg;
    std::vector<float> corners;
    // c - start stays above -360, so adding 720 keeps fmod's argument positive for either
    // direction.
    for (float c : {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle}) {
        // Angle along the sweep from the start to the corner, in [0, 360).
        const float along = std::fmod((c - start) * direction + 720.0f, 360.0f);
        // Strict bounds drop a corner that falls on the start or the end, which would add a
        // triangle of no area.
        if (along > 0 && along < sweep) corners.push_back(along);
    }
    // The corners were found in counter-clockwise order from the right, but the fan needs them in
    // sweep order. A square filled by half, clockwise from the bottom, keeps those at 45 and 135,
    // which makes three triangles.
    std::sort(corners.begin(), corners.end());
    for (float along : corners)
        edge.push_back(boundaryPoint(centre, half, start + direction * along));
    edge.push_back(boundaryPoint(centre, half, start + direction * sweep));

    for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
        out.push_back(map.vertex(centre, color));
        out.push_back(map.vertex(edge[i], color));
        out.push_back(map.vertex(edge[i + 1], color));
    }
}

}  // namespace

void appendFilled(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, Color color,
                  const FillSettings& fill) {
    const float amount = clamp01(fill.amount);
    if (amount <= 0) return;
    const Mapping map{rect, uv};
    Rect part = rect;
    switch (fill.method) {
        case FillMethod::Horizontal:
            part.width = rect.width * amount;
            // Any origin but Right fills from the left. A quarter of a 200 wide rectangle at 0
            // then covers 150 to 200.
            if (fill.origin == FillOrigin::Right) part.x = rect.x + rect.width - part.width;
            break;
        case FillMethod::Vertical:
            part.height = rect.height * amount;
            if (fill.origin == FillOrigin::Top) part.y = rect.y + rect.height - part.height;
            break;
        case FillMethod::Radial360: {
            // The sweep must use the clamped amount: 1.5 would turn 540 degrees and cover half the
            // area twice.
            FillSettings clamped = fill;
            clamped.amount = amount;
            appendRadial(out, map, color, clamped);
            return;
        }
    }
    // The cut part's corners go through the full mapping, so a quarter filled from the right shows
    // the last quarter of `uv`.
    const UiVertex low = map.vertex(part.min(), color), high = map.vertex(part.max(), color);
    appendQuad(out, part, {low.uv.x, low.uv.y, high.uv.x - low.uv.x, high.uv.y - low.uv.y}, color);
}

void reflect(TypeBuilder<FillMethod>& type) {
    type.name("platform.FillMethod").values({{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
}

void reflect(TypeBuilder<FillOrigin>& type) {
    type.name("platform.FillOrigin").values({{"Bottom", 0}, {"Right", 1}, {"Top", 2}, {"Left", 3}});
}

}  // namespace platform
