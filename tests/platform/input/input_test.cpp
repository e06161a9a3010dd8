/*
 * Feeds simulated touches and keys to the input system and checks what polling code reads back.
 * Simulated input becomes visible in the frame that the next h.step() runs, so most expectations
 * follow a step; cancelAll() shows its effect at once. Touches are read by their place in the
 * list, and pointer events as the list for the latest frame.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/render/camera.h"
#include "platform/testing/harness.h"

namespace platform {
namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() { h.app().addSystem(std::make_unique<InputSystem>()); }
    Harness h;
};

TEST_F(InputTest, TouchAtTheRightEdgeIsNearViewportXOne) {
    Node* cameraNode = Node::create("Camera");
    auto* camera = cameraNode->addComponent<Camera>();
    // The last pixel column is width - 1, so its viewport x is (width - 1) / width, a little under
    // 1. The tolerance of 0.002 allows for that pixel on screens at least 500 pixels wide.
    Input::simulateTouch(0, {static_cast<float>(Screen::width() - 1), 960}, TouchPhase::Began);
    h.step();
    ASSERT_EQ(Input::touchCount(), 1);
    const Vec3 viewport = camera->screenToViewportPoint(
        {Input::getTouch(0).position.x, Input::getTouch(0).position.y, 0});
    EXPECT_NEAR(viewport.x, 1.0f, 0.002f);
    EXPECT_NEAR(viewport.y, 0.5f, 0.001f);
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndIsGoneAfterEnding) {
    Input::simulateTouch(3, {100, 100}, TouchPhase::Began);
    h.step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    // Index 0 is the place in the list and not the finger: finger 3 is the only touch there.
    EXPECT_EQ(Input::getTouch(0).fingerId, 3);
    // A step without new input for the finger turns Began into Stationary.
    h.step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    Input::simulateTouch(3, {130, 90}, TouchPhase::Moved);
    h.step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // The delta is the new position less the last one: (130, 90) - (100, 100) = (30, -10).
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{30, -10}));
    Input::simulateTouch(3, {130, 90}, TouchPhase::Ended);
    h.step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the frame that reports Ended and is dropped by the next
    // step.
    h.step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeyIsDownForOneFrameAndHeldUntilReleased) {
    Input::simulateKeyDown(KeyCode::Escape);
    h.step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    h.step();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    Input::simulateKeyUp(KeyCode::Escape);
    h.step();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));

    // One call stands for both down and up, but they show in two successive frames, so code that
    // polls once a frame can see each.
    Input::simulateKeyPress(KeyCode::P);
    h.step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::P));
    h.step();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::P));
    EXPECT_FALSE(Input::getKey(KeyCode::P));
}

std::vector<PointerEventType> typesOf(const std::vector<PointerEvent>& events) {
    std::vector<PointerEventType> types;
    for (const PointerEvent& e : events) types.push_back(e.type);
    return types;
}

TEST_F(InputTest, LosingFocusCancelsHeldTouchesAndReleasesHeldKeys) {
    Input::simulateTouch(0, {100, 100}, TouchPhase::Began);
    Input::simulateKeyDown(KeyCode::Space);
    h.step();
    h.step();
    ASSERT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    ASSERT_TRUE(Input::getKey(KeyCode::Space));
    // No step comes between this call and the checks: the cancel and the key release must show in
    // the current frame.
    Input::cancelAll();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::getKey(KeyCode::Space));
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Space));
    h.step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PointerEventsTellClicksFromDrags) {
    using enum PointerEventType;
    // Began and Ended in the same frame still make a whole click, and moving 3 pixels does not
    // count as a drag.
    Input::simulateTouch(0, {50, 50}, TouchPhase::Began);
    Input::simulateTouch(0, {53, 50}, TouchPhase::Ended);
    h.step();
    EXPECT_EQ(typesOf(Input::pointerEvents()), (std::vector{Down, Up, Click}));

    Input::simulateTouch(1, {50, 50}, TouchPhase::Began);
    h.step();
    // Moving 30 pixels is enough to start a drag, so the release below gives EndDrag and no Click.
    Input::simulateTouch(1, {80, 50}, TouchPhase::Moved);
    h.step();
    EXPECT_EQ(typesOf(Input::pointerEvents()), (std::vector{BeginDrag, Drag}));
    EXPECT_EQ(Input::pointerEvents().back().delta, (Vec2{30, 0}));
    Input::simulateTouch(1, {80, 50}, TouchPhase::Ended);
    h.step();
    EXPECT_EQ(typesOf(Input::pointerEvents()), (std::vector{Up, EndDrag}));
}

}  // namespace
}  // namespace platform
