#include "game/flow/game_manager.h"

#include "game/flow/progress_file.h"
#include "platform/core/application.h"
#include "platform/core/log.h"

namespace VantorGame {

using platform::Log;

std::filesystem::path GameManager::ProgressFilePath() {
    return std::filesystem::path(platform::Application::current()->config().persistentDataPath) /
           kProgressFileName;
}

void GameManager::awake() {
    Log::info("Awake GameManager");
    Singleton::awake();
    Load();
}

void GameManager::Load() { _saveDatas = loadProgress(ProgressFilePath()); }

void GameManager::Save() {
    if (PlaysOnACopy()) return;
    saveProgress(ProgressFilePath(), _saveDatas);
}

void GameManager::IncreaseGolds(int nb) {
    nbGolds += nb;
    if (hud && hud->nbGoldsText) hud->nbGoldsText->setText("x" + std::to_string(nbGolds));
}

void GameManager::IncreaseFever() {
    nbFever += 1;
    if (hud && hud->fillFever) {
        hud->fillFever->setFillAmount(static_cast<float>(nbFever) / static_cast<float>(nbFeverMax));
    }
    if (nbFever != nbFeverMax) return;
    IncreaseGolds(nbGoldsByFever);
    nbFever = 0;
    if (!hud) return;
    if (hud->fillFever) hud->fillFever->setFillAmount(0);
    hud->startTask(hud->CollectAnimation());
}

void GameManager::IncreaseScore(int _score) {
    score += _score;
    if (hud && hud->currentScore) hud->currentScore->setText(std::to_string(score));
}

int GameManager::GetScore() {
    if (score == 0) score = 1;
    return score;
}

void GameManager::ResetScore() {
    score = 0;
    if (hud && hud->currentScore) hud->currentScore->setText("0");
}

}  // namespace VantorGame
