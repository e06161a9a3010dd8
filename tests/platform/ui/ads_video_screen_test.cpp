/*
 * Plays a rewarded video through AdsService and checks the screen that appears over it. Frames
 * last 0.1 seconds, so step counts translate into video time. The screen follows the service one
 * step behind: it shows after the step that follows show, and hides on the step after the video is
 * closed. The result stays empty until the callback runs, which tells "not closed yet" apart from
 * an outcome.
 */
#include "platform/ui/ads_video_screen.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/services/ads_service.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

TEST(AdsVideoScreen, ShowsTheCountdownAndClosesTheVideoWhileGameTimeIsFrozen) {
    HarnessOptions options;
    options.frameTime = 0.1;
    Harness h(options);
    registerUiTypes();
    AdsService& ads = AdsService::of(h.app());
    ads.initialize("test-game", true);
    AdsVideoScreen* screen = AdsVideoScreen::install();
    h.step();
    EXPECT_FALSE(screen->isShown());

    std::optional<ShowResult> result;
    // Scaled time stands still from here on, so the countdown has to run on unscaled time to move
    // at all.
    Time::setTimeScale(0);
    ads.show("rewardedVideo", {[&](ShowResult r) { result = r; }});
    h.step();
    ASSERT_TRUE(screen->isShown());
    EXPECT_EQ(screen->countdown()->text, "15");
    EXPECT_FALSE(screen->closeButton()->node()->activeInHierarchy());

    h.step(55);  // past the five seconds before closing is allowed
    ASSERT_TRUE(screen->closeButton()->node()->activeInHierarchy());
    // After 5.5 more seconds about 9.5 of the 15 remain, and the label shows the started second as
    // 10.
    EXPECT_EQ(screen->countdown()->text, "10");
    const Vec3 at = screen->closeButton()->node()->getComponent<RectTransform>()->worldPosition();
    // Down and Up at the same point make a click. The result is checked before another step, so
    // the callback must run during the release.
    EventSystem::current()->injectPointer(PointerAction::Down, {at.x, at.y});
    EventSystem::current()->injectPointer(PointerAction::Up, {at.x, at.y});
    EXPECT_EQ(result, ShowResult::Skipped);
    h.step();
    EXPECT_FALSE(screen->isShown());
}

TEST(AdsVideoScreen, EnterOrThePadsAClosesTheVideoOnceClosingIsAllowed) {
    HarnessOptions options;
    options.frameTime = 0.1;
    Harness h(options);
    // Simulated keys and pad buttons arrive through the InputSystem, which the pointer test does
    // without.
    h.app().addSystem(std::make_unique<InputSystem>());
    registerUiTypes();
    AdsService& ads = AdsService::of(h.app());
    ads.initialize("test-game", true);
    AdsVideoScreen* screen = AdsVideoScreen::install();
    std::optional<ShowResult> result;
    ads.show("rewardedVideo", {[&](ShowResult r) { result = r; }});
    h.step();
    Input::simulateKeyPress(KeyCode::Return);
    h.step(2);
    EXPECT_FALSE(result) << "nothing to press before the close button shows";

    h.step(55);
    ASSERT_TRUE(screen->closeButton()->node()->activeInHierarchy());
    Input::simulateButtonDown(PadButton::A);
    h.step();
    EXPECT_EQ(result, ShowResult::Skipped);
    h.step();
    EXPECT_FALSE(screen->isShown());
    EXPECT_EQ(EventSystem::current()->focused(), nullptr) << "the focus went with the screen";
}

}  // namespace
}  // namespace platform
