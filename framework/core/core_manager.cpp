/*
 * Applies the frame rate, vertical sync and sleep settings once, in awake; changing the fields
 * afterwards does not reach the application by itself.
 */
#include "framework/core/core_manager.h"

#include "platform/core/application.h"
#include "platform/core/log.h"

namespace VantorGameEngine {

void CoreManager::awake() {
    platform::Log::info("Awake Game Manager");
    Singleton::awake();
    platform::Application* app = platform::Application::current();
    app->setTargetFrameRate(targetFPS);
    app->setVSyncCount(vSyncCount);
    app->setSleepTimeout(platform::sleep_timeout::kSystemSetting);
}

}  // namespace VantorGameEngine
