/*
 * Holds the one shared table of layer names and numbers. assign checks the whole new list before
 * it replaces the old one, so a throw leaves the earlier names in place; both lookups scan the
 * list from the front.
 */
#include "platform/core/layer_names.h"

#include <cctype>
#include <stdexcept>

namespace platform {

LayerNames& LayerNames::instance() {
    static LayerNames names;
    return names;
}

void LayerNames::assign(std::vector<Entry> entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [name, layer] = entries[i];
        // The cast matters because isalpha is undefined for a negative char, which a non-ASCII
        // byte can be.
        if (name.empty() || std::isalpha(static_cast<unsigned char>(name[0])) == 0) {
            throw std::invalid_argument("\"" + name +
                                        "\" is not a layer name (it must start with a "
                                        "letter)");
        }
        if (layer < 0 || layer >= kLayerCount) {
            throw std::invalid_argument("\"" + name + "\": layer " + std::to_string(layer) +
                                        " is outside 0..31");
        }
        // Comparing with earlier entries covers each pair once; distinct layers limit a valid list
        // to 32 entries.
        for (std::size_t j = 0; j < i; ++j) {
            if (entries[j].first == name) {
                throw std::invalid_argument("\"" + name + "\" is named twice");
            }
            if (entries[j].second == layer) {
                throw std::invalid_argument("\"" + name + "\" and \"" + entries[j].first +
                                            "\" name the same layer");
            }
        }
    }
    entries_ = std::move(entries);
}

std::optional<int> LayerNames::find(std::string_view name) const {
    for (const auto& [entryName, layer] : entries_) {
        if (entryName == name) return layer;
    }
    return std::nullopt;
}

// The pointer leads into entries_, so do not keep it across an assign.
const std::string* LayerNames::nameOf(int layer) const {
    for (const auto& [name, entryLayer] : entries_) {
        if (entryLayer == layer) return &name;
    }
    return nullptr;
}

}  // namespace platform
