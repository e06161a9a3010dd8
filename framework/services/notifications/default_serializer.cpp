/*
 * Saves pending notifications to a compact binary file and reads them back. RecordWriter builds
 * the whole image in memory, and RecordReader walks loaded bytes with one offset and throws when
 * it cannot parse on. Decoding yields plain records first and toNotifications then builds platform
 * objects, so a file that breaks off midway creates none. The format carries no field tags, so
 * Serialize and DecodeNotificationRecords must handle the same fields in the same order.
 */
#include "framework/services/notifications/default_serializer.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/core/log.h"
#include "platform/serial/utf8.h"
#include "platform/services/atomic_file.h"

namespace VantorGameEngine::MobileNotifications {
namespace {

class RecordWriter {
public:
    void byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void boolean(bool value) { byte(value ? 1 : 0); }
    // Emits the lowest byte first by shifting, so the result does not depend on the machine's byte
    // order: a 32-bit 0x01020304 becomes 04 03 02 01.
    template <class Int>
    void littleEndian(Int value) {
        // The unsigned type keeps the bits of a negative value, so a 32-bit -1 is written as FF FF
        // FF FF.
        auto bits = static_cast<std::make_unsigned_t<Int>>(value);
        for (std::size_t i = 0; i < sizeof(Int); ++i) {
            byte(static_cast<std::uint8_t>(bits & 0xFF));
            bits = static_cast<decltype(bits)>(bits >> 8);
        }
    }
    // The length goes out seven bits at a time, low bits first, with the top bit set on each byte
    // but the last. Length 300 gives AC 02. An absent text and an empty one both give a single 0
    // byte, so the file does not keep that difference.
    void text(const std::optional<std::string>& value) {
        const std::string_view utf8 = value ? std::string_view(*value) : std::string_view();
        auto length = static_cast<std::uint32_t>(utf8.size());
        while (length >= 0x80) {
            byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        byte(static_cast<std::uint8_t>(length));
        bytes_.append(utf8);
    }
    [[nodiscard]] const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads from a view, so the bytes must outlive the reader. Each read checks the remaining length
// before it moves offset_, which therefore never passes the end.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t byte() {
        need(1);
        return static_cast<std::uint8_t>(bytes_[offset_++]);
    }
    bool boolean() {
        const std::uint8_t value = byte();
        // Rejecting other values catches a reader that has slipped out of step with the fields.
        if (value > 1) fail("a boolean byte holds " + std::to_string(value));
        return value == 1;
    }
    template <class Int>
    Int littleEndian() {
        need(sizeof(Int));
        std::make_unsigned_t<Int> bits = 0;
        for (std::size_t i = 0; i < sizeof(Int); ++i) {
            // The inner cast comes first because char may be signed; a byte of 0x80 or more would
            // otherwise spread ones over the higher bytes.
            const auto b = static_cast<std::make_unsigned_t<Int>>(
                static_cast<std::uint8_t>(bytes_[offset_ + i]));
            bits = static_cast<decltype(bits)>(bits | (b << (8 * i)));
        }
        offset_ += sizeof(Int);
        return static_cast<Int>(bits);
    }
    std::string text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts 0, 7, 14, 21 and 28 cover a 32-bit length; a sixth byte would need a shift of
            // 35.
            if (shift > 28) fail("a text length is longer than five bytes");
            const std::uint8_t b = byte();
            // Undoes the writer's encoding: AC 02 gives 44 + (2 << 7) = 300.
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        // Needed because substr would silently shorten a text that runs past the end.
        need(length);
        std::string value = platform::withReplacementCharacters(bytes_.substr(offset_, length));
        // Advances by the stored length, not value.size(), because replacement characters can
        // change the size of the text.
        offset_ += length;
        return value;
    }
    [[nodiscard]] std::size_t offset() const { return offset_; }

private:
    void need(std::size_t count) const {
        // Subtracting cannot go below zero since offset_ stays within the view, while offset_ +
        // count might wrap around.
        if (bytes_.size() - offset_ < count) fail("the file ends early");
    }
    [[noreturn]] void fail(const std::string& reason) const {
        throw std::runtime_error(reason + " (at byte " + std::to_string(offset_) + ")");
    }

    std::string_view bytes_;
    std::size_t offset_ = 0;
};

// Id and badge are set only when recorded, leaving whatever CreateNotification gave otherwise. The
// delivery time is set in every case.
IPendingNotificationsSerializer::NotificationList toNotifications(
    const std::vector<NotificationRecord>& records, IGameNotificationsPlatform& platform) {
    IPendingNotificationsSerializer::NotificationList notifications;
    for (const NotificationRecord& r : records) {
        std::shared_ptr<IGameNotification> notification = platform.CreateNotification();
        if (r.id) notification->SetId(*r.id);
        notification->SetTitle(r.title);
        notification->SetBody(r.body);
        notification->SetSubtitle(r.subtitle);
        notification->SetGroup(r.group);
        if (r.badgeNumber) notification->SetBadgeNumber(*r.badgeNumber);
        notification->SetDeliveryTime(r.deliveryTime);
        notifications.push_back(std::move(notification));
    }
    return notifications;
}

}  // namespace

NotificationRecords DecodeNotificationRecords(std::string_view bytes) {
    RecordReader in(bytes);
    in.byte();  // version
    const auto count = in.littleEndian<std::int32_t>();
    if (count < 0) throw std::runtime_error("the record count is negative");
    NotificationRecords decoded;
    // A count larger than the real number of records ends in an exception when the bytes run out.
    for (std::int32_t i = 0; i < count; ++i) {
        NotificationRecord r;
        if (in.boolean()) r.id = in.littleEndian<std::int32_t>();
        r.title = in.text();
        r.body = in.text();
        r.subtitle = in.text();
        r.group = in.text();
        if (in.boolean()) r.badgeNumber = in.littleEndian<std::int32_t>();
        // Taken before the read so that the message points at the first byte of the time.
        const std::size_t timeAt = in.offset();
        const auto ticks = in.littleEndian<std::int64_t>();
        r.deliveryTime = platform::LocalDateTime(platform::LocalClock::duration(ticks));
        // The record has been read to its end by now, so the reader already stands at the next one
        // and only this record is dropped.
        if (!platform::LocalClock::inCalendar(r.deliveryTime)) {
            decoded.damaged.push_back("record " + std::to_string(i + 1) + ": delivery time " +
                                      std::to_string(ticks) + " is outside the calendar (at byte " +
                                      std::to_string(timeAt) + ")");
            continue;
        }
        decoded.records.push_back(std::move(r));
    }
    return decoded;
}

DefaultSerializer::DefaultSerializer(std::filesystem::path filename)
    : filename_(std::move(filename)) {}

void DefaultSerializer::Serialize(
    const std::vector<std::shared_ptr<PendingNotification>>& notifications) {
    // Writing now would destroy the only copy of a file that Deserialize could neither read in
    // full nor move away.
    if (unreadFileInPlace_) {
        platform::Log::error("Not saving the notifications file " + filename_.string() +
                             ": it could not be read and is still in place");
        return;
    }
    RecordWriter out;
    out.byte(Version);
    out.littleEndian(static_cast<std::int32_t>(notifications.size()));
    for (const auto& pending : notifications) {
        const IGameNotification& n = *pending->Notification();
        out.boolean(n.Id().has_value());
        if (n.Id()) out.littleEndian(static_cast<std::int32_t>(*n.Id()));
        out.text(n.Title());
        out.text(n.Body());
        out.text(n.Subtitle());
        out.text(n.Group());
        out.boolean(n.BadgeNumber().has_value());
        if (n.BadgeNumber()) out.littleEndian(static_cast<std::int32_t>(*n.BadgeNumber()));
        const auto delivery = n.DeliveryTime().value_or(platform::LocalDateTime{});
        out.littleEndian(static_cast<std::int64_t>(delivery.time_since_epoch().count()));
    }
    // A write error leaves this method as an exception; on loss of focus, the manager's
    // onApplicationFocus logs it.
    platform::writeFileAtomically(filename_, out.bytes());
}

// Gives nullopt when there is no file or it cannot be decoded, and a list, possibly empty,
// otherwise.
std::optional<IPendingNotificationsSerializer::NotificationList> DefaultSerializer::Deserialize(
    IGameNotificationsPlatform& platform) {
    if (!std::filesystem::exists(filename_)) return std::nullopt;
    std::optional<NotificationList> restored;
    try {
        const NotificationRecords decoded =
            DecodeNotificationRecords(platform::readFile(filename_));
        // An intact file stays where it is, and the next save replaces it.
        if (decoded.damaged.empty()) return toNotifications(decoded.records, platform);
        for (const std::string& reason : decoded.damaged) {
            platform::Log::error("Damaged record in the notifications file " + filename_.string() +
                                 ": " + reason);
        }
        restored = toNotifications(decoded.records, platform);
    } catch (const std::exception& e) {
        platform::Log::error("Cannot read the notifications file " + filename_.string() + ": " +
                             e.what());
    }
    // Reached only after a damaged record or a failed read; restored then holds the remaining
    // records or nothing.
    try {
        platform::Log::error("Kept it aside as " + platform::moveAsideAsBad(filename_).string());
    } catch (const platform::FileError& e) {
        unreadFileInPlace_ = true;
        platform::Log::error(e.what());
    }
    return restored;
}

}  // namespace VantorGameEngine::MobileNotifications
