/*
 * Checks how a list of pending notifications is stored in notifications.bin and read back,
 * comparing exact bytes for writing and hand-made files for reading. Deserialize separates three
 * outcomes: no list and no error for a missing file; no list, a logged error and the file moved to
 * a .bad name when it cannot be parsed; and a shortened list when single records carry an
 * impossible delivery time. The fixture ties the serializer, the notification service and the
 * harness to one data folder.
 */
#include "framework/services/notifications/default_serializer.h"

#include <gtest/gtest.h>

#include "framework/services/notifications/android_game_notifications_platform.h"
#include "notification_test_support.h"
#include "platform/services/atomic_file.h"
#include "platform/services/local_notifications.h"

namespace {

using namespace VantorGameEngine::MobileNotifications;
using Android::AndroidGameNotificationsPlatform;
using notification_test::kNoon;

class DefaultSerializerTest : public ::testing::Test {
protected:
    // Body and group are fixed and the subtitle is never set, so these parts give the same bytes
    // in any record made here: 2, 0xC3, 0xA9, then 0, then 1, 'c'.
    std::shared_ptr<PendingNotification> pending(std::optional<int> id, std::string title,
                                                 std::optional<int> badge,
                                                 platform::LocalDateTime delivery) {
        auto n = platform.CreateNotification();
        n->SetId(id);
        n->SetTitle(std::move(title));
        n->SetBody("\xC3\xA9");  // é: two UTF-8 bytes
        n->SetGroup("c");
        n->SetBadgeNumber(badge);
        n->SetDeliveryTime(delivery);
        return std::make_shared<PendingNotification>(n);
    }
    std::vector<std::uint8_t> fileBytes() const { return platform::readFileBytes(file); }

    // The order matters: file and service take their folder from h, platform refers to service,
    // and serializer takes file.
    platform::Harness h;
    std::filesystem::path file = h.dataPath() / "notifications.bin";
    platform::LocalNotificationService service{h.dataPath()};
    // The member has the name of the namespace. Lookup before :: skips variables, so
    // platform::readFileBytes still finds the namespace.
    AndroidGameNotificationsPlatform platform{service};
    DefaultSerializer serializer{file};
};

TEST_F(DefaultSerializerTest, AnEmptyListIsTheVersionAndACountOfZero) {
    serializer.Serialize({});
    EXPECT_EQ(fileBytes(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
    // An empty list is a present value of size 0, unlike the absent value a missing file gives.
    EXPECT_EQ(serializer.Deserialize(platform)->size(), 0u);
}

TEST_F(DefaultSerializerTest, WritesRecordsByteForByte) {
    // Eight different bytes, so a swapped byte order would show: 0x0102030405060708 is stored as
    // 8, 7, 6 down to 1.
    const auto ticks = platform::LocalDateTime(platform::LocalClock::duration(0x0102030405060708));
    serializer.Serialize({pending(0x11223344, "Hi", std::nullopt, ticks),
                          pending(std::nullopt, std::string(200, 'x'), 3, ticks)});
    // clang-format off
    std::vector<std::uint8_t> expected = {
        0, 2, 0, 0, 0,                              // version, count
        1, 0x44, 0x33, 0x22, 0x11,                  // id
        2, 'H', 'i', 2, 0xC3, 0xA9, 0, 1, 'c',      // title, body, no subtitle, group
        0,                                          // no badge (the record holds -1)
        8, 7, 6, 5, 4, 3, 2, 1};                    // delivery ticks
    // Appended byte by byte: GCC 12 at -O3 misreads vector::insert of a list here.
    const auto append = [&expected](std::initializer_list<std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) expected.push_back(b);
    };
    // Text lengths take seven bits a byte, low bits first, with the top bit meaning more follows:
    // 200 is 72 + 1 * 128, so 0x48 with the top bit set gives 0xC8, then 0x01.
    append({0, 0xC8, 0x01});                                // no id; 200 as two length bytes
    expected.resize(expected.size() + 200, 'x');
    // After the 200 letters come body, empty subtitle and group, then the badge: a flag of 1 and
    // the number 3 in four bytes.
    append({2, 0xC3, 0xA9, 0, 1, 'c', 1, 3, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1});
    // clang-format on
    EXPECT_EQ(fileBytes(), expected);
}

TEST_F(DefaultSerializerTest, ReadsBackThroughThePlatformsNotifications) {
    serializer.Serialize(
        {pending(7, "Hi", 4, kNoon), pending(std::nullopt, "", std::nullopt, kNoon)});
    const auto read = serializer.Deserialize(platform);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 2u);
    const IGameNotification& first = *(*read)[0];
    EXPECT_EQ(first.Id(), 7);
    EXPECT_EQ(first.Title(), "Hi");
    EXPECT_EQ(first.Body(), "\xC3\xA9");
    EXPECT_EQ(first.Group(), "c");
    EXPECT_EQ(first.BadgeNumber(), 4);
    EXPECT_EQ(first.DeliveryTime(), kNoon);
    // The file holds no scheduled state, so a notification read back starts as not scheduled.
    EXPECT_FALSE(first.Scheduled());
    EXPECT_EQ((*read)[1]->Id(), std::nullopt);
}

TEST_F(DefaultSerializerTest, AMissingFileRecordsNothing) {
    EXPECT_FALSE(serializer.Deserialize(platform).has_value());
    EXPECT_FALSE(h.log().containsError("notifications"));
}

TEST_F(DefaultSerializerTest, ADamagedFileIsReportedAndKeptAside) {
    // Each entry breaks one rule of the layout: the count and a present id need four bytes, a text
    // must fit in what is left, a flag is 0 or 1, and a length may not run to a sixth byte.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"count cut short", {0, 1, 0}},
        {"negative count", {0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"record cut short", {0, 1, 0, 0, 0, 1, 7}},
        {"text longer than the file", {0, 1, 0, 0, 0, 0, 9, 'a'}},
        {"boolean byte of 2", {0, 1, 0, 0, 0, 2}},
        {"text length of six bytes", {0, 1, 0, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        platform::writeFileAtomically(file, std::span<const std::uint8_t>(bytes));
        // Clearing the log ties the error checked below to this case and not to an earlier one.
        h.log().clear();
        EXPECT_FALSE(serializer.Deserialize(platform).has_value());
        EXPECT_TRUE(h.log().containsError("Cannot read the notifications file " + file.string()));
        EXPECT_EQ(platform::readFileBytes(h.dataPath() / "notifications.bin.bad"), bytes);
        EXPECT_FALSE(std::filesystem::exists(file));
        // The file set aside is removed so that the next case cannot pass on the copy left by this
        // one.
        std::filesystem::remove(h.dataPath() / "notifications.bin.bad");
    }
}

TEST_F(DefaultSerializerTest, RecordsTimedOutsideTheCalendarAreReportedAndKeptAsideTheOthersRead) {
    using platform::LocalClock;
    const auto at = [](LocalClock::rep ticks) {
        return platform::LocalDateTime(LocalClock::duration(ticks));
    };
    // Records 1 and 3 lie one tick outside the calendar at either end; record 4 sits on the last
    // valid tick and must survive.
    serializer.Serialize({pending(1, "before", std::nullopt, at(-1)),
                          pending(2, "kept", std::nullopt, kNoon),
                          pending(3, "after", std::nullopt, at(LocalClock::kLastTick + 1)),
                          pending(4, "last", std::nullopt, at(LocalClock::kLastTick))});
    // Taken before Deserialize, which moves the file away; the copy set aside must hold all four
    // records, including those that were read.
    const std::vector<std::uint8_t> written = fileBytes();
    const auto read = serializer.Deserialize(platform);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0]->Title(), "kept");
    EXPECT_EQ((*read)[1]->Title(), "last");
    EXPECT_TRUE(h.log().containsError("Damaged record in the notifications file " + file.string() +
                                      ": record 1: delivery time -1 is outside the calendar"));
    // This number is kLastTick + 1, the time given to the third record.
    EXPECT_TRUE(h.log().containsError("record 3: delivery time 3155378976000000000"));
    EXPECT_EQ(platform::readFileBytes(h.dataPath() / "notifications.bin.bad"), written);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(DefaultSerializerTest, StoredTextsThatAreNotUtf8ReadWithReplacementCharacters) {
    // A title of three bytes whose 0xE9 opens a sequence that never continues, and a body of the
    // single byte 0xFF, which UTF-8 does not use. The zeros that follow are subtitle, group, badge
    // flag and eight tick bytes.
    const std::string bytes{0, 1, 0, 0, 0, 0, 3, 'Z', 'o', '\xe9', 1, '\xff',
                            0, 0, 0, 0, 0, 0, 0, 0,   0,   0,      0};
    platform::writeFileAtomically(file, bytes);
    const auto read = serializer.Deserialize(platform);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0]->Title(), "Zo\uFFFD");
    EXPECT_EQ((*read)[0]->Body(), "\uFFFD");
}

}  // namespace
