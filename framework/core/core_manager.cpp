/*
 * Sets up the singleton, then passes the frame rate, vertical sync count and sleep policy to the
 * current application, which must already exist.
 */
#include "framework/core/core_manager.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void CoreManager::awake() {
    platform::Log::info("Awake Game Manager");
    Singleton::awake();
    platform::Application* app = platform::Application::current();
    // Both fields are read only here, so changing them later has no effect by itself.
    app->setTargetFrameRate(targetFPS);
    app->setVSyncCount(vSyncCount);
    app->setSleepTimeout(platform::sleep_timeout::kSystemSetting);
}

void CoreManager::reflect(platform::TypeBuilder<CoreManager>& type) {
    type.name("VantorGameEngine.CoreManager")
        .field("targetFPS", &CoreManager::targetFPS)
        .field("vSyncCount", &CoreManager::vSyncCount);
}

}  // namespace VantorGameEngine
