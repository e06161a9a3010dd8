/*
 * Checks how the screen size, anchors and node movement turn into positions. World positions are
 * in pixels, while sizes and anchored positions are in canvas units. Where a test resizes the
 * screen, it reads the new positions at once, without a frame step.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace platform {
namespace {

using RectTransformTest = UiFixture;

TEST(CanvasScale, TheReferenceScreenFitsTheRealOne) {
    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 1080 x 1080 that is min(1,
    // 0.5625), which makes the canvas 1080 / 0.5625 = 1920 units wide.
    for (const Case c : {Case{1080, 1920, 1}, Case{540, 960, 0.5f}, Case{1080, 1080, 0.5625f},
                         Case{2160, 1920, 1}}) {
        HarnessOptions o;
        o.screenWidth = c.width;
        o.screenHeight = c.height;
        Harness h(o);
        EXPECT_FLOAT_EQ(Canvas::scaleFactor(), c.scale) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(Canvas::size().x, static_cast<float>(c.width) / c.scale);
    }
}

TEST_F(RectTransformTest, AnchorsPlaceAnElementAgainstItsParentsCorner) {
    Node* coins = Node::create("Coins", canvasNode);
    auto* rt = coins->addComponent<RectTransform>();
    // With the pivot in the top right corner as well, the anchored position is the offset of the
    // element's own top right corner from its parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {200, 100};
    rt->setAnchoredPosition({-20, -40});

    const auto corners = rt->worldCorners();  // in pixels: canvas units are half a pixel
    // Corner 2 is the top right and corner 0 the bottom left. The left edge is 20 + 200 = 220
    // units from the screen's right edge, or 110 pixels.
    EXPECT_FLOAT_EQ(corners[2].x, kWidth - 10.0f);
    EXPECT_FLOAT_EQ(corners[2].y, kHeight - 20.0f);
    EXPECT_FLOAT_EQ(corners[0].x, kWidth - 110.0f);
    EXPECT_FLOAT_EQ(corners[0].y, kHeight - 70.0f);
}

TEST_F(RectTransformTest, AStretchedElementCoversItsParentAndFollowsAResize) {
    Node* panel = Node::create("Panel", canvasNode);
    auto* rt = panel->addComponent<RectTransform>();
    rt->stretchToParent();
    EXPECT_EQ(rt->worldCorners()[2], Vec3(kWidth, kHeight, 0));

    harness.app().setScreenSize(1080, 1080);
    const auto corners = rt->worldCorners();
    EXPECT_EQ(corners[0], Vec3(0, 0, 0));
    EXPECT_EQ(corners[2], Vec3(1080, 1080, 0));
}

TEST_F(RectTransformTest, MovingTheNodeMovesTheAnchoredPositionWhichAResizeKeeps) {
    Node* hand = Node::create("Hand", canvasNode);
    auto* rt = hand->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->setAnchoredPosition({100, 100});
    hand->translate({50, 0, 0});  // as an animation or a flying effect would
    EXPECT_EQ(rt->anchoredPosition(), Vec2(150, 100));

    harness.app().setScreenSize(1080, 1920);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(150, 100));
    // The scale is now 1, so 150 units are 150 pixels; on the fixture's screen they were 75.
    EXPECT_EQ(rt->worldPosition(), Vec3(150, 100, 0));
}

}  // namespace
}  // namespace platform
