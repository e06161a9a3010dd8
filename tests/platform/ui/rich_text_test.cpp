/*
 * Compares the runs parsed from marked-up text with expected lists. Well-formed tags vanish into
 * the style of the runs they enclose, while tags that are unknown, malformed or badly nested stay
 * in the text.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/palette.h"

namespace platform {
namespace {

TextRun run(std::string text, bool bold = false, std::optional<Color> color = {},
            std::optional<float> size = {}) {
    return {std::move(text), bold, color, size};
}

TEST(RichText, TagsBecomeStyledRuns) {
    const Color red{1, 0, 0, 1};
    // The last two hex digits are alpha: 80 is 128 of 255, slightly more than one half.
    const Color halfBlue{0, 0, 1, 128 / 255.0f};
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"x12", {run("x12")}},
        {"<b>LEVEL</b> 3", {run("LEVEL", true), run(" 3")}},
        {"a<color=#FF0000>red</color>b", {run("a"), run("red", false, red), run("b")}},
        {"<color=#0000FF80>blue</color>", {run("blue", false, halfBlue)}},
        {"<size=60><b>x</b>4</size>", {run("x", true, {}, 60.0f), run("4", false, {}, 60.0f)}},
        {"<b><color=#FF0000>r</color></b>", {run("r", true, red)}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseRichText(c.markup), c.runs) << c.markup;
}

TEST(RichText, AColourTagNamesAColourOfThePalette) {
    Palette& palette = Palette::instance();
    // The palette is shared by the whole process, so its entries are copied first and put back at
    // the end for the tests that follow.
    const std::vector<Palette::Entry> kept = palette.entries();
    palette.assign({{"red", Color{1, 0, 0, 1}}});
    // 50% of 255 is 127.5, which becomes 128, the same alpha as hex 80.
    EXPECT_EQ(parseRichText("<color=red>r</color><color=red 50%>h</color>"),
              (std::vector<TextRun>{run("r", false, Color{1, 0, 0, 1}),
                                    run("h", false, Color{1, 0, 0, 128 / 255.0f})}));
    palette.assign(kept);
}

TEST(RichText, UnknownMalformedOrUnbalancedTagsShowAsText) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    // In the crossed case the colour tag is the innermost open one when </b> arrives, so </b>
    // becomes red text. That leaves <b> without a partner, and it shows as text too.
    const Case cases[] = {
        {"<i>x</i>", {run("<i>x</i>")}},
        {"<color=reddish>x</color>", {run("<color=reddish>x</color>")}},
        {"<size=big>x</size>", {run("<size=big>x</size>")}},
        {"a</b>c", {run("a</b>c")}},
        {"<b>open", {run("<b>open")}},
        {"2 < 3 > 1", {run("2 < 3 > 1")}},
        {"<b>a<color=#FF0000>b</b>c</color>",
         {run("<b>a"), run("b</b>c", false, Color{1, 0, 0, 1})}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseRichText(c.markup), c.runs) << c.markup;
}

}  // namespace
}  // namespace platform
