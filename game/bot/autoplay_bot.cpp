/*
 * Each update either drives or goes through menus. While the racer runs, the view takes in what is
 * around it, the planner picks a lateral position from that, and the thumb turns it into touches,
 * which ScreenHand sends to the input. Otherwise the thumb is lifted and, with playMenus set, the
 * menu finger gets its turn. Each finger is let go before the other is used.
 */
#include "game/bot/autoplay_bot.h"

#include "game/camera/my_smooth_follow.h"
#include "game/flow/game_manager.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/application.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace VantorGame {

namespace {

platform::Camera* raceCamera(const ControlPlayer& racer) {
    if (racer.cameraFollow) {
        if (auto* camera = racer.cameraFollow->node()->getComponent<platform::Camera>())
            return camera;
    }
    return platform::Camera::main();
}

// Pixels of a viewport point, as the racer measures its fingers.
platform::Vec2 toScreen(const ControlPlayer* racer, platform::Vec2 viewport) {
    if (racer != nullptr) {
        if (const platform::Camera* camera = raceCamera(*racer)) {
            const platform::Vec3 p = camera->viewportToScreenPoint({viewport.x, viewport.y, 0});
            return {p.x, p.y};
        }
    }
    // Without a camera the viewport point is a share of the screen: (0.5, 0.25) on 1920 by 1080
    // pixels becomes (960, 270).
    return {viewport.x * static_cast<float>(platform::Screen::width()),
            viewport.y * static_cast<float>(platform::Screen::height())};
}

}  // namespace

ControlPlayer* AutoplayBot::Racer() const {
    if (racer) return racer.get();
    const SceneManager* race = SceneManager::Instance.get();
    return race != nullptr ? race->player.get() : nullptr;
}

void AutoplayBot::update() {
    ControlPlayer* player = Racer();
    platform::Camera* camera = player != nullptr ? raceCamera(*player) : nullptr;
    if (player == nullptr || camera == nullptr || !player->IsRunning() ||
        !player->isActiveAndEnabled()) {
        // This stays set for the bot's life, so dieAndContinue seeks one death and later driving
        // follows the plan.
        if (player != nullptr && player->deathCause().kind != DeathCause::Kind::Unknown)
            diedOnce_ = true;
        Lift();
        menus_.continues = dieAndContinue;
        // Real time, so the menus are still worked while game time stands still.
        if (playMenus) menus_.update(platform::Time::unscaledDeltaTime());
        return;
    }
    menus_.release();
    if (!shooting) Holster(*player);
    planner_.shooting = shooting;
    const platform::Vec3 at = player->node()->position();
    view_.look(*camera, at, platform::Time::deltaTime());
    // A slide takes a couple of frames to move the racer: plan from where the thumb has sent
    // it, as a player would, not from where it still stands.
    platform::Vec3 from = at;
    from.z = thumb_.PlanFrom(at.z);
    plan_ = planner_.plan(view_.objects(), {from, player->pointColor, player->minZ, player->maxZ,
                                            player->maxPhysicSpeed});
    // Has to come between planning and steering: it overwrites the planned steerZ, which the thumb
    // is given next.
    if (dieAndContinue && !diedOnce_) SeekDeath(at, player->pointColor);
    thumb_.Steer(at.z, plan_.steerZ, player->moveSensibility, hand_);
}

void AutoplayBot::ScreenHand::touch(platform::TouchPhase phase, platform::Vec2 viewport) {
    platform::Input::simulateTouch(kFingerId, toScreen(bot_.Racer(), viewport), phase);
}

void AutoplayBot::SeekDeath(platform::Vec3 at, Point::eCOLOR_POINT color) {
    const SeenObject* nearest = nullptr;
    for (const SeenObject& o : view_.objects()) {
        // Targets with a smaller x than the racer are behind it. With the racer at 10 and targets
        // of other colours at 8, 15 and 22, the one at 15 is chosen.
        if (o.kind != SeenKind::Target || o.color == color || o.center.x < at.x) continue;
        if (nearest == nullptr || o.center.x < nearest->center.x) nearest = &o;
    }
    if (nearest != nullptr) plan_.steerZ = nearest->center.z;
}

// A count, not a switch, so one bot going off leaves the others counted.
void AutoplayBot::onEnable() { ++GameManager::botsPlaying; }

void AutoplayBot::onDisable() {
    // No update follows to lift a finger still held down, so both are let go here.
    Lift();
    menus_.release();
    --GameManager::botsPlaying;
}

void AutoplayBot::Holster(ControlPlayer& player) {
    // Update calls this every frame; once the start position is at the holster's depth, no further
    // node is made.
    if (player.bulletStartPosition && player.bulletStartPosition->position().y <= kHolsterDepth)
        return;
    platform::Node* holster = platform::Node::create("Holster", node());
    holster->setPosition({0, kHolsterDepth, 0});
    player.bulletStartPosition = holster;
}

void AutoplayBot::Lift() { thumb_.Lift(hand_); }

}  // namespace VantorGame
