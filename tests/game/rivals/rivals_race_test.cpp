/*
 * Plays level 3 through the whole game and checks the race against the rivals: they run and are
 * ranked, a dead one returns while the others go on, the settings toggle keeps them out, and the
 * finishing place pays coins. Each test enters by the menu's Play button, then reads the live
 * SceneManager and moves the game on with h.step or stepUntil. The level comes from a progress
 * file, which has to be written before startGame() reads it. The end screen test restarts the game
 * for each case, so it fetches the manager and the racers afresh each time.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../flow/play_fixture.h"
#include "game/bot/autoplay_bot.h"
#include "game/flow/progress_file.h"
#include "game/menus/settings_drawer.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/ui/toggle.h"

namespace VantorGame {
namespace {

// Level 3, whose scene lines up three rivals, played from the main menu's button on: raced
// from the countdown's end, the player steered by the bot when it must live.
class RivalsRaceTest : public PlayTest {
protected:
    // Returns when the level has started and the countdown has reached 0, so the step counts in
    // the tests begin with the race open. Without botPlays no bot is attached, so a test that
    // needs the player alive for long must ask for one.
    SceneManager& race(bool botPlays = false) {
        saveProgress(h.dataPath() / GameManager::kProgressFileName, {.level = 3});
        startGame();
        tap("Game/MainMenu/Play");
        stepUntil([&] { return game().levelStarted && game().timerStartChrono <= 0; });
        SceneManager& r = *SceneManager::Instance;
        if (botPlays) platform::Node::create("Bot")->addComponent<AutoplayBot>()->racer = r.player;
        return r;
    }
    // Keeps the manager's order. A racer that is not a ControlPlayer becomes a null entry instead
    // of being left out, so the count stays true and the caller can check for null.
    static std::vector<ControlPlayer*> rivalsOf(const SceneManager& race) {
        std::vector<ControlPlayer*> rivals;
        for (const auto& record : race.allRacePlayers) {
            if (record->player.get() != race.player.get())
                rivals.push_back(dynamic_cast<ControlPlayer*>(record->player.get()));
        }
        return rivals;
    }
};

TEST_F(RivalsRaceTest, ThreeRivalsRunBesideThePlayerOnRunnersOfTheirOwn) {
    SceneManager& r = race();
    const std::vector<ControlPlayer*> rivals = rivalsOf(r);
    ASSERT_EQ(rivals.size(), 3u);
    // The set starts with the player's runner, so insert() fails for a rival that shares a name
    // with the player as well as with another rival.
    std::set<std::string> runners{r.player->node()->name()};
    std::vector<float> startX;
    for (ControlPlayer* rival : rivals) {
        ASSERT_NE(rival, nullptr);
        EXPECT_TRUE(rival->node()->compareTag("Rival"));
        EXPECT_TRUE(rival->MovedByPhysics());
        EXPECT_TRUE(runners.insert(rival->node()->name()).second) << rival->node()->name();
        startX.push_back(rival->node()->position().x);
    }
    h.step(90);
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        const ControlPlayer& rival = *rivals[i];
        // A rival that has died may not have covered the 30 units, so only living ones are
        // measured.
        if (rival.IsDead()) continue;
        EXPECT_GT(rival.node()->position().x, startX[i] + 30) << rival.node()->name();
    }
    // Each racer's label shows a place of its own, the player's in the header.
    ASSERT_EQ(r.numberPosition.size(), 4u);
    EXPECT_EQ(r.numberPosition[0]->node()->name(), "Text");
    EXPECT_TRUE(r.numberPosition[0]->node()->activeInHierarchy());
    // Two racers with the same place would collapse into one entry, and the set would no longer
    // match the four places.
    std::set<std::string> places;
    for (const auto& record : r.allRacePlayers)
        places.insert(r.numberPosition[static_cast<std::size_t>(record->id)]->text);
    EXPECT_EQ(places, (std::set<std::string>{"1st", "2nd", "3rd", "4th"}));
}

TEST_F(RivalsRaceTest, ADeadRivalComesBackAtItsLastGoodPlaceAfterTwoSecondsAndTheRaceGoesOn) {
    SceneManager& r = race(true);
    h.step(150);
    ControlPlayer* rival = nullptr;
    // Any living rival will do; the loop ends with the last one, or null if all have died by now.
    for (ControlPlayer* candidate : rivalsOf(r)) {
        if (!candidate->IsDead()) rival = candidate;
    }
    ASSERT_NE(rival, nullptr);
    const float diedAt = rival->node()->position().x;
    const float playerAt = r.player->node()->position().x;
    rival->Die();
    h.step(60);
    EXPECT_TRUE(rival->IsDead());
    EXPECT_NEAR(rival->node()->position().x, diedAt, 0.5f) << "a dead rival stays where it fell";
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_TRUE(r.player->IsRunning());
    EXPECT_GT(r.player->node()->position().x, playerAt + 20);

    // The rival is still dead after 60 steps and must run again after 60 + 70 = 130, so its return
    // is pinned between the two checks.
    h.step(70);
    EXPECT_FALSE(rival->IsDead());
    EXPECT_TRUE(rival->IsRunning());
    EXPECT_TRUE(rival->isActiveAndEnabled());
    const float backAt = rival->node()->position().x;
    EXPECT_LT(backAt, diedAt) << "back where it last ran well, behind where it fell";
    // The return point may lie at most 2.5 seconds of top speed behind the fall: a maxPhysicSpeed
    // of 10 would allow 25 units.
    EXPECT_GT(backAt, diedAt - 2.5f * rival->maxPhysicSpeed);
    EXPECT_FALSE(h.log().containsResult("lost")) << "the player's race is not lost";
}

TEST_F(RivalsRaceTest, WithTheDrawersRivalsOffThePlayerRacesAloneFromThenOn) {
    // race() can't be used here, because the toggle has to be tapped between startGame() and Play.
    saveProgress(h.dataPath() / GameManager::kProgressFileName, {.level = 3});
    startGame();
    tap("Game/MainMenu/Cog");
    h.step(30);
    tap("Game/MainMenu/Settings/Rivals/Toggle");
    EXPECT_FALSE(Menus::SettingsDrawer::RivalsOn());
    // The restart shows that the choice was stored and not just held by the open drawer.
    restart();
    startGame();
    EXPECT_FALSE(screenNode("Game/MainMenu/Settings/Rivals/Toggle")
                     ->getComponent<platform::Toggle>()
                     ->isOn());
    tap("Game/MainMenu/Play");
    stepUntil([&] { return game().levelStarted && game().timerStartChrono <= 0; });
    const SceneManager& r = *SceneManager::Instance;
    EXPECT_EQ(r.allRacePlayers.size(), 1u);
    EXPECT_FALSE(r.RacesRivals());
    EXPECT_FALSE(screenNode("Game/HeaderInGame/Place")->activeSelf()) << "no place to show";
}

TEST_F(RivalsRaceTest, TheEndScreenShowsThePlaceAndAFirstPlaceAddsTheBonusToTheCoins) {
    struct Case {
        int rivalsAhead;
        const char* place;
        int bonus;
    };
    for (const Case& c : {Case{0, "1st PLACE", 20}, Case{2, "3rd PLACE", 0}}) {
        restart();
        SceneManager& r = race();
        h.step(30);
        const std::vector<ControlPlayer*> rivals = rivalsOf(r);
        // Rivals reported as finished before the player take the places in front: two of them
        // leave the player third.
        for (int i = 0; i < c.rivalsAhead; ++i) r.PlayerFinish(rivals[static_cast<std::size_t>(i)]);
        const int collected = game().nbGolds;
        auto* body = r.player->node()->getComponent<platform::Collider>();
        ASSERT_NE(body, nullptr);
        // The finish is triggered by hand with the player's collider, so the test needn't run the
        // level to its end.
        r.finishLine->onTriggerEnter(*body);
        stepUntil([&] { return pageIsReady("EndLevelMenu"); });
        EXPECT_TRUE(screenNode("Game/EndLevelMenu/Place")->activeInHierarchy()) << c.place;
        EXPECT_EQ(textOf("Game/EndLevelMenu/Place/Rank"), c.place);
        EXPECT_EQ(screenNode("Game/EndLevelMenu/Place/Bonus")->activeSelf(), c.bonus > 0);
        if (c.bonus > 0) {
            EXPECT_EQ(textOf("Game/EndLevelMenu/Place/Bonus"), "+20");
        }
        EXPECT_EQ(game().nbGolds, collected + c.bonus) << c.place;
        EXPECT_EQ(textOf("Game/EndLevelMenu/Panel/Collected/Amount"),
                  std::to_string(collected + c.bonus));
        // A second call still returns the bonus but must add nothing, which the unchanged nbGolds
        // on the next line proves.
        EXPECT_EQ(r.PayFirstPlaceBonus(), c.bonus) << "paid once";
        EXPECT_EQ(game().nbGolds, collected + c.bonus);
    }
}

}  // namespace
}  // namespace VantorGame
