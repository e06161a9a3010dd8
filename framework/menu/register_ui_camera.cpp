/*
 * Hands the node's camera to the menu manager on waking, ahead of the start step in which a popup
 * asks the manager for its camera by name.
 */
#include "framework/menu/register_ui_camera.h"

#include "framework/menu/menu_manager.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void RegisterUICamera::awake() {
    auto* camera = getComponent<platform::Camera>();
    // Without a camera the node's path is logged and nothing is registered.
    if (camera == nullptr) {
        platform::Log::error("RegisterUICamera without a camera on " + node()->path());
        return;
    }
    MenuManager::Instance()->RegisterCamera(camera);
}

void RegisterUICamera::reflect(platform::TypeBuilder<RegisterUICamera>& type) {
    type.name("VantorGameEngine.RegisterUICamera");
}

}  // namespace VantorGameEngine
