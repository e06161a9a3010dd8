/*
 * Adds the menu components to the one shared type registry, whose entries are described by the
 * static reflect function of each type.
 */
#include "framework/menu/register_menu_types.h"

#include "framework/menu/animation_callback.h"
#include "framework/menu/clamp_slider.h"
#include "framework/menu/menu_manager.h"
#include "framework/menu/move_object_ui_to.h"
#include "framework/menu/page.h"
#include "framework/menu/particle_auto_disable.h"
#include "framework/menu/popup.h"
#include "framework/menu/register_ui_camera.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void registerMenuTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<MenuDependenciesProperty>();
    // Menu goes in ahead of Page and Popup, whose reflect functions name it as their base.
    registry.add<Menu>();
    registry.add<Page>();
    registry.add<Popup>();
    registry.add<MenuManager>();
    registry.add<ClampSlider>();
    registry.add<MoveObjectUITo>();
    registry.add<AnimationCallback>();
    registry.add<RegisterUICamera>();
    registry.add<ParticleAutoDisable>();
}

}  // namespace VantorGameEngine
