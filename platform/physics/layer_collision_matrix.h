/*
 * Keeps one 32-bit row per layer and writes each change to both (a, b) and (b, a), so the answer
 * does not depend on the order of the layers.
 */
#pragma once
// Which pairs of layers may touch; every pair does until told otherwise.

#include <array>
#include <cstdint>

#include "platform/physics/layer_mask.h"

namespace platform {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { masks_.fill(LayerMask::kEverything); }

    void ignore(int a, int b, bool ignore) {
        LayerMask::checkLayer(a, "ignoreLayerCollision");
        LayerMask::checkLayer(b, "ignoreLayerCollision");
        set(a, b, !ignore);
        set(b, a, !ignore);
    }
    // Unchecked, unlike ignore(): both layers must already be in 0..31, for the index and the
    // shift.
    [[nodiscard]] bool collides(int a, int b) const { return (masks_[a] >> b & 1u) != 0; }

private:
    void set(int row, int column, bool on) {
        const std::uint32_t bit = 1u << column;
        masks_[row] = on ? masks_[row] | bit : masks_[row] & ~bit;
    }
    std::array<std::uint32_t, LayerMask::kLayerCount> masks_{};
};

}  // namespace platform
