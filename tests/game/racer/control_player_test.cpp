/*
 * Plays a small level frame by frame and checks how a racer runs, steers, shoots, meets obstacles,
 * dies and is put back. A test queues simulated touches, h.step() lets the racer read them, and
 * the result is read from the racer's node, the shared bullet pool or the log. Touches are given
 * as shares of the screen's width, and sixty steps make one second. The racer stays put until
 * StartRace(), which is what run() is for. Further fixtures change the screen size or add a race
 * manager that logs losses.
 */
#include "game/racer/control_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../racer_scene.h"
#include "game/colours/bullet.h"
#include "game/race/scene_manager.h"
#include "game/shop/shop_catalogue.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"

namespace VantorGame::test {
namespace {

using platform::TouchPhase;

class ControlPlayerTest : public RaceTest {
protected:
    // The step also carries the racer one frame forward, so a test that needs it to stay at x = 0
    // sets maxPhysicSpeed to 0 before calling this.
    void run() {
        racer->StartRace();
        h.step();
    }
    // Puts finger 0 down at `from` and drags it to `to`, one frame each.
    void drag(float from, float to) {
        // The press has a frame to itself so that the racer reads the starting point before the
        // finger moves away from it.
        touch(0, from, TouchPhase::Began);
        h.step();
        touch(0, to, TouchPhase::Moved);
        h.step();
    }
};

TEST_F(ControlPlayerTest, RunsAlongXOnlyOnceTheRaceHasStarted) {
    h.step(30);
    EXPECT_FLOAT_EQ(racerNode->position().x, 0);
    racer->StartRace();
    EXPECT_TRUE(racer->IsRunning());
    h.step(60);
    // Sixty frames are one second, and the racer's speed is 40 units a second. Facing +X is a yaw
    // of 90.
    EXPECT_NEAR(racerNode->position().x, 40, 0.01);
    EXPECT_NEAR(racerNode->eulerAngles().y, 90, 0.01);
}

TEST_F(ControlPlayerTest, SteeringFollowsTheDragsTotalDisplacement) {
    run();
    struct Case {
        // z is the position expected from a start at 0, (from - to) * 6: a drag from 0.5 to 0.45
        // gives 0.05 * 6 = 0.3.
        float from, to, z;
    };
    // Toward the left of the screen is +Z; six units per screen width.
    for (const Case c : {Case{0.5f, 0.45f, 0.3f}, Case{0.5f, 0.6f, -0.6f}, Case{0.2f, 0.2f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Back to the middle, because a drag adds to where the racer already is; x is kept so that
        // the run is not disturbed.
        racerNode->setPosition({racerNode->position().x, 0, 0});
        drag(c.from, c.to);
        EXPECT_NEAR(racerZ(), c.z, 1e-4);
        // Lifting ends the drag, so the next case's press sets a new starting point.
        touch(0, c.to, TouchPhase::Ended);
        h.step();
    }
}

TEST_F(ControlPlayerTest, SteeringStopsAtTheLateralLimitsHoweverFarTheFingerGoes) {
    run();
    touch(0, 0.5f, TouchPhase::Began);
    h.step();
    // From the press at 0.5, a move to 1.2 asks for -0.7 * 6 = -4.2, already past the limit of
    // -3.5; the later shares ask for far more.
    for (float share : {1.2f, 2.0f, 5.0f}) {
        touch(0, share, TouchPhase::Moved);
        h.step();
        EXPECT_FLOAT_EQ(racerZ(), -3.5f);
    }
    // The same finger is still down, so these count from 0.5 too: -0.2 asks for +4.2. One frame
    // must be enough to cross to the other limit, whatever the overshoot was before.
    for (float share : {-0.2f, -1.0f, -4.0f}) {
        touch(0, share, TouchPhase::Moved);
        h.step();
        EXPECT_FLOAT_EQ(racerZ(), 3.5f);
    }
}

TEST_F(ControlPlayerTest, ASecondFingerIsIgnoredUntilTheFirstIsLiftedThenTakesOverWithoutAJump) {
    run();
    drag(0.5f, 0.4f);
    ASSERT_NEAR(racerZ(), 0.6f, 1e-4);
    touch(1, 0.9f, TouchPhase::Began);
    h.step();
    // If it were read, this move across 0.8 of the screen would shift the racer by 4.8 units.
    touch(1, 0.1f, TouchPhase::Moved);
    h.step();
    EXPECT_NEAR(racerZ(), 0.6f, 1e-4);
    touch(0, 0.4f, TouchPhase::Ended);
    h.step();  // finger 1 is stationary here and is adopted where it is
    EXPECT_NEAR(racerZ(), 0.6f, 1e-4);
    // Only the way since the takeover at 0.1 counts: 0.05 * 6 = 0.3, which takes z from 0.6 to
    // 0.9. Measured from the finger's own press at 0.9, the racer would be thrown to the limit.
    touch(1, 0.05f, TouchPhase::Moved);
    h.step();
    EXPECT_NEAR(racerZ(), 0.6f + 0.05f * 6, 1e-4);
}

TEST_F(ControlPlayerTest, AHeldFingerFiresAtTheCadenceInTheRacersColour) {
    run();
    racer->pointColor = Point::BLUE;
    int fired = 0;
    touch(0, 0.5f, TouchPhase::Began);
    h.step();
    for (int frame = 0; frame < 60; ++frame) {
        // A shot shows as a rise in the number of live bullets, so the count is taken on both
        // sides of the step. Ten rises in sixty frames are a shot about every six frames.
        const int before = liveBullets();
        h.step();
        const int after = liveBullets();
        EXPECT_LE(after - before, 1) << "more than one shot in a frame";
        fired += after > before ? 1 : 0;
    }
    EXPECT_NEAR(fired, 10, 1);
    // Index 0 is the bullet, the one template the scene gives the pool.
    for (const auto& copy : VantorGameEngine::PoolObjectManager::Instance->pooledObjects.at(0)) {
        if (copy->node()->activeInHierarchy()) {
            EXPECT_EQ(copy->node()->getComponent<Bullet>()->pointColor, Point::BLUE);
        }
    }
}

TEST_F(ControlPlayerTest, ATrailPutOnDressesEveryPooledBulletBeforeItIsFired) {
    const std::shared_ptr<platform::Prefab> trail = ShopCatalogue::shipped()->trails.at(0).prefab;
    racer->WearBulletTrail(trail);
    EXPECT_EQ(racer->bulletTrail, trail);
    // With an empty pool the loops below would pass without checking anything.
    ASSERT_GT(bulletCopies(), 0);
    for (const auto& copy : VantorGameEngine::PoolObjectManager::Instance->pooledObjects.at(0))
        EXPECT_NE(copy->getComponent<Bullet>()->Worn(), nullptr);
    racer->WearBulletTrail(nullptr);
    for (const auto& copy : VantorGameEngine::PoolObjectManager::Instance->pooledObjects.at(0))
        EXPECT_EQ(copy->getComponent<Bullet>()->Worn(), nullptr);
}

TEST_F(ControlPlayerTest, ARivalsShotsKeepTheLookThePlayersTrailDressedTheBulletsIn) {
    const std::shared_ptr<platform::Prefab> trail = ShopCatalogue::shipped()->trails.at(0).prefab;
    racer->WearBulletTrail(trail);
    add(R"({"prefab": "prefabs/characters/girl.json", "name": "Rival", "position": [0, 0, 3]})");
    auto* rival = find("Rival")->getComponent<ControlPlayer>();
    // The rival gets a finger of its own, pressed and advanced by the test, so the player's
    // touches play no part. Both racers draw their bullets from the same pool.
    rival->finger = find("Rival")->addComponent<Finger>();
    h.step();
    rival->StartRace();
    rival->finger->press({0.5f, 0.3f});
    int rivalShots = 0;
    for (int frame = 0; frame < 20; ++frame) {
        rival->finger->nextFrame();
        h.step();
        for (const auto& copy :
             VantorGameEngine::PoolObjectManager::Instance->pooledObjects.at(0)) {
            const auto* bullet = copy->getComponent<Bullet>();
            if (!copy->node()->activeInHierarchy() || !bullet->ShotByRival()) continue;
            // A bullet is counted again in each frame it is seen flying, so the total only proves
            // that the rival fired at all.
            ++rivalShots;
            EXPECT_NE(bullet->Worn(), nullptr) << "undressed, to be dressed again at the next shot";
        }
    }
    EXPECT_GT(rivalShots, 0);
}

TEST_F(ControlPlayerTest, ATapOverTwoFramesFiresNothing) {
    run();
    touch(0, 0.5f, TouchPhase::Began);
    h.step();
    touch(0, 0.5f, TouchPhase::Ended);
    // Ten more frames are longer than the gap between two shots, so a shot that merely came late
    // would show.
    h.step(10);
    EXPECT_EQ(liveBullets(), 0);
}

TEST_F(ControlPlayerTest, BulletsLeaveAtAHundredUnitsASecondAndComeBackToThePoolAfterAnImpact) {
    // The wall is one unit thick around x = 30, so its near face stands at 29.5.
    add(R"({"name": "Wall", "position": [30, 1, 0],
            "components": [{"type": "platform.BoxCollider", "fields": {"size": [1, 6, 20]}}]})");
    racer->maxPhysicSpeed = 0;  // stays in front of the wall
    run();
    touch(0, 0.5f, TouchPhase::Began);
    ASSERT_TRUE(h.stepUntil([] { return liveBullets() > 0; }, 20));
    platform::Node* first = nullptr;
    for (const auto& copy : VantorGameEngine::PoolObjectManager::Instance->pooledObjects.at(0)) {
        if (copy->node()->activeInHierarchy()) first = copy->node();
    }
    ASSERT_NE(first, nullptr);
    const float x0 = first->position().x;
    // Six frames at 100 units a second cover 10 units, so the speed is measured well before the
    // wall.
    h.step(6);
    EXPECT_NEAR((first->position().x - x0) / (6.0f / 60.0f), 100, 5);
    h.step(180);  // three seconds of fire: thirty shots
    // A bullet reaches the wall in about 0.3 seconds, so few are out at once. Thirty shots from at
    // most twelve copies are possible only if copies go back and are taken again.
    EXPECT_LE(bulletCopies(), 12) << "bullets are not reused";
    touch(0, 0.5f, TouchPhase::Ended);
    h.step(90);
    EXPECT_EQ(liveBullets(), 0);
}

TEST_F(ControlPlayerTest, ABulletThatHitsNothingStillComesBack) {
    run();
    touch(0, 0.5f, TouchPhase::Began);
    ASSERT_TRUE(h.stepUntil([] { return liveBullets() > 0; }, 20));
    // Letting go at the first shot leaves a single bullet to follow.
    touch(0, 0.5f, TouchPhase::Ended);
    h.step();
    ASSERT_EQ(liveBullets(), 1);
    h.step(200);
    EXPECT_EQ(liveBullets(), 0);
}

TEST_F(ControlPlayerTest, SnapsToTheGroundOnLayerElevenEvenBeforeRunning) {
    // The ramp's top is at 2 + 0.5 = 2.5, where the racer must land from y = 4. The roof on layer
    // 3 spans 4.5 to 5.5 and must not count as ground.
    add(R"({"name": "Ramp", "layer": 11, "position": [0, 2, 0],
            "components": [{"type": "platform.BoxCollider", "fields": {"size": [4, 1, 4]}}]},
           {"name": "Roof", "layer": 3, "position": [0, 5, 0],
            "components": [{"type": "platform.BoxCollider", "fields": {"size": [4, 1, 4]}}]})");
    racerNode->setPosition({0, 4, 0});
    h.step(3);
    EXPECT_NEAR(racerNode->position().y, 2.5f, 1e-3);
}

TEST_F(ControlPlayerTest, FieldOfViewWidensOnScreensNarrowerThanNineBySixteen) {
    EXPECT_NEAR(find("Camera")->getComponent<platform::Camera>()->fieldOfView, 25, 1e-3);
}

class TallScreenTest : public RaceTest {
protected:
    TallScreenTest() : RaceTest(tallScreen()) {}
    static platform::HarnessOptions tallScreen() {
        platform::HarnessOptions o;
        o.screenWidth = 1080;
        o.screenHeight = 2340;
        return o;
    }
};

TEST_F(TallScreenTest, FieldOfViewOfA1080By2340Screen) {
    // The angle grows in proportion to the height: 2340 / 1080 is 1.21875 times 16 / 9, and 25 *
    // 1.21875 = 30.47. Scaling the tangent of the half angle instead would give about 30.24,
    // outside the tolerance.
    EXPECT_NEAR(find("Camera")->getComponent<platform::Camera>()->fieldOfView, 30.47f, 0.01f);
}

// An obstacle volume tagged "Point" under a parent at (x, 0, z), overlapping the racer.
std::string pointVolume(float parentX, float parentZ) {
    // The child's x cancels the parent's, so the volume sits at world x = 0 wherever the parent
    // stands. This lets a test choose the parent's distance ahead, which decides between a death
    // and a push, while the contact itself stays the same.
    return R"({"name": "Target", "position": [)" + std::to_string(parentX) + ", 0, " +
           std::to_string(parentZ) +
           R"(], "children": [{"name": "Volume", "tag": "Point", "position": [)" +
           std::to_string(-parentX) +
           R"(, 1, 0], "components": [{"type": "platform.BoxCollider", "fields": {"size": [1, 2, 1]}}]}]})";
}

TEST_F(ControlPlayerTest, RunningIntoAnObstacleFromTheFrontKills) {
    racer->maxPhysicSpeed = 0;
    run();
    // The parent is 1.5 ahead of the racer. More than one unit counts as the front; the tests
    // below use 0.5 for the side and 1.0 for the boundary.
    add(pointVolume(1.5f, 0));
    h.step(2);
    EXPECT_FALSE(racer->IsRunning());
    EXPECT_FALSE(game().canPauseGame);
    EXPECT_EQ(racer->deathCause().kind, DeathCause::Kind::KillZone);  // no target, no fire
}

TEST_F(ControlPlayerTest, ATargetRunIntoIsTheCauseOfDeathWithBothColours) {
    racer->maxPhysicSpeed = 0;
    racer->pointColor = Point::BLUE;
    run();
    add(R"({"prefab": "prefabs/target-red.json", "position": [2.5, 0, 0]})");
    h.step(3);
    ASSERT_FALSE(racer->IsRunning());
    EXPECT_EQ(forPlayer(racer->deathCause()), "Blue can't break red");
    EXPECT_EQ(forReport(racer->deathCause()), "ran into a red target as blue");
    // Putting the racer back also clears the cause, so an old death is not reported for the next
    // one.
    racer->ReturnToLastGoodPosition();
    EXPECT_EQ(racer->deathCause().kind, DeathCause::Kind::Unknown);
}

// With a race manager, so that a death that has played out reaches it and logs the loss.
class RacerDeathTest : public ControlPlayerTest {
protected:
    RacerDeathTest() {
        add(R"({"name": "Race", "components": [{"type": "VantorGame.SceneManager"}]})");
        h.step(5);  // its start-up puts the racers at rest
        SceneManager::Instance->player = racer;
        racer->maxPhysicSpeed = 0;
        run();
    }

    // Counts log entries, since a loss is logged once the death has played out.
    [[nodiscard]] int losses() { return h.log().count(" lost at "); }

    // Longer than the death takes to play out; play goes on, as after a continue.
    void outlastTheDeath() {
        // 130 frames are about 2.2 seconds, just over the two seconds after which a dead racer is
        // disabled.
        h.step(130);
        platform::Time::setTimeScale(1);
    }
};

TEST_F(RacerDeathTest, TwoDeadlyContactsInOneFrameAreOneDeath) {
    add(pointVolume(1.5f, -0.3f) + ", " + pointVolume(1.5f, 0.3f));
    outlastTheDeath();
    EXPECT_EQ(losses(), 1);
}

TEST_F(RacerDeathTest, ADeadRacerDoesNotDieAgainUntilItIsPutBack) {
    add(pointVolume(1.5f, 0));
    // Ten frames are enough to die but far too few for the death to finish, so the next volume
    // arrives in the middle of it.
    h.step(10);
    add(pointVolume(1.5f, 0.4f));  // while the death plays
    outlastTheDeath();
    add(pointVolume(1.5f, -0.4f));  // dead and disabled
    outlastTheDeath();
    EXPECT_EQ(losses(), 1);

    racer->ReturnToLastGoodPosition();
    // The death ended by disabling the racer, and putting it back does not enable it, so this
    // comes before the new start.
    racer->setEnabled(true);
    racer->StartRace();
    add(pointVolume(1.5f, 0));
    outlastTheDeath();
    EXPECT_EQ(losses(), 2);
}

TEST_F(ControlPlayerTest, AnObstacleBesideTheRacerPushesItOutSideways) {
    racer->maxPhysicSpeed = 0;
    run();
    add(pointVolume(0.5f, 0.8f));  // the racer is already beside it; the volume lies toward +Z
    h.step(3);
    EXPECT_TRUE(racer->IsRunning());
    // The volume's near side is at 0.8 - 0.5 = 0.3, and the racer's half width takes off another
    // 0.5. The upper limit becomes -0.2, and the racer is moved there from 0.
    EXPECT_NEAR(racer->MaxZReal(), 0.8f - 0.5f - 0.5f, 1e-4);
    EXPECT_NEAR(racerZ(), -0.2f, 1e-4);
}

TEST_F(ControlPlayerTest, AnObstacleExactlyOneUnitAheadNeitherKillsNorPushesOnEntry) {
    racer->maxPhysicSpeed = 0;
    run();
    add(pointVolume(1.0f, 0.8f));
    h.step(3);
    EXPECT_TRUE(racer->IsRunning());
    EXPECT_FLOAT_EQ(racerZ(), 0);
}

TEST_F(ControlPlayerTest, ASideWallNarrowsTheLimitsUntilTheRacerLeavesIt) {
    run();
    // The wall covers z from -3 to -2, and x from 1 to 5.
    add(R"({"name": "Side", "position": [3, 0, -2.5], "children": [{"name": "Wall", "tag": "Floor",
            "components": [{"type": "platform.BoxCollider", "fields": {"size": [4, 2, 1], "center": [0, 1, 0]}}]}]})");
    // The drag asks for -0.4 * 6 = -2.4, beyond the -1.5 at which the racer's side meets the wall.
    drag(0.5f, 0.9f);  // steers toward -Z, into the wall's side
    h.step(6);
    EXPECT_NEAR(racer->MinZReal(), -2.5f + 0.5f + 0.5f, 1e-4);
    EXPECT_NEAR(racerZ(), -1.5f, 1e-4);
    h.step(20);  // past the wall
    EXPECT_FLOAT_EQ(racer->MinZReal(), -3.5f);
}

TEST_F(ControlPlayerTest, DyingStopsTheRacerPlaysTheDeathAndDisablesItTwoSecondsLater) {
    run();
    h.step(10);
    const float x = racerNode->position().x;
    racer->Die();
    h.step(60);
    EXPECT_FLOAT_EQ(racerNode->position().x, x);
    EXPECT_TRUE(racer->enabled());
    // 125 frames after the death, just past two seconds; the check at 60 frames shows that it is
    // not disabled early.
    h.step(65);
    EXPECT_FALSE(racer->enabled());
}

TEST_F(ControlPlayerTest, AContinueGoesBackToTheFirstStartPositionAndColour) {
    run();
    // Changes the colour from the starting yellow, so that its return after the continue can be
    // seen.
    racerNode->sendMessage("ChangeColor", Point::VIOLET);
    EXPECT_EQ(racer->pointColor, Point::VIOLET);
    EXPECT_TRUE(h.log().containsInfo("Change Color"));
    h.step(30);
    racer->Die();
    h.step(130);
    racer->ReturnToLastGoodPosition();
    EXPECT_EQ(racerNode->position().x, 0);
    EXPECT_EQ(racer->pointColor, Point::YELLOW);
    EXPECT_FALSE(racer->IsRunning());
}

TEST_F(ControlPlayerTest, AFingerLiftedWhileTheRacerWasDeadNoLongerSteersAfterAContinue) {
    run();
    drag(0.5f, 0.4f);
    ASSERT_NEAR(racerZ(), 0.6f, 1e-4);
    racer->Die();
    touch(0, 0.4f, TouchPhase::Ended);  // unread: the racer is dead
    h.step(130);
    racer->ReturnToLastGoodPosition();
    racer->setEnabled(true);
    racer->StartRace();
    // The new finger has the same number as the lifted one. If the old press at 0.5 were still
    // remembered, landing at 0.9 would throw the racer to -2.4.
    touch(0, 0.9f, TouchPhase::Began);
    h.step(3);
    EXPECT_FLOAT_EQ(racerZ(), 0);
}

TEST_F(ControlPlayerTest, FrozenPlayTakesNoSteeringAndNoShots) {
    run();
    drag(0.5f, 0.45f);
    h.step(10);
    const float z = racerZ();
    const int bullets = liveBullets();
    platform::Time::setTimeScale(0);
    // In running play this would steer to (0.5 - 0.2) * 6 = 1.8.
    touch(0, 0.2f, TouchPhase::Moved);
    h.step(20);
    EXPECT_FLOAT_EQ(racerZ(), z);
    EXPECT_EQ(liveBullets(), bullets);

    // The finger lifted while frozen lets go: the next one drags from where it lands.
    touch(0, 0.2f, TouchPhase::Ended);
    h.step();
    platform::Time::setTimeScale(1);
    touch(0, 0.9f, TouchPhase::Began);
    h.step(3);
    EXPECT_FLOAT_EQ(racerZ(), z);
}

}  // namespace
}  // namespace VantorGame::test
