#include "platform/render/render_queue.h"

namespace platform {

void RenderQueue::addRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                            const std::vector<Color>& colors, bool loop, int sortingOrder) {
    const std::size_t n = points.size();
    if (n < 2) return;
    const std::size_t count = loop ? n + 1 : n;
    auto at = [&](std::size_t i) { return i % n; };
    // Each point gets two edge vertices, offset across the strip's direction and the view.
    std::vector<RibbonVertex> left(count), right(count);
    for (std::size_t i = 0; i < count; ++i) {
        Vec3 p = points[at(i)];
        Vec3 prev = (i == 0 && !loop) ? p : points[at(i + n - 1)];
        Vec3 next = (i + 1 == count && !loop) ? p : points[at(i + 1)];
        Vec3 along = (next - prev).normalized();
        Vec3 side = cross(along, cameraPosition_ - p).normalized() * (widths[at(i)] * 0.5f);
        left[i] = {p - side, colors[at(i)]};
        right[i] = {p + side, colors[at(i)]};
    }
    RibbonDraw ribbon{sortingOrder, {}};
    ribbon.triangles.reserve((count - 1) * 6);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        ribbon.triangles.insert(ribbon.triangles.end(), {left[i], right[i], right[i + 1], left[i],
                                                         right[i + 1], left[i + 1]});
    }
    ribbons.push_back(std::move(ribbon));
}

}  // namespace platform
