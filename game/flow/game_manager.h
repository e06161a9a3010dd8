#pragma once
// The game's controller of play: loads the level scene behind the splash, starts a level
// (header, countdown, race), pauses, ends or loses it, reloads the level scene to return to
// the main menu, keeps the level's counters and the player's progress, and keeps the
// reminder notifications scheduled ahead.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/core/singleton.h"
#include "game/menus/header_in_game.h"
#include "platform/core/task.h"

namespace VantorGame {

class GameManager : public VantorGameEngine::Utility::Singleton<GameManager> {
public:
    static void reflect(platform::TypeBuilder<GameManager>& type);

    // The player's lasting progress, kept in "playerInfo.dat".
    // Both counts stop at the largest value the file stores instead of wrapping round.
    struct SaveDatas {
        std::int32_t level = 1;
        std::int32_t coins = 0;
        bool operator==(const SaveDatas&) const = default;

        [[nodiscard]] std::int32_t NextLevel() const;
        void AddCoins(std::int64_t amount);
    };

    static constexpr const char* kProgressFileName = "playerInfo.dat";
    static constexpr const char* kProgressClassName = "VantorGame.GameManager+SaveDatas";
    static constexpr const char* kProgressLibraryName = "VantorGame";

    static constexpr const char* NOTIFICATION_LAST_CHANCE = "LastNotificationID";
    static constexpr const char* NOTIFICATION_LEVEL_WAIT = "LevelNotificationID";
    static constexpr const char* NOTIFICATION_DAILY = "DailyNotificationID";
    static constexpr const char* NOTIFICATION_FULL_LIFE = "LifeNotificationID";
    static constexpr const char* DEFAULT_NOTIFICATION_CHANNEL = "default_channel";
    static constexpr const char* REMINDER_NOTIFICATION_CHANNEL = "reminder_channel";
    static constexpr const char* NEWS_NOTIFICATION_CHANNEL = "news_channel";

    float splashDuration = 2;
    platform::Ref<Menus::HeaderInGame> hud;
    bool levelStarted = false;
    float timerStartChrono = 2;
    int maxSceneCreated = 1;
    bool canPauseGame = true;
    int nbGolds = 0;
    int nbFever = 0;
    int nbFeverMax = 4;
    int nbGoldsByFever = 5;
    int score = 0;
    // Scripted players on: autoplay bots (the attract mode's, vantor --autoplay's, the level
    // checks'), each counting itself in and out, and a replayed touch log, which must meet the
    // screens its recording met.
    static inline int botsPlaying = 0;

    [[nodiscard]] SaveDatas& saveDatas() { return _saveDatas; }
    [[nodiscard]] const SaveDatas& saveDatas() const { return _saveDatas; }

    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

    // Level lifecycle
    void StartLevel();
    void ContinueRace();
    void EndOfLevel();
    void PlayerLoose();
    // Reloads the level scene through "Loading" and shows the main menu; start it on the
    // game manager.
    platform::Task QuitToMainMenu();
    void Pause(bool _pause);
    // "Level_" and the scene number, at least three digits.
    [[nodiscard]] std::string LevelSceneName() const;

    // Counters and progress
    void Load();
    void Save();
    void IncreaseGolds(int nb);
    void IncreaseFever();
    void IncreaseScore(int _score);
    // The multiplier, 0 turned into 1 (and kept so). Once read, it is what the level pays:
    // a later hit of the board changes it no more.
    int GetScore();
    void ResetScore();
    // "playerInfo.dat" in the persistent data folder.
    [[nodiscard]] static std::filesystem::path ProgressFilePath();

    // Reminders
    void ScheduleNotification(const std::string& notificationName, const std::string& title,
                              const std::string& body, double timeToWait,
                              const std::string& channel = DEFAULT_NOTIFICATION_CHANNEL,
                              const std::string& smallIcon = "app_icon_small",
                              const std::string& largeIcon = "app_icon_large");
    void CancelNotification(const std::string& notificationName);

    // For buttons configured in the scene data, which cannot start a task.
    void StartQuitToMainMenu();

    // The attract mode plays on a copy of the progress, which is never written; giving it
    // back stops what the bot was playing, restores the player's own and shows the main
    // menu as the player left it.
    void PlayOnACopyOfTheProgress();
    void GiveTheProgressBack();
    [[nodiscard]] bool PlaysOnACopy() const { return playersProgress_.has_value(); }
    // A bot plays: it never spends the player's coins nor takes their gifts.
    [[nodiscard]] static bool BotAtTheControls() { return botsPlaying > 0; }

private:
    platform::Task FirstStart();
    void SetupNotifications();
    void ScheduleReminders();
    // Every return to the game pushes the three reminders back to one, two and three days.
    void RescheduleReminders();

    platform::Task HandBack();

    SaveDatas _saveDatas;
    // The player's own progress while the attract mode plays a copy.
    std::optional<SaveDatas> playersProgress_;
    // GetScore() has fixed the multiplier since the last ResetScore().
    bool scoreRead_ = false;
    // The countdown under way follows a continue.
    bool raceContinues_ = false;
    // A reload of the level scene is under way; a second one waits for it instead.
    bool reloadingLevel_ = false;
    // The music is ducked under the countdown.
    bool musicDucked_ = false;
};

}  // namespace VantorGame
