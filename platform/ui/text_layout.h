#pragma once
// Places the glyphs of styled runs in a rectangle: lines break at '\n' and, with wrapping,
// at the last space that keeps a line inside the width (a word longer than the width is cut).

#include <memory>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/ui/rect.h"
#include "platform/ui/rich_text.h"

namespace platform {

class Font;
class Texture;

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

void reflect(TypeBuilder<TextAlignment>& type);

struct TextLayoutSettings {
    Rect rect;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    float fontSize = 40;
    Color color;
    bool wrap = true;
    float lineSpacing = 1;
    bool operator==(const TextLayoutSettings&) const = default;
};

struct PlacedGlyph {
    char32_t codepoint;
    Rect quad;
    Rect uv;
    Color color;
    std::shared_ptr<Texture> texture;
};

// The glyphs in place of what `out` held; `bold` may be none: bold runs then use `regular`.
// Its working lists are kept from call to call, so laying out stops allocating once warm.
void layoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, Font& regular,
                Font* bold, std::vector<PlacedGlyph>& out);

}  // namespace platform
