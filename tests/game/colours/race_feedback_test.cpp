// What a player feels of a break in the race: the race camera shakes, shortly and lightly.

#include <gtest/gtest.h>

#include "game/camera/my_smooth_follow.h"
#include "game/colours/point.h"
#include "level_race.h"

namespace VantorGame::test {
namespace {

class RaceFeedbackTest : public ::testing::Test, protected LevelRace {
protected:
    // race() returns void, so it may use ASSERT macros; a fatal failure there keeps the test body
    // from running.
    RaceFeedbackTest() { race(); }
};

TEST_F(RaceFeedbackTest, ABreakGivesTheRaceCameraAShortLightShake) {
    place(ahead("target-yellow", "Target", 15), "Ahead");
    const Point* target =
        platform::Scenes::byName("Ahead")->findPath("Target")->getComponent<Point>();
    const MySmoothFollow& camera = *SceneManager::Instance->poursuitCamera;
    EXPECT_FALSE(camera.isShaken);
    platform::Input::simulateTouch(0, {540, 960}, platform::TouchPhase::Began);
    // The finger stays down until the target breaks. No frame runs between the break and the check
    // of isShaken, so the shake must begin in the breaking frame itself; ten frames later, a sixth
    // of a second, it must be over.
    ASSERT_TRUE(h.stepUntil([&] { return target->isBroken(); }, 60));
    platform::Input::simulateTouch(0, {540, 960}, platform::TouchPhase::Ended);
    EXPECT_TRUE(camera.isShaken);
    EXPECT_LT(camera.shakeForce, 1) << "a light one";
    h.step(10);
    EXPECT_FALSE(camera.isShaken) << "and short";
}

}  // namespace
}  // namespace VantorGame::test
