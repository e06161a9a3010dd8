/*
 * Checks how many points the finish board gives by distance from its centre, and that meeting the
 * board ends the run. The fixture holds the racer at zero speed, so the ring a shot hits depends
 * only on the sideways offset given to shootFrom. The collision tests then restore the speed or
 * move the board itself.
 */
#include "game/colours/finish.h"

#include <gtest/gtest.h>

#include <string>

#include "../racer_scene.h"
#include "platform/ui/text.h"

namespace VantorGame::test {
namespace {

using platform::TouchPhase;

// The real finish board, 2.6 units across, 20 units ahead; the racer stands still and shoots.
class FinishTest : public RaceTest {
protected:
    FinishTest() {
        racer->maxPhysicSpeed = 0;
        add(R"({"prefab": "prefabs/finish-target.json", "position": [20, 0, 0]})");
        h.step();
        board = find("Finish Target/Board")->getComponent<Finish>();
    }

    // The wait ends once any bullet is live, so one from an earlier shot must be gone before the
    // next call.
    void shootFrom(float z) {
        racerNode->setPosition({0, 0, z});
        racer->StartRace();
        touch(0, 0.5f, TouchPhase::Began);
        ASSERT_TRUE(h.stepUntil([] { return liveBullets() > 0; }, 20));
        touch(0, 0.5f, TouchPhase::Ended);
        h.step(30);
    }

    Finish* board = nullptr;
};

TEST_F(FinishTest, RingWidthsFollowTheBoardsScale) {
    EXPECT_TRUE(h.log().containsInfo("target size0.2022222"));
    // Every bound belongs to the higher points.
    struct Case {
        float distance;
        int points;
    };
    // One ring step is 0.2022, so the bounds tested at 0.5, 1.5 and 3.5 steps are about 0.101,
    // 0.303 and 0.708.
    const float size = 2.6f * 0.07777777f;
    for (const Case c :
         {Case{0, 6}, Case{size / 2, 6}, Case{0.2f, 4}, Case{size * 1.5f, 4}, Case{0.4f, 3},
          Case{0.6f, 2}, Case{size * 3.5f, 2}, Case{0.8f, 1}, Case{30, 1}}) {
        EXPECT_EQ(board->PointsAt(c.distance), c.points) << c.distance;
    }
}

struct RingCase {
    float offset;
    int points;
};

class FinishRingTest : public FinishTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(FinishRingTest, AHitAtEachRingGivesItsMultiplier) {
    shootFrom(GetParam().offset);
    EXPECT_EQ(game().score, GetParam().points);
    EXPECT_EQ(board->textnbPoint->text, "X" + std::to_string(GetParam().points));
    EXPECT_TRUE(h.log().containsInfo("point " + std::to_string(GetParam().points)));
}

// Offsets lie on both sides because only the distance counts; 1.0 is past the last bound but still
// on the board, whose half width is 1.3.
INSTANTIATE_TEST_SUITE_P(Rings, FinishRingTest,
                         ::testing::Values(RingCase{0, 6}, RingCase{-0.2f, 4}, RingCase{0.4f, 3},
                                           RingCase{-0.6f, 2}, RingCase{1.0f, 1}));

// The poor shot comes first: a second hit that counted, here worth 6, would change the 1.
TEST_F(FinishTest, OnlyTheFirstBulletScores) {
    shootFrom(1.0f);
    ASSERT_EQ(game().score, 1);
    shootFrom(0);
    EXPECT_EQ(game().score, 1);
    EXPECT_EQ(board->textnbPoint->text, "X1");
}

TEST_F(FinishTest, RunningIntoTheBoardKills) {
    racer->maxPhysicSpeed = 40;
    racer->StartRace();
    ASSERT_TRUE(h.stepUntil([&] { return !racer->IsRunning(); }, 60));
    EXPECT_LT(racerNode->position().x, 19);
}

TEST_F(FinishTest, ABoardThatMeetsTheRacerFromTheSideKills) {
    racerNode->setPosition({19.5f, 0, 0});  // too close for a head-on meeting
    racer->StartRace();
    // The board waits 8 units aside while two frames show the racer still running, so the later
    // stop can only come from the board moving in.
    find("Finish Target")->setPosition({20, 0, -8});
    h.step(2);
    ASSERT_TRUE(racer->IsRunning());
    find("Finish Target")->setPosition({20, 0, 0});
    h.step(2);
    EXPECT_FALSE(racer->IsRunning());
}

}  // namespace
}  // namespace VantorGame::test
