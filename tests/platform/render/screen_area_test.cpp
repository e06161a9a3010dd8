#include "platform/render/screen_area.h"

#include <gtest/gtest.h>

namespace {

using platform::ScreenArea;

TEST(ScreenAreaTest, AWindowOfAnyShapeShowsTheWholePortraitPictureCentred) {
    struct Case {
        int width, height;
        ScreenArea area;
    };
    for (const Case& c : {
             Case{540, 960, {0, 0, 540, 960}},       // exactly 9:16
             Case{1920, 1080, {656, 0, 608, 1080}},  // landscape: bars left and right
             Case{540, 1200, {0, 120, 540, 960}},    // taller: bars above and below
             Case{541, 960, {0, 0, 540, 960}},       // a pixel wider: no gap to speak of
             Case{0, 0, {0, 0, 0, 0}},               // minimised
         }) {
        EXPECT_EQ(platform::portraitArea(c.width, c.height), c.area) << c.width << "x" << c.height;
    }
}

}  // namespace
