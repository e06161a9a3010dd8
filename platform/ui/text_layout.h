#pragma once
// Places the glyphs of styled runs in a rectangle: lines break at '\n' and, with wrapping,
// at the last space that keeps a line inside the width (a word longer than the width is cut).

#include <memory>
#include <vector>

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

struct TextLayoutSettings {
    Rect rect;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    float fontSize = 40;
    Color color;
    bool wrap = true;
    float lineSpacing = 1;
    // Screen pixels per unit: picks the atlas that matches the size on screen.
    float pixelsPerUnit = 1;
};

struct PlacedGlyph {
    char32_t codepoint;
    Rect quad;
    Rect uv;
    Color color;
    std::shared_ptr<Texture> texture;
};

// `bold` may be none: bold runs then use `regular`.
[[nodiscard]] std::vector<PlacedGlyph> layoutText(const std::vector<TextRun>& runs,
                                                  const TextLayoutSettings& settings, Font& regular,
                                                  Font* bold);

}  // namespace platform
