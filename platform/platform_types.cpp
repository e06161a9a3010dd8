/*
 * Runs the registration of each engine area in turn, from data assets to animation; only the data
 * assets need the path, and the other calls take no arguments.
 */
#include "platform/platform_types.h"

#include "platform/anim/register_anim_types.h"
#include "platform/audio/register_audio_types.h"
#include "platform/data/data_assets.h"
#include "platform/physics/register_physics_types.h"
#include "platform/render/register_render_types.h"
#include "platform/ui/register_ui_types.h"

namespace platform {

void registerPlatformTypes(const std::string& assetsPath) {
    registerDataAssets(assetsPath);
    registerPhysicsTypes();
    registerRenderTypes();
    registerAudioTypes();
    registerUiTypes();
    registerAnimTypes();
}

}  // namespace platform
