/*
 * Holds simulated keys down and checks that they reach the racer as one ordinary touch, which then
 * steers and fires by the same rules as a real finger. The touch exists only while a key is held
 * and the racer runs.
 */
#include "game/racer/keyboard_finger.h"

#include <gtest/gtest.h>

#include "../racer_scene.h"
#include "game/race/scene_manager.h"
#include "platform/input/key_code.h"

namespace VantorGame::test {
namespace {

using platform::Input;
using platform::KeyCode;

// The race manager stays idle (disabled) but names the racer, whose own keyboard finger then
// listens, as in a level.
class KeyboardFingerTest : public RaceTest {
protected:
    KeyboardFingerTest() {
        // The girl is a second character that the manager does not name, so a touch count of 1
        // shows that she adds no finger of her own.
        add(R"({"name": "Race", "components": [{"type": "VantorGame.SceneManager", "enabled": false}]},
               {"prefab": "prefabs/characters/girl.json", "name": "Standing By", "position": [0, 0, 3]})");
        SceneManager::Instance->player = racer;
        racer->maxPhysicSpeed = 0;
        h.step();
    }
};

TEST_F(KeyboardFingerTest, AnArrowSteersLikeADragAndStopsAtTheLimit) {
    racer->StartRace();
    Input::simulateKeyDown(KeyCode::RightArrow);
    h.step(3);
    EXPECT_EQ(Input::touchCount(), 1) << "one finger: the character standing by has none down";
    const float early = racerZ();
    EXPECT_LT(early, 0) << "right of the picture is -Z";
    h.step(30);
    EXPECT_LT(racerZ(), early);
    h.step(120);
    EXPECT_FLOAT_EQ(racerZ(), -3.5f);
    // Steering follows the finger's whole displacement, so a finger that had slid on far beyond
    // the limit would first have to come all the way back. Leaving -3.5 within four frames shows
    // that it did not.
    Input::simulateKeyUp(KeyCode::RightArrow);
    Input::simulateKeyDown(KeyCode::LeftArrow);
    h.step(4);
    EXPECT_GT(racerZ(), -3.5f) << "turning back answers at once";
    Input::simulateKeyUp(KeyCode::LeftArrow);
    h.step(3);
    EXPECT_EQ(Input::touchCount(), 0) << "the finger is lifted with the key";
}

TEST_F(KeyboardFingerTest, HoldingSpaceFiresAtTheCadenceWithoutSteering) {
    racer->StartRace();
    Input::simulateKeyDown(KeyCode::Space);
    h.step(62);  // the key, the finger's first frame, then a second of holding
    EXPECT_NEAR(liveBullets(), 10, 1);
    EXPECT_FLOAT_EQ(racerZ(), 0);
}

TEST_F(KeyboardFingerTest, TheKeysDoNothingWhileTheRacerIsNotRunning) {
    Input::simulateKeyDown(KeyCode::Space);
    Input::simulateKeyDown(KeyCode::LeftArrow);
    h.step(20);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace VantorGame::test
