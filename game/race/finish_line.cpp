#include "game/race/finish_line.h"

#include "framework/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/race/level_end_report.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"

namespace VantorGame {

void FinishLine::onTriggerEnter(platform::Collider& other) {
    if (!other.node()->compareTag("Player")) return;
    VantorGameEngine::SoundManager::Instance()->PlaySound(&endSFX);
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
