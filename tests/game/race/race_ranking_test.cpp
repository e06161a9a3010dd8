/*
 * Checks how racers are ordered, labelled, boosted and placed at the finish. The fixture enters
 * four racers whose index is the same in racers and numberPosition; tests set their x with
 * placeAt() and let a ranking period pass before reading labels or boosts. Crossing the line goes
 * another way: PlayerFinish() fixes a place at once, and later rankings only order those still
 * running.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/race/finish_line.h"
#include "game/racer/base_player_entity.h"
#include "game/racer/control_player.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/text.h"
#include "race_scene.h"

namespace VantorGame::test {
namespace {

// The race of the small level with three more racers entered beside the player, each with a
// label of its own; racer i's label is numberPosition[i], the player's 0.
class RaceRankingTest : public RaceManagerTest {
protected:
    // The base has built the harness before load() runs here. The player is pushed first and the
    // rivals are registered under their loop index, which keeps racers[i] and label i in step; the
    // tests rely on that.
    RaceRankingTest() : race(load(1)) {
        race.PrepareToRace();
        for (int i = 0; i < 4; ++i) {
            platform::Node* label = platform::Node::create("Place " + std::to_string(i));
            race.numberPosition.emplace_back(label->addComponent<platform::Text>());
        }
        racers.push_back(race.player.get());
        for (int i = 1; i < 4; ++i) {
            platform::Node* node = platform::Node::create("Rival " + std::to_string(i));
            auto* racer = node->addComponent<BasePlayerEntity>();
            race.RegisterRacer(*racer, i);
            racers.push_back(racer);
        }
    }

    // Puts racer i at distance x along the track, for each i.
    void placeAt(const std::array<float, 4>& xs) {
        for (std::size_t i = 0; i < racers.size(); ++i)
            racers[i]->node()->setPosition({xs[i], 0, 0});
    }
    [[nodiscard]] std::string label(int i) const {
        return race.numberPosition[static_cast<std::size_t>(i)]->text;
    }
    [[nodiscard]] platform::Color labelColor(int i) const {
        return race.numberPosition[static_cast<std::size_t>(i)]->color;
    }
    // Compares squares, as the racer's limit is given squared: a top speed of 20 with a boost of 5
    // must give 625.
    [[nodiscard]] bool boosted(int i) const {
        const BasePlayerEntity& r = *racers[static_cast<std::size_t>(i)];
        const float boost = r.maxPhysicSpeed + r.boostWhenLast;
        return r.SqrMaxVelocity() == boost * boost;
    }
    // A little over one ranking period.
    void rankingPeriod() { h.step(13); }

    SceneManager& race;
    std::vector<BasePlayerEntity*> racers;
};

TEST_F(RaceRankingTest, CompareToRanksTheRacerNearerItsFinishLineFirst) {
    const float line = race.finishLine->node()->position().x;
    struct Case {
        float self;
        float other;
        int expected;
    };
    // Negative means the first racer ranks ahead. The last case has one racer 5 past the line and
    // the other 1 short of it: the signed distances -5 and 1 rank the first ahead, while absolute
    // ones would turn them round.
    for (const Case& c : {Case{line - 10, line - 50, -1}, Case{line - 50, line - 10, 1},
                          Case{line - 20, line - 20, 0}, Case{line + 5, line - 1, -1}}) {
        placeAt({c.self, c.other, 0, 0});
        EXPECT_EQ(race.allRacePlayers[0]->CompareTo(*race.allRacePlayers[1]), c.expected)
            << c.self << " against " << c.other;
    }
    // A copy, so that taking its line away leaves the race's own entry whole. Without a line there
    // is nothing to compare and the result is a tie.
    SceneManager::RacePlayer noLine = *race.allRacePlayers[0];
    noLine.finishLine = nullptr;
    EXPECT_EQ(noLine.CompareTo(*race.allRacePlayers[1]), 0);
}

TEST_F(RaceRankingTest, PlacesReadFirstToNthInTheirColours) {
    // Four different colours, so that a mix-up between places shows.
    race.firstTextColor = {1, 0, 0, 1};
    race.secondTextColor = {0, 1, 0, 1};
    race.thirdTextColor = {0, 0, 1, 1};
    race.otherTextColor = {1, 1, 0, 1};
    // Places count from 0 here, one below the number in the text: 10 reads "11th".
    const std::vector<std::pair<int, std::string>> texts{
        {0, "1st"}, {1, "2nd"}, {2, "3rd"}, {3, "4th"}, {10, "11th"}};
    for (const auto& [place, text] : texts) EXPECT_EQ(SceneManager::PositionText(place), text);
    EXPECT_EQ(race.PositionColor(0), race.firstTextColor);
    EXPECT_EQ(race.PositionColor(1), race.secondTextColor);
    EXPECT_EQ(race.PositionColor(2), race.thirdTextColor);
    EXPECT_EQ(race.PositionColor(3), race.otherTextColor);
    EXPECT_EQ(race.PositionColor(7), race.otherTextColor);

    // Player third, rival 3 first, rival 1 second, rival 2 last.
    placeAt({50, 60, 10, 90});
    rankingPeriod();
    EXPECT_EQ(label(3), "1st");
    EXPECT_EQ(label(1), "2nd");
    EXPECT_EQ(label(0), "3rd");
    EXPECT_EQ(label(2), "4th");
    EXPECT_EQ(labelColor(3), race.firstTextColor);
    EXPECT_EQ(labelColor(2), race.otherTextColor);
}

TEST_F(RaceRankingTest, TheRankingFollowsTheRacersEveryPeriodAndBoostsOnlyThoseBehindTheThird) {
    placeAt({50, 60, 10, 90});
    rankingPeriod();
    EXPECT_TRUE(boosted(2));
    for (int i : {0, 1, 3}) EXPECT_FALSE(boosted(i)) << i;

    // Rival 2 runs ahead of everyone: the player drops to fourth, at the next ranking only.
    placeAt({50, 60, 95, 90});
    // One frame does not complete a period, so the label still shows the old place.
    h.step();
    EXPECT_EQ(label(2), "4th");
    rankingPeriod();
    EXPECT_EQ(label(2), "1st");
    EXPECT_EQ(label(0), "4th");
    EXPECT_TRUE(boosted(0));
    // The boost goes with the place, so the racer that has left the last one must lose it.
    EXPECT_FALSE(boosted(2));
}

TEST_F(RaceRankingTest, FinishersKeepTheirPlacesAndThePlayerIsToldItsOwn) {
    placeAt({50, 60, 10, 90});
    rankingPeriod();
    // Returns the place counted from 1. A repeated call gives the same place again and does not
    // use up the next one.
    EXPECT_EQ(race.PlayerFinish(racers[2]), 1);  // the last of the ranking crosses first
    EXPECT_EQ(race.PlayerFinish(racers[2]), 1);  // and only once
    EXPECT_EQ(race.PlayerFinish(racers[1]), 2);
    EXPECT_EQ(label(2), "1st");
    EXPECT_EQ(label(1), "2nd");
    // Finishers leave racePlayers, the list that is still being ranked.
    ASSERT_EQ(race.racePlayers.size(), 2u);

    // Those still running take the places after the finishers, whatever their distances.
    rankingPeriod();
    // Rival 3 at 90 leads the player at 50, but both come after finishers standing at 10 and 60.
    EXPECT_EQ(label(3), "3rd");
    EXPECT_EQ(label(0), "4th");
    auto* line = race.finishLine.get();
    // The boy has no collider in the scene text, and the trigger call needs one to find the racer
    // from.
    auto* body = race.player->node()->addComponent<platform::BoxCollider>();
    line->onTriggerEnter(*body);
    EXPECT_EQ(race.nbPlayerFinished, 3);
    EXPECT_EQ(race.GetPlayerPosition(), 3);
    // The label changes with the crossing, before any ranking, although rival 3 is still further
    // along the track.
    EXPECT_EQ(label(0), "3rd");
    rankingPeriod();
    EXPECT_EQ(label(0), "3rd");
    // The next ranking moves rival 3 down to the one place left.
    EXPECT_EQ(label(3), "4th");
}

TEST_F(RaceManagerTest, APlayerOutsideTheRaceHasPlaceFive) {
    SceneManager& race = load(1);
    EXPECT_EQ(race.GetPlayerPosition(), SceneManager::kNoPosition);
    EXPECT_EQ(SceneManager::kNoPosition, 5);
    race.PrepareToRace();
    EXPECT_EQ(race.GetPlayerPosition(), 1);
    // With its entry gone the player is outside the race again, even though the race has been
    // prepared.
    race.allRacePlayers.clear();
    EXPECT_EQ(race.GetPlayerPosition(), 5);
}

}  // namespace
}  // namespace VantorGame::test
