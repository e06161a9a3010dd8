/*
 * Runs one racer, the player's or a rival, from touches to movement, shots, colour and death. Each
 * frame update() advances it and passes touches to BeginInput, HandleInput and EndInput, which
 * steer along Z and raise wantToShoot; Fire() answers that flag once the cadence timer allows. The
 * physics callbacks snap it to the ground, narrow its lateral limits or end in DieOf. A death
 * stops the run, and after a delay the race manager is told. Putting the racer back clears the
 * death but does not set isRunning: StartRace does that.
 */
#include "game/racer/control_player.h"

#include <cmath>

#include "framework/audio/sound_manager.h"
#include "framework/core/pool_object_manager.h"
#include "game/camera/my_smooth_follow.h"
#include "game/colours/bullet.h"
#include "game/flow/game_manager.h"
#include "game/race/scene_manager.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/event_system.h"

namespace VantorGame {

namespace {

// A death shakes a pad hard and briefly, where the pad can.
constexpr platform::Rumble kDeathRumble{1.0f, 0.4f};
// A rival's noted place becomes good once it has run on for this long without dying.
constexpr float kGoodPlaceSeconds = 1;

// Obstacles a racer meets: the volumes of colour targets and of side walls.
bool isObstacle(const platform::Collider& other) {
    return other.node()->compareTag("Point") || other.node()->compareTag("Floor");
}

// A collider can sit on a child volume, so distances are taken from its parent node, or from its
// own node when it has no parent.
platform::Vec3 parentPosition(const platform::Collider& other) {
    const platform::Node* owner = other.node()->parent();
    return owner != nullptr ? owner->position() : other.node()->position();
}

}  // namespace

void ControlPlayer::awake() { groundMask_ = platform::LayerMask::getMask({"Ground"}); }

void ControlPlayer::start() {
    BasePlayerEntity::start();
    startPosition = node()->position();
    startRotation = node()->rotation();
    minZReal = minZ;
    maxZReal = maxZ;
    if (cameraFollow) {
        gameCamera = cameraFollow->node()->getComponent<platform::Camera>();
        cameraXAxisReset = cameraFollow->xAxis;
        cameraZAxisReset = cameraFollow->zAxis;
    }
    // The field of view grows as the screen narrows: 0.5625 is 9/16, so that aspect gives the
    // default 25, while an aspect of 0.45 gives 31.25.
    if (gameCamera)
        gameCamera->fieldOfView = defaultFieldOfView_16_9 * 0.5625f / gameCamera->aspect();
    InitColor(pointColor);
    // Both the good and the noted place begin at the start, so a death before the first note still
    // has a place to return to.
    lastGoodColor = pointColor;
    lastGoodPosition = node()->position();
    notedColor_ = lastGoodColor;
    notedPosition_ = lastGoodPosition;
}

const std::vector<platform::Touch>& ControlPlayer::Touches() const {
    return finger ? finger->touches() : platform::Input::touches();
}

void ControlPlayer::update() {
    // Stepped before the isRunning check, so that a flash begun earlier can still end on a racer
    // that has stopped.
    StepColorFlash(platform::Time::deltaTime());
    if (!isRunning) return;
    if (platform::Time::timeScale() == 0) {
        // Frozen play takes no steering and no shots; a steering finger lifted meanwhile is
        // let go, so that the next touch starts a drag of its own.
        for (const platform::Touch& touch : Touches()) {
            if (touch.fingerId == swipeFingerId && (touch.phase == platform::TouchPhase::Ended ||
                                                    touch.phase == platform::TouchPhase::Canceled))
                ReleaseFinger();
        }
        return;
    }
    const float dt = platform::Time::deltaTime();
    // A body moved by physics is driven from fixedUpdate; advancing it here too would move it
    // twice.
    if (!MovedByPhysics())
        node()->setPosition(node()->position() + platform::Vec3(maxPhysicSpeed * dt, 0, 0));
    if (IsRival()) NoteGoodPlace(dt);
    // Counting stops at or just below zero, so a long pause saves up no burst of shots. Fire adds
    // the interval to what is left: -0.004 with a cadence of 0.1 becomes 0.096.
    if (timerCadenceShoot > 0) timerCadenceShoot -= dt;

    for (const platform::Touch& touch : Touches()) {
        switch (touch.phase) {
            case platform::TouchPhase::Began:
                BeginInput(touch.position, touch.fingerId);
                break;
            case platform::TouchPhase::Moved:
            // A still finger must be handled too, because Fire clears wantToShoot and only
            // HandleInput raises it again; otherwise holding would fire once.
            case platform::TouchPhase::Stationary:
                HandleInput(touch.position, touch.fingerId);
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Canceled:
                EndInput(touch.position, touch.fingerId);
                break;
        }
    }

    if (!wantToShoot) {
        if (characterAnimator) characterAnimator->setBool("SHOOT", false);
        return;
    }
    // When the timer has not run out, wantToShoot stays set and the shot waits for a later frame.
    if (timerCadenceShoot <= 0) Fire();
}

void ControlPlayer::WearBulletTrail(const std::shared_ptr<platform::Prefab>& look) {
    bulletTrail = look;
    // The pooled bullets put it on now: dressing one as it is first fired would build its
    // look in the middle of the race.
    VantorGameEngine::PoolObjectManager* pool = VantorGameEngine::PoolObjectManager::Instance.get();
    if (pool == nullptr) return;
    for (const auto& copy : pool->CopiesOf("Bullet")) {
        Bullet* bullet = copy ? copy->getComponent<Bullet>() : nullptr;
        if (bullet != nullptr) bullet->Wear(look);
    }
}

void ControlPlayer::Fire() {
    VantorGameEngine::PoolObjectManager* pool = VantorGameEngine::PoolObjectManager::Instance.get();
    platform::Node* shot = pool != nullptr ? pool->GetObjectForType("Bullet", false) : nullptr;
    // Leaves the timer and wantToShoot untouched, so the shot is tried again on the next frame.
    if (shot == nullptr) return;
    if (bulletStartPosition) shot->setPosition(bulletStartPosition->position());
    if (Bullet* bullet = shot->getComponent<Bullet>()) {
        if (IsRival()) {
            // From behind the player a rival's shot stops at the player's back: it never clears
            // the player's own lane. It keeps the look the pool dressed it in, since dressing
            // the shared bullets afresh for each racer would build a trail at every shot.
            const SceneManager* race = SceneManager::Instance.get();
            platform::Node* shield =
                race != nullptr && race->player ? race->player->node() : nullptr;
            // The player shields only what lies ahead of it: with the player at x 50, a shot from
            // 48 keeps the shield and one from 52 drops it.
            if (shield != nullptr && shield->position().x <= shot->position().x) shield = nullptr;
            bullet->ShootAsRival(pointColor, rivalShotSeconds, shield);
        } else {
            bullet->Wear(bulletTrail);
            bullet->Shoot(pointColor);
        }
    }
    // The overshoot of this frame counts toward the next shot, so that rounding in the frame
    // times does not stretch every interval by a frame.
    timerCadenceShoot += cadenceShoot;
    if (characterAnimator) characterAnimator->setBool("SHOOT", true);
    wantToShoot = false;
    if (SceneManager* race = SceneManager::Instance.get(); race != nullptr && !IsRival())
        race->ShowTutoShoot(false);
}

platform::Vec3 ControlPlayer::ToViewport(platform::Vec2 screenPosition) const {
    const platform::Vec3 screen(screenPosition.x, screenPosition.y, 0);
    // A finger of the racer's own is measured in viewport units, whatever the screen's size.
    if (finger) return screen;
    if (gameCamera) return gameCamera->screenToViewportPoint(screen);
    // Without a camera the whole screen is the viewport.
    return {screen.x / static_cast<float>(platform::Screen::width()),
            screen.y / static_cast<float>(platform::Screen::height()), 0};
}

// Notes where both the finger and the racer are, so that steering is relative: the racer does not
// jump to the finger. Only the Z of playerStartDragPosition is used.
void ControlPlayer::AdoptFinger(platform::Vec3 viewportPoint, int fingerId) {
    startDragPosition = viewportPoint;
    playerStartDragPosition.z = node()->position().z;
    swipeFingerId = fingerId;
    isDragging = true;
}

void ControlPlayer::BeginInput(platform::Vec2 _position, int _fingerId) {
    isDragging = false;
    // The selected interface element matters only for screen touches; a rival's own finger ignores
    // it.
    if (platform::EventSystem* ui = platform::EventSystem::current();
        !finger && ui != nullptr && ui->currentSelectedGameObject() != nullptr) {
        return;
    }
    const platform::Vec3 p = ToViewport(_position);
    // The first finger keeps the steering; a second one is ignored until it is released.
    if (swipeFingerId != -1) return;
    AdoptFinger(p, _fingerId);
}

void ControlPlayer::HandleInput(platform::Vec2 _position, int _fingerId) {
    const platform::Vec3 p = ToViewport(_position);
    if (_fingerId == swipeFingerId) {
        // Measured from the start of the drag, not from the last frame. From Z 0, a finger going
        // from 0.5 to 0.25 with sensibility 6 gives Z 1.5, so a drag to the left raises Z. A
        // finger that overshoots a limit has to come back the same way before the racer leaves it.
        SetLateralPosition(platform::clamp(
            playerStartDragPosition.z + (startDragPosition.x - p.x) * moveSensibility, minZReal,
            maxZReal));
        wantToShoot = true;
    } else if (swipeFingerId == -1) {
        // Picks up a finger that was already down when the steering one was let go, for instance
        // after ReturnToLastGoodPosition. The drag starts from here, so the racer stays where it
        // is.
        AdoptFinger(p, _fingerId);
    }
}

void ControlPlayer::EndInput(platform::Vec2 _position, int _fingerId) {
    if (_fingerId != swipeFingerId) return;
    const platform::Vec3 p = ToViewport(_position);
    wantToShoot = false;
    // The hint goes away only when the finger is lifted more than a tenth of the screen's width
    // from where the drag began; a drag that returns to its start does not count.
    if (isDragging && std::fabs(startDragPosition.x - p.x) > 0.1f && !IsRival()) {
        if (SceneManager* race = SceneManager::Instance.get()) race->ShowTutoMove(false);
    }
    ReleaseFinger();
}

void ControlPlayer::ReleaseFinger() {
    wantToShoot = false;
    isDragging = false;
    swipeFingerId = -1;
}

void ControlPlayer::SetLateralPosition(float z) {
    const platform::Vec3 at = node()->position();
    node()->setPosition({at.x, at.y, z});
}

// Works in two stages so that the good place is never the newest one. Notes taken at 1 s and 2 s
// make the 1 s place good at 2 s; a death at 2.5 s then goes back 1.5 s, not to the brink of what
// killed the racer.
void ControlPlayer::NoteGoodPlace(float dt) {
    sinceNoted_ += dt;
    if (sinceNoted_ < kGoodPlaceSeconds) return;
    lastGoodPosition = notedPosition_;
    lastGoodColor = notedColor_;
    notedPosition_ = node()->position();
    notedColor_ = pointColor;
    sinceNoted_ = 0;
}

void ControlPlayer::StopBody() {
    if (MovedByPhysics()) body->setVelocity({});
}

void ControlPlayer::fixedUpdate() {
    // The base mover pushes whenever it is called, so it is held back until the race starts and
    // after a death.
    if (MovedByPhysics() && isRunning) BasePlayerEntity::fixedUpdate();
    platform::RaycastHit hit;
    // The ray starts one unit above the racer, so ground slightly higher than its feet is still
    // found. Without a hit the height stays as it is.
    const platform::Vec3 origin = node()->position() + platform::Vec3::up();
    if (platform::Physics::raycast(origin, -node()->up(), platform::Physics::kInfinity, groundMask_,
                                   hit)) {
        const platform::Vec3 at = node()->position();
        node()->setPosition({at.x, hit.point.y, at.z});
    }
}

void ControlPlayer::onTriggerEnter(platform::Collider& other) {
    if (!other.node()->compareTag("Point")) return;
    // A head-on hit is one where the racer is more than 1 behind the target: for a target at x 50,
    // 48.5 dies, while 49.2 is a side contact left to onTriggerStay.
    if (node()->position().x < parentPosition(other).x - 1)
        DieOf(DeathCause::of(other, pointColor));
}

void ControlPlayer::onTriggerStay(platform::Collider& other) {
    if (!isObstacle(other)) return;
    const platform::Vec3 owner = parentPosition(other);
    // Targets push sideways only once the racer is nearly level with them or past them, the
    // counterpart of the test in onTriggerEnter.
    if (other.node()->compareTag("Point") && !(node()->position().x > owner.x - 1)) return;
    const float halfSize = other.bounds().size().z * 0.5f;
    float z;
    // The racer is kept half a unit off the obstacle's side. For an obstacle at Z -1 with a depth
    // of 2, a racer at 0.3 gets a lower limit of 0.5 and is moved there. Equal Z counts as this
    // side. HandleInput clamps the drag to the same limits, so the finger cannot push back in.
    if (owner.z <= node()->position().z) {
        minZReal = owner.z + halfSize + 0.5f;
        z = minZReal;
    } else {
        maxZReal = owner.z - halfSize - 0.5f;
        z = maxZReal;
    }
    SetLateralPosition(z);
}

void ControlPlayer::onTriggerExit(platform::Collider& other) {
    if (!isObstacle(other)) return;
    // Both limits open again, whichever obstacle was left; one still being touched narrows its
    // side at its next onTriggerStay.
    minZReal = minZ;
    maxZReal = maxZ;
}

void ControlPlayer::StartRace() {
    if (characterAnimator) characterAnimator->setBool("RUN", true);
    isRunning = true;
    node()->setEulerAngles({0, 90, 0});
    // A racer the physics moves starts at its run speed, as the player does.
    if (MovedByPhysics()) body->setVelocity({maxPhysicSpeed, 0, 0});
}

void ControlPlayer::NearEnd() {
    platform::Log::info("Near End");
    if (!cameraFollow) return;
    cameraFollow->xAxis = nearEndXAXisCamera;
    cameraFollow->zAxis = nearEndZAXisCamera;
    cameraFollow->movementDamping = nearEndMovementDamping;
}

void ControlPlayer::Finish() {
    platform::Log::info("FINISH");
    setEnabled(false);
    // Disabling ends the pushes but not the motion, and a physics body would coast on past the
    // finish.
    StopBody();
    if (characterAnimator) {
        characterAnimator->setBool("RUN", false);
        characterAnimator->setBool("SHOOT", false);
    }
    if (!cameraFollow) return;
    cameraFollow->useLookAt = true;
    cameraFollow->movementDamping = nearEndMovementDamping;
    cameraFollow->xAxis = nearEndXAXisCamera;
    cameraFollow->zAxis = nearEndZAXisCamera;
}

void ControlPlayer::ActiveAutoMove(bool onOff) {
    if (cameraFollow) cameraFollow->autoMove = onOff;
}

void ControlPlayer::Die() { DieOf({}); }

void ControlPlayer::DieOf(const DeathCause& cause) {
    // Deadly contacts come in pairs (two targets in one frame, the board and its volume) and
    // keep coming while the death plays; the race hears of one death.
    if (isDead) return;
    // Set before anything else, so the first cause is the one kept. ReturnToLastGoodPosition and
    // Restart clear it.
    isDead = true;
    deathCause_ = cause;
    isRunning = false;
    StopBody();
    if (characterAnimator) {
        characterAnimator->setBool("RUN", false);
        characterAnimator->setBool("SHOOT", false);
        characterAnimator->setTrigger("DIE");
    }
    // The pause flag, music, rumble and camera belong to the player's game, so a rival's death
    // leaves them alone.
    if (!IsRival()) {
        GameManager::Instance()->canPauseGame = false;
        VantorGameEngine::SoundManager* sound = VantorGameEngine::SoundManager::Instance();
        // The race's music stops on the crash; the lose popup's video brings it back.
        sound->StopMusic();
        sound->PlaySound(&dieWallSfx);
        platform::Input::rumble(kDeathRumble);
        if (cameraFollow) {
            cameraFollow->shakeForce = 0.5f;
            cameraFollow->Shake(true, 0.5f);
        }
    }
    startTask(OnDieAnimationEnded());
}

// Leaves two seconds for the death to play before the race reacts. The racer is disabled before
// PlayerDie is called, since disabling it afterwards would undo any re-enabling done in that call.
platform::Task ControlPlayer::OnDieAnimationEnded() {
    co_await platform::wait::seconds(2);
    setEnabled(false);
    if (SceneManager* race = SceneManager::Instance.get()) race->PlayerDie(this);
}

void ControlPlayer::ChangeColor(Point::eCOLOR_POINT color) {
    platform::Log::info("Change Color");
    const bool changed = color != pointColor;
    // The lasting colour is applied first, so when the flash cannot run (same colour, no material
    // or renderer, or no flash time) the body already shows the right one.
    InitColor(color);
    auto material = Point::MaterialFor(colorMaterial, color);
    if (!changed || !material || !meshRenderer || colorFlashTime <= 0) return;
    // The flash paints a copy of its own. Whitening the entry in colorMaterial would lose the very
    // colour that StepColorFlash fades to.
    if (!flashMaterial_) flashMaterial_ = std::make_shared<platform::Material>();
    *flashMaterial_ = *material;
    flashMaterial_->color = {1, 1, 1, material->color.a};
    meshRenderer->setMaterial(flashMaterial_);
    flashLeft_ = colorFlashTime;
}

void ControlPlayer::StepColorFlash(float dt) {
    if (flashLeft_ <= 0) return;
    flashLeft_ -= dt;
    const auto material = Point::MaterialFor(colorMaterial, pointColor);
    if (flashLeft_ <= 0 || !material) {
        // Puts the regular material back in place of the flash copy and zeroes the time left.
        InitColor(pointColor);
        return;
    }
    // t runs from 0 (white) to 1 (the colour): with 0.15 of 0.3 s left it is 0.5, and a red of 0.2
    // shows as 0.6. The division holds because ChangeColor starts no flash when colorFlashTime is
    // zero or less.
    const float t = 1 - flashLeft_ / colorFlashTime;
    const platform::Color& to = material->color;
    flashMaterial_->color = {1 + (to.r - 1) * t, 1 + (to.g - 1) * t, 1 + (to.b - 1) * t, to.a};
}

void ControlPlayer::InitColor(Point::eCOLOR_POINT color) {
    // The colour counts for shots and deaths even when there is no material or renderer to show
    // it.
    pointColor = color;
    flashLeft_ = 0;
    if (auto material = Point::MaterialFor(colorMaterial, color); material && meshRenderer) {
        meshRenderer->setMaterial(std::move(material));
    }
}

void ControlPlayer::ReturnToLastGoodPosition() {
    isDead = false;
    deathCause_ = {};
    node()->setPosition(lastGoodPosition);
    StopBody();
    // The noted place is moved back as well; otherwise NoteGoodPlace would, a second later, make a
    // place nearer the death the good one.
    notedPosition_ = lastGoodPosition;
    notedColor_ = lastGoodColor;
    sinceNoted_ = 0;
    if (cameraFollow) {
        cameraFollow->useLookAt = false;
        cameraFollow->xAxis = cameraXAxisReset;
        cameraFollow->zAxis = cameraZAxisReset;
        cameraFollow->SetTarget(node());
        cameraFollow->InstantPosition();
    }
    InitColor(lastGoodColor);
    // Touches went unread while the racer was dead: a finger lifted then would still steer.
    ReleaseFinger();
}

// Goes back to the place recorded by start(), not to the last good one, and to yellow whatever
// colour the racer began with. The isRunning flag and the racer's own enabled state are left as
// they are.
void ControlPlayer::Restart() {
    platform::Log::info("Restart");
    isDead = false;
    deathCause_ = {};
    node()->setPosition(startPosition);
    node()->setRotation(startRotation);
    if (cameraFollow) {
        cameraFollow->useLookAt = false;
        cameraFollow->xAxis = cameraXAxisReset;
        cameraFollow->zAxis = cameraZAxisReset;
        cameraFollow->node()->setRotation(platform::Quat::identity());
    }
    // Sent to the level's root, with no error asked for when nothing there handles it.
    if (level) level->sendMessage("Respawn", platform::SendMessageOptions::DontRequireReceiver);
    ChangeColor(Point::YELLOW);
    GameManager::Instance()->ResetScore();
    if (cameraFollow) cameraFollow->setEnabled(true);
    ReleaseFinger();
}

// The strings are the names by which fields and operations are reached from outside, so renaming
// one breaks whatever uses it. ChangeColor and Restart are private and can be called from outside
// the class only this way.
void ControlPlayer::reflect(platform::TypeBuilder<ControlPlayer>& type) {
    type.name("VantorGame.ControlPlayer")
        .base<BasePlayerEntity>()
        .field("moveSensibility", &ControlPlayer::moveSensibility)
        .field("defaultFieldOfView_16_9", &ControlPlayer::defaultFieldOfView_16_9)
        .field("bulletStartPosition", &ControlPlayer::bulletStartPosition)
        .field("bulletTrail", &ControlPlayer::bulletTrail)
        .field("cameraFollow", &ControlPlayer::cameraFollow)
        .field("level", &ControlPlayer::level)
        .field("characterAnimator", &ControlPlayer::characterAnimator)
        .field("colorMaterial", &ControlPlayer::colorMaterial)
        .field("meshRenderer", &ControlPlayer::meshRenderer)
        .field("pointColor", &ControlPlayer::pointColor)
        .field("cadenceShoot", &ControlPlayer::cadenceShoot)
        .field("nearEndXAXisCamera", &ControlPlayer::nearEndXAXisCamera)
        .field("nearEndZAXisCamera", &ControlPlayer::nearEndZAXisCamera)
        .field("nearEndMovementDamping", &ControlPlayer::nearEndMovementDamping)
        .field("minZ", &ControlPlayer::minZ)
        .field("maxZ", &ControlPlayer::maxZ)
        .field("dieWallSfx", &ControlPlayer::dieWallSfx)
        .field("colorFlashTime", &ControlPlayer::colorFlashTime, 0.3f)
        .field("finger", &ControlPlayer::finger)
        .field("rivalShotSeconds", &ControlPlayer::rivalShotSeconds, 0.3f)
        .operation("StartRace", &ControlPlayer::StartRace)
        .operation("ChangeColor", &ControlPlayer::ChangeColor)
        .operation("ReturnToLastGoodPosition", &ControlPlayer::ReturnToLastGoodPosition)
        .operation("Restart", &ControlPlayer::Restart)
        .operation("ActiveAutoMove", &ControlPlayer::ActiveAutoMove)
        .operation("NearEnd", &ControlPlayer::NearEnd)
        .operation("Finish", &ControlPlayer::Finish)
        .operation("Die", &ControlPlayer::Die);
}

}  // namespace VantorGame
