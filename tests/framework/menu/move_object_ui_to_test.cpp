/*
 * Checks the flight of an interface object from its burst to its landing. coin() builds one
 * object, starts its flight from a task and returns while it is under way; the tests step frames
 * and read its position, whether it is moving and how often its callback ran.
 */
#include "framework/menu/move_object_ui_to.h"

#include "menu_fixture.h"
#include "platform/core/scene.h"

namespace VantorGameEngine {
namespace {

// Twice the reference height of 1000 pixels: speeds, start force and landing radius double.
class MoveObjectUIToTest : public MenuTest {
protected:
    MoveObjectUIToTest() : MenuTest({.screenHeight = 2000}) {}

    MoveObjectUITo& coin(platform::Vec3 end, const std::string& fields = "") {
        MenuManager& m = load(R"({"name": "Coin", "components": [{"type": "MoveObjectUITo",
            "fields": {"moveSpeed": 2, "startForce": 5)" +
                              (fields.empty() ? "" : ", " + fields) + "}}]}");
        platform::Node* node = platform::Scenes::byName("TestScene")->findPath("Coin");
        auto* c = node->getComponent<MoveObjectUITo>();
        c->startPosition = {0, 0, 0};
        c->endPosition = end;
        c->callback = [this] { ++landed; };
        // Started within a frame, as a caller's own update or click would.
        m.startTask([](MoveObjectUITo* flying) -> platform::Task {
            // The pointer comes in as a parameter, which the coroutine keeps; a capture would be
            // gone after this suspension, together with the temporary lambda.
            co_await platform::wait::nextFrame();
            co_await flying->MoveTo();
        }(c));
        h.step();  // the flight starts at the next frame
        return *c;
    }
    platform::Vec3 at(const MoveObjectUITo& c) { return c.node()->position(); }

    int landed = 0;
};

TEST_F(MoveObjectUIToTest, BurstsAtTwiceTheForceThenTurnsAtTwiceTheSpeed) {
    MoveObjectUITo& c = coin({1000, 0, 0});
    h.step();
    EXPECT_TRUE(c.isMoving());
    const platform::Vec3 burst = at(c);
    // Start force 5 doubled, over one frame: 10 / 60 = 0.167 units. The next step uses the move
    // speed: 4 / 60 = 0.067.
    EXPECT_NEAR(burst.length(), 5 * 2 / 60.0, 1e-3);
    h.step();
    EXPECT_NEAR((at(c) - burst).length(), 2 * 2 / 60.0, 1e-3);
}

TEST_F(MoveObjectUIToTest, AnUnreachableTargetIsReachedAfterTwoSecondsOfStepsInRealTime) {
    platform::Time::setTimeScale(0);
    MoveObjectUITo& c = coin({1000, 0, 0});
    // 118 frames are 1.97 seconds, and the 4 after them pass two. At this speed the target is far
    // out of reach, so the object is placed on it.
    h.step(118);
    EXPECT_TRUE(c.isMoving());
    EXPECT_EQ(landed, 0);
    h.step(4);
    EXPECT_FALSE(c.isMoving());
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(at(c), (platform::Vec3{1000, 0, 0}));
    EXPECT_FALSE(c.node()->activeSelf());
    // The callback must not run again after landing.
    h.step(10);
    EXPECT_EQ(landed, 1);
    platform::Time::setTimeScale(1);
}

TEST_F(MoveObjectUIToTest, StepsAreCappedAtAFifthOfATenthOfASecond) {
    h.setFrameTime(0.2);
    MoveObjectUITo& c = coin({1000, 0, 0});
    // At full length, frames of 0.2 s would use up two seconds in 10 steps; still moving after 38
    // shows that slow frames count for less.
    h.step(38);
    EXPECT_TRUE(c.isMoving());
    h.step(4);
    EXPECT_EQ(landed, 1);
}

TEST_F(MoveObjectUIToTest, LandsAtOnceWithinTheScaledPrecision) {
    // A squared distance of 1 is within 0.5 on this screen, not on a 1000-pixel one.
    MoveObjectUITo& c = coin({1, 0, 0}, R"("inactiveWhenEnd": false)");
    h.step();
    EXPECT_FALSE(c.isMoving());
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(c.node()->activeSelf());
}

// Hiding the object in mid-flight still ends at the target and runs the callback, so whatever
// waits for the landing goes on.
TEST_F(MoveObjectUIToTest, AHiddenObjectJumpsToTheEndAtTheNextStep) {
    MoveObjectUITo& c = coin({1000, 0, 0});
    h.step(3);
    c.node()->setActive(false);
    h.step();
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(at(c), (platform::Vec3{1000, 0, 0}));
    EXPECT_FALSE(c.isMoving());
}

}  // namespace
}  // namespace VantorGameEngine
