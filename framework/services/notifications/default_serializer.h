#pragma once
// Records the scheduled notifications in one binary file, rewritten whole on every save:
//   version  u8   (0, read and ignored)
//   count    i32
//   records  count times:
//     has id u8, [id i32], title, body, subtitle, group (texts),
//     has badge u8, [badge i32], delivery time i64
// Numbers are little-endian; a text is its UTF-8 byte length in the 7-bit variable-length
// encoding followed by the bytes (absent texts are written empty). The delivery time counts
// 100-nanosecond ticks since 0001-01-01 local time; a notification without one is written
// as tick 0, so it reads back as long overdue and is never restored. Icons are not kept.
//
// A file that cannot be read or decoded is reported with Log::error naming it and the
// reason, kept aside by moveAsideAsBad, and reads as nothing recorded. A file with damaged
// records is reported and kept aside the same way, and its other records are read. When it cannot
// even be moved aside, this serializer stops saving rather than replace it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/notifications/pending_notifications_serializer.h"
#include "platform/services/local_clock.h"

namespace VantorGameEngine::MobileNotifications {

// One notification as the file holds it.
struct NotificationRecord {
    std::optional<int> id;
    std::string title;
    std::string body;
    std::string subtitle;
    std::string group;
    std::optional<int> badgeNumber;
    platform::LocalDateTime deliveryTime;
};

struct NotificationRecords {
    std::vector<NotificationRecord> records;  // the readable ones, in file order
    // Why each other record was left out: a delivery time outside the calendar.
    std::vector<std::string> damaged;
};

// Texts that are not UTF-8 read with U+FFFD in place of the bad bytes. Throws
// std::runtime_error naming the byte offset when `bytes` are not such a file.
[[nodiscard]] NotificationRecords DecodeNotificationRecords(std::string_view bytes);

class DefaultSerializer final : public IPendingNotificationsSerializer {
public:
    static constexpr unsigned char Version = 0;

    explicit DefaultSerializer(std::filesystem::path filename);

    // Throws platform::FileError when the file cannot be written; the old one is then kept.
    void Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) override;
    std::optional<NotificationList> Deserialize(IGameNotificationsPlatform& platform) override;

    [[nodiscard]] const std::filesystem::path& filename() const { return filename_; }

private:
    std::filesystem::path filename_;
    bool unreadFileInPlace_ = false;  // a damaged file that could not be moved aside
};

}  // namespace VantorGameEngine::MobileNotifications
