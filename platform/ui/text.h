#pragma once
// A label. With richText its text may carry <b>, <color=#RRGGBB(AA)> and <size=N> tags.
// Without a font it uses the game's own, fonts/DejaVuSans.ttf (and -Bold for <b>).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace platform {

class Font;

class Text : public Graphic {
public:
    static void reflect(TypeBuilder<Text>& type);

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
    // The glyphs in the label's own units; none when no font can be had. They are laid out
    // again only when what they depend on changed: the text, the fonts, the size, the rect or
    // the style fields (not the size on the screen: glyphs scale to any size).
    [[nodiscard]] const std::vector<PlacedGlyph>& layout() const;
    // How many times the label has been laid out.
    [[nodiscard]] std::uint64_t layoutCount() const { return layoutCount_; }

    void populate(UiGeometry& out, Color multiply) const override;

private:
    // What the glyphs were laid out from.
    struct LayoutKey {
        std::string text;
        bool richText = false;
        std::shared_ptr<Font> font, boldFont;
        TextLayoutSettings settings;
    };
    [[nodiscard]] TextLayoutSettings layoutSettings(const Rect& rect) const;

    mutable LayoutKey laidOut_;
    mutable bool hasLayout_ = false;
    mutable std::vector<TextRun> runs_;             // of laidOut_.text
    mutable std::shared_ptr<Font> regular_, bold_;  // the fonts drawn, defaults filled in
    mutable std::vector<PlacedGlyph> glyphs_;
    mutable std::uint64_t layoutCount_ = 0;
};

}  // namespace platform
