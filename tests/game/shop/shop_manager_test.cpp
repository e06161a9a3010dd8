/*
 * Takes the shop through buying, wearing, restarts, damaged files, bot play and the badge,
 * checking results in memory and in the data folder. Coins live in the progress file and bought
 * items in the inventory file, so a purchase must reach both, and the damage tests spoil one file
 * to see that the other holds. haveCoins() sets and saves the balance, and restart() makes the
 * shop work from what was written. The sums rest on shipped prices, such as 300 for the ribbon and
 * 500 for Leo, so a new price there means new numbers here.
 */
#include <gtest/gtest.h>

#include "game/flow/progress_file.h"
#include "game/race/scene_manager.h"
#include "shop_fixture.h"

namespace VantorGame {
namespace {

class ShopManagerTest : public ShopTest {};

TEST_F(ShopManagerTest, ANewPlayerOwnsTheFreeRunnersAndTrailAndWearsTheFirst) {
    EXPECT_TRUE(shop().Owns(item("boy")));
    EXPECT_TRUE(shop().Owns(item("girl")));
    EXPECT_TRUE(shop().Owns(item("classic")));
    EXPECT_FALSE(shop().Owns(item("leo")));
    EXPECT_EQ(shop().WornTrail(), &item("classic"));
    EXPECT_EQ(shop().WornRunner(), &item("boy"));
    // Asking what is owned or worn must not create the file; free items are owned without an entry
    // in it.
    EXPECT_FALSE(std::filesystem::exists(file(Inventory::kFileName))) << "nothing written yet";
}

TEST_F(ShopManagerTest, EnoughCoinsBuyTheItemAndBothFilesHoldThePurchase) {
    haveCoins(1000);
    EXPECT_EQ(shop().Buy("ribbon"), ShopManager::Purchase::Bought);
    EXPECT_EQ(game().saveDatas().coins, 700);
    EXPECT_TRUE(shop().Owns(item("ribbon")));
    EXPECT_EQ(shop().WornTrail(), &item("ribbon")) << "a bought trail is worn";
    // Both files are decoded from the disk, so this fails if the purchase changed only the objects
    // in memory.
    EXPECT_EQ(decodeProgress(platform::readFileBytes(file(GameManager::kProgressFileName))).coins,
              700);
    const Inventory stored = decodeInventory(contentOf(Inventory::kFileName));
    EXPECT_EQ(stored.owned, std::vector<std::string>{"ribbon"});
    EXPECT_EQ(stored.trail, "ribbon");

    // None of these three refusals may take coins, which the balance of 700 below confirms.
    EXPECT_EQ(shop().Buy("ribbon"), ShopManager::Purchase::AlreadyOwned);
    EXPECT_EQ(shop().Buy("boy"), ShopManager::Purchase::AlreadyOwned) << "free items are owned";
    EXPECT_EQ(shop().Buy("no-such-item"), ShopManager::Purchase::Unknown);
    EXPECT_EQ(game().saveDatas().coins, 700);
}

TEST_F(ShopManagerTest, TooFewCoinsBuyNothingAndWriteNothing) {
    // One coin short of Leo's 500, to test the edge; 500 itself must be enough and leave 0.
    haveCoins(499);
    const std::string progressBefore = contentOf(GameManager::kProgressFileName);
    EXPECT_FALSE(shop().CanAfford(item("leo")));
    EXPECT_EQ(shop().Buy("leo"), ShopManager::Purchase::TooFewCoins);
    EXPECT_EQ(game().saveDatas().coins, 499);
    EXPECT_FALSE(shop().Owns(item("leo")));
    EXPECT_EQ(contentOf(GameManager::kProgressFileName), progressBefore);
    EXPECT_FALSE(std::filesystem::exists(file(Inventory::kFileName)));

    haveCoins(500);
    EXPECT_TRUE(shop().CanAfford(item("leo")));
    EXPECT_EQ(shop().Buy("leo"), ShopManager::Purchase::Bought) << "the exact price is enough";
    EXPECT_EQ(game().saveDatas().coins, 0);
}

TEST_F(ShopManagerTest, WhatWasBoughtAndWornSurvivesARestart) {
    haveCoins(2000);
    ASSERT_EQ(shop().Buy("leo"), ShopManager::Purchase::Bought);
    ASSERT_EQ(shop().Buy("dots"), ShopManager::Purchase::Bought);
    ASSERT_EQ(shop().Buy("ribbon"), ShopManager::Purchase::Bought);
    // The ribbon was bought last and so is worn. Choosing the dots again shows that a choice made
    // by WearTrail() is saved, not just the last purchase.
    EXPECT_TRUE(shop().WearTrail("dots"));
    restart();
    // 2000 less 500 for Leo, 700 for the dots and 300 for the ribbon.
    EXPECT_EQ(game().saveDatas().coins, 500);
    EXPECT_TRUE(shop().Owns(item("leo")));
    EXPECT_TRUE(shop().Owns(item("ribbon")));
    EXPECT_EQ(shop().WornTrail(), &item("dots"));
    EXPECT_EQ(shop().WornRunner(), &item("leo")) << "a bought runner is worn";
    EXPECT_FALSE(shop().WearTrail("comet")) << "only what is owned is worn";
    EXPECT_FALSE(shop().WearRunner("nova"));
    EXPECT_EQ(shop().WornTrail(), &item("dots"));
}

TEST_F(ShopManagerTest, ADamagedInventoryIsKeptAsideAndTheFreeItemsStay) {
    haveCoins(1000);
    ASSERT_EQ(shop().Buy("ribbon"), ShopManager::Purchase::Bought);
    // Valid JSON with a number where a text belongs. The whole inventory is refused for it, so the
    // ribbon is lost although its own entry is sound.
    const std::string damaged = R"({"owned": ["ribbon"], "trail": 7})";
    platform::writeFileAtomically(file(Inventory::kFileName), damaged);
    // The selected runner is kept in the preferences and outlives the damaged inventory. It points
    // at a runner that is no longer owned, so WornRunner() has to fall back to the boy.
    platform::Preferences::current().setInt(SceneManager::kPlayerSelectedKey, 2);
    ASSERT_TRUE(platform::Preferences::current().save());
    restart();
    (void)shop();
    EXPECT_TRUE(h.log().containsError("Damaged inventory " + file(Inventory::kFileName).string() +
                                      " (\"trail\" is not a text)"));
    EXPECT_EQ(contentOf(std::string(Inventory::kFileName) + ".bad"), damaged);
    EXPECT_FALSE(shop().Owns(item("ribbon")));
    EXPECT_TRUE(shop().Owns(item("girl")));
    EXPECT_EQ(shop().WornTrail(), &item("classic"));
    EXPECT_EQ(shop().WornRunner(), &item("boy")) << "a runner no longer owned is not worn";
    EXPECT_EQ(game().saveDatas().coins, 700) << "the coins are the progress file's";

    // The next purchase writes a new inventory beside the damaged one, which stays as it was.
    ASSERT_EQ(shop().Buy("ribbon"), ShopManager::Purchase::Bought);
    EXPECT_EQ(contentOf(std::string(Inventory::kFileName) + ".bad"), damaged);
    EXPECT_TRUE(decodeInventory(contentOf(Inventory::kFileName)).lists("ribbon"));
}

TEST_F(ShopManagerTest, ADamagedProgressFileLeavesTheInventoryAsItWas) {
    haveCoins(1000);
    ASSERT_EQ(shop().Buy("ribbon"), ShopManager::Purchase::Bought);
    platform::writeFileAtomically(file(GameManager::kProgressFileName), std::string("junk"));
    restart();
    (void)game();
    EXPECT_TRUE(h.log().containsError("Damaged progress file"));
    EXPECT_TRUE(shop().Owns(item("ribbon")));
    // The coins go with the progress file, while the ribbon they paid for stays owned.
    EXPECT_EQ(game().saveDatas().coins, 0);
}

TEST_F(ShopManagerTest, TheBotNeverSpendsNorTakes) {
    haveCoins(5000);
    // The shop must refuse in both kinds of bot play: on a copy of the progress, and below on the
    // real one, where only the botsPlaying count tells.
    game().PlayOnACopyOfTheProgress();
    EXPECT_EQ(shop().Buy("leo"), ShopManager::Purchase::NotForTheBot);
    EXPECT_FALSE(shop().TakeGift());
    game().GiveTheProgressBack();
    h.step(3);
    ++GameManager::botsPlaying;  // vantor --autoplay plays the real progress
    EXPECT_EQ(shop().Buy("leo"), ShopManager::Purchase::NotForTheBot);
    EXPECT_FALSE(shop().TakeGift());
    // The count is static and would carry over into later tests. The checks before it use EXPECT,
    // so a failure there still reaches this line.
    --GameManager::botsPlaying;
    EXPECT_EQ(game().saveDatas().coins, 5000);
    EXPECT_FALSE(std::filesystem::exists(file(Inventory::kFileName)));
}

TEST_F(ShopManagerTest, TheBadgeShowsWhatBecameAffordableSinceTheLastVisit) {
    EXPECT_FALSE(shop().SomethingNewAffordable());
    haveCoins(299);
    EXPECT_FALSE(shop().SomethingNewAffordable());
    haveCoins(300);
    EXPECT_TRUE(shop().SomethingNewAffordable()) << "the ribbon, at 300";
    shop().MarkSeen();
    EXPECT_FALSE(shop().SomethingNewAffordable());
    // Enough for Leo at 500 but not for the dots at 700. Buying Leo then leaves 150, too little
    // even for the ribbon.
    haveCoins(650);
    EXPECT_TRUE(shop().SomethingNewAffordable()) << "Leo, at 500";
    ASSERT_EQ(shop().Buy("leo"), ShopManager::Purchase::Bought);
    EXPECT_FALSE(shop().SomethingNewAffordable()) << "the ribbon was seen, Leo is owned";
}

}  // namespace
}  // namespace VantorGame
