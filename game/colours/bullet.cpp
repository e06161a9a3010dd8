/*
 * Carries a pooled bullet from launch to return. Shoot and ShootAsRival set the flight limit and
 * shield, then Launch colours it, wipes its old motion and pushes it off. A collision turns it
 * into a falling leftover with its collider off, while running out of time or meeting the shield
 * deactivates it at once. The pool object's autoPool flag tells the states apart: false in flight,
 * true once spent.
 */
#include "game/colours/bullet.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/sound_manager.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

namespace {

// A bullet that strikes something drops back off it instead of hanging in the air: a small
// hop back and up, then a fall, until the pool takes it back.
constexpr float kReboundSpeed = 3;
constexpr float kFallAcceleration = 30;
// Half the width across the track of a racer's back, which stops a rival's shot from behind.
constexpr float kShieldHalfWidth = 1;

}  // namespace

void Bullet::awake() {
    // Kept so that Launch can undo whatever tumbling the last flight left.
    startRotation = node()->rotation();
    collider_ = node()->getComponent<platform::Collider>();
}

void Bullet::update() {
    if (!poolObject) return;
    // Spent bullets only fall. In a frame of 0.02 seconds the upward speed drops by 0.6.
    if (poolObject->autoPool) {
        if (body) {
            body->setVelocity(body->velocity() -
                              platform::Vec3::up() *
                                  (kFallAcceleration * platform::Time::deltaTime()));
        }
        return;
    }
    flightTime += platform::Time::deltaTime();
    if (flightTime >= flightLimit_) {
        Absorb();
        return;
    }
    // Nothing is decided until the bullet has come level with the shield along x.
    if (!shield_ || node()->position().x < shield_->position().x) return;
    // Level with the shield: past it beside it, or stopped at its back.
    const bool behindIt =
        std::fabs(node()->position().z - shield_->position().z) < kShieldHalfWidth;
    // Judged only once: a bullet that passed beside the racer is not stopped if the racer later
    // moves across behind it.
    shield_ = nullptr;
    if (behindIt) Absorb();
}

void Bullet::Shoot(Point::eCOLOR_POINT color) {
    // A pooled copy may last have been a rival's, so the owner, limit and shield are all set
    // again.
    shotByRival = false;
    flightLimit_ = maxFlightTime;
    shield_ = nullptr;
    Launch(color);
    VantorGameEngine::SoundManager::Instance()->PlaySound(&shootSfx);
}

void Bullet::ShootAsRival(Point::eCOLOR_POINT color, float flightSeconds, platform::Node* shield) {
    shotByRival = true;
    // A rival's flight can be cut shorter than maxFlightTime but never made longer.
    flightLimit_ = std::min(flightSeconds, maxFlightTime);
    shield_ = shield;
    Launch(color);
}

void Bullet::Launch(Point::eCOLOR_POINT color) {
    InitColor(color);
    flightTime = 0;
    // Otherwise the trail could still show points from the previous flight.
    if (trail) trail->clear();
    if (body) {
        // An impulse adds to the velocity already there, so the old motion has to go first.
        body->setVelocity({});
        body->setAngularVelocity({});
        body->setRotation(startRotation);
        body->addForce(shootDirection * physicForce, platform::ForceMode::Impulse);
    }
    // onCollisionEnter switches the collider off, so each launch must switch it on again.
    if (collider_) collider_->setEnabled(true);
    if (poolObject) poolObject->autoPool = false;
}

void Bullet::ChangeColor(Point::eCOLOR_POINT color) { InitColor(color); }

void Bullet::InitColor(Point::eCOLOR_POINT color) {
    pointColor = color;
    if (auto material = Point::MaterialFor(colorMat, color); material && meshRenderer) {
        meshRenderer->setSharedMaterial(std::move(material));
    }
    const platform::Color shown = color == Point::RED      ? red
                                  : color == Point::BLUE   ? blue
                                  : color == Point::VIOLET ? violet
                                                           : yellow;
    if (trail) trail->startColor = shown;
    if (worn_) worn_->SetColor(shown);
}

void Bullet::Wear(const std::shared_ptr<platform::Prefab>& look) {
    // Wearing the same look again keeps the present copy instead of building a new one.
    if (look == wornLook_) return;
    if (wornCopy_) platform::Object::destroyImmediate(wornCopy_.get());
    wornCopy_ = nullptr;
    worn_ = nullptr;
    wornLook_ = look;
    if (look) {
        wornCopy_ = look->instantiate(node());
        wornCopy_->setLocalPosition({});
        worn_ = wornCopy_->getComponent<BulletTrail>();
    }
    if (trail) trail->setEnabled(!worn_ || !worn_->hidesBulletTrail);
    // The new copy has not been given the bullet's colour yet.
    InitColor(pointColor);
}

void Bullet::onCollisionEnter(const platform::Collision& /*collision*/) {
    // Only the first contact counts, since it sets autoPool and later ones stop here.
    if (!poolObject || poolObject->autoPool) return;
    poolObject->autoPool = true;
    if (collider_) collider_->setEnabled(false);
    // Shot along +x with a unit direction, it leaves at 3 backwards and 3 upwards.
    if (body) body->setVelocity((platform::Vec3::up() - shootDirection) * kReboundSpeed);
    if (!shotByRival) VantorGameEngine::SoundManager::Instance()->PlaySound(&impactSfx);
}

void Bullet::Absorb() {
    // Back to the pool whichever contact handler ran first: the pool takes a deactivated
    // copy only while its auto-return is on.
    if (poolObject) poolObject->autoPool = true;
    node()->setActive(false);
}

void Bullet::reflect(platform::TypeBuilder<Bullet>& type) {
    type.name("VantorGame.Bullet")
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
}

}  // namespace VantorGame
