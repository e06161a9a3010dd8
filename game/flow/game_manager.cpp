/*
 * Keeps a level's counters and the player's lasting progress, and shows the counters on the HUD
 * when there is one. Progress is read on awake and written by Save, except while a copy is being
 * played. Each full fever bar pays gold and starts again from nothing. The score can grow until
 * GetScore reads it, then stays fixed until ResetScore.
 */
#include "game/flow/game_manager.h"

#include <limits>

#include "game/flow/progress_file.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

using platform::Log;

std::filesystem::path GameManager::ProgressFilePath() {
    return std::filesystem::path(platform::Application::current()->config().persistentDataPath) /
           kProgressFileName;
}

namespace {

std::int32_t saturatedSum(std::int32_t value, std::int64_t amount) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kLeast = std::numeric_limits<std::int32_t>::min();
    // Compares with the room left, in 64 bits, instead of adding first, so a huge amount cannot
    // overflow: at 2147483647 the room is 0, and adding 1 returns 2147483647.
    if (amount > kMost - value) return static_cast<std::int32_t>(kMost);
    if (amount < kLeast - value) return static_cast<std::int32_t>(kLeast);
    return static_cast<std::int32_t>(value + amount);
}

}  // namespace

std::int32_t GameManager::SaveDatas::NextLevel() const { return saturatedSum(level, 1); }

void GameManager::SaveDatas::AddCoins(std::int64_t amount) { coins = saturatedSum(coins, amount); }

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
    // With a maximum of 4, three calls fill the bar to 0.75 and the fourth pays and restarts the
    // count.
    if (nbFever != nbFeverMax) return;
    IncreaseGolds(nbGoldsByFever);
    nbFever = 0;
    // The gold is already paid and the count reset, so without a HUD only the display is lost.
    if (!hud) return;
    if (hud->fillFever) hud->fillFever->setFillAmount(0);
    hud->startTask(hud->CollectAnimation());
}

void GameManager::IncreaseScore(int _score) {
    // A bullet that reaches the board after the end screen read a miss as 1 would make it
    // 1 + points, a value the board cannot award.
    if (scoreRead_) return;
    score += _score;
    if (hud && hud->currentScore) hud->currentScore->setText(std::to_string(score));
}

int GameManager::GetScore() {
    // The stored score changes but the HUD's text does not, so it can still read 0.
    if (score == 0) score = 1;
    scoreRead_ = true;
    return score;
}

void GameManager::ResetScore() {
    score = 0;
    // Without this, IncreaseScore would go on ignoring hits in the next level.
    scoreRead_ = false;
    if (hud && hud->currentScore) hud->currentScore->setText("0");
}

void GameManager::reflect(platform::TypeBuilder<GameManager>& type) {
    type.name("VantorGame.GameManager")
        .field("splashDuration", &GameManager::splashDuration)
        .field("maxSceneCreated", &GameManager::maxSceneCreated)
        .field("nbFeverMax", &GameManager::nbFeverMax)
        .field("nbGoldsByFever", &GameManager::nbGoldsByFever)
        .operation("StartLevel", &GameManager::StartLevel)
        .operation("QuitToMainMenu", &GameManager::StartQuitToMainMenu);
}

}  // namespace VantorGame
