// The shop as a player meets it: from the main menu's button to a purchase, the runner and
// trail worn in the race that follows, and the daily gift's popup.

#include <gtest/gtest.h>

#include <chrono>

#include "../flow/play_fixture.h"
#include "game/colours/bullet.h"
#include "game/flow/progress_file.h"
#include "game/menus/shop_card.h"
#include "game/menus/shop_menu.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "game/shop/inventory_file.h"
#include "game/shop/shop_manager.h"
#include "platform/core/find_objects.h"
#include "platform/services/atomic_file.h"
#include "platform/services/local_clock.h"

namespace VantorGame {
namespace {

using Menus::ShopCard;

// Drives the real menus through the PlayTest helpers, and checks both what the screen says and
// what the game has saved. A test usually sets the clock if the day matters, writes its files,
// starts the game, and then taps and steps frames until the next page or popup is ready.
class ShopScreensTest : public PlayTest {
protected:
    // The clock's source is static and outlasts the fixture, so a day pinned by at() would
    // otherwise still hold in the next test.
    ~ShopScreensTest() override { platform::LocalClock::setSource({}); }

    // Coins in the progress file before the game starts.
    void startWith(int coins, bool giftDue = false) {
        // Written before startGame, so that the game finds these coins as it starts up. Calling
        // this again after a restart would replace what the game has saved, which is why the
        // restart checks call startGame directly.
        saveProgress(h.dataPath() / GameManager::kProgressFileName, {.level = 1, .coins = coins});
        startGame(giftDue);
    }
    // Works from the main menu, whose button it taps, and returns once the shop page is ready, so
    // the caller can tap a card or a tab straight away.
    void openShop() {
        tap("Game/MainMenu/Shop");
        stepUntil([&] { return pageIsReady("ShopMenu"); });
    }
    // Asks the menu's own card for its state instead of reading labels. The shop menu must exist
    // and the id must have a card.
    static ShopCard::State cardOf(const std::string& id) {
        auto* shop = dynamic_cast<Menus::ShopMenu*>(menus().GetMenu("ShopMenu"));
        return shop->CardOf(id)->Shown();
    }
    // A path that leads to no node counts as not shown, so a false answer does not tell a hidden
    // node from an absent one.
    static bool shown(const std::string& path) {
        const platform::Node* node = screenNode(path);
        return node != nullptr && node->activeInHierarchy();
    }
    // The node's name, which can differ from the name on the menu: the girl's node is "Girl" while
    // her label reads "MIA".
    static std::string racer() { return SceneManager::Instance->player->node()->name(); }
    // The local clock at noon of `day`.
    static void at(CalendarDay day) {
        // Noon keeps well clear of midnight. The source returns this one value however many frames
        // are stepped, so the day changes when at() is called again and not before.
        const auto noon = std::chrono::local_time<platform::LocalClock::duration>(
            day.time_since_epoch() + std::chrono::hours(12));
        platform::LocalClock::setSource(
            [noon] { return platform::LocalClock::fromLocalTime(noon); });
    }
};

TEST_F(ShopScreensTest, TheShopOpensFromTheMainMenuWithACardForEachItemAndBackLeavesIt) {
    startWith(400);
    EXPECT_TRUE(shown("Game/MainMenu/Shop/New")) << "the ribbon, at 300";
    openShop();
    EXPECT_EQ(textOf("Game/ShopMenu/Coins/Amount"), "400");
    for (const char* id : {"boy", "girl", "leo", "zoe", "kai", "ivy", "max", "nova"})
        EXPECT_TRUE(shown(std::string("Game/ShopMenu/Grid/Runners/") + id)) << id;
    // The runners' tab is the one that opens first; the trails stay hidden until their tab is
    // tapped.
    EXPECT_FALSE(shown("Game/ShopMenu/Grid/Trails/ribbon"));
    EXPECT_EQ(cardOf("boy"), ShopCard::State::Equipped);
    EXPECT_EQ(cardOf("girl"), ShopCard::State::Owned);
    // Leo costs 500 and the player has 400, so the price is out of reach, but the button still
    // reads BUY.
    EXPECT_EQ(cardOf("leo"), ShopCard::State::TooDear);
    EXPECT_EQ(textOf("Game/ShopMenu/Grid/Runners/leo/Info/Price/Amount"), "500");
    EXPECT_EQ(textOf("Game/ShopMenu/Grid/Runners/boy/Info/Button/Label"), "EQUIPPED");
    EXPECT_EQ(textOf("Game/ShopMenu/Grid/Runners/leo/Info/Button/Label"), "BUY");
    // The stage hangs in the persistent scene, not under the shop page, so fading the page does
    // not take it away. That is why its own active flag is checked here and again on leaving.
    EXPECT_TRUE(platform::Scenes::persistentScene()->findPath("Shop Stage")->activeSelf());

    tap("Game/ShopMenu/Tabs/Trails");
    EXPECT_TRUE(shown("Game/ShopMenu/Grid/Trails/comet"));
    EXPECT_FALSE(shown("Game/ShopMenu/Grid/Runners/boy"));
    EXPECT_EQ(cardOf("ribbon"), ShopCard::State::ForSale);
    EXPECT_EQ(cardOf("dots"), ShopCard::State::TooDear);

    tap("Game/ShopMenu/Back");
    // Two frames are enough for the fade to have begun and too few for it to end, which is the
    // moment when page and stage must differ.
    h.step(2);
    EXPECT_TRUE(screenNode("Game/ShopMenu")->activeInHierarchy()) << "still fading";
    EXPECT_FALSE(platform::Scenes::persistentScene()->findPath("Shop Stage")->activeSelf())
        << "gone as the page starts to fade, or it stands alone over the menu";
    stepUntil([&] { return pageIsReady("MainMenu"); });
    EXPECT_FALSE(shown("Game/MainMenu/Shop/New")) << "the ribbon was seen";
    EXPECT_EQ(game().saveDatas().coins, 400) << "looking costs nothing";
}

TEST_F(ShopScreensTest, ARunnerBoughtIsWornChosenWithTheArrowsAndRaced) {
    startWith(600);
    EXPECT_EQ(textOf("Game/MainMenu/Runner/Name"), "SAM");
    openShop();
    // Nova is dearer than the 600 coins held, so the tap must leave the total as it was.
    tap("Game/ShopMenu/Grid/Runners/nova/Info/Button");
    EXPECT_EQ(game().saveDatas().coins, 600) << "a greyed price buys nothing";
    tap("Game/ShopMenu/Grid/Runners/leo/Info/Button");
    // Leo's 500 off 600 leaves 100, in the saved data and on the shop's label alike.
    EXPECT_EQ(game().saveDatas().coins, 100);
    EXPECT_EQ(textOf("Game/ShopMenu/Coins/Amount"), "100");
    // Buying also equips: Leo goes straight to Equipped and the boy falls back to Owned, ready to
    // be chosen again.
    EXPECT_EQ(cardOf("leo"), ShopCard::State::Equipped);
    EXPECT_EQ(cardOf("boy"), ShopCard::State::Owned);
    tap("Game/ShopMenu/Back");
    stepUntil([&] { return pageIsReady("MainMenu"); });
    EXPECT_EQ(textOf("Game/MainMenu/Runner/Name"), "LEO");
    EXPECT_EQ(textOf("Game/MainMenu/Coins/Amount"), "100");

    // The arrows go through the runners owned: the boy, the girl and Leo.
    tap("Game/MainMenu/Next");
    // Leo is the last of the three, and a step past the end stays on him instead of going round to
    // the boy.
    EXPECT_EQ(racer(), "Leo");
    tap("Game/MainMenu/Previous");
    EXPECT_EQ(racer(), "Girl");
    EXPECT_EQ(textOf("Game/MainMenu/Runner/Name"), "MIA");
    tap("Game/MainMenu/Next");
    EXPECT_EQ(racer(), "Leo");

    tap("Game/MainMenu/Play");
    // Waits for the countdown to run out as well as for the level to start, so the runner is
    // checked once he is really racing.
    stepUntil([&] { return game().levelStarted && game().timerStartChrono <= 0; });
    EXPECT_EQ(racer(), "Leo");
    EXPECT_TRUE(SceneManager::Instance->player->isActiveAndEnabled());
    // Goes through all the characters in the scene: the chosen one's node must be on and the
    // others' off, or two runners would show at once.
    for (const auto& character : SceneManager::Instance->players) {
        EXPECT_EQ(character->node()->activeSelf(), character->node()->name() == "Leo")
            << character->node()->name();
    }
    restart();
    startGame();
    EXPECT_EQ(textOf("Game/MainMenu/Runner/Name"), "LEO") << "kept across a restart";
}

TEST_F(ShopScreensTest, ATrailBoughtIsWhatTheRacersBulletsWear) {
    startWith(400);
    openShop();
    tap("Game/ShopMenu/Tabs/Trails");
    tap("Game/ShopMenu/Grid/Trails/ribbon/Info/Button");
    EXPECT_EQ(cardOf("ribbon"), ShopCard::State::Equipped);
    // The trail worn until now stays owned, as with the runners.
    EXPECT_EQ(cardOf("classic"), ShopCard::State::Owned);
    tap("Game/ShopMenu/Back");
    stepUntil([&] { return pageIsReady("MainMenu"); });
    EXPECT_EQ(textOf("Game/MainMenu/Runner/Trail"), "RIBBON TRAIL");
    tap("Game/MainMenu/Play");
    stepUntil([&] { return game().levelStarted && game().timerStartChrono <= 0; });
    // The finger goes down once and is then reported as held on every frame of the loop, because a
    // shot may take some frames to come. The search gives up after 60.
    platform::Input::simulateTouch(kFinger, {540, 600}, platform::TouchPhase::Began);
    h.step();
    Bullet* fired = nullptr;
    for (int frame = 0; frame < 60 && fired == nullptr; ++frame) {
        platform::Input::simulateTouch(kFinger, {540, 600}, platform::TouchPhase::Stationary);
        h.step();
        fired =
            dynamic_cast<Bullet*>(platform::findFirstComponent([](const platform::Component& c) {
                const auto* bullet = dynamic_cast<const Bullet*>(&c);
                // Rivals' bullets and inactive ones are passed over, so what is found is a live
                // shot of the player's.
                return bullet != nullptr && !bullet->ShotByRival() && c.node()->activeInHierarchy();
            }));
    }
    // Stops the test here if nothing was fired, before the lines below use the pointer.
    ASSERT_NE(fired, nullptr);
    ASSERT_NE(fired->Worn(), nullptr);
    EXPECT_EQ(fired->Worn()->node()->name(), "Ribbon(Clone)");
    EXPECT_FALSE(fired->trail->enabled()) << "the ribbon stands in for the bullet's own trail";
}

TEST_F(ShopScreensTest, TheDaysFirstStartOffersTheGiftAndAClaimPaysIt) {
    const CalendarDay day{std::chrono::year{2027} / 3 / 1};
    at(day);
    startWith(10, true);
    stepUntil([&] { return popupIsReady("DailyGiftPopup"); });
    EXPECT_EQ(textOf("Game/DailyGiftPopup/Panel/Day"), "DAY 1");
    EXPECT_EQ(textOf("Game/DailyGiftPopup/Panel/Reward/Amount"), "+50");
    tap("Game/DailyGiftPopup/Panel/Claim");
    // The 10 coins at the start and the gift's 50 make 60, saved at once; the menu's label is
    // given some frames to catch up.
    EXPECT_EQ(game().saveDatas().coins, 60);
    stepUntil([&] { return textOf("Game/MainMenu/Coins/Amount") == "60"; }, 120);
    EXPECT_TRUE(pageIsReady("MainMenu"));

    // The clock still stands at the same noon, so this start falls on the day already claimed.
    restart();
    startGame(true);
    h.step(60);
    EXPECT_EQ(popup(), "") << "once a day";

    restart();
    // Moved on before the game starts, since the offer is made at the start. One day after the
    // claim, the streak goes on to day 2.
    at(day + std::chrono::days{1});
    startGame(true);
    stepUntil([&] { return popupIsReady("DailyGiftPopup"); });
    EXPECT_EQ(textOf("Game/DailyGiftPopup/Panel/Day"), "DAY 2");
    pressKey(platform::KeyCode::Escape);
    stepUntil([&] { return popup().empty(); });
    EXPECT_EQ(game().saveDatas().coins, 60) << "the back key leaves the gift for later";
    EXPECT_TRUE(ShopManager::Instance()->GiftDue());
}

TEST_F(ShopScreensTest, TheSeventhDayOffersATrailByNameAndAClaimGivesIt) {
    const CalendarDay day{std::chrono::year{2027} / 3 / 7};
    at(day);
    Inventory sixDays;
    // A gift claimed yesterday with a streak of six makes today the seventh day. The file has to
    // be in place before startWith, which starts the game.
    sixDays.giftDay = formatDay(day - std::chrono::days{1});
    sixDays.giftStreak = 6;
    platform::writeFileAtomically(h.dataPath() / Inventory::kFileName, encodeInventory(sixDays));
    startWith(10, true);
    stepUntil([&] { return popupIsReady("DailyGiftPopup"); });
    EXPECT_EQ(textOf("Game/DailyGiftPopup/Panel/Day"), "DAY 7");
    EXPECT_TRUE(shown("Game/DailyGiftPopup/Panel/Reward/Item"));
    EXPECT_EQ(textOf("Game/DailyGiftPopup/Panel/Reward/Item"), "DOTS TRAIL");
    EXPECT_FALSE(shown("Game/DailyGiftPopup/Panel/Reward/Coin")) << "no coins are given";
    EXPECT_FALSE(shown("Game/DailyGiftPopup/Panel/Reward/Amount"));
    tap("Game/DailyGiftPopup/Panel/Claim");
    // The gift is the trail alone, so the 10 coins stay 10.
    EXPECT_EQ(game().saveDatas().coins, 10);
    EXPECT_TRUE(ShopManager::Instance()->Owns(*ShopManager::Instance()->Catalogue().find("dots")));
}

TEST_F(ShopScreensTest, NoGiftIsOfferedWhileTheBotPlays) {
    // Raised before the start, when the gift would be offered, and lowered again afterwards
    // because the count is static and would carry over into later tests.
    ++GameManager::botsPlaying;
    startWith(0, true);
    h.step(60);
    --GameManager::botsPlaying;
    EXPECT_EQ(popup(), "");
    EXPECT_TRUE(ShopManager::Instance()->GiftDue()) << "it waits for the player";
}

}  // namespace
}  // namespace VantorGame
