#pragma once
// A trail left behind a moving node: the points it passed in the last `time` seconds of
// game time, narrowing and fading from its head to its tail.

#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace platform {

class TrailRenderer : public Renderer {
public:
    static void reflect(TypeBuilder<TrailRenderer>& type);

    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    // New points closer than this to the last one are not kept.
    float minVertexDistance = 0.1f;

    // Forgets the trail (a pooled object that jumps to a new place starts a fresh one).
    void clear() { points_.clear(); }
    [[nodiscard]] std::size_t pointCount() const { return points_.size(); }

    void onEnable() override;
    void update() override;
    void submit(RenderQueue& queue) const override;

private:
    struct Point {
        Vec3 position;
        double time;
    };
    std::vector<Point> points_;  // oldest first; a few dozen, so dropping from the front is cheap
};

}  // namespace platform
