#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_render_fixture.h"

namespace platform {
namespace {

TEST_F(UiRenderTest, ARichTextLabelDrawsItsColouredSpanInThatColour) {
    auto* label = element<Text>({1080, 600});
    label->fontSize = 300;
    label->color = {0, 1, 0, 1};
    label->text = "<color=#FF0000>MM</color>MM";
    const Picture picture = screenshot();
    ASSERT_EQ(picture.width, kWidth);

    // The label spans the middle of the screen: red on the left of centre, green on the right.
    const int y0 = kHeight / 2 - 30, y1 = kHeight / 2 + 30;
    EXPECT_GT(picture.count(0, y0, kWidth / 2, y1, reddish), 150);
    EXPECT_EQ(picture.count(0, y0, kWidth / 2 - 3, y1, greenish), 0);
    EXPECT_GT(picture.count(kWidth / 2, y0, kWidth, y1, greenish), 150);
    EXPECT_EQ(picture.count(kWidth / 2 + 3, y0, kWidth, y1, reddish), 0);
    EXPECT_EQ(picture.count(0, 0, kWidth, 40, [](Color c) { return c.r + c.g + c.b > 0.1f; }), 0);
}

TEST_F(UiRenderTest, ARadialQuarterFillCoversTheQuarterItSweeps) {
    auto* image = element<Image>({1080, 1920});
    image->color = {1, 1, 1, 1};
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = FillOrigin::Bottom;
    image->setFillAmount(0.25f);
    const Picture picture = screenshot();

    auto white = [](Color c) { return c.r > 0.9f && c.g > 0.9f; };
    const int w = kWidth / 2, h = kHeight / 2;
    EXPECT_GE(picture.count(2, 2, w - 2, h - 2, white), (w - 4) * (h - 4));
    EXPECT_EQ(picture.count(w + 2, 0, kWidth, kHeight, white), 0);
    EXPECT_EQ(picture.count(0, h + 2, kWidth, kHeight, white), 0);
}

}  // namespace
}  // namespace platform
