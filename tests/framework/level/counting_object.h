#pragma once
// A game object that counts what a level asks of it.

#include "framework/level/game_object_base.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine::test {

struct CountingObject : GameObjectBase {
    int inits = 0;
    int respawns = 0;
    void Init() override { ++inits; }
    void Respawn() override { ++respawns; }
};

inline void registerCountingObject() {
    platform::TypeRegistry::instance().component<CountingObject, GameObjectBase>(
        "Test.CountingObject");
}

}  // namespace VantorGameEngine::test
