/*
 * Turns styled runs into positioned glyph quads. The runs are flattened into one item per code
 * point, the items are cut into lines held as index ranges, and each line is then measured and
 * placed. The y axis points up, so lines are stacked by subtracting their heights from the top.
 * The ranges are only good for the item list they were made from.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/core/type_registry.h"
#include "platform/serial/utf8.h"
#include "platform/ui/font.h"

namespace platform {
namespace {

// A glyph at its size in the label's units.
struct Item {
    char32_t codepoint;
    Font* font;
    float size;
    Color color;
    GlyphQuad glyph;
    [[nodiscard]] float advance() const { return glyph.advance; }
};

// Items [begin, end) of the text; the space or line break a line ends at belongs to none.
struct Line {
    std::size_t begin = 0, end = 0;
    float ascent = 0, height = 0, width = 0;
};

float widthOf(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) w += items[i].advance();
    return w;
}

// Malformed sequences read as U+FFFD, which the font then shows as '?'.
void appendItems(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                 Font& regular, Font* bold, std::vector<Item>& items) {
    for (const TextRun& run : runs) {
        Font* font = run.bold && bold != nullptr ? bold : &regular;
        const float size = run.size.value_or(settings.fontSize);
        const Color color = run.color.value_or(settings.color);
        std::string_view text = run.text;
        while (!text.empty()) {
            const std::optional<Utf8CodePoint> decoded = decodeUtf8(text);
            const char32_t c = decoded ? decoded->value : char32_t{0xFFFD};
            // A malformed sequence gives up one byte, and decoding resumes at the next.
            text.remove_prefix(decoded ? decoded->length : 1);
            const GlyphQuad glyph = c == U'\n' ? GlyphQuad{} : font->glyph(c, size);
            items.push_back({c, font, size, color, glyph});
        }
    }
}

void breakLines(const std::vector<Item>& items, const TextLayoutSettings& settings,
                std::vector<Line>& lines) {
    // There is a line from the start, so lines.back() is valid and empty text still counts as one
    // line.
    lines.push_back({});
    // A rectangle without width turns wrapping off, rather than putting each glyph on its own
    // line.
    const bool wrap = settings.wrap && settings.rect.width > 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        Line& line = lines.back();
        // The end must be written before the push: growing the vector can move its elements and
        // leave the reference to the current line dangling. Code after a call therefore goes
        // through lines.back().
        auto startLine = [&](std::size_t end, std::size_t begin) {
            line.end = end;
            lines.push_back({begin, begin, 0, 0, 0});
        };
        if (item.codepoint == U'\n') {
            startLine(i, i + 1);
            continue;
        }
        // Requiring an item on the line already lets a glyph wider than the rectangle stay there,
        // instead of leaving an empty line above it.
        if (wrap && line.begin < i && line.width + item.advance() > settings.rect.width) {
            if (item.codepoint == U' ') {
                startLine(i, i + 1);
                continue;
            }
            // The words after the line's last space move down with this one.
            std::size_t space = i;
            while (space > line.begin && items[space - 1].codepoint != U' ') --space;
            // With glyphs 10 wide and a width of 50, "ab cdef" overflows at 'e' (index 5). The
            // scan stops at 3, just after the space, so the first line is [0, 2) and the next
            // begins at 'c'.
            if (space > line.begin) {
                startLine(space - 1, space);
            } else {
                startLine(i, i);
            }
            // Counts the items carried down, 20 for "cd" in that example, or the next fit tests
            // would start too low.
            lines.back().width = widthOf(items, lines.back().begin, i);
        }
        lines.back().width += item.advance();
    }
    lines.back().end = items.size();
}

}  // namespace

void layoutText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, Font& regular,
                Font* bold, std::vector<PlacedGlyph>& out) {
    // One pair of lists per thread, so threads laying out at the same time do not share them.
    static thread_local std::vector<Item> items;
    static thread_local std::vector<Line> lines;
    items.clear();
    lines.clear();
    out.clear();
    appendItems(runs, settings, regular, bold, items);
    breakLines(items, settings, lines);

    float total = 0;
    for (Line& line : lines) {
        const FontMetrics& m = regular.metrics();
        const float size = settings.fontSize;
        // These values serve a line without items, so a blank line keeps the height of the regular
        // font at the label's size.
        line.ascent = size * m.ascent;
        float lineHeight = size * (m.ascent + m.descent + m.lineGap);
        if (line.begin < line.end) {
            // A line with items is measured from them alone: one wholly in size 20 on a size 40
            // label, in the same font, is half as high.
            line.ascent = 0;
            lineHeight = 0;
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const Item& item = items[i];
                const FontMetrics& im = item.font->metrics();
                line.ascent = std::max(line.ascent, item.size * im.ascent);
                lineHeight =
                    std::max(lineHeight, item.size * (im.ascent + im.descent + im.lineGap));
            }
        }
        line.height = lineHeight * settings.lineSpacing;
        // Measured again because the running width still includes a word that moved down: "ab"
        // above was left at 50 but is 20 wide.
        line.width = widthOf(items, line.begin, line.end);
        total += line.height;
    }

    const Rect& r = settings.rect;
    // Relies on the enum listing three columns per row: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    // For y -50, height 100 and a total of 40, the top is 50, 20 or -10 for upper, middle and
    // lower. Text taller than the rectangle spills over: a total of 120 in the middle starts at
    // 60.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + r.height / 2 + total / 2 : r.y + total;

    for (const Line& line : lines) {
        // The line's largest ascent sets the baseline, so glyphs of mixed sizes stand on the same
        // one.
        const float baseline = top - line.ascent;
        float pen = column == 0   ? r.x
                    : column == 1 ? r.x + r.width / 2 - line.width / 2
                                  : r.x + r.width - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            const Rect& q = item.glyph.quad;
            // A glyph without area adds no quad, but the pen still moves by its advance.
            if (q.width > 0 && q.height > 0) {
                out.push_back({item.codepoint,
                               {pen + q.x, baseline + q.y, q.width, q.height},
                               item.glyph.uv,
                               item.color,
                               item.font->atlas()});
            }
            pen += item.advance();
        }
        top -= line.height;
    }
}

void reflect(TypeBuilder<TextAlignment>& type) {
    // The numbers must match the enum's values, from which layoutText derives row and column.
    type.name("platform.TextAlignment")
        .values({{"UpperLeft", 0},
                 {"UpperCenter", 1},
                 {"UpperRight", 2},
                 {"MiddleLeft", 3},
                 {"MiddleCenter", 4},
                 {"MiddleRight", 5},
                 {"LowerLeft", 6},
                 {"LowerCenter", 7},
                 {"LowerRight", 8}});
}

}  // namespace platform
