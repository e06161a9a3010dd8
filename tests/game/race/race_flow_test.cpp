/*
 * Takes the race manager through choosing a runner, preparing, starting, dying, continuing and
 * finishing, and checks what each step leaves on nodes, preferences and log. Anything start-up
 * reads, such as the stored choice, a purchase or an edited scene text, has to be in place before
 * load(). After that PrepareToRace() comes before StartRace(). The second fixture prepares the
 * race in its constructor and then feeds it frames of a chosen length to see when post-processing
 * is switched off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../framework/level/counting_object.h"
#include "game/camera/my_smooth_follow.h"
#include "game/menus/header_in_game.h"
#include "game/race/finish_line.h"
#include "game/racer/control_player.h"
#include "game/shop/shop_manager.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/services/preferences.h"
#include "race_scene.h"

namespace VantorGame::test {
namespace {

using VantorGameEngine::test::CountingObject;

class RaceFlowTest : public RaceManagerTest {
protected:
    // The base constructor has run by now, so the harness and the game's own types are there
    // before the counting type is added.
    RaceFlowTest() { VantorGameEngine::test::registerCountingObject(); }

    // Looks in the scene named "Level", the name load() gives it, so it is of use only after a
    // load.
    static platform::Node* find(const char* path) {
        return platform::Scenes::byName("Level")->findPath(path);
    }
    // Reads the line-up animator's flag, not which node is active: it is also true while Zoe, in
    // the fourth place, is the one chosen.
    static bool girlShown() {
        return find("Racers")->getComponent<platform::Animator>()->getBool("Girl");
    }

    // An in-game header with a level fill and the three hints, taken by the game manager.
    Menus::HeaderInGame& header() {
        platform::Node* node = platform::Node::create("Header");
        auto* hud = node->addComponent<Menus::HeaderInGame>();
        hud->fillLevel = node->addComponent<platform::Image>();
        // Goes through the addresses of the three fields, so that each assignment lands in the
        // header itself and not in a copy.
        for (auto* hint : {&hud->tuto, &hud->tutoMove, &hud->tutoShoot})
            *hint = platform::Node::create("Hint", node);
        // Has to happen before StartRace(), which turns on the first hint of the header held here.
        GameManager::Instance()->hud = hud;
        return *hud;
    }
};

TEST_F(RaceFlowTest, TheStoredCharacterIsChosenAtStartUpAndNextKeepsIt) {
    // Stored before the load, because the choice is read during start-up.
    platform::Preferences::of(h.app()).setInt("playerSelected", 1);
    SceneManager& race = load(1);
    EXPECT_EQ(race.indexPlayerSelected, 1);
    EXPECT_EQ(race.player->node()->name(), "Girl");
    EXPECT_TRUE(girlShown());
    // The girl is the last of two, so there is no next runner: the index stays at 1 and does not
    // wrap round to 0.
    race.SelectNextPlayer();
    EXPECT_EQ(race.indexPlayerSelected, 1);
    EXPECT_TRUE(girlShown());
    race.SelectPreviousPlayer();
    EXPECT_EQ(race.player->node()->name(), "Boy");
    EXPECT_FALSE(girlShown());
    EXPECT_EQ(platform::Preferences::of(h.app()).getInt("playerSelected"), 0);
}

TEST_F(RaceFlowTest, WithoutAListTheCharactersAreTheLineUpsAndTheyTakeTheRaceCamera) {
    std::string scene = raceScene();
    const std::string list = R"("players": [{"node": "Racers/Boy"}, {"node": "Racers/Girl"}],)";
    // The text must match the scene's character for character, trailing comma included. If it is
    // not found, erase() throws std::out_of_range instead of leaving the list in place.
    scene.erase(scene.find(list), list.size());
    SceneManager& race = load(1, scene);
    ASSERT_EQ(race.players.size(), 2u);
    EXPECT_EQ(race.players[0]->node(), find("Racers/Boy"));
    EXPECT_EQ(race.players[1]->node(), find("Racers/Girl"));
    const auto* camera = find("Camera")->getComponent<MySmoothFollow>();
    EXPECT_EQ(find("Racers/Girl")->getComponent<ControlPlayer>()->cameraFollow.get(), camera);
}

TEST_F(RaceFlowTest, TheArrowsPassOverRunnersNotOwnedAndTheLineUpShowsTheChosenOnly) {
    std::string scene = raceScene();
    // Serves both as the text to look for in the scene and as the pattern for the extra runners,
    // so it must stay identical to the girl's entry there.
    const std::string girl =
        R"({"name": "Girl", "tag": "Player", "position": [0, 0, -3], "components": [{"type": "VantorGame.ControlPlayer"}]})";
    std::string more = girl;
    for (const char* name : {"Leo", "Zoe", "Kai"}) {
        std::string runner = girl;
        // Only the first "Girl", the name, is replaced; its four letters give way to three.
        runner.replace(runner.find("Girl"), 4, name);
        more += ", " + runner;
    }
    // The girl keeps her place and the copies follow her, which makes the order Boy 0, Girl 1, Leo
    // 2, Zoe 3, Kai 4.
    scene.replace(scene.find(girl), girl.size(), more);
    const std::string list = R"("players": [{"node": "Racers/Boy"}, {"node": "Racers/Girl"}],)";
    scene.erase(scene.find(list), list.size());
    GameManager::Instance()->saveDatas().coins = 1500;
    ASSERT_EQ(ShopManager::Instance()->Buy("zoe"), ShopManager::Purchase::Bought);
    // Written after the purchase, so the race starts from the boy whatever the purchase may have
    // stored.
    platform::Preferences::of(h.app()).setInt("playerSelected", 0);
    SceneManager& race = load(1, scene);
    // Joins the names of all active runners, so comparing with one name also proves that nobody
    // else is shown: two would read "BoyGirl".
    const auto shown = [&] {
        std::string names;
        for (const auto& character : race.players)
            names += character->node()->activeSelf() ? character->node()->name() : "";
        return names;
    };
    EXPECT_EQ(shown(), "Boy");
    // The first step goes from 0 to the girl at 1, the second skips Leo at 2 and ends on Zoe at 3.
    race.SelectNextPlayer();
    race.SelectNextPlayer();
    EXPECT_EQ(race.player->node()->name(), "Zoe") << "Leo, not owned, is passed over";
    EXPECT_EQ(shown(), "Zoe");
    EXPECT_TRUE(girlShown());
    race.SelectNextPlayer();
    EXPECT_EQ(race.player->node()->name(), "Zoe") << "Kai is not owned either";
    race.SelectPreviousPlayer();
    EXPECT_EQ(race.player->node()->name(), "Girl");
    EXPECT_TRUE(girlShown()) << "the girl stands in the second place too";
    race.SelectPreviousPlayer();
    EXPECT_FALSE(girlShown());
    EXPECT_EQ(shown(), "Boy");
    // Index 2 is Leo, who is not owned, so the request is refused and the boy stays chosen.
    race.SelectPlayer(2);
    EXPECT_EQ(race.player->node()->name(), "Boy") << "the shop's choice is an owned one too";
    race.SelectPlayer(3);
    EXPECT_EQ(race.player->node()->name(), "Zoe");
    EXPECT_EQ(platform::Preferences::of(h.app()).getInt("playerSelected"), 3);
}

TEST_F(RaceFlowTest, TheRaceIsRunByTheChosenRunnerWhoseBulletsWearTheTrailWorn) {
    GameManager::Instance()->saveDatas().coins = 1200;
    ASSERT_EQ(ShopManager::Instance()->Buy("zigzag"), ShopManager::Purchase::Bought);
    platform::Preferences::of(h.app()).setInt("playerSelected", 1);
    SceneManager& race = load(1);
    // The trail is compared only after preparing. No call to wear it is made: buying it is enough.
    race.PrepareToRace();
    EXPECT_EQ(race.player->node()->name(), "Girl");
    EXPECT_EQ(race.player->bulletTrail,
              ShopManager::Instance()->Catalogue().find("zigzag")->prefab);
}

TEST_F(RaceFlowTest, WithTheFirstCharacterPreviousChangesNothing) {
    SceneManager& race = load(1);
    // Set against the boy's real state on purpose: if the refused step applied the selection
    // again, the flag would drop back to false.
    find("Racers")->getComponent<platform::Animator>()->setBool("Girl", true);
    race.SelectPreviousPlayer();
    EXPECT_EQ(race.indexPlayerSelected, 0);
    EXPECT_EQ(race.player->node()->name(), "Boy");
    EXPECT_TRUE(girlShown());
    // Neither start-up nor a step that changes nothing may write the preference.
    EXPECT_FALSE(platform::Preferences::of(h.app()).hasKey("playerSelected"));
}

TEST_F(RaceFlowTest, PreparingHidesTheOtherCharacterAimsTheCameraAndInitialisesTrackObjects) {
    SceneManager& race = load(1);
    auto* object = find("Race")->addComponent<CountingObject>();
    // Registered before PrepareToRace(), which is the call that initialises the listed objects,
    // once each.
    race.AddLevelObjects(object);
    auto* camera = find("Camera")->getComponent<MySmoothFollow>();
    EXPECT_FALSE(camera->enabled());
    EXPECT_FALSE(race.player->enabled());
    race.PrepareToRace();
    EXPECT_TRUE(race.isReady);
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(camera->target.get(), find("Racers/Boy"));
    EXPECT_FALSE(find("Racers/Girl")->activeSelf());
    EXPECT_EQ(race.player->level.get(), find("Race"));
    EXPECT_EQ(race.player->cameraFollow.get(), camera);
    EXPECT_FALSE(find("Racers")->getComponent<platform::Animator>()->enabled());
    EXPECT_EQ(object->inits, 1);
}

TEST_F(RaceFlowTest, DeathFreezesThePlayAndAContinueBringsTheRaceBack) {
    SceneManager& race = load(1);
    auto* object = find("Race")->addComponent<CountingObject>();
    race.AddLevelObjects(object);
    race.PrepareToRace();
    race.StartRace();
    EXPECT_TRUE(race.player->enabled());
    // The racer starts at x 0, so a quarter of the initial distance is reported as 25%.
    race.player->node()->setPosition({race.initDist / 4, 0, 0});
    race.PlayerDie(race.player.get());
    // The time scale is global. ContinueRace() must set it back to 1, or play would stay frozen
    // for whatever follows.
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_FALSE(race.player->enabled());
    EXPECT_TRUE(h.log().containsResult("level 1 lost at 25%"));
    race.ContinueRace();
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_TRUE(race.player->enabled());
    EXPECT_EQ(object->respawns, 1);
}

TEST_F(RaceFlowTest, TheFinishLineEndsTheLevelForThePlayerOnly) {
    SceneManager& race = load(1);
    race.PrepareToRace();
    GameManager::Instance()->nbGolds = 12;
    GameManager::Instance()->score = 4;
    auto* bullet = platform::Node::create("Bullet")->addComponent<platform::BoxCollider>();
    // The bullet crosses first, while the log has no end of level yet; after the runner's crossing
    // this check could not tell the two apart.
    race.finishLine->onTriggerEnter(*bullet);
    EXPECT_FALSE(h.log().containsInfo("End Of Level"));
    auto* runner = find("Racers/Boy")->addComponent<platform::BoxCollider>();
    race.finishLine->onTriggerEnter(*runner);
    EXPECT_TRUE(h.log().containsResult("level 1 complete: coins 12, multiplier x4"));
    EXPECT_TRUE(h.log().containsInfo("End Of Level"));
}

TEST_F(RaceFlowTest, TheLevelFillFollowsTheRacerAndTheFirstHintGoesAtATenth) {
    SceneManager& race = load(1);
    Menus::HeaderInGame& hud = header();
    race.PrepareToRace();
    race.StartRace();
    EXPECT_TRUE(hud.tuto->activeSelf());
    race.player->node()->setPosition({race.initDist * 0.09f, 0, 0});
    h.step();
    EXPECT_NEAR(hud.fillLevel->fillAmount, 0.09f, 1e-4);
    EXPECT_TRUE(hud.tuto->activeSelf());
    // Just over a tenth, so that rounding cannot leave the racer on the wrong side of the limit.
    race.player->node()->setPosition({race.initDist * 0.1001f, 0, 0});
    h.step();
    EXPECT_FALSE(hud.tuto->activeSelf());
    // The hint is known to be hidden here, so finding it active proves that StartRace() turns it
    // on.
    race.StartRace();
    EXPECT_TRUE(hud.tuto->activeSelf());
    race.ShowTutoMove(false);
    race.ShowTutoShoot(false);
    EXPECT_FALSE(hud.tutoMove->activeSelf());
    EXPECT_FALSE(hud.tutoShoot->activeSelf());
}

class FrameRateWatchdogTest : public RaceManagerTest {
protected:
    FrameRateWatchdogTest() {
        race = &load(1);
        race->PrepareToRace();
        post = race->postProcessVolume.get();
    }

    // Frames of `seconds` each, for `duration` seconds of play.
    void run(double frameTime, double duration) {
        h.setFrameTime(frameTime);
        // Rounded and not cut off, since 1.0 / 20 is not exact in binary: 5.5 s must give 110
        // frames, not 109.
        h.step(static_cast<int>(std::lround(duration / frameTime)));
    }

    SceneManager* race = nullptr;
    platform::PostProcessVolume* post = nullptr;
};

TEST_F(FrameRateWatchdogTest, FiveSecondsBelowTwentyFiveSwitchPostProcessingOffForGood) {
    // Half a second more than the five tolerated, which leaves room for the last measuring window
    // to close.
    run(1.0 / 20, 5.5);
    EXPECT_FALSE(post->enabled());
    run(1.0 / 60, 2);
    EXPECT_FALSE(post->enabled());
}

TEST_F(FrameRateWatchdogTest, AFastWindowBeforeTheFiveSecondsResetsTheTolerance) {
    run(1.0 / 20, 4);
    // The field counts down from 5 s: four slow seconds leave about 1.
    EXPECT_LT(race->timeLowFPS, 1.1f);
    run(1.0 / 30, 1);  // the window under way is still slow, the next one at 30 is not
    EXPECT_FLOAT_EQ(race->timeLowFPS, 5);
    // Without the reset, the second or so left over would run out here; from a full 5 s, 4.5 slow
    // seconds are still tolerated.
    run(1.0 / 20, 4.5);
    EXPECT_TRUE(post->enabled());
}

TEST_F(FrameRateWatchdogTest, AFrozenFrameMakesItsWindowCountAsFast) {
    run(1.0 / 20, 3);
    // The freeze falls between slow stretches. Its window passes for a fast one, so the seconds
    // used up by the first stretch are given back and the field reads 5 again.
    platform::Time::setTimeScale(0);
    run(1.0 / 20, 1);
    platform::Time::setTimeScale(1);
    run(1.0 / 20, 0.5);
    EXPECT_FLOAT_EQ(race->timeLowFPS, 5);
    EXPECT_TRUE(post->enabled());
}

}  // namespace
}  // namespace VantorGame::test
