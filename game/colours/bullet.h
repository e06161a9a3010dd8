#pragma once
// A pooled bullet: fired in the racer's colour, recoloured by portals, and after its first
// impact falling away until it is handed back to the pool. It may wear a look behind it (a
// trail of the shop's) that takes its colour. A rival's bullet breaks targets as the player's
// does, but scores nothing for the player, makes no sound and flies only a short way; one
// fired from behind the player stops at the player's back, so that rivals behind never clear
// the player's own lane.

#include <memory>
#include <vector>

#include "framework/audio/audio_clip_attribute.h"
#include "framework/core/pool_object.h"
#include "game/colours/bullet_trail.h"
#include "game/colours/point.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/data/prefab.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"

namespace VantorGame {

class Bullet : public platform::Component, public platform::ContactListener {
public:
    static void reflect(platform::TypeBuilder<Bullet>& type);

    platform::Ref<platform::Rigidbody> body;
    platform::Ref<platform::Renderer> meshRenderer;
    // Shared material per colour value.
    std::vector<std::shared_ptr<platform::Material>> colorMat;
    platform::Ref<platform::TrailRenderer> trail;
    // Strength of the firing impulse: the bullet leaves at physicForce / mass units per second.
    float physicForce = 500;
    Point::eCOLOR_POINT pointColor = Point::YELLOW;
    platform::Ref<VantorGameEngine::PoolObject> poolObject;
    // Trail start colours.
    platform::Color yellow;
    platform::Color red;
    platform::Color blue;
    platform::Color violet;
    platform::Vec3 shootDirection{1, 0, 0};
    VantorGameEngine::AudioClipAttribute shootSfx;
    VantorGameEngine::AudioClipAttribute impactSfx;
    // Seconds of game time after which a bullet that has struck nothing goes back to the
    // pool; it is far out of sight by then.
    float maxFlightTime = 3;

    void awake() override;
    void update() override;
    void onCollisionEnter(const platform::Collision& collision) override;

    // Called after the bullet has been put at the muzzle.
    void Shoot(Point::eCOLOR_POINT color);
    // `shield`, when given, is the player ahead: the shot stops where it reaches it.
    void ShootAsRival(Point::eCOLOR_POINT color, float flightSeconds, platform::Node* shield);
    [[nodiscard]] bool ShotByRival() const { return shotByRival; }
    void ChangeColor(Point::eCOLOR_POINT color);
    // Ends the flight at once: off, and back to the pool.
    void Absorb();
    // Puts a copy of a look (a prefab with a BulletTrail) under the bullet, in place of the one
    // it wore; none brings back the bullet's own trail alone. The same look again costs nothing.
    void Wear(const std::shared_ptr<platform::Prefab>& look);
    [[nodiscard]] BulletTrail* Worn() const { return worn_.get(); }

private:
    void InitColor(Point::eCOLOR_POINT color);
    void Launch(Point::eCOLOR_POINT color);

    platform::Quat startRotation;
    // Off while the spent bullet falls away: the shots behind it fly on to the target.
    platform::Ref<platform::Collider> collider_;
    float flightTime = 0;
    std::shared_ptr<platform::Prefab> wornLook_;
    platform::Ref<platform::Node> wornCopy_;
    platform::Ref<BulletTrail> worn_;
    bool shotByRival = false;
    float flightLimit_ = 3;
    platform::Ref<platform::Node> shield_;
};

}  // namespace VantorGame
