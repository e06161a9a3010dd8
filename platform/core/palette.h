#pragma once
// The colours content names (assets/palette.json): materials, interface and effects write
// "yellow" or, see-through, "ink 70%" where they would retype "#FFC933" or "#1B2233B3".

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Palette {
public:
    using Entry = std::pair<std::string, Color>;
    // At the top of the assets folder.
    static constexpr const char* kFile = "palette.json";

    static Palette& instance();

    // Throws std::invalid_argument naming the entry when a name is not lower-case letters,
    // digits and hyphens starting with a letter, a colour is not opaque, or two entries share
    // a name or a colour (a colour is written by its one name).
    void assign(std::vector<Entry> entries);
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

    // "yellow", or "ink 70%" for the colour at 70 % opacity; none for any other text.
    [[nodiscard]] std::optional<Color> read(std::string_view text) const;
    // The colour as read() takes it, when the palette holds it at an opacity a whole percent
    // gives exactly; none otherwise.
    [[nodiscard]] std::optional<std::string> nameOf(Color colour) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace platform
