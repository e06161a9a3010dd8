/*
 * Records where a node has been and draws it as a ribbon. update() drops points older than `time`
 * and notes the node's position; submit() puts the current position first, then walks the points
 * from newest to oldest, blending width and colour by age.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/render/color_blend.h"

namespace platform {

void TrailRenderer::onEnable() {
    Renderer::onEnable();
    clear();
    // Room for a point a frame at 60 frames a second: a moving trail allocates nothing.
    points_.reserve(static_cast<std::size_t>(std::max(time, 0.0f) * 60) + 2);
}

void TrailRenderer::update() {
    const double now = Time::time();
    // Times only grow along the list, so the first point young enough ends the run to erase.
    const auto fresh = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.time <= time; });
    points_.erase(points_.begin(), fresh);
    const Vec3 head = node()->position();
    if (points_.empty() || distance(points_.back().position, head) >= minVertexDistance) {
        points_.push_back({head, now});
    } else {
        // A node at rest keeps its last point fresh while the older ones expire.
        points_.back().time = now;
    }
}

void TrailRenderer::submit(RenderQueue& queue) const {
    if (points_.empty() || time <= 0) return;
    const double now = Time::time();
    const Color tint = drawnMaterial().color;
    std::vector<RibbonPoint>& points = queue.ribbonPoints();
    auto add = [&](Vec3 p, double at) {
        // With `time` 0.5, a point 0.25 seconds old has age 0.5 and, at the default widths, is 0.1
        // wide.
        float age = clamp01(static_cast<float>((now - at) / time));
        points.push_back({p, lerp(startWidth, endWidth, age),
                          multiply(lerpColor(startColor, endColor, age), tint)});
    };
    add(node()->position(), now);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->time);
    queue.addRibbon(false, sortingOrder);
}

void TrailRenderer::reflect(TypeBuilder<TrailRenderer>& type) {
    type.name("platform.TrailRenderer")
        .base<Renderer>()
        .field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance);
}

}  // namespace platform
