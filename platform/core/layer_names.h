#pragma once
// The names of the physics layers (assets/layers.json), which scenes write and code asks for:
// "layer": "Ground" in a file, LayerMask::getMask({"Ground"}) in code.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class LayerNames {
public:
    using Entry = std::pair<std::string, int>;
    // At the top of the assets folder.
    static constexpr const char* kFile = "layers.json";
    static constexpr int kLayerCount = 32;

    static LayerNames& instance();

    // Throws std::invalid_argument naming the entry when a name does not start with a letter,
    // a layer is outside 0..31, or two entries share a name or a layer.
    void assign(std::vector<Entry> entries);
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

    [[nodiscard]] std::optional<int> find(std::string_view name) const;
    // The layer's name, or none when it has no name.
    [[nodiscard]] const std::string* nameOf(int layer) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace platform
