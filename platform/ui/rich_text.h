#pragma once
// Rich-text markup: <b>bold</b>, <color=#RRGGBB>, <color=#RRGGBBAA> or a colour of the palette
// (<color=yellow>, <color=ink 70%>), <size=N>. Tags nest; a tag that is unknown, malformed or
// not closed in order is shown as the text it is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<Color> color;  // none: the label's colour
    std::optional<float> size;   // none: the label's font size
    bool operator==(const TextRun&) const = default;
};

[[nodiscard]] std::vector<TextRun> parseRichText(std::string_view markup);

}  // namespace platform
