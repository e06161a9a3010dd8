#pragma once
// A line through points, drawn as a strip that faces the camera. Width and colour blend
// from the start to the end of the line; positions are in world space, or in the node's
// own space when useWorldSpace is off.

#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace platform {

class LineRenderer : public Renderer {
public:
    static void reflect(TypeBuilder<LineRenderer>& type);

    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    bool loop = false;
    bool useWorldSpace = true;

    [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count) {
        positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    }
    void setPosition(int index, Vec3 position) {
        positions.at(static_cast<std::size_t>(index)) = position;
    }

    void submit(RenderQueue& queue) const override;
};

}  // namespace platform
