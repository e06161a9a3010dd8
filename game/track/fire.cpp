/*
 * Switches a fire jet between off and burning with a single countdown, which start sets to the off
 * phase and update renews at each change.
 */
#include "game/track/fire.h"

#include "game/race/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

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
    // The flag holds the state being left: with the default times, burning is followed by 4
    // seconds off, and off by 2 seconds of flames.
    timer = burning ? timeBetweenFire : timeToFire;
    state = burning ? 0 : 1;
    if (fireObj) fireObj->setActive(!burning);
}

void Fire::reflect(platform::TypeBuilder<Fire>& type) {
    type.name("VantorGame.Fire")
        .base<VantorGameEngine::GameObjectBase>()
        .field("fireObj", &Fire::fireObj)
        .field("timeBetweenFire", &Fire::timeBetweenFire)
        .field("timeToFire", &Fire::timeToFire);
}

}  // namespace VantorGame
