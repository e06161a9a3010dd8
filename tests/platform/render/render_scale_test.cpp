/*
 * Feeds made-up frame times to RenderScale and checks which step it settles on, with no window or
 * renderer involved. Time is counted in windows of kWindow frames, and the tests send whole
 * windows from a fresh object so that each call ends on a decision.
 */
#include "platform/render/render_scale.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr double kLongFrame = RenderScale::kLong * 1.5;
// Exactly the budget, so the tests also pin that a frame just meeting it counts as quiet.
constexpr double kQuietFrame = RenderScale::kBudget;

void windows(RenderScale& scale, int count, double seconds) {
    for (int i = 0; i < count * static_cast<int>(RenderScale::kWindow); ++i)
        scale.frameTook(seconds);
}

TEST(RenderScale, FullDrawsEveryPixelHoweverLongFramesRun) {
    RenderScale scale;
    windows(scale, 20, kLongFrame);
    EXPECT_EQ(scale.scale(), 1.0f);
}

TEST(RenderScale, AutoStepsDownAWindowAfterEachChangeHasSettledAndNoFurtherThanTheLastStep) {
    RenderScale scale;
    scale.setMode(RenderScaleMode::Auto);
    windows(scale, 1, kLongFrame);  // the first window shows the start, not the load
    EXPECT_EQ(scale.scale(), 1.0f);
    windows(scale, 1, kLongFrame);
    EXPECT_EQ(scale.scale(), RenderScale::kSteps[1]);
    windows(scale, 1, kLongFrame);
    EXPECT_EQ(scale.scale(), RenderScale::kSteps[1]);
    windows(scale, 40, kLongFrame);
    EXPECT_EQ(scale.scale(), RenderScale::kSteps.back());
    scale.setMode(RenderScaleMode::Full);
    EXPECT_EQ(scale.scale(), 1.0f);
}

TEST(RenderScale, AFewHitchesInAWindowChangeNothing) {
    RenderScale scale;
    scale.setMode(RenderScaleMode::Auto);
    // Every fifth frame takes half a second, which alone lifts the mean to at least 0.1 s. The
    // scale must therefore not judge a window by its mean.
    for (int i = 0; i < 10 * static_cast<int>(RenderScale::kWindow); ++i)
        scale.frameTook(i % 5 == 0 ? 0.5 : kQuietFrame);
    EXPECT_EQ(scale.scale(), 1.0f);
}

TEST(RenderScale, QuietFramesTryTheStepAboveAndEachFailedTryWaitsTwiceAsLong) {
    RenderScale scale;
    scale.setMode(RenderScaleMode::Auto);
    windows(scale, 2, kLongFrame);
    ASSERT_EQ(scale.scale(), RenderScale::kSteps[1]);
    windows(scale, 1, kQuietFrame);  // settling after the change
    windows(scale, RenderScale::kFirstWait - 1, kQuietFrame);
    EXPECT_EQ(scale.scale(), RenderScale::kSteps[1]);
    windows(scale, 1, kQuietFrame);
    EXPECT_EQ(scale.scale(), 1.0f);

    // The try runs long: back down, and the next try waits twice as long.
    windows(scale, 2, kLongFrame);
    // Two windows are needed: one to settle after the change, one to be judged.
    ASSERT_EQ(scale.scale(), RenderScale::kSteps[1]);
    // The wait that was enough the first time no longer is: after one settling window the next try
    // takes 2 * kFirstWait quiet ones, and the call below supplies the second half.
    windows(scale, 1 + RenderScale::kFirstWait, kQuietFrame);
    EXPECT_EQ(scale.scale(), RenderScale::kSteps[1]);
    windows(scale, RenderScale::kFirstWait, kQuietFrame);
    EXPECT_EQ(scale.scale(), 1.0f);
}

}  // namespace
}  // namespace platform
