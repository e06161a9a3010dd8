/*
 * Hands the node's camera to the menu manager at awake; a node without one is logged by its path
 * and left unregistered.
 */
#include "framework/menu/register_ui_camera.h"

#include "framework/menu/menu_manager.h"
#include "platform/core/log.h"
#include "platform/core/node.h"

namespace VantorGameEngine {

void RegisterUICamera::awake() {
    auto* camera = getComponent<platform::Camera>();
    if (camera == nullptr) {
        platform::Log::error("RegisterUICamera without a camera on " + node()->path());
        return;
    }
    MenuManager::Instance()->RegisterCamera(camera);
}

}  // namespace VantorGameEngine
