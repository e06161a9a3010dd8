#pragma once
// An axis-aligned rectangle: its lower-left corner and its size, y up.

#include "platform/core/math.h"

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] Vec2 min() const { return {x, y}; }
    [[nodiscard]] Vec2 max() const { return {x + width, y + height}; }
    [[nodiscard]] Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] float area() const { return width * height; }
    [[nodiscard]] bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
