// The daily gift over calendar days of the local clock, which the tests set.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/services/local_clock.h"
#include "shop_fixture.h"

namespace VantorGame {
namespace {

using std::chrono::days;

// Each test starts at 9 o'clock on kFirst and moves the clock itself with at(). The source is set
// for the whole process, so the destructor replaces it with an empty one to keep this time out of
// later tests.
class DailyGiftTest : public ShopTest {
protected:
    DailyGiftTest() { at(kFirst, 9); }
    ~DailyGiftTest() override { platform::LocalClock::setSource({}); }

    // The local clock at `hour` o'clock of `day`.
    static void at(CalendarDay day, int hour) {
        // The time is captured by value because the source is called after at() has returned. The
        // clock then stands still until the next at(): at(kFirst, 23) holds 23:00 on 31 January.
        const auto when = std::chrono::local_time<platform::LocalClock::duration>(
            day.time_since_epoch() + std::chrono::hours(hour));
        platform::LocalClock::setSource(
            [when] { return platform::LocalClock::fromLocalTime(when); });
    }
    // Takes today's gift; the day of the streak it was, 0 for none.
    static int take() {
        // The offer has to be read before TakeGift(), since nothing is due once it is taken.
        const auto offer = shop().GiftDue();
        if (!offer) return 0;
        EXPECT_TRUE(shop().TakeGift());
        return offer->day;
    }

    // The last day of a month, so that the next day, 2027-02-01, also tests a streak across the
    // month's end.
    static constexpr CalendarDay kFirst{std::chrono::year{2027} / 1 / 31};
};

TEST_F(DailyGiftTest, ConsecutiveDaysGrowTheGiftAndItIsSavedWithTheDayTaken) {
    ASSERT_TRUE(shop().GiftDue());
    EXPECT_EQ(shop().GiftDue()->day, 1);
    EXPECT_EQ(shop().GiftDue()->coins, 50);
    EXPECT_EQ(take(), 1);
    EXPECT_EQ(game().saveDatas().coins, 50);
    EXPECT_FALSE(shop().GiftDue()) << "once a day";
    at(kFirst, 23);
    EXPECT_FALSE(shop().GiftDue());

    restart();
    at(kFirst + days{1}, 0);  // just past midnight, into February
    ASSERT_TRUE(shop().GiftDue());
    EXPECT_EQ(shop().GiftDue()->day, 2);
    EXPECT_EQ(shop().GiftDue()->coins, 75);
    EXPECT_EQ(take(), 2);
    EXPECT_EQ(game().saveDatas().coins, 125);
    const Inventory stored = decodeInventory(contentOf(Inventory::kFileName));
    EXPECT_EQ(stored.giftDay, "2027-02-01");
    EXPECT_EQ(stored.giftStreak, 2);
}

TEST_F(DailyGiftTest, AMissedDayStartsTheStreakAgain) {
    EXPECT_EQ(take(), 1);
    at(kFirst + days{1}, 12);
    EXPECT_EQ(take(), 2);
    // The last gift was taken on kFirst + 1, so kFirst + 2 was missed and the streak falls back to
    // 1.
    at(kFirst + days{3}, 12);
    EXPECT_EQ(take(), 1);
    EXPECT_EQ(game().saveDatas().coins, 50 + 75 + 50);
}

TEST_F(DailyGiftTest, AClockSetBackNeverPaysTwice) {
    at(kFirst + days{1}, 10);
    EXPECT_EQ(take(), 1);
    // Counted from the day taken, 1 February, these give 31 January, 2 January and the same day
    // again.
    for (const int back : {-1, -30, 0}) {
        SCOPED_TRACE(back);
        at(kFirst + days{1 + back}, 8);
        EXPECT_FALSE(shop().GiftDue());
        EXPECT_FALSE(shop().TakeGift());
    }
    EXPECT_EQ(game().saveDatas().coins, 50);
    // One day after the gift taken on kFirst + 1. It counts as day 2 only if the refused tries
    // left the stored day alone.
    at(kFirst + days{2}, 8);
    EXPECT_EQ(take(), 2) << "the streak goes on from the day it was taken";
}

TEST_F(DailyGiftTest, TheSeventhDayGivesAnItemAndTheEighthStartsAWeekAgain) {
    int coins = 0;
    for (int day = 1; day <= 6; ++day) {
        at(kFirst + days{day - 1}, 18);
        coins += shop().GiftDue()->coins;
        EXPECT_EQ(take(), day);
    }
    EXPECT_EQ(coins, 50 + 75 + 100 + 125 + 150 + 200);
    at(kFirst + days{6}, 18);
    const auto seventh = shop().GiftDue();
    ASSERT_TRUE(seventh);
    ASSERT_NE(seventh->item, nullptr);
    EXPECT_EQ(seventh->item->id, "dots");
    EXPECT_EQ(take(), 7);
    EXPECT_TRUE(shop().Owns(item("dots")));
    // The first six gifts came to 700 coins, and the seventh adds none because it gives an item
    // instead.
    EXPECT_EQ(game().saveDatas().coins, coins);
    at(kFirst + days{7}, 18);
    EXPECT_EQ(take(), 1);
}

TEST_F(DailyGiftTest, AnItemAlreadyOwnedGivesTheNextOrTheCoins) {
    haveCoins(10000);
    ASSERT_EQ(shop().Buy("dots"), ShopManager::Purchase::Bought);
    // The list counts from 0, so index 6 is day 7.
    const DailyGift& seventh = shop().Catalogue().dailyGifts.at(6);
    EXPECT_EQ(seventh.items.at(1), "zigzag");
    for (int day = 1; day <= 6; ++day) {
        at(kFirst + days{day - 1}, 18);
        take();
    }
    at(kFirst + days{6}, 18);
    EXPECT_EQ(shop().GiftDue()->item, &item("zigzag"));
    // Buying what is left of the list leaves the gift no item to give, so it must fall back to its
    // coins.
    for (const std::string& id : seventh.items) {
        if (!shop().Owns(item(id))) {
            ASSERT_EQ(shop().Buy(id), ShopManager::Purchase::Bought);
        }
    }
    ASSERT_TRUE(shop().GiftDue());
    EXPECT_EQ(shop().GiftDue()->item, nullptr);
    EXPECT_EQ(shop().GiftDue()->coins, seventh.coins);
}

}  // namespace
}  // namespace VantorGame
