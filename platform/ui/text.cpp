#include "platform/ui/text.h"

#include <set>

#include "platform/core/asset_cache.h"
#include "platform/core/log.h"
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

std::vector<PlacedGlyph> Text::layout(float pixelsPerUnit) const {
    const RectTransform* rt = rectTransform();
    const std::shared_ptr<Font> regular = font ? font : defaultFont(kDefaultFont);
    if (rt == nullptr || !regular) return {};
    const std::shared_ptr<Font> bold = boldFont ? boldFont : defaultFont(kDefaultBoldFont);
    TextLayoutSettings settings;
    settings.rect = rt->rect();
    settings.alignment = alignment;
    settings.fontSize = fontSize;
    settings.color = color;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    settings.pixelsPerUnit = pixelsPerUnit;
    return layoutText(runs(), settings, *regular, bold.get());
}

void Text::populate(UiGeometry& out, Color multiply, float pixelsPerUnit) const {
    for (const PlacedGlyph& g : layout(pixelsPerUnit)) {
        appendQuad(out.piece(g.texture), g.quad, g.uv, g.color * multiply);
    }
}

}  // namespace platform
