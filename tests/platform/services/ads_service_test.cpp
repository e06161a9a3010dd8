/*
 * Exercises ad playback in two ways: a scripted service whose outcome the test decides, and a
 * simulator that runs on the frames of a harness. In both, initialize() comes before show(), and
 * the result arrives later through the callback given to show(), or at once if the ad cannot
 * start. The simulator tests share a fixture that starts a short rewarded video and records its
 * result.
 */
#include "platform/services/ads_service.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/testing/harness.h"

namespace {

using platform::AdsService;
using platform::AdsSimulator;
using platform::ShowResult;

TEST(AdsService, NothingIsReadyBeforeInitialisingAndEmptyMeansTheDefaultPlacement) {
    platform::ScriptedAdsService ads;
    // Readiness set before initialize() is kept, but isReady() reports it only afterwards. The
    // empty name stands for the default placement in setPlacementReady(), isReady() and show()
    // alike.
    ads.setPlacementReady("", true);
    EXPECT_FALSE(ads.isReady(""));
    ads.initialize("1234", true);
    EXPECT_TRUE(ads.isReady(AdsService::kDefaultPlacement));
    EXPECT_TRUE(ads.isReady(""));
    EXPECT_FALSE(ads.isReady("rewardedVideo"));

    std::optional<ShowResult> result;
    ads.show("", {[&](ShowResult r) { result = r; }});
    EXPECT_EQ(ads.shownPlacements(), std::vector<std::string>{AdsService::kDefaultPlacement});
    // The callback waits for finish(); starting the ad gives no result yet.
    EXPECT_FALSE(result.has_value());
    ads.finish(ShowResult::Skipped);
    EXPECT_EQ(result, ShowResult::Skipped);
    EXPECT_FALSE(ads.isShowing());
}

TEST(AdsService, ShowingWhatIsNotReadyOrWhileAnotherShowsFailsAtOnce) {
    platform::ScriptedAdsService ads;
    ads.initialize("1234", false);
    ads.setPlacementReady("a", true);
    std::vector<ShowResult> results;
    const platform::AdShowOptions options{[&](ShowResult r) { results.push_back(r); }};
    // The unknown placement fails at once. The first "a" starts and stays open, so it adds no
    // result, and the second "a" fails because of it. That leaves two failures and one shown
    // placement.
    ads.show("missing", options);
    ads.show("a", options);
    ads.show("a", options);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
    EXPECT_EQ(ads.shownPlacements().size(), 1u);
}

class AdsSimulatorTest : public ::testing::Test {
protected:
    // Starts a 3 s video that can be closed after 1 s. The timings are set before show(), and the
    // cast to a reference throws if the app uses another service.
    AdsSimulator& simulator() {
        auto& ads = dynamic_cast<AdsSimulator&>(AdsService::of(h.app()));
        ads.videoSeconds = 3;
        ads.closeAfterSeconds = 1;
        ads.initialize("1234", true);
        ads.show("rewardedVideo", {[this](ShowResult r) { result = r; }});
        return ads;
    }

    platform::Harness h{{.frameTime = 0.25}};
    std::optional<ShowResult> result;
};

TEST_F(AdsSimulatorTest, AVideoLeftRunningFinishesByItselfInRealTime) {
    AdsSimulator& ads = simulator();
    h.app().time().timeScale = 0;  // play is frozen; the video counts real time
    h.step(2);
    EXPECT_TRUE(ads.isShowing());
    // Two steps have used up only one frame of 0.25 s: 3 - 0.25 = 2.75.
    EXPECT_DOUBLE_EQ(ads.secondsLeft(), 2.75);
    EXPECT_FALSE(ads.closeAvailable());
    EXPECT_TRUE(h.stepUntil([&] { return result.has_value(); }, 20));
    EXPECT_EQ(result, ShowResult::Finished);
    EXPECT_EQ(h.app().time().frameCount, 14u);  // 3 s of 0.25 s frames after the first
}

TEST_F(AdsSimulatorTest, ClosingEarlySkipsOnceTheButtonIsThere) {
    AdsSimulator& ads = simulator();
    h.step(2);
    ads.close();  // not yet available
    EXPECT_TRUE(ads.isShowing());
    // Four more frames bring the played time from 0.25 s to 1.25 s, past the 1 s after which
    // closing is allowed.
    h.step(4);
    EXPECT_TRUE(ads.closeAvailable());
    ads.close();
    EXPECT_EQ(result, ShowResult::Skipped);
    EXPECT_FALSE(ads.isShowing());
}

TEST_F(AdsSimulatorTest, BannersShowOnlyWhenReady) {
    AdsSimulator& ads = simulator();
    ads.showBanner("nowhere");
    EXPECT_FALSE(ads.banner().has_value());
    ads.showBanner("bannerPlacement");
    EXPECT_EQ(ads.banner(), "bannerPlacement");
    ads.hideBanner("bannerPlacement");
    EXPECT_FALSE(ads.banner().has_value());
}

}  // namespace
