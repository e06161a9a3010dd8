#pragma once
// Masks of physics layers: bit i stands for layer i (0 to 31).

#include <cstdint>
#include <initializer_list>

namespace platform {

struct LayerMask {
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr int kLayerCount = 32;

    // Throws std::invalid_argument naming the layer when one is outside 0..31.
    static std::uint32_t getMask(std::initializer_list<int> layers);
    static void checkLayer(int layer, const char* where);
};

}  // namespace platform
