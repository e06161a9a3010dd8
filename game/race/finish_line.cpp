/*
 * Turns a racer entering the trigger into a recorded place and, for the player, into the end of
 * the level. The place is recorded first and the result line printed next, so both are settled
 * before EndOfLevel() runs.
 */
#include "game/race/finish_line.h"

#include "framework/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/race/level_end_report.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"

namespace VantorGame {

void FinishLine::onTriggerEnter(platform::Collider& other) {
    platform::Node* crossing = other.node();
    const bool rival = crossing->compareTag("Rival");
    if (!rival && !crossing->compareTag("Player")) return;
    auto* racer = crossing->getComponent<ControlPlayer>();
    // Without a race manager or a ControlPlayer no place is recorded, yet a player's crossing
    // still ends the level.
    if (SceneManager* race = SceneManager::Instance.get(); race != nullptr && racer != nullptr)
        race->PlayerFinish(racer);
    if (rival) {
        if (racer != nullptr) racer->Finish();
        return;
    }
    VantorGameEngine::SoundManager::Instance()->PlaySound(&endSFX);
    // Bounded by the list's size too, so a shorter list is allowed.
    for (std::size_t i = 0; i < 2 && i < confetti.size(); ++i) {
        if (confetti[i]) confetti[i]->setActive(true);
    }
    reportLevelComplete();
    GameManager::Instance()->EndOfLevel();
}

void FinishLine::reflect(platform::TypeBuilder<FinishLine>& type) {
    type.name("VantorGame.FinishLine")
        .field("confetti", &FinishLine::confetti)
        .field("endSFX", &FinishLine::endSFX);
}

}  // namespace VantorGame
