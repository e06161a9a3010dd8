// The race's ranking: the rivals lined up beside the player, every racer's place by its
// distance to the finish line, re-sorted five times a second, shown in its label, and a
// catch-up boost for those behind the first three.

#include <algorithm>
#include <string>

#include "framework/menu/menu_manager.h"
#include "game/flow/game_manager.h"
#include "game/menus/header_in_game.h"
#include "game/menus/settings_drawer.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/find_objects.h"
#include "platform/core/time.h"

namespace VantorGame {

namespace {

// The in-game header, which holds the player's place and belongs to a screen of its own.
Menus::HeaderInGame* inGameHeader() {
    return dynamic_cast<Menus::HeaderInGame*>(
        VantorGameEngine::MenuManager::Instance()->GetMenu("HeaderInGame"));
}

}  // namespace

int SceneManager::RacePlayer::CompareTo(const RacePlayer& other) const {
    if (!finishLine || !player || !other.player) return 0;
    // The track runs along +X: what is left to run is the finish line's x less the racer's.
    const float line = finishLine->node()->position().x;
    const float d = line - player->node()->position().x;
    const float dOther = line - other.player->node()->position().x;
    if (d < dOther) return -1;
    return d > dOther ? 1 : 0;
}

void SceneManager::RegisterRacers() {
    racePlayers.clear();
    allRacePlayers.clear();
    rivals_.clear();
    nbPlayerFinished = 0;
    timerComputePosition = computePositionStepTime;
    if (!player) return;
    if (!rivals) rivals = platform::findFirstObjectOfType<Rivals>();
    std::vector<LinedUpRival> lined;
    if (rivals && Menus::SettingsDrawer::RivalsOn())
        lined = rivals->LineUp(*player, GameManager::Instance()->saveDatas().level);
    Menus::HeaderInGame* hud = inGameHeader();
    platform::Text* playerLabel = hud != nullptr ? hud->playerPosition.get() : nullptr;
    if (numberPosition.empty() && !lined.empty()) {
        numberPosition.emplace_back(playerLabel);
        for (const LinedUpRival& rival : lined) numberPosition.emplace_back(rival.place);
    }
    RegisterRacer(*player, 0);
    for (const LinedUpRival& rival : lined) {
        RegisterRacer(*rival.racer, static_cast<int>(allRacePlayers.size()));
        rivals_.emplace_back(rival.racer);
    }
    // Alone on the track, the player has no place to be shown.
    if (hud != nullptr && hud->placeRow) hud->placeRow->setActive(RacesRivals());
    if (RacesRivals()) ComputePositions();
}

void SceneManager::RegisterRacer(BasePlayerEntity& racer, int id) {
    auto record = std::make_shared<RacePlayer>();
    record->id = id;
    record->player = &racer;
    record->finishLine = finishLine;
    racePlayers.push_back(record);
    allRacePlayers.push_back(std::move(record));
}

void SceneManager::UpdateRanking() {
    if (numberPosition.empty()) return;
    timerComputePosition -= platform::Time::deltaTime();
    if (timerComputePosition > 0) return;
    timerComputePosition = computePositionStepTime;
    ComputePositions();
}

void SceneManager::ComputePositions() {
    // Racers level with each other rank by their labels, so that the labels do not flicker;
    // sorted in place, as a stable sort would take a buffer five times a second.
    std::sort(racePlayers.begin(), racePlayers.end(),
              [](const std::shared_ptr<RacePlayer>& a, const std::shared_ptr<RacePlayer>& b) {
                  const int order = a->CompareTo(*b);
                  return order != 0 ? order < 0 : a->id < b->id;
              });
    for (std::size_t i = 0; i < racePlayers.size(); ++i) {
        const RacePlayer& racer = *racePlayers[i];
        const int place = nbPlayerFinished + static_cast<int>(i);
        ShowPosition(racer, place);
        if (!racer.player) continue;
        if (place <= 2) {
            racer.player->StopBoostBecauseNotFirst();
        } else {
            racer.player->BoostBecauseNotFirst();
        }
    }
}

void SceneManager::ShowPosition(const RacePlayer& racer, int place) {
    if (racer.id < 0 || static_cast<std::size_t>(racer.id) >= numberPosition.size()) return;
    platform::Text* label = numberPosition[static_cast<std::size_t>(racer.id)].get();
    if (label == nullptr) return;
    label->setText(PositionText(place));
    label->color = PositionColor(place);
}

int SceneManager::PlayerFinish(BasePlayerEntity* _player) {
    const auto running =
        std::find_if(racePlayers.begin(), racePlayers.end(),
                     [&](const std::shared_ptr<RacePlayer>& r) { return r->player == _player; });
    if (running == racePlayers.end()) return nbPlayerFinished;
    (*running)->finishPosition = nbPlayerFinished;
    // The label says where it finished, whatever the last ranking said.
    ShowPosition(**running, nbPlayerFinished);
    racePlayers.erase(running);
    return ++nbPlayerFinished;
}

int SceneManager::GetPlayerPosition() const {
    for (const auto& racer : allRacePlayers) {
        if (player && racer->player == player.get()) return racer->finishPosition + 1;
    }
    return kNoPosition;
}

std::string SceneManager::PositionText(int place) {
    switch (place) {
        case 0:
            return "1st";
        case 1:
            return "2nd";
        case 2:
            return "3rd";
        default:
            return std::to_string(place + 1) + "th";
    }
}

platform::Color SceneManager::PositionColor(int place) const {
    switch (place) {
        case 0:
            return firstTextColor;
        case 1:
            return secondTextColor;
        case 2:
            return thirdTextColor;
        default:
            return otherTextColor;
    }
}

int SceneManager::PayFirstPlaceBonus() {
    if (!rivals || !RacesRivals() || GetPlayerPosition() != 1) return 0;
    if (!firstPlaceBonusPaid_) GameManager::Instance()->nbGolds += rivals->firstPlaceBonus;
    firstPlaceBonusPaid_ = true;
    return rivals->firstPlaceBonus;
}

void SceneManager::BringBack(ControlPlayer& rival) {
    rival.ReturnToLastGoodPosition();
    rival.setEnabled(true);
    rival.StartRace();
}

}  // namespace VantorGame
