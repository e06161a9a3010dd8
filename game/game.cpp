#include "game/game.h"

#include "framework/framework.h"
#include "game/camera/register_camera_types.h"
#include "game/race/register_race_types.h"
#include "game/track/register_action_on_trigger.h"

namespace VantorGame {

void registerGameTypes() {
    // The game's types are described in terms of the framework's, which come first.
    VantorGameEngine::registerFrameworkTypes();
    registerActionOnTriggerType();
    registerCameraTypes();
    registerRaceTypes();
}

}  // namespace VantorGame
