#pragma once
// The analytics service's standard events, recorded as one JSON line per event appended to
// "<folder>/analytics.jsonl":
//   {"event":"screen_visit","params":{"from_screen":"MainMenu","screen_name":"Shop"},"time":1700000000000}
// "time" is Unix milliseconds (UTC). Each line goes out in one append, so lines from a crash
// are either whole or missing. The standard parameters of an event win over event data
// of the same name. A line that cannot be written is reported with Log::error and dropped.

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

using AnalyticsEventData = std::map<std::string, nlohmann::json, std::less<>>;

enum class AdvertisingNetwork { None, UnityAds, AdMob, AppLovin, IronSource, Vungle, Chartboost };

class AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit AnalyticsSink(std::filesystem::path folder);

    void gameStart();
    void gameOver();
    void screenVisit(const std::string& screenName, const AnalyticsEventData& data = {});
    void levelStart(const std::string& levelName, const AnalyticsEventData& data = {});
    void levelComplete(const std::string& levelName, const AnalyticsEventData& data = {});
    void levelFail(const std::string& levelName, const AnalyticsEventData& data = {});
    void levelSkip(const std::string& levelName, const AnalyticsEventData& data = {});
    void levelQuit(const std::string& levelName, const AnalyticsEventData& data = {});
    void levelUp(const std::string& newLevelName, const AnalyticsEventData& data = {});
    void tutorialStart(const std::string& tutorialId, const AnalyticsEventData& data = {});
    void tutorialStep(int stepIndex, const std::string& tutorialId,
                      const AnalyticsEventData& data = {});
    void tutorialComplete(const std::string& tutorialId, const AnalyticsEventData& data = {});
    void tutorialSkip(const std::string& tutorialId, const AnalyticsEventData& data = {});
    void postAdAction(bool rewarded, AdvertisingNetwork network, const std::string& placementId,
                      const AnalyticsEventData& data = {});
    void customEvent(const std::string& customEventName, const AnalyticsEventData& data = {});

    [[nodiscard]] std::filesystem::path filePath() const { return folder_ / kFileName; }

private:
    void record(std::string_view event, nlohmann::json params, const AnalyticsEventData& data);

    std::filesystem::path folder_;
};

}  // namespace platform
