/*
 * Declares a singleton that implements the analytics interface by handing each event to one sink
 * it owns. The sink does not exist until awake has run, so events may be reported only after that.
 * Names and data that a caller leaves out arrive as empty values, not as a missing argument.
 */
#pragma once
// The analytics wrapper on the platform's analytics service.

#include <memory>
#include <string>

#include "framework/core/singleton.h"
#include "framework/services/analytics_manager.h"

namespace VantorGameEngine {

class AnalyticsManager_PlatformImpl : public Utility::Singleton<AnalyticsManager_PlatformImpl>,
                                      public IAnalyticsManager {
public:
    static void reflect(platform::TypeBuilder<AnalyticsManager_PlatformImpl>& type);

    // Opens the service on the persistent data folder.
    void awake() override;

    void GameStart() override;
    void GameOver() override;
    // The screen-visit event for screenName, with {"from_screen": currentScreenName}.
    void ReportScreenVisit(const std::string& screenName,
                           const std::string& currentScreenName) override;
    void LevelStart(const std::string& levelName) override;
    // Default arguments follow the static type of the call: one made through IAnalyticsManager
    // takes the defaults declared there, not the ones here.
    void LevelComplete(const std::string& levelName, const EventData& data = {}) override;
    void LevelFail(const std::string& levelName, const EventData& data = {}) override;
    void LevelSkip(const std::string& levelName, const EventData& data = {}) override;
    void LevelQuit(const std::string& levelName, const EventData& data = {}) override;
    void LevelUp(const std::string& _name, const EventData& data = {}) override;
    void TutorialStart(const std::string& tutorialName = "", const EventData& data = {}) override;
    void TutorialStep(int stepIndex, const std::string& tutorialName = "",
                      const EventData& data = {}) override;
    void TutorialComplete(const std::string& tutorialName = "",
                          const EventData& data = {}) override;
    void TutorialSkip(const std::string& tutorialName = "", const EventData& data = {}) override;
    void PostAdAction(bool rewarded, platform::AdvertisingNetwork network,
                      const std::string& placementId = "", const EventData& data = {}) override;
    // The name is required here, as nothing else tells one custom event from another.
    void CustomEvent(const std::string& customName, const EventData& data = {});

private:
    // Sole owner of the sink: null from construction until awake, and destroyed together with this
    // object.
    std::unique_ptr<platform::AnalyticsSink> service_;
};

}  // namespace VantorGameEngine
