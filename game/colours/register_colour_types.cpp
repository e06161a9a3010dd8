/*
 * Adds the colour types to the shared type registry in a fixed order. Point stands before Finish,
 * which names it as its base, and both Point and ChangeColorPortal name MovingPathObject, a track
 * type not added here that must already be registered.
 */
#include "game/colours/register_colour_types.h"

#include "game/colours/bullet.h"
#include "game/colours/bullet_trail.h"
#include "game/colours/change_color_portal.h"
#include "game/colours/color_symbol.h"
#include "game/colours/finish.h"
#include "game/colours/point.h"
#include "game/colours/target_feedback.h"
#include "game/colours/trail_wiggle.h"
#include "game/racer/control_player.h"
#include "game/track/moving_path_object.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerColourTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<Point::eCOLOR_POINT>();
    registry.add<BulletTrail>();
    registry.add<TrailWiggle>();
    registry.add<Bullet>();
    registry.add<TargetFeedback>();
    registry.add<Point>();
    registry.add<Finish>();
    registry.add<ChangeColorPortal>();
    registry.add<ColorSymbol>();
}

}  // namespace VantorGame
