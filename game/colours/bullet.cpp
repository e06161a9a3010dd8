#include "game/colours/bullet.h"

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

}  // namespace

void Bullet::awake() { startRotation = node()->rotation(); }

void Bullet::update() {
    if (!poolObject) return;
    if (poolObject->autoPool) {
        if (body) {
            body->setVelocity(body->velocity() -
                              platform::Vec3::up() *
                                  (kFallAcceleration * platform::Time::deltaTime()));
        }
        return;
    }
    flightTime += platform::Time::deltaTime();
    if (flightTime >= maxFlightTime) Absorb();
}

void Bullet::Shoot(Point::eCOLOR_POINT color) {
    InitColor(color);
    flightTime = 0;
    if (trail) trail->clear();
    if (body) {
        body->setVelocity({});
        body->setAngularVelocity({});
        body->setRotation(startRotation);
        body->addForce(shootDirection * physicForce, platform::ForceMode::Impulse);
    }
    if (poolObject) poolObject->autoPool = false;
    VantorGameEngine::SoundManager::Instance()->PlaySound(&shootSfx);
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
    InitColor(pointColor);
}

void Bullet::onCollisionEnter(const platform::Collision& /*collision*/) {
    if (!poolObject || poolObject->autoPool) return;
    poolObject->autoPool = true;
    if (body) body->setVelocity((platform::Vec3::up() - shootDirection) * kReboundSpeed);
    VantorGameEngine::SoundManager::Instance()->PlaySound(&impactSfx);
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
