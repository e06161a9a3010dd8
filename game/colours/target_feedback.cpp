/*
 * Plays what the player sees and hears of a hit: a timed flash and cross for a wrong colour,
 * bursts and a camera shake for a break. The timed part is a single task held in showing_, and
 * whatever interrupts it has to stop it and hide both marks or start them afresh.
 */
#include "game/colours/target_feedback.h"

#include "framework/audio/sound_manager.h"
#include "game/camera/my_smooth_follow.h"
#include "game/race/scene_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void TargetFeedback::WrongColor() {
    // Shots come ten a second: each one starts the flash again.
    showing_.stop();
    // Without the stop, the task of a miss at 0 s would hide the cross at 0.4 s, although a second
    // miss at 0.3 s is to keep it up until 0.7 s.
    showing_ = startTask(ShowWrongColor());
    VantorGameEngine::SoundManager::Instance()->PlaySound(&wrongColorSfx);
}

platform::Task TargetFeedback::ShowWrongColor() {
    if (flash) flash->setActive(true);
    if (cross) cross->setActive(true);
    co_await platform::wait::seconds(flashTime);
    if (flash) flash->setActive(false);
    // The waits add up, so this one covers only the remainder: 0.1 s and then 0.3 s make a
    // crossTime of 0.4 s. crossTime should not be shorter than flashTime.
    co_await platform::wait::seconds(crossTime - flashTime);
    if (cross) cross->setActive(false);
}

void TargetFeedback::Broke(platform::Color color, bool filledFever) {
    showing_.stop();
    // A stopped task never reaches its own hiding lines, so the marks of an earlier miss are
    // cleared here.
    Hide();
    if (breakBurst) {
        breakBurst->startColor = {color.r, color.g, color.b, 1};
        breakBurst->play(false);
    }
    if (filledFever && feverBurst) feverBurst->play(false);
    const SceneManager* race = SceneManager::Instance.get();
    if (race != nullptr && race->poursuitCamera) {
        // The strength is a field of the camera and is set before the shake starts.
        race->poursuitCamera->shakeForce = shakeForce;
        race->poursuitCamera->Shake(shakeTime);
    }
}

// A task stops with its node, and a pooled chunk comes back with its targets whole.
void TargetFeedback::onDisable() { Hide(); }

void TargetFeedback::Hide() {
    if (flash) flash->setActive(false);
    if (cross) cross->setActive(false);
}

void TargetFeedback::reflect(platform::TypeBuilder<TargetFeedback>& type) {
    type.name("VantorGame.TargetFeedback")
        .field("flash", &TargetFeedback::flash)
        .field("cross", &TargetFeedback::cross)
        .field("flashTime", &TargetFeedback::flashTime, 0.1f)
        .field("crossTime", &TargetFeedback::crossTime, 0.4f)
        .field("wrongColorSfx", &TargetFeedback::wrongColorSfx)
        .field("breakBurst", &TargetFeedback::breakBurst)
        .field("feverBurst", &TargetFeedback::feverBurst)
        .field("shakeForce", &TargetFeedback::shakeForce, 0.8f)
        .field("shakeTime", &TargetFeedback::shakeTime, 0.12f);
}

}  // namespace VantorGame
