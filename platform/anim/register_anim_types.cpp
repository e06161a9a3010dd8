/*
 * Makes animators available to the type registry and animator controllers to the asset cache,
 * after the UI types they depend on.
 */
#include "platform/anim/register_anim_types.h"

#include "platform/anim/animator.h"
#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/type_registry.h"
#include "platform/ui/register_ui_types.h"

namespace platform {

void registerAnimTypes() {
    registerUiTypes();  // tracks drive canvas groups and graphics

    // The assets folder is asked for at each load, not fixed at registration.
    AssetCache::instance().registerLoader<AnimatorController>([](const std::string& path) {
        return AnimatorController::load(Application::currentAssetsPath(), path);
    });
    TypeRegistry& registry = TypeRegistry::instance();
    registry.add<AnimatorUpdateMode>();
    registry.add<Animator>();
}

}  // namespace platform
