/*
 * Steps a small racing scene and a RaceWatch side by side and reads the watch's report. The watch
 * is told how much time has passed, so each scene step needs a matching watch step, at 60 frames a
 * second. One test covers when standing still ends a race, the other whose shots are counted.
 */
#include "tools/levels/race_watch.h"

#include <gtest/gtest.h>

#include "../../game/racer_scene.h"
#include "framework/core/pool_object_manager.h"
#include "game/colours/bullet.h"

namespace VantorGame::test {
namespace {

TEST(RaceWatch, ARacerLeftStandingInARunningRaceFailsAfterThreeSeconds) {
    RacerScene scene;
    GameManager& game = *GameManager::Instance();
    game.levelStarted = true;  // the countdown is over
    game.timerStartChrono = 0;
    scene.racer->StartRace();
    RaceWatch watch(*scene.racer, 1000, 7, 1);
    // Ten frames at once, matched by a single watch step of 10 / 60 seconds.
    scene.h.step(10);
    watch.step(10.0f / 60);

    // A death the race goes on after; the lose popup freezes play, which is no standing still.
    scene.racer->Die();
    platform::Time::setTimeScale(0);
    // Five seconds, longer than the three allowed, so the watch would be over here if frozen time
    // counted.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        scene.h.step();
        watch.step(1.0f / 60);
    }
    ASSERT_FALSE(watch.over());

    // Play goes on, but the racer never runs again.
    platform::Time::setTimeScale(1);
    int frames = 0;
    // The limit of 600 frames makes a watch that never ends fail the checks below instead of
    // hanging the test.
    while (!watch.over() && frames < 60 * 10) {
        scene.h.step();
        watch.step(1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(reportLine(watch.report()), "level 7: FAILED at 0% (stood still)");
    EXPECT_EQ(watch.report().continues, 1);
    // Counting starts when play resumes, so the frozen seconds must not shorten the wait. The
    // tolerance is three frames.
    EXPECT_NEAR(frames / 60.0f, RaceWatch::kMostSecondsStill, 0.05f);
}

TEST(RaceWatch, CountsTheRacersShotsAndNotTheRivals) {
    RacerScene scene;
    RaceWatch watch(*scene.racer, 1000, 7, 1);
    auto* pool = VantorGameEngine::PoolObjectManager::Instance.get();
    for (const bool rivals : {false, true}) {
        platform::Node* shot = pool->GetObjectForType("Bullet", false);
        ASSERT_NE(shot, nullptr);
        // Both shots start at the same spot, so only the way they are fired tells them apart.
        shot->setPosition(scene.racerNode->position() + platform::Vec3(1, 1, 0));
        auto* bullet = shot->getComponent<Bullet>();
        if (rivals) {
            bullet->ShootAsRival(Point::YELLOW, 0.3f, nullptr);
        } else {
            bullet->Shoot(Point::YELLOW);
        }
    }
    scene.h.step();
    watch.step(1.0f / 60);
    EXPECT_EQ(watch.report().shots, 1);
}

}  // namespace
}  // namespace VantorGame::test
