/*
 * Checks that scene text can create service and audio components by their registered names, even
 * when each registration has run twice. The test registers both groups of types, loads one node
 * with three components, then reads the notification manager back through its static accessor.
 */
#include "framework/services/register_services_types.h"

#include <gtest/gtest.h>

#include "framework/audio/register_audio_types.h"
#include "framework/services/notifications/mobile_notification_manager.h"
#include "platform/core/node.h"
#include "platform/testing/harness.h"

namespace {

using VantorGameEngine::MobileNotifications::MobileNotificationManager;
using VantorGameEngine::MobileNotifications::OperatingMode;

TEST(RegisterServicesTypes, ASceneSetsTheManagersFieldsByNameAfterRepeatedRegistration) {
    // The types must be registered before the scene loads, because the scene text refers to them
    // by string.
    VantorGameEngine::registerServicesTypes();
    VantorGameEngine::registerServicesTypes();
    VantorGameEngine::registerAudioFrameworkTypes();
    VantorGameEngine::registerAudioFrameworkTypes();
    platform::Harness h;
    ASSERT_NE(h.loadSceneText(R"({"nodes": [{"name": "Managers", "components": [
        {"type": "VantorGameEngine.MobileNotifications.MobileNotificationManager",
         "fields": {"mode": "QueueClearAndReschedule", "autoBadging": false}},
        {"type": "VantorGameEngine.AdsManager_PlatformImpl", "fields": {"gameID": "1234"}},
        {"type": "VantorGameEngine.SoundManager", "fields": {"nbSfxCanal": 2}}]}]})"),
              nullptr);
    MobileNotificationManager* manager = MobileNotificationManager::Instance();
    // The node name ties the instance to the scene's own component, so the values checked next
    // belong to it.
    EXPECT_EQ(manager->node()->name(), "Managers");
    EXPECT_EQ(manager->Mode(), OperatingMode::QueueClearAndReschedule);
    EXPECT_FALSE(manager->AutoBadging());
}

}  // namespace
