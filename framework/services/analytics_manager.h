/*
 * Separates the game code that reports events from the service that records them, through a purely
 * abstract interface.
 */
#pragma once
// The game's lifecycle events, as the analytics service hears them.

#include <string>

#include "platform/services/analytics_sink.h"

namespace VantorGameEngine {

// Optional data of an event; empty for none.
using EventData = platform::AnalyticsEventData;

// Default arguments are chosen by the static type of the call, not by the override that runs. An
// implementation should repeat the defaults given here, or the same call would send different
// values through the interface and through the class.
class IAnalyticsManager {
public:
    // Lets an implementation be destroyed correctly through a pointer to the interface.
    virtual ~IAnalyticsManager() = default;

    virtual void GameStart() = 0;
    virtual void GameOver() = 0;
    // Both names are strings, so swapped arguments would compile: the screen being visited comes
    // first, the one it was reached from second.
    virtual void ReportScreenVisit(const std::string& screenName,
                                   const std::string& currentScreenName) = 0;
    virtual void LevelStart(const std::string& levelName) = 0;
    virtual void LevelComplete(const std::string& levelName, const EventData& data = {}) = 0;
    virtual void LevelFail(const std::string& levelName, const EventData& data = {}) = 0;
    virtual void LevelSkip(const std::string& levelName, const EventData& data = {}) = 0;
    virtual void LevelQuit(const std::string& levelName, const EventData& data = {}) = 0;
    virtual void LevelUp(const std::string& _name, const EventData& data = {}) = 0;
    virtual void TutorialStart(const std::string& tutorialName = "",
                               const EventData& data = {}) = 0;
    virtual void TutorialStep(int stepIndex, const std::string& tutorialName = "",
                              const EventData& data = {}) = 0;
    virtual void TutorialComplete(const std::string& tutorialName = "",
                                  const EventData& data = {}) = 0;
    virtual void TutorialSkip(const std::string& tutorialName = "", const EventData& data = {}) = 0;
    virtual void PostAdAction(bool rewarded, platform::AdvertisingNetwork network,
                              const std::string& placementId = "", const EventData& data = {}) = 0;
};

}  // namespace VantorGameEngine
