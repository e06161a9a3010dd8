#pragma once
// A fire jet: its flames go off and on by a timer that runs on through races and continues.
// What the flames do to the racer comes with what the scene places on them.

#include "framework/level/game_object_base.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace VantorGame {

class Fire : public VantorGameEngine::GameObjectBase {
public:
    static void reflect(platform::TypeBuilder<Fire>& type);

    platform::Ref<platform::Node> fireObj;
    // Seconds without flames, then with them.
    float timeBetweenFire = 4;
    float timeToFire = 2;

    void start() override;
    void Init() override {}
    void Respawn() override {}
    void update() override;

    [[nodiscard]] bool isBurning() const { return state == 1; }

protected:
    float timer = 0;
    int state = 0;  // 0 off, 1 burning
};

}  // namespace VantorGame
