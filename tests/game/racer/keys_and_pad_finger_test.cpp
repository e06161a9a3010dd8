/*
 * Checks that keys and a game pad play the race by way of a simulated finger, so that they steer
 * and fire through the same path as a touch. The tests hold a control, step the frames, and look
 * at the racer's z, the live bullets and Input::touchCount(), which shows whether the finger is
 * down. The finger is there only while the racer runs and play is not paused, so a test calls
 * StartRace() before it expects an answer.
 */
#include "game/racer/keys_and_pad_finger.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../racer_scene.h"
#include "game/race/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/key_code.h"

namespace VantorGame::test {
namespace {

using platform::Input;
using platform::KeyCode;
using platform::PadAxis;
using platform::PadButton;

// The race manager stays idle (disabled) but names the racer, whose own finger then listens,
// as in a level.
class KeysAndPadFingerTest : public RaceTest {
protected:
    KeysAndPadFingerTest() {
        add(R"({"name": "Race", "components": [{"type": "VantorGame.SceneManager", "enabled": false}]},
               {"prefab": "prefabs/characters/girl.json", "name": "Standing By", "position": [0, 0, 3]})");
        // Naming the player decides which of the two racers listens to the controls; the speed of
        // 0 keeps it at x = 0, so only sideways movement is left.
        SceneManager::Instance->player = racer;
        racer->maxPhysicSpeed = 0;
        h.step();
    }
};

// Ways to steer right and back, by key and by pad; each holds its control until let go.
struct Steering {
    const char* name;
    std::function<void(bool)> right;
    std::function<void(bool)> left;
};

std::vector<Steering> steerings() {
    auto key = [](KeyCode k) {
        // The key is captured by value because the returned function outlives this call.
        return [k](bool down) { down ? Input::simulateKeyDown(k) : Input::simulateKeyUp(k); };
    };
    auto button = [](PadButton b) {
        return [b](bool down) { down ? Input::simulateButtonDown(b) : Input::simulateButtonUp(b); };
    };
    auto stick = [](float side) {
        // Both directions share one axis, so letting go of either sets it to 0. The side being
        // held must therefore be released before the other is pushed.
        return [side](bool down) { Input::simulateAxis(PadAxis::LeftX, down ? side : 0); };
    };
    return {
        {"arrow keys", key(KeyCode::RightArrow), key(KeyCode::LeftArrow)},
        {"d-pad", button(PadButton::DpadRight), button(PadButton::DpadLeft)},
        {"stick", stick(1), stick(-1)},
    };
}

TEST_F(KeysAndPadFingerTest, ArrowsDPadAndStickSteerAlikeLikeADragAndStopAtTheLimit) {
    std::vector<float> afterTen;
    for (const Steering& way : steerings()) {
        racer->StartRace();
        way.right(true);
        // Three frames give the finger time to land and begin to move.
        h.step(3);
        EXPECT_EQ(Input::touchCount(), 1)
            << way.name << ": one finger, the one standing by has none";
        const float early = racerZ();
        EXPECT_LT(early, 0) << way.name << ": right of the picture is -Z";
        h.step(10);
        // Thirteen frames after the press, at the same point for each way of steering, so that the
        // values can be compared below.
        afterTen.push_back(racerZ());
        h.step(150);
        EXPECT_FLOAT_EQ(racerZ(), -3.5f) << way.name;
        way.right(false);
        way.left(true);
        // The control was held for 163 frames, far longer than the limit needs. If the finger had
        // gone on travelling past the limit, four frames back would not yet move the racer.
        h.step(4);
        EXPECT_GT(racerZ(), -3.5f) << way.name << ": turning back answers at once";
        way.left(false);
        h.step(3);
        EXPECT_EQ(Input::touchCount(), 0) << way.name << ": the finger is lifted with the control";
        racerNode->setPosition({0, 0, 0});
        h.step();
    }
    EXPECT_FLOAT_EQ(afterTen[1], afterTen[0]) << "the d-pad plays as the arrows";
    EXPECT_FLOAT_EQ(afterTen[2], afterTen[0]) << "and the stick pushed all the way too";
}

TEST_F(KeysAndPadFingerTest, AStickPushedHalfWaySlidesHalfAsFast) {
    racer->StartRace();
    Input::simulateAxis(PadAxis::LeftX, -1);
    h.step(12);
    const float full = racerZ();
    Input::simulateAxis(PadAxis::LeftX, 0);
    // Letting go lifts the finger, so the half push starts a drag of its own and does not continue
    // the first. Both slides then last twelve frames from z = 0.
    h.step(2);
    racerNode->setPosition({0, 0, 0});
    h.step();
    Input::simulateAxis(PadAxis::LeftX, -0.5f);
    h.step(12);
    EXPECT_GT(full, 0);
    EXPECT_NEAR(racerZ(), full / 2, 0.05f);
}

// Held, each fires as a finger kept still does.
enum class FireControl { Space, A, X, Y, LeftTrigger, RightTrigger };

class FireControlTest : public KeysAndPadFingerTest,
                        public ::testing::WithParamInterface<FireControl> {
protected:
    static void hold(FireControl control) {
        // The triggers are pressed as buttons here, not moved as axes.
        switch (control) {
            case FireControl::Space:
                Input::simulateKeyDown(KeyCode::Space);
                return;
            case FireControl::A:
                Input::simulateButtonDown(PadButton::A);
                return;
            case FireControl::X:
                Input::simulateButtonDown(PadButton::X);
                return;
            case FireControl::Y:
                Input::simulateButtonDown(PadButton::Y);
                return;
            case FireControl::LeftTrigger:
                Input::simulateButtonDown(PadButton::LeftTrigger);
                return;
            case FireControl::RightTrigger:
                Input::simulateButtonDown(PadButton::RightTrigger);
                return;
        }
    }
};

TEST_P(FireControlTest, HeldItFiresAtTheCadenceWithoutSteering) {
    racer->StartRace();
    hold(GetParam());
    h.step(62);  // the press, the finger's first frame, then a second of holding
    // Live bullets stand for shots fired because nothing is in their way, so those of this one
    // second are still in flight.
    EXPECT_NEAR(liveBullets(), 10, 1);
    EXPECT_FLOAT_EQ(racerZ(), 0);
}

// The test runs once for each value listed. A new control needs an entry here as well as a case in
// hold().
INSTANTIATE_TEST_SUITE_P(KeysAndPad, FireControlTest,
                         ::testing::Values(FireControl::Space, FireControl::A, FireControl::X,
                                           FireControl::Y, FireControl::LeftTrigger,
                                           FireControl::RightTrigger));

TEST_F(KeysAndPadFingerTest, NothingSteersWhileTheRacerIsNotRunningOrPlayIsPaused) {
    Input::simulateKeyDown(KeyCode::Space);
    Input::simulateKeyDown(KeyCode::LeftArrow);
    h.step(20);
    EXPECT_EQ(Input::touchCount(), 0);
    // The keys are let go and a frame is played so that nothing is still held when the second half
    // begins.
    Input::simulateKeyUp(KeyCode::Space);
    Input::simulateKeyUp(KeyCode::LeftArrow);
    h.step();

    // A paused race's popup takes the arrows to move its focus.
    racer->StartRace();
    // The racer is running by now, so only the stopped time can be what keeps the finger away.
    platform::Time::setTimeScale(0);
    Input::simulateKeyDown(KeyCode::LeftArrow);
    Input::simulateButtonDown(PadButton::A);
    h.step(20);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(racerZ(), 0);
}

}  // namespace
}  // namespace VantorGame::test
