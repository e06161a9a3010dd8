/*
 * Registers GameManager with the type registry, pairing each text name with a member pointer.
 */
#include "game/flow/register_flow_types.h"

#include "game/flow/game_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerFlowTypes() {
    // The text names stand apart from the C++ ones: "QuitToMainMenu" runs StartQuitToMainMenu, so
    // renaming a method leaves its registered name unchanged.
    platform::TypeRegistry::instance()
        .component<GameManager>("VantorGame.GameManager")
        .field("splashDuration", &GameManager::splashDuration)
        .field("maxSceneCreated", &GameManager::maxSceneCreated)
        .field("nbFeverMax", &GameManager::nbFeverMax)
        .field("nbGoldsByFever", &GameManager::nbGoldsByFever)
        .operation("StartLevel", &GameManager::StartLevel)
        .operation("QuitToMainMenu", &GameManager::StartQuitToMainMenu);
}

}  // namespace VantorGame
