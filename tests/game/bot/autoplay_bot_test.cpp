/*
 * Lets the bot drive a racer along a short road built from scene text, and judges it by the report
 * of the finished race. The road runs along x and its width along z; a test adds targets, portals
 * and coins, calls race() and reads whether, where and why the run ended. One test skips the race
 * and looks at the bot's view of the road directly.
 */
#include "game/bot/autoplay_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../racer_scene.h"
#include "game/bot/bot_view.h"
#include "platform/render/camera.h"
#include "tools/levels/race_watch.h"

namespace VantorGame::test {

namespace {

// The racer scene with the bot at the finger, raced to a finish at x = 200.
struct BotRoad : RacerScene {
    static constexpr float kFinishX = 200;

    // Plays at most 1200 frames, 20 s at 60 a second, so a stuck racer still yields a report.
    // Objects must be added before the call, as the race starts and ends inside it.
    LevelReport race(bool shooting = true) {
        auto* bot = platform::Node::create("Bot")->addComponent<AutoplayBot>();
        bot->racer = racer;
        bot->shooting = shooting;
        racer->StartRace();
        RaceWatch watch(*racer, kFinishX, 1);
        platform::Node* camera = find("Camera");
        for (int frame = 0; frame < 60 * 20 && !watch.over(); ++frame) {
            h.step();
            // The camera trails the racer as the race camera does.
            camera->setPosition(racerNode->position() + platform::Vec3(-37, 15, 0));
            watch.step(1.0f / 60);
        }
        // Reached after a finished race too; an outcome already recorded stands, which the checks
        // on completed and cause rely on.
        watch.stop("out of time");
        return watch.report();
    }
};

// One road for each test. The BotRace tests build theirs in a loop instead, because each run needs
// a new world.
class BotTest : public ::testing::Test, protected BotRoad {};

// Returns a bare JSON object without a trailing comma; callers join the pieces.
std::string target(const std::string& colour, float x, float z) {
    return R"({"prefab": "prefabs/target-)" + colour + R"(.json", "position": [)" +
           std::to_string(x) + ", 0, " + std::to_string(z) + "]}";
}

// Three targets side by side leave no gap, so a row has to be shot through.
std::string row(const std::string& colour, float x) {
    return target(colour, x, -2.4f) + "," + target(colour, x, 0) + "," + target(colour, x, 2.4f);
}

}  // namespace

TEST_F(BotTest, TheViewHoldsOnlyWhatIsAheadInsideThePicture) {
    // One object for each reason to be left out: blue is behind the racer, yellow far off to the
    // side, violet 2000 ahead. Red and the coin are near and in front.
    add(target("red", 40, 0) + "," + target("blue", -10, 0) + "," + target("yellow", 40, 60) + "," +
        target("violet", 2000, 0) + R"(, {"prefab": "prefabs/coin.json", "position": [30, 0, 2]})");
    h.step();
    BotView view;
    view.look(*find("Camera")->getComponent<platform::Camera>(), racerNode->position(), 1.0f / 60);
    std::vector<std::string> seen;
    for (const SeenObject& o : view.objects()) {
        seen.push_back(o.kind == SeenKind::Coin ? "coin" : colorName(o.color));
    }
    // Sorted so that the order in which the view lists objects does not matter.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"coin", "red"}));
}

TEST_F(BotTest, ABotShootsItsWayThroughRowsItHasTheColourFor) {
    // Each row comes 40 after the portal of its colour, so the bot must take red, clear the row,
    // then change to blue.
    add(R"({"prefab": "prefabs/portal-red.json", "position": [30, 0, 0]}, )" + row("red", 70) +
        "," + R"({"prefab": "prefabs/portal-blue.json", "position": [100, 0, 0]}, )" +
        row("blue", 140) + R"(, {"prefab": "prefabs/coin.json", "position": [50, 0, 2.5]})");
    const LevelReport report = race();
    EXPECT_TRUE(report.completed) << reportLine(report);
    EXPECT_GT(report.shots, 0);
}

TEST(BotRace, CrossesTheWholeRoadFromEitherSide) {
    // Only the far side of the road stays open, so the thumb sweeps nearly the screen's width.
    for (const float side : {-1.0f, 1.0f}) {
        BotRoad road;
        // For side -1 the racer starts at z = -3 with targets at -2.4 and 0, leaving the lane
        // around 2.4 as the way through.
        road.racerNode->setPosition({0, 0, 3 * side});
        road.add(target("violet", 80, 2.4f * side) + "," + target("violet", 80, 0));
        const LevelReport report = road.race();
        EXPECT_TRUE(report.completed) << "from z = " << 3 * side << ": " << reportLine(report);
    }
}

TEST(BotRace, RepeatsItsReportExactly) {
    std::vector<std::string> lines;
    for (int run = 0; run < 2; ++run) {
        BotRoad road;
        road.add(R"({"prefab": "prefabs/portal-choice-red-blue.json", "position": [30, 0, 0]}, )" +
                 row("blue", 80) +
                 R"(, {"prefab": "prefabs/coin.json", "position": [50, 0, -2.5]})");
        const LevelReport report = road.race();
        // The time is added with six decimals, so two runs that differ slightly in length do not
        // pass as equal.
        lines.push_back(reportLine(report) + " path " + std::to_string(report.seconds));
    }
    EXPECT_EQ(lines[0], lines[1]);
    // Two identical failures would also match each other, so the run must have been completed as
    // well.
    EXPECT_EQ(lines[0].substr(0, 17), "level 1: complete") << lines[0];
}

TEST_F(BotTest, AWallOfAColourNoPortalOffersFailsNamingIt) {
    // The one portal gives red, which does not clear violet, and the row leaves no lane to dodge
    // into.
    add(R"({"prefab": "prefabs/portal-red.json", "position": [30, 0, 0]}, )" + row("violet", 90));
    const LevelReport report = race();
    EXPECT_FALSE(report.completed);
    EXPECT_EQ(reportLine(report).substr(0, 18), "level 1: FAILED at");
    EXPECT_EQ(report.cause, "ran into a violet target as red");
}

TEST_F(BotTest, WithoutShootingTheBotDiesAtTheFirstRowItCannotDodge) {
    // The single target at 60 leaves two lanes open, but the row at 120 closes the road: 120 / 200
    // is the expected progress of 0.6.
    add(R"({"prefab": "prefabs/portal-red.json", "position": [30, 0, 0]}, )" +
        target("red", 60, 2.4f) + "," + row("red", 120));
    const LevelReport report = race(false);
    EXPECT_FALSE(report.completed);
    EXPECT_NEAR(report.progress, 0.6f, 0.05f);
    // Matching the target's colour does not let the racer pass through it; it only matters for
    // shots.
    EXPECT_EQ(report.cause, "ran into a red target as red");
}

}  // namespace VantorGame::test
