/*
 * Switches a node off and on with one countdown, starting with it off, and joins the race's level
 * objects.
 */
#include "game/track/fire.h"

#include "game/race/scene_manager.h"
#include "platform/core/time.h"

namespace VantorGame {

void Fire::start() {
    timer = timeBetweenFire;
    state = 0;
    if (fireObj) fireObj->setActive(false);
    if (SceneManager* race = SceneManager::Instance.get()) race->AddLevelObjects(this);
}

void Fire::update() {
    timer -= platform::Time::deltaTime();
    if (timer > 0) return;
    const bool burning = state == 1;
    // The wait restarts in full, dropping any overshoot: by default 4 seconds off, then 2 on.
    timer = burning ? timeBetweenFire : timeToFire;
    state = burning ? 0 : 1;
    if (fireObj) fireObj->setActive(!burning);
}

}  // namespace VantorGame
