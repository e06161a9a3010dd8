#include "tools/levels/race_watch.h"

#include <gtest/gtest.h>

#include "../../game/racer_scene.h"

namespace VantorGame::test {
namespace {

TEST(RaceWatch, ARacerLeftStandingInARunningRaceFailsAfterThreeSeconds) {
    RacerScene scene;
    GameManager& game = *GameManager::Instance();
    game.levelStarted = true;  // the countdown is over
    game.timerStartChrono = 0;
    scene.racer->StartRace();
    RaceWatch watch(*scene.racer, 1000, 7, 1);
    scene.h.step(10);
    watch.step(10.0f / 60);

    // A death the race goes on after; the lose popup freezes play, which is no standing still.
    scene.racer->Die();
    platform::Time::setTimeScale(0);
    for (int frame = 0; frame < 60 * 5; ++frame) {
        scene.h.step();
        watch.step(1.0f / 60);
    }
    ASSERT_FALSE(watch.over());

    // Play goes on, but the racer never runs again.
    platform::Time::setTimeScale(1);
    int frames = 0;
    while (!watch.over() && frames < 60 * 10) {
        scene.h.step();
        watch.step(1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(reportLine(watch.report()), "level 7: FAILED at 0% (stood still)");
    EXPECT_EQ(watch.report().continues, 1);
    EXPECT_NEAR(frames / 60.0f, RaceWatch::kMostSecondsStill, 0.05f);
}

}  // namespace
}  // namespace VantorGame::test
