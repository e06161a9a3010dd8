#pragma once
// Masks of physics layers: bit i stands for layer i (0 to 31).

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {

struct LayerMask {
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr int kLayerCount = 32;

    // Throws std::invalid_argument naming the layer when one is outside 0..31.
    static std::uint32_t getMask(std::initializer_list<int> layers);
    // By the names of layers.json; throws std::invalid_argument naming a name it does not hold.
    static std::uint32_t getMask(std::initializer_list<std::string_view> names);
    static void checkLayer(int layer, const char* where);
};

}  // namespace platform
