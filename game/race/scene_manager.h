#pragma once
// The race manager, one per load of the level scene: builds the level's track from pooled
// chunks seeded by the level number, keeps the chosen character, lines up the rivals,
// prepares, starts, continues and ends the race, ranks the racers, fills the header's level
// progress and switches post-processing off when the frame rate stays low.

#include <memory>
#include <string>
#include <vector>

#include "game/race/finish_line.h"
#include "game/race/terrain_chunk.h"
#include "game/rivals/rivals.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/task.h"
#include "platform/render/material.h"
#include "platform/render/post_process_volume.h"
#include "platform/ui/text.h"

namespace VantorGameEngine {
class GameObjectBase;
}

namespace VantorGame {

class BasePlayerEntity;
class ControlPlayer;
class MySmoothFollow;

class SceneManager : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<SceneManager>& type);

    // The live race manager; a destroyed one counts as none, so a reloaded scene's takes over.
    static inline platform::Ref<SceneManager> Instance;

    static constexpr const char* kPlayerSelectedKey = "playerSelected";
    static constexpr int kRandomCount = 1000;
    // Where GetPlayerPosition puts a player who is not in the race.
    static constexpr int kNoPosition = 5;

    // One racer of the race: its label's index in numberPosition, the racer, the finish line
    // it runs to and its place when it crossed it (0 for the first).
    class RacePlayer {
    public:
        int id = 0;
        platform::Ref<BasePlayerEntity> player;
        platform::Ref<FinishLine> finishLine;
        int finishPosition = 0;

        // -1 when this racer is nearer this record's finish line than `other`'s racer (it
        // ranks first), 1 when further, 0 when level or when this record has no finish line.
        [[nodiscard]] int CompareTo(const RacePlayer& other) const;
    };

    // The chosen character's controller.
    platform::Ref<ControlPlayer> player;
    // The selectable characters in selection order; the line-up shows index 1 with "Girl".
    // Left empty, the characters standing under the line-up's node, in their order.
    std::vector<platform::Ref<BasePlayerEntity>> players;
    platform::Ref<FinishLine> finishLine;
    // Place labels, one per racer (RacePlayer::id). Left empty, the header's for the player
    // and the rivals' own, when there are rivals.
    std::vector<platform::Ref<platform::Text>> numberPosition;
    // Index 0 start runway, 1 finish, then playable chunks in difficulty order.
    std::vector<platform::Ref<TerrainChunk>> terrainChunkTemplates;
    int nbChunks = 7;
    // False: the scene's hand-built track and finishLine are raced.
    bool loadALevel = true;
    bool forceLevel = false;
    // The seed when forceLevel is set.
    int level = 1;
    // Distance along x from the racer's start to the finish line.
    float initDist = 1;
    int mediumSinceChunkNum = 6;
    int hardSinceChunkNum = 14;
    int mediumSinceLevel = 3;
    int hardSinceLevel = 8;
    std::vector<float> listOfRnd = std::vector<float>(kRandomCount);
    int indexOfRnd = 0;
    // Templates in play for this level.
    int maxChunk = 0;
    // Share of the level after which the first tutorial hint goes.
    float removeTutoAfterDistance = 0.1f;
    platform::Ref<MySmoothFollow> poursuitCamera;
    bool isReady = false;
    // Its texture offset moves a twentieth per level.
    std::shared_ptr<platform::Material> skyMaterial;
    std::vector<platform::Ref<VantorGameEngine::GameObjectBase>> levelObjects;
    int indexPlayerSelected = 0;
    // The main menu's character line-up; bool "Girl".
    platform::Ref<platform::Animator> movePlayersLeftRight;
    platform::Ref<platform::PostProcessVolume> postProcessVolume;
    // Frame-rate watchdog: measuring window, last rate, window sums, tolerance left.
    float updateInterval = 0.5f;
    float fps = 60;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    float timeLowFPS = 5;
    // Left empty: the level scene's.
    platform::Ref<Rivals> rivals;
    // The racers still running, as last ranked, and all of them; both share each record.
    std::vector<std::shared_ptr<RacePlayer>> racePlayers;
    std::vector<std::shared_ptr<RacePlayer>> allRacePlayers;
    int nbPlayerFinished = 0;
    float timerComputePosition = 0.2f;
    float computePositionStepTime = 0.2f;
    // Gold, silver, bronze and white.
    static constexpr platform::Color kFirstTextColor{1.0f, 0.788f, 0.2f, 1};
    static constexpr platform::Color kSecondTextColor{0.788f, 0.82f, 0.863f, 1};
    static constexpr platform::Color kThirdTextColor{0.89f, 0.604f, 0.357f, 1};
    static constexpr platform::Color kOtherTextColor{1, 1, 1, 1};
    platform::Color firstTextColor = kFirstTextColor;
    platform::Color secondTextColor = kSecondTextColor;
    platform::Color thirdTextColor = kThirdTextColor;
    platform::Color otherTextColor = kOtherTextColor;

    void awake() override;
    void start() override;
    void update() override;

    // Track generation
    void LoadLevel();
    // The floor of r * (maxExclu - minInclu - 1) + minInclu: maxExclu - 1 only for r = 1.
    [[nodiscard]] static int RangeFromRandom(float r, int minInclu, int maxExclu);

    // Race flow
    void WaitToStart();
    void PrepareToRace();
    void StartRace();
    void ContinueRace();
    void PlayerDie(BasePlayerEntity* _player);
    void AddLevelObjects(VantorGameEngine::GameObjectBase* obj);
    // The arrows of the main menu: the next or previous character the player owns.
    void SelectNextPlayer();
    void SelectPreviousPlayer();
    // The shop's choice: an owned character, shown in the line-up.
    void SelectPlayer(int index);
    void ShowTutoMove(bool onOff = true);
    void ShowTutoShoot(bool onOff = true);

    // Ranking
    // Records `_player` as finished in the next place; the number of racers finished.
    int PlayerFinish(BasePlayerEntity* _player);
    // The player's place from 1, or kNoPosition when the player is not in the race.
    [[nodiscard]] int GetPlayerPosition() const;
    // "1st", "2nd", "3rd", then "4th" and on, for places counted from 0.
    [[nodiscard]] static std::string PositionText(int place);
    [[nodiscard]] platform::Color PositionColor(int place) const;
    // Enters `racer` in the race, its place shown in numberPosition[id].
    void RegisterRacer(BasePlayerEntity& racer, int id);
    // Whether the player races others (and so has a place).
    [[nodiscard]] bool RacesRivals() const { return allRacePlayers.size() > 1; }
    // After a first place, adds the rivals' bonus to the level's coins, once a race; the
    // bonus paid, 0 without one.
    int PayFirstPlaceBonus();

    // The header's level fill: the share of the distance covered.
    [[nodiscard]] float LevelProgress() const;

private:
    platform::Task FirstStart();
    void TakeTheLineUp();
    void SelectTier();
    void RestoreSelectedPlayer();
    // The owned character after (step 1) or before (-1) the chosen one, or -1.
    [[nodiscard]] int NextOwnedPlayer(int step) const;
    void ShowGirlInLineUp(bool shown);
    void ShowOnlyTheChosen();
    void StoreSelectedPlayer() const;
    void MakeSelectedPlayerTheRacer();
    void UpdateLevelProgress();
    void WatchFrameRate();
    // The player, then the rivals lined up beside it.
    void RegisterRacers();
    void UpdateRanking();
    void ComputePositions();
    void ShowPosition(const RacePlayer& racer, int place);
    // A rival that died comes back at its last good place and runs on.
    void BringBack(ControlPlayer& rival);
    std::vector<platform::Ref<ControlPlayer>> rivals_;
    // Rivals run from the first start of the race on, not again at a continue.
    bool rivalsStarted_ = false;
    bool firstPlaceBonusPaid_ = false;
    float GetNewRandom();
    int GetNewRandomRange(int minInclu, int maxExclu);
};

}  // namespace VantorGame
