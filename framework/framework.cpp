/*
 * Gathers the registration of the framework's types into one call that runs nine area functions in
 * a fixed sequence, core first. A new area needs its header included here and its function called
 * from registerFrameworkTypes().
 */
#include "framework/framework.h"

#include "framework/audio/register_audio_types.h"
#include "framework/camera/register_camera_types.h"
#include "framework/core/register_core_types.h"
#include "framework/level/register_level_types.h"
#include "framework/menu/register_menu_types.h"
#include "framework/persistence/register_persistence_types.h"
#include "framework/resources/register_resources_types.h"
#include "framework/services/register_services_types.h"
#include "framework/tween/register_tween_types.h"

namespace VantorGameEngine {

void registerFrameworkTypes() {
    registerFrameworkCoreTypes();
    registerPersistenceTypes();
    registerResourcesTypes();
    registerServicesTypes();
    registerAudioFrameworkTypes();
    registerMenuTypes();
    registerLevelTypes();
    registerCameraTypes();
    registerTweenTypes();
}

}  // namespace VantorGameEngine
