/*
 * Builds layer masks from numbers or names by setting one bit per layer; the first bad entry
 * throws, so no partial mask is returned.
 */
#include "platform/physics/layer_mask.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/layer_names.h"

namespace platform {

void LayerMask::checkLayer(int layer, const char* where) {
    if (layer < 0 || layer >= kLayerCount) {
        throw std::invalid_argument(std::string(where) + ": layer " + std::to_string(layer) +
                                    " is outside 0..31");
    }
}

std::uint32_t LayerMask::getMask(std::initializer_list<int> layers) {
    std::uint32_t mask = 0;
    for (int layer : layers) {
        // Checked before the shift, since shifting a 32-bit value by a negative count or by 32 is
        // undefined.
        checkLayer(layer, "LayerMask::getMask");
        // Layers 0 and 3 give 1 | 8 = 9; a repeated layer changes nothing, and an empty list
        // leaves 0.
        mask |= 1u << layer;
    }
    return mask;
}

std::uint32_t LayerMask::getMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (const std::string_view name : names) {
        const std::optional<int> layer = LayerNames::instance().find(name);
        if (!layer) {
            throw std::invalid_argument("LayerMask::getMask: no layer named \"" +
                                        std::string(name) + "\" in " + LayerNames::kFile);
        }
        mask |= 1u << *layer;
    }
    return mask;
}

}  // namespace platform
