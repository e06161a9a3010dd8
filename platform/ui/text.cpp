/*
 * Lays out a label and turns its glyphs into quads. The layout is cached in mutable members beside
 * a key of everything it was made from; each call to layout() compares the key with the current
 * fields, so the public fields can be written directly and the change is picked up on the next
 * call.
 */
#include "platform/ui/text.h"

#include <set>

#include "platform/core/asset_cache.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// A missing default font is reported once, not every frame.
std::shared_ptr<Font> defaultFont(const char* path) {
    static std::set<std::string> reported;
    // The cache keeps no failures: a font already reported missing is not read again.
    if (reported.contains(path)) return nullptr;
    try {
        // A failed load ends here as a null font, so the label draws nothing instead of passing
        // the exception on to its caller.
        return AssetCache::instance().load<Font>(path);
    } catch (const std::exception& e) {
        if (reported.insert(path).second) Log::error(std::string("Text: ") + e.what());
        return nullptr;
    }
}

}  // namespace

std::vector<TextRun> Text::runs() const {
    if (richText) return parseRichText(text);
    TextRun plain;
    plain.text = text;
    return {plain};
}

TextLayoutSettings Text::layoutSettings(const Rect& rect) const {
    TextLayoutSettings settings;
    settings.rect = rect;
    settings.alignment = alignment;
    settings.fontSize = fontSize;
    settings.color = color;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    return settings;
}

const std::vector<PlacedGlyph>& Text::layout() const {
    const RectTransform* rt = rectTransform();
    const TextLayoutSettings settings = layoutSettings(rt != nullptr ? rt->rect() : Rect{});
    LayoutKey& k = laidOut_;
    const bool sameText = hasLayout_ && k.text == text && k.richText == richText;
    const bool sameFonts = hasLayout_ && k.font == font && k.boldFont == boldFont;
    if (sameText && sameFonts && k.settings == settings) return glyphs_;
    // Text and fonts are refreshed separately, so a change of the rectangle alone reuses the
    // parsed runs and the resolved fonts. On the first call hasLayout_ is false and both are
    // filled.
    if (!sameText) {
        k.text = text;
        k.richText = richText;
        runs_ = runs();
    }
    if (!sameFonts) {
        // The key holds the fields as set, not the defaults put in their place, so a default that
        // could not be loaded is not asked for again until a font field changes.
        k.font = font;
        k.boldFont = boldFont;
        regular_ = font ? font : defaultFont(kDefaultFont);
        // A label with its own font but no bold one draws <b> in the default bold font. Without a
        // regular font nothing will be drawn, so no default bold is loaded.
        bold_ = boldFont || !regular_ ? boldFont : defaultFont(kDefaultBoldFont);
    }
    k.settings = settings;
    hasLayout_ = true;
    ++layoutCount_;
    glyphs_.clear();
    if (rt != nullptr && regular_) layoutText(runs_, settings, *regular_, bold_.get(), glyphs_);
    return glyphs_;
}

void Text::populate(UiGeometry& out, Color multiply) const {
    for (const PlacedGlyph& g : layout()) {
        // The glyph's own atlas texture picks the piece, as regular and bold glyphs may come from
        // different atlases.
        appendQuad(out.piece(g.texture), g.quad, g.uv, g.color * multiply);
    }
}

void Text::reflect(TypeBuilder<Text>& type) {
    type.name("platform.Text")
        .base<Graphic>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("boldFont", &Text::boldFont)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .operation("SetText", &Text::setText);
}

}  // namespace platform
