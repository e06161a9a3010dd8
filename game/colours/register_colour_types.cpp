#include "game/colours/register_colour_types.h"

#include "game/colours/bullet.h"
#include "game/colours/change_color_portal.h"
#include "game/colours/color_symbol.h"
#include "game/colours/finish.h"
#include "game/colours/point.h"
#include "game/racer/control_player.h"
#include "game/track/moving_path_object.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerColourTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.enumeration<Point::eCOLOR_POINT>("VantorGame.Point.eCOLOR_POINT",
                                              {{"YELLOW", Point::YELLOW},
                                               {"RED", Point::RED},
                                               {"BLUE", Point::BLUE},
                                               {"VIOLET", Point::VIOLET},
                                               {"GREY", Point::GREY}});
    registry.component<Bullet>("VantorGame.Bullet")
        .field("body", &Bullet::body)
        .field("meshRenderer", &Bullet::meshRenderer)
        .field("colorMat", &Bullet::colorMat)
        .field("trail", &Bullet::trail)
        .field("physicForce", &Bullet::physicForce)
        .field("pointColor", &Bullet::pointColor)
        .field("poolObject", &Bullet::poolObject)
        .field("yellow", &Bullet::yellow)
        .field("red", &Bullet::red)
        .field("blue", &Bullet::blue)
        .field("violet", &Bullet::violet)
        .field("shootDirection", &Bullet::shootDirection)
        .field("shootSfx", &Bullet::shootSfx)
        .field("impactSfx", &Bullet::impactSfx)
        .field("maxFlightTime", &Bullet::maxFlightTime)
        .operation("Shoot", &Bullet::Shoot)
        .operation("ChangeColor", &Bullet::ChangeColor);
    registry.component<Point, MovingPathObject>("VantorGame.Point")
        .field("yellowMaterial", &Point::yellowMaterial)
        .field("obstacleMaterial", &Point::obstacleMaterial)
        .field("meshRenderer", &Point::meshRenderer)
        .field("autoChangeColor", &Point::autoChangeColor)
        .field("timeToChangeColor", &Point::timeToChangeColor)
        .field("haveBeenTouched", &Point::haveBeenTouched)
        .field("timeToDestroy", &Point::timeToDestroy)
        .field("boxCollider", &Point::boxCollider)
        .field("anim", &Point::anim)
        .field("goodColorSfx", &Point::goodColorSfx)
        .field("pointColor", &Point::pointColor)
        .field("pointText", &Point::pointText)
        .field("tweenAlpha", &Point::tweenAlpha)
        .field("textnbPoint", &Point::textnbPoint)
        .operation("TouchByPlayer", &Point::TouchByPlayer);
    registry.component<Finish, Point>("VantorGame.Finish");
    registry.component<ChangeColorPortal, MovingPathObject>("VantorGame.ChangeColorPortal")
        .field("yellowMaterial", &ChangeColorPortal::yellowMaterial)
        .field("redMaterial", &ChangeColorPortal::redMaterial)
        .field("violetMaterial", &ChangeColorPortal::violetMaterial)
        .field("meshRenderer", &ChangeColorPortal::meshRenderer)
        .field("windowMeshRenderer", &ChangeColorPortal::windowMeshRenderer)
        .field("pointColor", &ChangeColorPortal::pointColor)
        .field("sfx", &ChangeColorPortal::sfx)
        .field("particleSystems", &ChangeColorPortal::particleSystems);
    registry.component<ColorSymbol>("VantorGame.ColorSymbol")
        .field("point", &ColorSymbol::point)
        .field("portal", &ColorSymbol::portal)
        .field("racer", &ColorSymbol::racer)
        .field("symbolMaterials", &ColorSymbol::symbolMaterials)
        .field("renderers", &ColorSymbol::renderers);
}

}  // namespace VantorGame
