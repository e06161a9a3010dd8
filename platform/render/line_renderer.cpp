/*
 * Turns the positions into ribbon points with blended width and colour and appends them to the
 * render queue's shared buffer.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/render/color_blend.h"

namespace platform {

void LineRenderer::submit(RenderQueue& queue) const {
    const std::size_t n = positions.size();
    // One point has no direction to draw along, and the division by n - 1 below needs at least
    // two.
    if (n < 2) return;
    const Color tint = drawnMaterial().color;
    std::vector<RibbonPoint>& points = queue.ribbonPoints();
    for (std::size_t i = 0; i < n; ++i) {
        // The blend goes by index, not by length: the second of five points gets 0.25 however far
        // away it is.
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        points.push_back({useWorldSpace ? positions[i] : node()->transformPoint(positions[i]),
                          lerp(startWidth, endWidth, t),
                          multiply(lerpColor(startColor, endColor, t), tint)});
    }
    // No points are passed here, so they must already be in the queue's buffer.
    queue.addRibbon(loop, sortingOrder);
}

void LineRenderer::reflect(TypeBuilder<LineRenderer>& type) {
    type.name("platform.LineRenderer")
        .base<Renderer>()
        .field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("loop", &LineRenderer::loop)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
}

}  // namespace platform
