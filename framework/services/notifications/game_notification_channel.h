/*
 * Carries the settings of one channel from the game to MobileNotificationManager::Initialize,
 * which copies them into the service's registration. The constructor takes them all and there are
 * no setters, so the getters hand back what was given, with the pattern narrowed. The two enums
 * are cast to int on registration, so their numbers are part of the contract and must not be
 * changed.
 */
#pragma once
// A notification channel as the game registers it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VantorGameEngine::MobileNotifications {

// The operating system's channel importance levels.
enum class NotificationStyle : int { None = 0, NoSound = 2, Default = 3, Popup = 4 };

// The operating system's lock-screen visibility values.
enum class PrivacyMode : int { Secret = -1, Private = 0, Public = 1 };

class GameNotificationChannel {
public:
    // The pattern, in milliseconds, is stored narrowed to 32 bits.
    GameNotificationChannel(std::string id, std::string name, std::string description,
                            NotificationStyle style = NotificationStyle::Popup,
                            bool showsBadge = true, bool showLights = false, bool vibrates = true,
                            bool highPriority = false, PrivacyMode privacy = PrivacyMode::Public,
                            std::optional<std::vector<std::int64_t>> vibrationPattern = {});

    // The id of the first channel given to Initialize also becomes the default for new
    // notifications.
    [[nodiscard]] const std::string& Id() const { return id_; }
    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] const std::string& Description() const { return description_; }
    [[nodiscard]] bool ShowsBadge() const { return showsBadge_; }
    [[nodiscard]] bool ShowLights() const { return showLights_; }
    [[nodiscard]] bool Vibrates() const { return vibrates_; }
    // Registered as permission to bypass Do Not Disturb; the importance level comes from Style
    // instead.
    [[nodiscard]] bool HighPriority() const { return highPriority_; }
    [[nodiscard]] NotificationStyle Style() const { return style_; }
    [[nodiscard]] PrivacyMode Privacy() const { return privacy_; }
    // None when the constructor got no pattern.
    [[nodiscard]] const std::optional<std::vector<std::int32_t>>& VibrationPattern() const {
        return vibrationPattern_;
    }

private:
    std::string id_;
    std::string name_;
    std::string description_;
    bool showsBadge_;
    bool showLights_;
    bool vibrates_;
    bool highPriority_;
    NotificationStyle style_;
    PrivacyMode privacy_;
    std::optional<std::vector<std::int32_t>> vibrationPattern_;
};

}  // namespace VantorGameEngine::MobileNotifications
