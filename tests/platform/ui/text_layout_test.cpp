/*
 * Markup goes through parseRichText, then layoutText with a regular and a bold font, and comes out
 * as a flat list of placed glyphs. The tests read each glyph's quad, colour, texture and uv and
 * compare them with the label's rectangle and settings. The glyphs share the font's atlas, so one
 * test also looks at its pixels, which it can do only after a layout has put the glyphs there. The
 * last test covers font files that cannot be loaded.
 */
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/render/texture.h"
#include "platform/ui/font.h"

namespace platform {
namespace {

std::string assets() {
    const char* dir = std::getenv("VANTOR_ASSETS_DIR");
    return dir != nullptr ? dir : "assets";
}

struct TextLayoutTest : ::testing::Test {
    std::shared_ptr<Font> regular = Font::load(assets() + "/fonts/DejaVuSans.ttf");
    std::shared_ptr<Font> bold = Font::load(assets() + "/fonts/DejaVuSans-Bold.ttf");

    std::vector<PlacedGlyph> layout(const char* markup, TextLayoutSettings settings) {
        std::vector<PlacedGlyph> glyphs;
        layoutText(parseRichText(markup), settings, *regular, bold.get(), glyphs);
        return glyphs;
    }
};

TEST_F(TextLayoutTest, AColouredSpanKeepsItsColourAndTheRestTheLabels) {
    TextLayoutSettings s;
    s.rect = {-300, -50, 600, 100};
    s.color = {1, 1, 1, 1};
    const auto glyphs = layout("ab<color=#00FF00>cd</color>e", s);
    // Five letters give five glyphs, as tags place none. The check is fatal because the indices
    // below rely on the count.
    ASSERT_EQ(glyphs.size(), 5u);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const bool green = i == 2 || i == 3;
        EXPECT_EQ(glyphs[i].color, green ? Color(0, 1, 0, 1) : Color(1, 1, 1, 1)) << i;
        // The first glyph has no neighbour to its left. For the rest, x must grow across both
        // colour changes, so a new span continues the line and does not restart it.
        if (i > 0) {
            EXPECT_GT(glyphs[i].quad.x, glyphs[i - 1].quad.x);
        }
    }
}

TEST_F(TextLayoutTest, CentredTextSitsInTheMiddleOfItsRectangle) {
    TextLayoutSettings s;
    s.rect = {0, 0, 600, 200};
    s.alignment = TextAlignment::MiddleCenter;
    const auto glyphs = layout("LEVEL 3", s);
    ASSERT_FALSE(glyphs.empty());
    // The bounds start far outside any coordinate used here, so the first glyph replaces all four.
    float left = 1e9f, right = -1e9f, low = 1e9f, high = -1e9f;
    for (const auto& g : glyphs) {
        left = std::min(left, g.quad.x);
        right = std::max(right, g.quad.x + g.quad.width);
        low = std::min(low, g.quad.y);
        high = std::max(high, g.quad.y + g.quad.height);
    }
    // The rectangle starts at zero, so its middle is 600 / 2 = 300 across and 200 / 2 = 100 up.
    EXPECT_NEAR((left + right) / 2, 300, 4);
    EXPECT_NEAR((low + high) / 2, 100, 6);
    // Capitals are about 0.73 em high in DejaVu Sans; a glyph's quad reaches a little beyond its
    // ink, for the outline's smoothing.
    const float margin = 2 * Font::kQuadMargin * 40 / Font::kFieldSize;
    // At size 40 the capitals take 40 * 0.73 = 29.2 units. The margin is scaled from the field's
    // size to 40 and counted twice, for the top and the bottom.
    EXPECT_NEAR(high - low, 40 * 0.73f + margin, 3);
}

TEST_F(TextLayoutTest, WrappingBreaksAtTheLastSpaceAndSizeTagsScaleGlyphs) {
    TextLayoutSettings s;
    s.rect = {0, 0, 150, 400};
    s.alignment = TextAlignment::UpperLeft;
    const auto glyphs = layout("HOLD TO SHOOT", s);
    // Spaces place no glyph: 4 + 2 + 5 letters make 11, so index 6 is the S of "SHOOT" and index
    // 10 its T.
    ASSERT_EQ(glyphs.size(), 11u);
    // "HOLD TO" fits 150 units at size 40; "SHOOT" starts the next line at the left edge.
    EXPECT_LT(glyphs[6].quad.y, glyphs[0].quad.y - 30);
    EXPECT_NEAR(glyphs[6].quad.x, glyphs[0].quad.x, 1);
    EXPECT_NEAR(glyphs[6].quad.y, glyphs[10].quad.y, 1);

    const auto sized = layout("H<size=80>H</size>", s);
    ASSERT_EQ(sized.size(), 2u);
    // The tag gives an absolute size, 80 against the label's 40. The quad's margin scales with the
    // letter, so the whole height doubles.
    EXPECT_NEAR(sized[1].quad.height, 2 * sized[0].quad.height, 1);
}

TEST_F(TextLayoutTest, OneAtlasOfOneChannelServesEverySizeOfAFont) {
    TextLayoutSettings s;
    s.rect = {0, 0, 2000, 400};
    const auto small = layout("Ig", s);
    s.fontSize = 400;
    const auto large = layout("Ig", s);
    ASSERT_EQ(small.size(), 2u);
    ASSERT_EQ(large.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Equal texture and uv show that the larger size reuses the same picture of the glyph;
        // only the quad grows, by 400 / 40 = 10.
        EXPECT_EQ(large[i].texture, small[i].texture);
        EXPECT_EQ(large[i].uv, small[i].uv);
        EXPECT_NEAR(large[i].quad.height, 10 * small[i].quad.height, 0.01f);
    }
    const Texture& atlas = *regular->atlas();
    EXPECT_EQ(atlas.format, Texture::Format::DistanceField);
    // One byte a pixel: the buffer's length equals the pixel count only with a single channel.
    EXPECT_EQ(atlas.pixels.size(),
              static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height));
    // Every glyph of Latin-1 has its room, in well under a megabyte.
    EXPECT_LT(atlas.pixels.size(), 1024u * 1024u);
    // The glyphs drawn so far are in it: inside the stem of 'I' the field is above its outline.
    const Rect& stem = small[0].uv;
    // A uv is a fraction of the atlas, so its middle times the width gives the pixel column, and
    // likewise the row below. The middle of the quad of 'I' falls on its stem.
    const auto x =
        static_cast<std::size_t>((stem.x + stem.width / 2) * static_cast<float>(atlas.width));
    const auto row =
        static_cast<std::size_t>((stem.y + stem.height / 2) * static_cast<float>(atlas.height));
    EXPECT_GT(atlas.pixels[row * static_cast<std::size_t>(atlas.width) + x], 128);
}

TEST(FontLoad, AMissingOrBrokenFontNamesTheFile) {
    EXPECT_THROW(
        {
            try {
                (void)Font::load("/nonexistent/fonts/Missing.ttf");
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("/nonexistent/fonts/Missing.ttf"),
                          std::string::npos);
                // Thrown again so that the outer EXPECT_THROW sees it; swallowed here, it would
                // count as no exception.
                throw;
            }
        },
        std::runtime_error);
    // This file exists but holds no font, so the load has to fail on the content and not on
    // opening it.
    EXPECT_THROW((void)Font::load(assets() + "/fonts/LICENSE-DejaVu.txt"), std::runtime_error);
}

}  // namespace
}  // namespace platform
