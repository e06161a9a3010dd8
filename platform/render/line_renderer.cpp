#include "platform/render/line_renderer.h"

#include "platform/core/node.h"
#include "platform/render/color_blend.h"

namespace platform {

void LineRenderer::submit(RenderQueue& queue) const {
    const std::size_t n = positions.size();
    if (n < 2) return;
    const Color tint = drawnMaterial().color;
    std::vector<Vec3> points(n);
    std::vector<float> widths(n);
    std::vector<Color> colors(n);
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        points[i] = useWorldSpace ? positions[i] : node()->transformPoint(positions[i]);
        widths[i] = lerp(startWidth, endWidth, t);
        colors[i] = multiply(lerpColor(startColor, endColor, t), tint);
    }
    queue.addRibbon(points, widths, colors, loop, sortingOrder);
}

}  // namespace platform
