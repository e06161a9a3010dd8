#pragma once
// A label. With richText its text may carry <b>, <color=#RRGGBB(AA)> and <size=N> tags.
// Without a font it uses the game's own, fonts/DejaVuSans.ttf (and -Bold for <b>).

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace platform {

class Font;

class Text : public Graphic {
public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont = "fonts/DejaVuSans-Bold.ttf";

    std::string text;
    std::shared_ptr<Font> font;
    std::shared_ptr<Font> boldFont;
    float fontSize = 40;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1;

    void setText(std::string value) { text = std::move(value); }
    [[nodiscard]] std::vector<TextRun> runs() const;
    // The glyphs in the label's own units; none when no font can be had.
    [[nodiscard]] std::vector<PlacedGlyph> layout(float pixelsPerUnit) const;

    void populate(UiGeometry& out, Color multiply, float pixelsPerUnit) const override;
};

}  // namespace platform
