/*
 * Declares the abstract notification that platforms create and the manager queues, schedules and
 * records. Optional values stand for properties that may be absent, but how faithfully none is
 * kept is up to the implementation: the Android one returns an empty title after none was written.
 */
#pragma once
// One local notification as the framework sees it, whatever the operating system.

#include <optional>
#include <string>

#include "platform/services/local_clock.h"

namespace VantorGameEngine::MobileNotifications {

class IGameNotification {
public:
    virtual ~IGameNotification() = default;

    // May be none until the notification is scheduled or queued, when one is filled in.
    [[nodiscard]] virtual std::optional<int> Id() const = 0;
    virtual void SetId(std::optional<int> id) = 0;
    [[nodiscard]] virtual std::optional<std::string> Title() const = 0;
    virtual void SetTitle(std::optional<std::string> title) = 0;
    [[nodiscard]] virtual std::optional<std::string> Body() const = 0;
    virtual void SetBody(std::optional<std::string> body) = 0;
    // A platform may lack subtitles; the Android class drops what is written here.
    [[nodiscard]] virtual std::optional<std::string> Subtitle() const = 0;
    virtual void SetSubtitle(std::optional<std::string> subtitle) = 0;
    // The channel id.
    [[nodiscard]] virtual std::optional<std::string> Group() const = 0;
    virtual void SetGroup(std::optional<std::string> group) = 0;
    [[nodiscard]] virtual std::optional<int> BadgeNumber() const = 0;
    virtual void SetBadgeNumber(std::optional<int> badgeNumber) = 0;
    [[nodiscard]] virtual std::optional<platform::LocalDateTime> DeliveryTime() const = 0;
    // An implementation may refuse none, as the Android one does by throwing.
    virtual void SetDeliveryTime(std::optional<platform::LocalDateTime> deliveryTime) = 0;
    // Handed to the operating system.
    [[nodiscard]] virtual bool Scheduled() const = 0;
    [[nodiscard]] virtual std::optional<std::string> SmallIcon() const = 0;
    virtual void SetSmallIcon(std::optional<std::string> smallIcon) = 0;
    [[nodiscard]] virtual std::optional<std::string> LargeIcon() const = 0;
    virtual void SetLargeIcon(std::optional<std::string> largeIcon) = 0;
};

}  // namespace VantorGameEngine::MobileNotifications
