/*
 * Checks what Input reports for game pads. Virtual pads change their state, a harness step lets
 * the window system pass it on, and the test then reads Input for the frame just run. The last
 * test leaves the window out and feeds Input directly. Presses, releases and pushes are reported
 * for a single frame, so the number of steps between a change and its check matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/input.h"
#include "platform/render/window_system.h"
#include "platform/testing/harness.h"
#include "platform/testing/virtual_pad.h"

namespace platform {
namespace {

// The window's event loop, offscreen, with pads simulated by SDL itself: what the game reads
// of a pad is what SDL's game controller layer made of it.
class GamepadTest : public ::testing::Test {
protected:
    // The harness member is already built when this body runs, and the window system joins it
    // before a test plugs in its first pad.
    GamepadTest() {
        WindowConfig config;
        config.headless = true;
        h.app().addSystem(std::make_unique<WindowSystem>(config));
    }
    Harness h;
};

TEST_F(GamepadTest, APluggedInPadsButtonsSticksAndTriggersReachInput) {
    VirtualPad pad("Test Pad");
    // The new pad is noticed during a step, so one is needed before its buttons are used.
    h.step();
    EXPECT_TRUE(h.log().containsInfo("input: game controller connected: Test Pad"));

    pad.setButton(PadButton::A, true);
    pad.setAxis(PadAxis::LeftX, 1);
    pad.setAxis(PadAxis::LeftY, 0.1f);  // inside the dead zone
    // The trigger is pressed and read as a button here, not as an axis.
    pad.setButton(PadButton::RightTrigger, true);
    h.step();
    EXPECT_TRUE(Input::getButtonDown(PadButton::A));
    EXPECT_TRUE(Input::getButton(PadButton::RightTrigger));
    EXPECT_FLOAT_EQ(Input::getAxis(PadAxis::LeftX), 1);
    EXPECT_EQ(Input::getAxis(PadAxis::LeftY), 0);
    EXPECT_EQ(Input::getAxisPushed(PadAxis::LeftX), 1);
    h.step();
    EXPECT_FALSE(Input::getButtonDown(PadButton::A));
    EXPECT_TRUE(Input::getButton(PadButton::A));
    EXPECT_EQ(Input::getAxisPushed(PadAxis::LeftX), 0) << "pushed once, held since";

    // With a dead zone of 0.25 the rest is stretched over 0 to 1: (0.625 - 0.25) / 0.75 = 0.5. SDL
    // carries an axis as a 16-bit integer, hence the small tolerance in the check.
    pad.setAxis(PadAxis::LeftY, 0.625f);  // half-way beyond the dead zone, upwards
    pad.setButton(PadButton::A, false);
    h.step();
    EXPECT_NEAR(Input::getAxis(PadAxis::LeftY), 0.5f, 0.001f);
    EXPECT_TRUE(Input::getButtonUp(PadButton::A));
}

TEST_F(GamepadTest, TwoPadsCountAsOneAndAnUnpluggedPadLetsGoOfWhatItHeld) {
    VirtualPad first("First");
    VirtualPad second("Second");
    first.setButton(PadButton::DpadLeft, true);
    second.setButton(PadButton::DpadLeft, true);
    first.setAxis(PadAxis::LeftX, -0.5f);
    second.setAxis(PadAxis::LeftX, 1);
    h.step(2);
    // The sizes are compared without their sign, 0.5 against 1, and the winner keeps its own
    // direction.
    EXPECT_FLOAT_EQ(Input::getAxis(PadAxis::LeftX), 1) << "the pad pushed furthest";
    // Unplugged while still holding its button and stick, so nothing but the disconnect can
    // release them.
    second.unplug();
    h.step();
    EXPECT_TRUE(h.log().containsInfo("input: game controller disconnected: Second"));
    EXPECT_TRUE(Input::getButton(PadButton::DpadLeft)) << "still held on the first";
    // The first pad's -0.5 was there all along and takes over once the stronger one is gone.
    EXPECT_LT(Input::getAxis(PadAxis::LeftX), 0);
    first.setButton(PadButton::DpadLeft, false);
    h.step();
    EXPECT_FALSE(Input::getButton(PadButton::DpadLeft));
}

TEST_F(GamepadTest, ARumbleAskedInAFrameShakesThePadWithTheStrongestRequest) {
    VirtualPad pad;
    h.step();
    // The strongest request comes second, so neither the first nor the last one may win. Its 1.0
    // reaches both motors as 65535, the top of SDL's 16-bit range.
    Input::rumble({0.3f, 0.2f});
    Input::rumble({1.0f, 0.2f});
    Input::rumble({0.5f, 0.4f});
    h.step();
    ASSERT_FALSE(pad.rumbles().empty());
    EXPECT_EQ(pad.rumbles().front().low, 65535);
    EXPECT_EQ(pad.rumbles().front().high, 65535);
    // Taking a request also clears it, so a second taker in the same frame finds nothing.
    EXPECT_FALSE(Input::takeRumble()) << "taken by the pad";
}

TEST(PadInput, FocusLossLetsGoOfThePadAsOfTheKeys) {
    Harness h;
    h.app().addSystem(std::make_unique<InputSystem>());
    Input::simulateButtonDown(PadButton::Start);
    Input::simulateAxis(PadAxis::LeftX, -0.7f);
    h.step();
    EXPECT_TRUE(Input::getButtonDown(PadButton::Start));
    EXPECT_EQ(Input::getAxisPushed(PadAxis::LeftX), -1);
    // Takes effect at once: the release and the centred stick are read without another step.
    Input::cancelAll();
    EXPECT_TRUE(Input::getButtonUp(PadButton::Start));
    EXPECT_EQ(Input::getAxis(PadAxis::LeftX), 0);
}

}  // namespace
}  // namespace platform
