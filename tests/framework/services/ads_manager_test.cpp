/*
 * Checks the advertisement wrapper against a scripted service whose ready placements and results
 * the test sets by hand. Each test marks placements ready, shows an advertisement through the
 * wrapper, and closes it with finish, then looks at the two side effects: whether music plays and
 * which menu lock calls were recorded. The fixture starts the music and initialises the wrapper,
 * so a test begins with sound playing and an empty call list.
 */
#include <gtest/gtest.h>

#include "framework/audio/sound_manager.h"
#include "framework/services/ads_manager_platform_impl.h"
#include "framework/services/menu_lock_hook.h"
#include "platform/core/time.h"
#include "platform/testing/harness.h"

namespace {

using platform::ShowResult;
using VantorGameEngine::AdsManager_PlatformImpl;
using VantorGameEngine::MenuLockHook;
using VantorGameEngine::SoundManager;

class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The raw pointer is taken before the move, because the app owns the service from then on
        // and the tests still need to script it.
        auto scripted = std::make_unique<platform::ScriptedAdsService>();
        ads = scripted.get();
        h.app().addSystem(std::move(scripted));
        // The hooks capture this fixture, so TearDown has to uninstall them before it is
        // destroyed. A lock that asks to preserve is recorded as "lock+", which lets the tests
        // tell the two kinds apart.
        MenuLockHook::Install(
            [this](bool preserve) { menuCalls.push_back(preserve ? "lock+" : "lock"); },
            [this] { menuCalls.push_back("unlock"); });
        sound = SoundManager::Instance();
        h.step();
        auto theme = std::make_shared<platform::AudioClip>();
        theme->channels = 1;
        theme->frequency = 100;
        // 60000 samples at 100 per second last 600 seconds, so the clip does not run out during a
        // test and silence can only mean that it was stopped.
        theme->samples.assign(60000, 0);
        sound->PlayMusic(theme);
        wrapper = AdsManager_PlatformImpl::Instance();
        // The identifier has to be set before Initialize, which hands it to the service.
        wrapper->gameID = "1234";
        wrapper->Initialize(false);
    }
    void TearDown() override { MenuLockHook::Uninstall(); }

    bool musicPlaying() const { return sound->musicSource->isPlaying(); }

    platform::Harness h;
    platform::ScriptedAdsService* ads = nullptr;
    SoundManager* sound = nullptr;
    AdsManager_PlatformImpl* wrapper = nullptr;
    std::vector<std::string> menuCalls;
};

TEST_F(AdsManagerTest, InitializesTheServiceWithTheGameIdentifier) {
    EXPECT_TRUE(wrapper->IsInitialized());
    EXPECT_EQ(ads->gameId(), "1234");
    EXPECT_FALSE(ads->testMode());
}

// The same object is asked twice without arguments, and the static type of the caller decides the
// zone: the concrete class uses the empty one, which the service records as its default placement,
// while the interface uses "DEFAULT". Both therefore have to be marked ready.
TEST_F(AdsManagerTest, AnEmptyZoneIsTheDefaultPlacementAndTheInterfaceAsksForDefault) {
    ads->setPlacementReady("", true);
    ads->setPlacementReady("DEFAULT", true);
    EXPECT_TRUE(wrapper->ShowAd());
    ads->finish(ShowResult::Finished);
    VantorGameEngine::IAdsManager& viaInterface = *wrapper;
    EXPECT_TRUE(viaInterface.ShowAd());
    EXPECT_EQ(ads->shownPlacements(),
              (std::vector<std::string>{platform::AdsService::kDefaultPlacement, "DEFAULT"}));
    EXPECT_TRUE(h.log().containsInfo("Show Ad DEFAULT"));
}

// With no placement marked ready, ShowAd has to fail before it touches the music or the menus,
// since no result would ever arrive to restore them.
TEST_F(AdsManagerTest, NothingReadyAnswersFalseAndLeavesMusicAndMenus) {
    EXPECT_FALSE(wrapper->IsAdsAvailable("rewardedVideo"));
    EXPECT_TRUE(h.log().containsInfo("Ads available ? rewardedVideo"));
    EXPECT_FALSE(wrapper->ShowAd("rewardedVideo", true));
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(menuCalls.empty());
    EXPECT_TRUE(ads->shownPlacements().empty());
}

TEST_F(AdsManagerTest, WithoutCallbackTheMusicResumesAndMenusUnlockWhateverTheResult) {
    ads->setPlacementReady("rewardedVideo", true);
    for (ShowResult result : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished}) {
        SCOPED_TRACE(static_cast<int>(result));
        // Cleared on each pass, so the exact lists below hold only the calls of the current
        // result.
        menuCalls.clear();
        ASSERT_TRUE(wrapper->ShowAd("rewardedVideo", true));
        EXPECT_FALSE(musicPlaying());
        EXPECT_EQ(menuCalls, std::vector<std::string>{"lock"});
        ads->finish(result);
        EXPECT_TRUE(musicPlaying());
        EXPECT_EQ(menuCalls, (std::vector<std::string>{"lock", "unlock"}));
    }
}

// A callback replaces the default restoring: after the result the music is still stopped and no
// unlock has been recorded.
TEST_F(AdsManagerTest, ACallerCallbackGetsTheResultAndMustRestoreItself) {
    ads->setPlacementReady("rewardedVideo", true);
    std::optional<ShowResult> received;
    ASSERT_TRUE(wrapper->ShowAd("rewardedVideo", true, [&](ShowResult r) { received = r; }));
    ads->finish(ShowResult::Skipped);
    EXPECT_EQ(received, ShowResult::Skipped);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(menuCalls, std::vector<std::string>{"lock"});
}

TEST_F(AdsManagerTest, WaitForAdFreezesPlayUntilTheAdvertisementCloses) {
    ads->setPlacementReady("rewardedVideo", true);
    ASSERT_TRUE(wrapper->ShowAd("rewardedVideo", true, [](ShowResult) {}));
    const platform::TaskHandle waiting = wrapper->startTask(wrapper->WaitForAd());
    // The scale is already zero when startTask returns, before any frame has run.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    h.step(3);
    EXPECT_FALSE(waiting.isDone());
    ads->finish(ShowResult::Finished);
    // The task needs a frame after the result to notice it and finish.
    h.step();
    EXPECT_TRUE(waiting.isDone());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
    // ShowAd locks once and the wait accounts for the second lock. No unlock follows, because the
    // callback given here does nothing.
    EXPECT_EQ(menuCalls, (std::vector<std::string>{"lock", "lock"}));
}

// The placement has to be ready first; hiding leaves the service with no banner at all, not one
// with an empty name.
TEST_F(AdsManagerTest, BannersGoThroughTheService) {
    ads->setPlacementReady("bannerPlacement", true);
    wrapper->ShowBanner();
    EXPECT_EQ(ads->banner(), "bannerPlacement");
    wrapper->HideBanner();
    EXPECT_FALSE(ads->banner().has_value());
}

}  // namespace
