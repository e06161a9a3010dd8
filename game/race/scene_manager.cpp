/*
 * Takes a race from the menu's line-up to the player's death or a continue. awake() claims the
 * instance and gathers the characters, and the selection methods set the player. PrepareToRace()
 * then enters the racers and sets isReady, before which update() does nothing, and StartRace()
 * lets them run. PlayerDie() freezes time and ContinueRace() releases it, going through
 * StartRace() again. The ranking methods called here are defined in scene_manager_ranking.cpp and
 * share the player, the finish line and the rivals with this code.
 */
#include "game/race/scene_manager.h"

#include <limits>

#include "framework/level/game_object_base.h"
#include "framework/menu/menu_manager.h"
#include "game/camera/my_smooth_follow.h"
#include "game/flow/game_manager.h"
#include "game/race/learned_moves.h"
#include "game/race/level_end_report.h"
#include "game/racer/control_player.h"
#include "game/shop/shop_manager.h"
#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/services/preferences.h"

namespace VantorGame {

namespace {

Menus::HeaderInGame* header() { return GameManager::Instance()->hud.get(); }

void setActiveIfPresent(const platform::Ref<platform::Node>& node, bool active) {
    if (node) node->setActive(active);
}

}  // namespace

void SceneManager::awake() {
    // A second manager that wakes while the first is alive does not replace it.
    if (!Instance) Instance = this;
    if (poursuitCamera) poursuitCamera->setEnabled(false);
    TakeTheLineUp();
}

void SceneManager::TakeTheLineUp() {
    // A list filled in the scene is kept as it is; otherwise children without a BasePlayerEntity
    // are skipped.
    if (players.empty() && movePlayersLeftRight) {
        for (platform::Node* child : movePlayersLeftRight->node()->children()) {
            if (auto* character = child->getComponent<BasePlayerEntity>())
                players.emplace_back(character);
        }
    }
    // Each racer is first started with the race camera, however it was placed in the scene.
    for (const auto& character : players) {
        auto* racer = character ? character->node()->getComponent<ControlPlayer>() : nullptr;
        // A camera set in the scene is kept here, until the racer is chosen and
        // MakeSelectedPlayerTheRacer() replaces it.
        if (racer != nullptr && !racer->cameraFollow) racer->cameraFollow = poursuitCamera;
    }
}

void SceneManager::start() { startTask(FirstStart()); }

// The fallback to the first runner is not written back to the preferences. An index outside the
// list matches neither branch and leaves the player as it was.
void SceneManager::RestoreSelectedPlayer() {
    indexPlayerSelected = platform::Preferences::current().getInt(kPlayerSelectedKey, 0);
    // A runner the player no longer owns (a lost inventory) does not race; the first does.
    if (!ShopManager::Instance()->OwnsRunnerAt(indexPlayerSelected)) indexPlayerSelected = 0;
    if (indexPlayerSelected >= 1 && indexPlayerSelected < static_cast<int>(players.size())) {
        ShowGirlInLineUp(true);
        MakeSelectedPlayerTheRacer();
    } else if (indexPlayerSelected == 0 && !players.empty() && players[0]) {
        // Only the racer and the visibility are set here; its level and camera target follow in
        // PrepareToRace().
        player = players[0]->node()->getComponent<ControlPlayer>();
        ShowOnlyTheChosen();
    }
}

// Walks from the chosen index without wrapping round. With four characters of which 0 and 3 are
// owned, step 1 from 0 passes 1 and 2 and returns 3, and from 3 it returns -1. The step must not
// be 0, or the walk could never end.
int SceneManager::NextOwnedPlayer(int step) const {
    for (int i = indexPlayerSelected + step; i >= 0 && i < static_cast<int>(players.size());
         i += step) {
        if (players[static_cast<std::size_t>(i)] && ShopManager::Instance()->OwnsRunnerAt(i))
            return i;
    }
    return -1;
}

void SceneManager::ShowGirlInLineUp(bool shown) {
    if (movePlayersLeftRight && movePlayersLeftRight->getBool("Girl") != shown)
        movePlayersLeftRight->setBool("Girl", shown);
}

void SceneManager::ShowOnlyTheChosen() {
    // The line-up's second place holds every runner but the first; the chosen one stands there.
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i]) players[i]->node()->setActive(static_cast<int>(i) == indexPlayerSelected);
    }
}

void SceneManager::StoreSelectedPlayer() const {
    platform::Preferences& preferences = platform::Preferences::current();
    preferences.setInt(kPlayerSelectedKey, indexPlayerSelected);
    preferences.save();
}

void SceneManager::MakeSelectedPlayerTheRacer() {
    // A bad index or an empty entry leaves the previous racer and the visible character untouched.
    if (indexPlayerSelected < 0 || indexPlayerSelected >= static_cast<int>(players.size()) ||
        !players[indexPlayerSelected]) {
        return;
    }
    ShowOnlyTheChosen();
    player = players[indexPlayerSelected]->node()->getComponent<ControlPlayer>();
    if (!player) return;
    player->level = node();
    player->cameraFollow = poursuitCamera;
    if (poursuitCamera) poursuitCamera->SetTarget(player->node());
}

void SceneManager::SelectNextPlayer() {
    // With no owned character further on, the index and the stored choice stay as they are.
    if (const int next = NextOwnedPlayer(1); next >= 0) {
        indexPlayerSelected = next;
        StoreSelectedPlayer();
    }
    ShowGirlInLineUp(true);
    MakeSelectedPlayerTheRacer();
}

void SceneManager::SelectPreviousPlayer() {
    if (const int previous = NextOwnedPlayer(-1); previous >= 0) {
        indexPlayerSelected = previous;
        // Only index 0 stands in the first place: going from 1 to 0 clears the flag, going from 3
        // to 2 keeps it.
        ShowGirlInLineUp(indexPlayerSelected != 0);
        StoreSelectedPlayer();
    }
    MakeSelectedPlayerTheRacer();
}

void SceneManager::SelectPlayer(int index) {
    // Checked before anything changes, so a refused index is neither shown nor stored.
    if (index < 0 || index >= static_cast<int>(players.size()) || !players[index] ||
        !ShopManager::Instance()->OwnsRunnerAt(index))
        return;
    indexPlayerSelected = index;
    ShowGirlInLineUp(index != 0);
    StoreSelectedPlayer();
    MakeSelectedPlayerTheRacer();
}

void SceneManager::WaitToStart() {
    // Disables the components and leaves the nodes active, so the characters stop running without
    // being hidden.
    if (player) player->setEnabled(false);
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i]) players[i]->setEnabled(false);
        if (i < numberPosition.size() && numberPosition[i]) numberPosition[i]->setEnabled(false);
    }
    // Must follow the loop, which has just disabled this label with the others.
    if (!numberPosition.empty() && numberPosition[0]) numberPosition[0]->setEnabled(true);
    GameManager::Instance()->ResetScore();
}

void SceneManager::PrepareToRace() {
    // Hides all characters but the racer; with no player the comparison is with null, so all of
    // them are hidden.
    for (const auto& character : players) {
        if (character && character->node() != (player ? player->node() : nullptr))
            character->node()->setActive(false);
    }
    isReady = true;
    if (poursuitCamera) poursuitCamera->setEnabled(true);
    if (player) {
        player->level = node();
        player->cameraFollow = poursuitCamera;
        if (poursuitCamera) poursuitCamera->SetTarget(player->node());
        const ShopItem* trail = ShopManager::Instance()->WornTrail();
        // Called even when no trail is worn, with null, so that an earlier choice is not simply
        // left in place.
        player->WearBulletTrail(trail != nullptr ? trail->prefab : nullptr);
    }
    GameManager::Instance()->ResetScore();
    if (movePlayersLeftRight) movePlayersLeftRight->setEnabled(false);
    // Objects may register themselves while others initialise; the list is walked by index.
    for (std::size_t i = 0; i < levelObjects.size(); ++i) {
        if (levelObjects[i]) levelObjects[i]->Init();
    }
    // Each record copies the finish line and the rivals line up beside the player, so both must be
    // set by now.
    RegisterRacers();
}

void SceneManager::StartRace() {
    if (player) player->setEnabled(true);
    // The first hint shows each race until the player has slid once.
    if (Menus::HeaderInGame* hud = header(); hud != nullptr && !LearnedMoves::HasSlid())
        setActiveIfPresent(hud->tuto, true);
    GameManager::Instance()->ResetScore();
    if (player) player->StartRace();
    if (rivalsStarted_) return;
    // The rivals come from RegisterRacers(), so PrepareToRace() must run first: started with an
    // empty list, the race would still count its rivals as started.
    rivalsStarted_ = true;
    for (const auto& rival : rivals_) {
        if (!rival) continue;
        rival->setEnabled(true);
        rival->StartRace();
    }
}

void SceneManager::ContinueRace() {
    if (player) player->setEnabled(true);
    // Ends the freeze set by PlayerDie(). The scale becomes 1, whatever it was before the death.
    platform::Time::setTimeScale(1);
    for (std::size_t i = 0; i < levelObjects.size(); ++i) {
        if (levelObjects[i]) levelObjects[i]->Respawn();
    }
    // The racer runs again from its last good position, and the board, whole again, scores
    // afresh.
    StartRace();
}

void SceneManager::PlayerDie(BasePlayerEntity* _player) {
    // A rival's death is the rival's alone: the race goes on.
    if (_player != nullptr && _player != player.get()) {
        if (auto* rival = dynamic_cast<ControlPlayer*>(_player)) BringBack(*rival);
        return;
    }
    platform::Time::setTimeScale(0);
    if (player) player->setEnabled(false);
    reportLevelLost(LevelProgress());
    VantorGameEngine::MenuManager::Instance()->ShowPopup("LooseMenu");
}

void SceneManager::AddLevelObjects(VantorGameEngine::GameObjectBase* obj) {
    levelObjects.emplace_back(obj);
}

// The racer hides a hint when the player has done its move, which is then learned for good.
void SceneManager::ShowTutoMove(bool onOff) {
    // Hiding is what records the move, so a call with false for another reason would also stop
    // StartRace() from showing its first hint.
    if (!onOff) LearnedMoves::Slid();
    if (Menus::HeaderInGame* hud = header()) setActiveIfPresent(hud->tutoMove, onOff);
}

void SceneManager::ShowTutoShoot(bool onOff) {
    // Recorded before the header is looked up, so the move is learned even when there is no
    // header.
    if (!onOff) LearnedMoves::Shot();
    if (Menus::HeaderInGame* hud = header()) setActiveIfPresent(hud->tutoShoot, onOff);
}

// With initDist 200, the line at x 210 and the player at x 60, 150 remain and the result is (200 -
// 150) / 200 = 0.25. It is not clamped: behind the start it is negative, past the line above 1.
float SceneManager::LevelProgress() const {
    if (!finishLine || !player || initDist == 0) return 0;
    return (initDist - (finishLine->node()->position().x - player->node()->position().x)) /
           initDist;
}

void SceneManager::update() {
    if (!isReady) return;
    UpdateRanking();
    UpdateLevelProgress();
    WatchFrameRate();
}

void SceneManager::UpdateLevelProgress() {
    Menus::HeaderInGame* hud = header();
    if (!finishLine || !player || hud == nullptr) return;
    const float progress = LevelProgress();
    if (hud->fillLevel) hud->fillLevel->setFillAmount(progress);
    // Hides the hint for this race only; the move is not recorded as learned.
    if (hud->tuto && hud->tuto->activeSelf() && progress >= removeTutoAfterDistance)
        hud->tuto->setActive(false);
}

void SceneManager::WatchFrameRate() {
    // Once the volume is off the watch ends, and nothing in this class turns it on again.
    if (!postProcessVolume || !postProcessVolume->enabled()) return;
    const float delta = platform::Time::deltaTime();
    const float scale = platform::Time::timeScale();
    // A frozen frame has no rate: the window it falls in never counts as slow.
    const float rate = delta > 0 ? scale / delta : std::numeric_limits<float>::quiet_NaN();
    timeleft -= delta;
    accum += rate;
    ++frames;
    // At scale 1 and a delta of 0.05 each frame adds 20, so a window of 0.5 closes after about ten
    // frames with fps near 20. As timeleft starts at 0, the first frame closes a window alone.
    if (timeleft <= 0) {
        fps = accum / static_cast<float>(frames);
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
    }
    // Uses the last closed window's average. One NaN frame makes that whole average NaN, which is
    // not below 25, so the tolerance is refilled; resetting accum keeps it out of the next window.
    if (fps < 25) {
        // The tolerance must run out without a break: at scale 1 and a delta of 0.05 that takes
        // about 100 frames, and one window at 25 or more restarts it at 5.
        timeLowFPS -= delta * scale;
        if (timeLowFPS <= 0) postProcessVolume->setEnabled(false);
    } else {
        timeLowFPS = 5;
    }
}

void SceneManager::reflect(platform::TypeBuilder<SceneManager>& type) {
    // The registered names are strings of their own and do not follow a renamed member. The 0.2f
    // repeats the initial value in the header, so change both together; the colours share their
    // constants. Running state such as isReady and levelObjects is not registered.
    type.name("VantorGame.SceneManager")
        .field("player", &SceneManager::player)
        .field("players", &SceneManager::players)
        .field("finishLine", &SceneManager::finishLine)
        .field("numberPosition", &SceneManager::numberPosition)
        .field("terrainChunkTemplates", &SceneManager::terrainChunkTemplates)
        .field("nbChunks", &SceneManager::nbChunks)
        .field("loadALevel", &SceneManager::loadALevel)
        .field("forceLevel", &SceneManager::forceLevel)
        .field("level", &SceneManager::level)
        .field("initDist", &SceneManager::initDist)
        .field("mediumSinceChunkNum", &SceneManager::mediumSinceChunkNum)
        .field("hardSinceChunkNum", &SceneManager::hardSinceChunkNum)
        .field("mediumSinceLevel", &SceneManager::mediumSinceLevel)
        .field("hardSinceLevel", &SceneManager::hardSinceLevel)
        .field("removeTutoAfterDistance", &SceneManager::removeTutoAfterDistance)
        .field("poursuitCamera", &SceneManager::poursuitCamera)
        .field("skyMaterial", &SceneManager::skyMaterial)
        .field("movePlayersLeftRight", &SceneManager::movePlayersLeftRight)
        .field("postProcessVolume", &SceneManager::postProcessVolume)
        .field("updateInterval", &SceneManager::updateInterval)
        .field("rivals", &SceneManager::rivals)
        .field("computePositionStepTime", &SceneManager::computePositionStepTime, 0.2f)
        .field("firstTextColor", &SceneManager::firstTextColor, kFirstTextColor)
        .field("secondTextColor", &SceneManager::secondTextColor, kSecondTextColor)
        .field("thirdTextColor", &SceneManager::thirdTextColor, kThirdTextColor)
        .field("otherTextColor", &SceneManager::otherTextColor, kOtherTextColor)
        .operation("SelectNextPlayer", &SceneManager::SelectNextPlayer)
        .operation("SelectPreviousPlayer", &SceneManager::SelectPreviousPlayer)
        .operation("PrepareToRace", &SceneManager::PrepareToRace)
        .operation("StartRace", &SceneManager::StartRace)
        .operation("ContinueRace", &SceneManager::ContinueRace);
}

}  // namespace VantorGame
