/*
 * Checks the palette that translates between colours and names with an optional opacity in
 * percent. Reading and naming must undo each other, and assign has to refuse entries that would
 * make the way back ambiguous. The helpers build colours from hex text and a palette of two
 * entries.
 */
#include "platform/core/palette.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

using platform::Color;
using platform::Palette;

Color hex(const char* text) {
    Color out;
    EXPECT_TRUE(Color::fromHex(text, out)) << text;
    return out;
}

Palette inkAndYellow() {
    Palette palette;
    palette.assign({{"ink", hex("#1B2233")}, {"yellow", hex("#FFC933")}});
    return palette;
}

// The percent is scaled to 255 and rounded: 70% is 178.5 and becomes B3, or 179; 55% is 140.25 and
// becomes 8C, or 140.
TEST(Palette, ReadsANameAtAWholePercentAndWritesItBack) {
    const Palette palette = inkAndYellow();
    struct Case {
        const char* text;
        const char* colour;
    };
    // Each opacity a hex colour of the content writes, by the percent that stands for it.
    for (const Case& c :
         {Case{"yellow", "#FFC933"}, Case{"ink 70%", "#1B2233B3"}, Case{"ink 55%", "#1B22338C"},
          Case{"ink 35%", "#1B223359"}, Case{"ink 60%", "#1B223399"}, Case{"ink 80%", "#1B2233CC"},
          Case{"ink 0%", "#1B223300"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(palette.read(c.text), hex(c.colour));
        EXPECT_EQ(palette.nameOf(hex(c.colour)), c.text);
    }
    // Kept out of the table above because a bare name already means opaque, so this text would not
    // come back unchanged.
    EXPECT_EQ(palette.read("ink 100%"), hex("#1B2233"));
    // An alpha of 01 lies between 0%, which is 0, and 1%, which rounds to 3, so no whole percent
    // names it.
    for (const char* unnamed : {"#1B223301", "#1B2234", "#FFFFFF"}) {
        EXPECT_EQ(palette.nameOf(hex(unnamed)), std::nullopt) << unnamed;
    }
    for (const char* wrong : {"Ink", "ink 70", "ink 101%", "ink -1%", "ink  70%", "ink 70%%",
                              "ink 7.5%", "red", "", " ink"}) {
        EXPECT_EQ(palette.read(wrong), std::nullopt) << wrong;
    }
}

// Two names for one colour would leave nameOf without a single answer, and a translucent entry
// would clash with the percent form.
TEST(Palette, RefusesAnEntryItCouldNotWriteBackByOneName) {
    struct Case {
        Palette::Entry first;
        Palette::Entry second;
        const char* message;
    };
    const Case cases[] = {
        {{"ink", hex("#1B2233")}, {"night", hex("#1B2233")}, "\"night\" is the colour of \"ink\""},
        {{"ink", hex("#1B2233")}, {"ink", hex("#000000")}, "\"ink\" is named twice"},
        {{"ink", hex("#1B2233")}, {"glass", hex("#FFFFFF80")}, "\"glass\" is not opaque"},
        {{"ink", hex("#1B2233")},
         {"dark ink", hex("#000000")},
         "\"dark ink\" is not a colour name"},
        {{"ink", hex("#1B2233")}, {"2nd", hex("#000000")}, "\"2nd\" is not a colour name"},
    };
    for (const Case& c : cases) {
        Palette palette = inkAndYellow();
        try {
            palette.assign({c.first, c.second});
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
        // Neither refused list contains yellow, so finding it shows that a failed assign left the
        // old entries in place.
        EXPECT_EQ(palette.read("yellow"), hex("#FFC933")) << "kept as it was";
    }
}

}  // namespace
