/*
 * Forwards game events to an analytics sink that awake creates on the application's persistent
 * data path. The event methods use the sink without a null check, so awake has to run before the
 * first of them. Names and event data are passed on unchanged; ReportScreenVisit alone builds its
 * own data.
 */
#include "framework/services/analytics_manager_platform_impl.h"

#include "platform/core/application.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void AnalyticsManager_PlatformImpl::awake() {
    // This override replaces the base version, so the singleton's own awake step has to be called
    // explicitly.
    Singleton::awake();
    // Needs a current application. Running awake again would destroy the old sink and put a new
    // one in its place.
    service_ = std::make_unique<platform::AnalyticsSink>(
        platform::Application::current()->config().persistentDataPath);
}

void AnalyticsManager_PlatformImpl::GameStart() { service_->gameStart(); }

void AnalyticsManager_PlatformImpl::GameOver() { service_->gameOver(); }

void AnalyticsManager_PlatformImpl::ReportScreenVisit(const std::string& screenName,
                                                      const std::string& currentScreenName) {
    // The second argument goes out as the origin: ("Shop", "Home") sends a visit to "Shop" with
    // from_screen set to "Home".
    service_->screenVisit(screenName, {{"from_screen", currentScreenName}});
}

void AnalyticsManager_PlatformImpl::LevelStart(const std::string& levelName) {
    service_->levelStart(levelName);
}

void AnalyticsManager_PlatformImpl::LevelComplete(const std::string& levelName,
                                                  const EventData& data) {
    service_->levelComplete(levelName, data);
}

void AnalyticsManager_PlatformImpl::LevelFail(const std::string& levelName, const EventData& data) {
    service_->levelFail(levelName, data);
}

void AnalyticsManager_PlatformImpl::LevelSkip(const std::string& levelName, const EventData& data) {
    service_->levelSkip(levelName, data);
}

void AnalyticsManager_PlatformImpl::LevelQuit(const std::string& levelName, const EventData& data) {
    service_->levelQuit(levelName, data);
}

void AnalyticsManager_PlatformImpl::LevelUp(const std::string& _name, const EventData& data) {
    service_->levelUp(_name, data);
}

void AnalyticsManager_PlatformImpl::TutorialStart(const std::string& tutorialName,
                                                  const EventData& data) {
    service_->tutorialStart(tutorialName, data);
}

void AnalyticsManager_PlatformImpl::TutorialStep(int stepIndex, const std::string& tutorialName,
                                                 const EventData& data) {
    // The index is not checked or shifted here, so the caller's numbering, from 0 or from 1, is
    // what the sink receives.
    service_->tutorialStep(stepIndex, tutorialName, data);
}

void AnalyticsManager_PlatformImpl::TutorialComplete(const std::string& tutorialName,
                                                     const EventData& data) {
    service_->tutorialComplete(tutorialName, data);
}

void AnalyticsManager_PlatformImpl::TutorialSkip(const std::string& tutorialName,
                                                 const EventData& data) {
    service_->tutorialSkip(tutorialName, data);
}

void AnalyticsManager_PlatformImpl::PostAdAction(bool rewarded,
                                                 platform::AdvertisingNetwork network,
                                                 const std::string& placementId,
                                                 const EventData& data) {
    // An empty placementId, the default in the header, is passed on as it is.
    service_->postAdAction(rewarded, network, placementId, data);
}

void AnalyticsManager_PlatformImpl::CustomEvent(const std::string& customName,
                                                const EventData& data) {
    // Here the caller picks the event name, while the methods above each call a sink method of
    // their own.
    service_->customEvent(customName, data);
}

void AnalyticsManager_PlatformImpl::reflect(
    platform::TypeBuilder<AnalyticsManager_PlatformImpl>& type) {
    // Registers the type name and no fields; service_ is left out and comes from awake at run
    // time.
    type.name("VantorGameEngine.AnalyticsManager_PlatformImpl");
}

}  // namespace VantorGameEngine
