#include "game/game.h"

#include "framework/framework.h"

namespace VantorGame {

void registerGameTypes() {
    // The game's types are described in terms of the framework's, which come first.
    VantorGameEngine::registerFrameworkTypes();
}

}  // namespace VantorGame
