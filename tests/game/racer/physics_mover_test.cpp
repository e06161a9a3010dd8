/*
 * Checks the racer when forces on its rigid body carry it: it must reach its speed limit, run
 * faster while boosted, and stand still once dead. The fixture makes the body dynamic and starts
 * the race, and the tests then step time and read the body's velocity.
 */
#include <gtest/gtest.h>

#include "../racer_scene.h"
#include "platform/physics/rigidbody.h"

namespace VantorGame::test {
namespace {

// The racer run by its body rather than moved by itself, as a rival is.
class PhysicsMoverTest : public RaceTest {
protected:
    PhysicsMoverTest() {
        racer->body->isKinematic = false;
        racer->body->useGravity = false;
        racer->maxPhysicSpeed = 30;
        racer->boostWhenLast = 10;
        racer->movePhysicForce = 40;
        racer->StopBoostBecauseNotFirst();
        racer->StartRace();
    }
    [[nodiscard]] platform::Vec3 velocity() const { return racer->body->velocity(); }
};

TEST_F(PhysicsMoverTest, ItRunsAlongTheTrackAtItsLimitAndTheBoostRaisesTheLimitForAWhile) {
    const float from = racerNode->position().x;
    h.step(60);
    // The distance is checked as well as the speed: about 30 units in the first second means that
    // the run-up is short.
    EXPECT_NEAR(velocity().x, 30, 1.5f);
    EXPECT_NEAR(velocity().z, 0, 0.01f) << "straight down the track, never across it";
    EXPECT_NEAR(racerNode->position().x - from, 30, 2);

    racer->BoostBecauseNotFirst();
    h.step(60);
    // The boost adds to the limit: 30 + 10 = 40.
    EXPECT_NEAR(velocity().x, 40, 1.5f);
    racer->StopBoostBecauseNotFirst();
    h.step(60);
    EXPECT_NEAR(velocity().x, 30, 1.5f);
}

TEST_F(PhysicsMoverTest, ARacerItMovesStandsStillWhenItDies) {
    h.step(30);
    racer->Die();
    h.step(30);
    // A dynamic body keeps its momentum when the pushing ends, so dying has to stop it as well.
    EXPECT_NEAR(velocity().length(), 0, 0.01f);
}

}  // namespace
}  // namespace VantorGame::test
