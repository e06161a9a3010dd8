#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_elements.h"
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

// A panel with a badge pinned to its top-right corner; a canvas unit is a sixth of a pixel.
struct PointerOnTheDrawnFrame : UiRenderTest {
    Image* panel = element<Image>({400, 400});
    Image* badge = pinnedBadge();
    // On the badge's part outside the panel, before and after the panel grows to 800.
    static constexpr Vec2 kBadgeDrawn{kWidth / 2.0f + 225 / 6.0f, kHeight / 2.0f + 225 / 6.0f};
    static constexpr Vec2 kBadgeAfterGrowing{kWidth / 2.0f + 425 / 6.0f,
                                             kHeight / 2.0f + 425 / 6.0f};

    Image* pinnedBadge() {
        auto* b = element<Image>({100, 100}, panel->node());
        auto* rt = b->rectTransform();
        rt->anchorMin = rt->anchorMax = {1, 1};
        rt->setAnchoredPosition({});
        return b;
    }
};

TEST_F(PointerOnTheDrawnFrame, ATapIsJudgedAgainstTheLayoutOnTheScreenUntilTheNextFrameIsDrawn) {
    harness.step();
    EXPECT_EQ(raycastUi(kBadgeDrawn), badge->node());
    EXPECT_EQ(raycastUi({kWidth / 2.0f, kHeight / 2.0f}), panel->node());

    // The panel grows after the frame was drawn: the badge stays where the player saw it.
    panel->rectTransform()->sizeDelta = {800, 800};
    EXPECT_EQ(raycastUi(kBadgeDrawn), badge->node());

    harness.step();
    EXPECT_EQ(raycastUi(kBadgeAfterGrowing), badge->node());
    EXPECT_EQ(raycastUi(kBadgeDrawn), panel->node());
}

TEST_F(PointerOnTheDrawnFrame, ATapFindsWhatWasEnabledOrDisabledSinceTheFrameWasDrawn) {
    harness.step();
    auto* cover = element<Image>({1080, 1920});
    EXPECT_EQ(raycastUi(kBadgeDrawn), cover->node());
    cover->node()->setActive(false);
    EXPECT_EQ(raycastUi(kBadgeDrawn), badge->node());
    badge->setEnabled(false);
    EXPECT_EQ(raycastUi(kBadgeDrawn), nullptr);
}

}  // namespace
}  // namespace platform
