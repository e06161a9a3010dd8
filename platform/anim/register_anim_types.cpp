/*
 * Makes the animator known to the rest of the platform: a loader that turns asset paths into
 * controllers, and the names under which the component's fields and operations are reached. The UI
 * types are registered first, and a static flag makes later calls return at once.
 */
#include "platform/anim/register_anim_types.h"

#include "platform/anim/animator.h"
#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/ui/register_ui_types.h"

namespace platform {

void registerAnimTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    registerUiTypes();  // tracks drive canvas groups and graphics

    // The assets path is looked up on each load, not captured at registration.
    AssetCache::instance().registerLoader<AnimatorController>([](const std::string& path) {
        return AnimatorController::load(Application::currentAssetsPath(), path);
    });
    TypeRegistry& registry = TypeRegistry::instance();
    registry.enumeration<AnimatorUpdateMode>("platform.AnimatorUpdateMode",
                                             {{"Normal", 0}, {"UnscaledTime", 1}});
    // Trigger operations bind the wrappers that take a std::string.
    registry.component<Animator>("platform.Animator")
        .field("controller", &Animator::controller)
        .field("updateMode", &Animator::updateMode)
        .field("speed", &Animator::speed)
        .operation("SetBoolTrue", &Animator::setBoolTrue)
        .operation("SetBoolFalse", &Animator::setBoolFalse)
        .operation("SetTrigger", &Animator::setTriggerNamed)
        .operation("ResetTrigger", &Animator::resetTriggerNamed);
}

}  // namespace platform
