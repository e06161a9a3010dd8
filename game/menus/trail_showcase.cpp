#include "game/menus/trail_showcase.h"

#include <cmath>

#include "game/menus/figure.h"
#include "platform/core/node.h"
#include "platform/core/node_walk.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGame::Menus {
namespace {

constexpr float kTurn = 6.2831853f;
constexpr Point::eCOLOR_POINT kColours[] = {Point::YELLOW, Point::RED, Point::BLUE, Point::VIOLET};

}  // namespace

void TrailShowcase::Show(const platform::Prefab& bullet,
                         const std::shared_ptr<platform::Prefab>& trail) {
    if (!ball_) {
        platform::Node* figure = MakeFigure(bullet, node(), node()->layer());
        ball_ = figure->getComponent<Bullet>();
        if (!ball_) return;
    }
    ball_->Wear(trail);
    ball_->ChangeColor(kColours[colour_]);
    // The look just put on the ball is seen by the same cameras as the ball.
    const int layer = node()->layer();
    platform::walkTree(*ball_->node(), [layer](platform::Node& part) { part.setLayer(layer); });
}

void TrailShowcase::update() {
    if (!ball_ || radius <= 0) return;
    const float dt = platform::Time::deltaTime();
    if (angle_ < 0) angle_ = startTurn * kTurn;
    angle_ = std::fmod(angle_ + speed / radius * dt, kTurn);
    const float c = std::cos(angle_), s = std::sin(angle_);
    ball_->node()->setLocalPosition({c * radius, s * radius, 0});
    // Flying as a fired bullet flies, along its own x with its sides in the loop's plane, so that
    // a trail that swings sideways swings in sight.
    ball_->node()->setLocalRotation(
        platform::Quat::lookRotation(platform::Vec3{c, s, 0}, platform::Vec3{0, 0, 1}));
    colourTime_ += dt;
    if (colourTime_ >= colourSeconds) {
        colourTime_ = 0;
        colour_ = (colour_ + 1) % static_cast<int>(std::size(kColours));
        ball_->ChangeColor(kColours[colour_]);
    }
}

void TrailShowcase::reflect(platform::TypeBuilder<TrailShowcase>& type) {
    type.name("VantorGame.Menus.TrailShowcase")
        .field("radius", &TrailShowcase::radius, 0.9f)
        .field("speed", &TrailShowcase::speed, 16.0f)
        .field("colourSeconds", &TrailShowcase::colourSeconds, 1.5f)
        .field("startTurn", &TrailShowcase::startTurn);
}

}  // namespace VantorGame::Menus
