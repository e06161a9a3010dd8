#pragma once
// The touch-controlled racer: runs along +X by itself, follows a horizontal drag along Z
// inside lateral limits that obstacles narrow, snaps to the ground, fires pooled bullets of
// its colour while a finger is held, dies running into a target, and can be put back.
//
// A racer with a finger of its own is a rival: the finger, not the screen, steers it; a
// non-kinematic body makes the physics mover run it instead of advancing by itself; its
// shots score nothing for the player; and its death neither pauses nor shakes the game: the
// race manager brings it back at its last good place.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/audio/audio_clip_attribute.h"
#include "game/colours/point.h"
#include "game/racer/base_player_entity.h"
#include "game/racer/death_cause.h"
#include "game/racer/finger.h"
#include "platform/anim/animator.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/task.h"
#include "platform/data/prefab.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_listener.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace VantorGame {

class MySmoothFollow;

class ControlPlayer : public BasePlayerEntity, public platform::ContactListener {
public:
    static void reflect(platform::TypeBuilder<ControlPlayer>& type);

    // Lateral world units per full screen width of horizontal drag.
    float moveSensibility = 6;
    // Vertical field of view on a 9:16 portrait screen; wider on narrower screens.
    float defaultFieldOfView_16_9 = 25;
    // Where new bullets appear.
    platform::Ref<platform::Node> bulletStartPosition;
    // What its bullets wear behind them (a trail of the shop's); none: the bullet's own.
    std::shared_ptr<platform::Prefab> bulletTrail;
    platform::Ref<MySmoothFollow> cameraFollow;
    // The race's root node; receives "Respawn" on Restart.
    platform::Ref<platform::Node> level;
    // Parameters "RUN", "SHOOT" (bools) and "DIE" (trigger).
    platform::Ref<platform::Animator> characterAnimator;
    // Body material per colour value.
    std::vector<std::shared_ptr<platform::Material>> colorMaterial;
    // The body that shows the colour.
    platform::Ref<platform::Renderer> meshRenderer;
    Point::eCOLOR_POINT pointColor = Point::YELLOW;
    // Seconds between two shots.
    float cadenceShoot = 0.1f;
    float nearEndXAXisCamera = -5;
    float nearEndZAXisCamera = -10;
    float nearEndMovementDamping = 1;
    float minZ = -3.5f;
    float maxZ = 3.5f;
    VantorGameEngine::AudioClipAttribute dieWallSfx;
    // A new colour flashes in: the body shows white and turns to the colour over this time.
    float colorFlashTime = 0.3f;
    // A rival's: what steers it, in viewport units.
    platform::Ref<Finger> finger;
    // A rival's shots fly this long at most.
    float rivalShotSeconds = 0.3f;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerStay(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

    void StartRace();
    // Sets bulletTrail and dresses every pooled bullet in it.
    void WearBulletTrail(const std::shared_ptr<platform::Prefab>& look);
    void ReturnToLastGoodPosition();
    void ActiveAutoMove(bool onOff);
    void NearEnd();
    // Stops at the end of the track (called by name, and by the finish line for a rival).
    void Finish();
    // A death of a cause the race does not know (called by name).
    void Die();
    void DieOf(const DeathCause& cause);
    // What the racer last died of; unknown until it dies and again once it is put back.
    [[nodiscard]] const DeathCause& deathCause() const { return deathCause_; }
    // A loss the racer did not play out itself (a fall out of the track).
    void SetDeathCause(const DeathCause& cause) { deathCause_ = cause; }

    [[nodiscard]] bool IsRunning() const { return isRunning; }
    [[nodiscard]] bool IsDead() const { return isDead; }
    [[nodiscard]] bool IsRival() const { return static_cast<bool>(finger); }
    [[nodiscard]] bool MovedByPhysics() const { return body && !body->isKinematic; }
    [[nodiscard]] float MinZReal() const { return minZReal; }
    [[nodiscard]] float MaxZReal() const { return maxZReal; }

private:
    // Shows the colour at once, ending any flash.
    void InitColor(Point::eCOLOR_POINT color);
    void ChangeColor(Point::eCOLOR_POINT color);
    void StepColorFlash(float dt);
    void BeginInput(platform::Vec2 _position, int _fingerId = -1);
    void HandleInput(platform::Vec2 _position, int _fingerId = -1);
    void EndInput(platform::Vec2 _position, int _fingerId = -1);
    void Restart();
    platform::Task OnDieAnimationEnded();

    void AdoptFinger(platform::Vec3 viewportPoint, int fingerId);
    // No finger steers or fires any more.
    void ReleaseFinger();
    [[nodiscard]] platform::Vec3 ToViewport(platform::Vec2 screenPosition) const;
    void Fire();
    void SetLateralPosition(float z);
    [[nodiscard]] const std::vector<platform::Touch>& Touches() const;
    // A racer the physics moves stands where it stops.
    void StopBody();
    // A rival's place of a second or two ago, where it comes back after a death.
    void NoteGoodPlace(float dt);

    int swipeFingerId = -1;
    bool isDragging = false;
    platform::Vec3 startDragPosition;
    platform::Vec3 playerStartDragPosition;
    platform::Vec3 startPosition;
    platform::Quat startRotation;
    float timerCadenceShoot = 0.1f;
    platform::Vec3 lastGoodPosition;
    Point::eCOLOR_POINT lastGoodColor = Point::YELLOW;
    float cameraXAxisReset = 0;
    float cameraZAxisReset = 0;
    platform::Ref<platform::Camera> gameCamera;
    bool isRunning = false;
    float minZReal = -3;
    float maxZReal = 3;
    bool wantToShoot = false;
    // From a death until the racer is put back by a continue or a restart.
    bool isDead = false;
    DeathCause deathCause_;
    // The rival's place and colour when it last took note, which become its last good ones
    // after a further second of running.
    platform::Vec3 notedPosition_;
    Point::eCOLOR_POINT notedColor_ = Point::YELLOW;
    float sinceNoted_ = 0;
    // The layer "Ground", which the racer snaps to.
    std::uint32_t groundMask_ = 0;
    // The body's own material while a new colour flashes in, and the time left.
    std::shared_ptr<platform::Material> flashMaterial_;
    float flashLeft_ = 0;
};

}  // namespace VantorGame
