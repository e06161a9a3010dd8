#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/serial/utf8.h"
#include "platform/ui/font.h"

namespace platform {
namespace {

struct Item {
    char32_t codepoint;
    Font* font;
    int pixelSize;
    float unitsPerPixel;
    float size;
    Color color;
    GlyphQuad glyph;
    [[nodiscard]] float advance() const { return glyph.advance * unitsPerPixel; }
};

struct Line {
    std::vector<Item> items;
    [[nodiscard]] float width() const {
        float w = 0;
        for (const Item& i : items) w += i.advance();
        return w;
    }
};

// Malformed sequences read as U+FFFD, which the font then shows as '?'.
std::vector<char32_t> codePointsOf(std::string_view text) {
    std::vector<char32_t> out;
    while (!text.empty()) {
        const std::optional<Utf8CodePoint> c = decodeUtf8(text);
        out.push_back(c ? c->value : char32_t{0xFFFD});
        text.remove_prefix(c ? c->length : 1);
    }
    return out;
}

std::vector<Item> itemsOf(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                          Font& regular, Font* bold) {
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        Font* font = run.bold && bold != nullptr ? bold : &regular;
        const float size = run.size.value_or(settings.fontSize);
        const int pixelSize =
            std::clamp(static_cast<int>(std::lround(size * settings.pixelsPerUnit)), 1,
                       Font::kLargestBakedSize);
        const Color color = run.color.value_or(settings.color);
        for (char32_t c : codePointsOf(run.text)) {
            const GlyphQuad glyph = c == U'\n' ? GlyphQuad{} : font->glyph(c, pixelSize);
            items.push_back(
                {c, font, pixelSize, size / static_cast<float>(pixelSize), size, color, glyph});
        }
    }
    return items;
}

std::vector<Line> breakLines(const std::vector<Item>& items, const TextLayoutSettings& settings) {
    std::vector<Line> lines(1);
    const bool wrap = settings.wrap && settings.rect.width > 0;
    for (const Item& item : items) {
        if (item.codepoint == U'\n') {
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        if (wrap && !line.items.empty() && line.width() + item.advance() > settings.rect.width) {
            if (item.codepoint == U' ') {
                lines.emplace_back();
                continue;
            }
            const auto space = std::find_if(line.items.rbegin(), line.items.rend(),
                                            [](const Item& i) { return i.codepoint == U' '; });
            Line next;
            if (space != line.items.rend()) {
                const auto cut = space.base();  // just after the space
                next.items.assign(cut, line.items.end());
                line.items.erase(cut - 1, line.items.end());
            }
            lines.push_back(std::move(next));
        }
        lines.back().items.push_back(item);
    }
    return lines;
}

}  // namespace

std::vector<PlacedGlyph> layoutText(const std::vector<TextRun>& runs,
                                    const TextLayoutSettings& settings, Font& regular, Font* bold) {
    const std::vector<Line> lines = breakLines(itemsOf(runs, settings, regular, bold), settings);

    struct LineBox {
        float ascent = 0, height = 0, width = 0;
    };
    std::vector<LineBox> boxes;
    float total = 0;
    for (const Line& line : lines) {
        LineBox box;
        const FontMetrics& m = regular.metrics();
        float size = settings.fontSize;
        box.ascent = size * m.ascent;
        float lineHeight = size * (m.ascent + m.descent + m.lineGap);
        if (!line.items.empty()) {
            box.ascent = 0;
            lineHeight = 0;
            for (const Item& i : line.items) {
                const FontMetrics& im = i.font->metrics();
                box.ascent = std::max(box.ascent, i.size * im.ascent);
                lineHeight = std::max(lineHeight, i.size * (im.ascent + im.descent + im.lineGap));
            }
        }
        box.height = lineHeight * settings.lineSpacing;
        box.width = line.width();
        total += box.height;
        boxes.push_back(box);
    }

    const Rect& r = settings.rect;
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + r.height / 2 + total / 2 : r.y + total;

    std::vector<PlacedGlyph> placed;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const LineBox& box = boxes[l];
        const float baseline = top - box.ascent;
        float pen = column == 0   ? r.x
                    : column == 1 ? r.x + r.width / 2 - box.width / 2
                                  : r.x + r.width - box.width;
        for (const Item& i : lines[l].items) {
            const float k = i.unitsPerPixel;
            if (i.glyph.quad.width > 0 && i.glyph.quad.height > 0) {
                placed.push_back({i.codepoint,
                                  {pen + i.glyph.quad.x * k, baseline + i.glyph.quad.y * k,
                                   i.glyph.quad.width * k, i.glyph.quad.height * k},
                                  i.glyph.uv,
                                  i.color,
                                  i.font->atlas(i.pixelSize)});
            }
            pen += i.advance();
        }
        top -= box.height;
    }
    return placed;
}

}  // namespace platform
