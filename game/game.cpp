/*
 * Puts the whole game's type registration behind one call: the framework first, then each part of
 * the game from camera to menus.
 */
#include "game/game.h"

#include "framework/framework.h"
#include "game/camera/register_camera_types.h"
#include "game/colours/register_colour_types.h"
#include "game/flow/register_flow_types.h"
#include "game/menus/register_menus_types.h"
#include "game/race/register_race_types.h"
#include "game/racer/register_racer_types.h"
#include "game/rivals/register_rivals_types.h"
#include "game/shop/register_shop_types.h"
#include "game/track/register_track_types.h"

namespace VantorGame {

void registerGameTypes() {
    // The game's types are described in terms of the framework's, which come first.
    VantorGameEngine::registerFrameworkTypes();
    // A new part of the game needs its own call in this list, since nothing else here would
    // register its types.
    registerCameraTypes();
    registerTrackTypes();
    registerColourTypes();
    registerRacerTypes();
    registerRivalsTypes();
    registerRaceTypes();
    registerFlowTypes();
    registerShopTypes();
    Menus::registerMenusTypes();
}

}  // namespace VantorGame
