#include "platform/render/trail_renderer.h"

#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/render/color_blend.h"

namespace platform {

void TrailRenderer::onEnable() {
    Renderer::onEnable();
    clear();
}

void TrailRenderer::update() {
    const double now = Time::time();
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    const Vec3 head = node()->position();
    if (points_.empty() || distance(points_.back().position, head) >= minVertexDistance) {
        points_.push_back({head, now});
    } else {
        points_.back().time = now;
    }
}

void TrailRenderer::submit(RenderQueue& queue) const {
    if (points_.empty() || time <= 0) return;
    const double now = Time::time();
    const Color tint = drawnMaterial().color;
    std::vector<Vec3> positions;
    std::vector<float> widths;
    std::vector<Color> colors;
    auto add = [&](Vec3 p, double at) {
        float age = clamp01(static_cast<float>((now - at) / time));
        positions.push_back(p);
        widths.push_back(lerp(startWidth, endWidth, age));
        colors.push_back(multiply(lerpColor(startColor, endColor, age), tint));
    };
    add(node()->position(), now);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->time);
    queue.addRibbon(positions, widths, colors, false, sortingOrder);
}

}  // namespace platform
