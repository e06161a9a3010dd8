/*
 * Checks the two texts made from a cause of death, a line shown to the player and a phrase for the
 * reports, by running a table of causes through forPlayer() and forReport().
 */
#include "game/racer/death_cause.h"

#include <gtest/gtest.h>

namespace VantorGame {
namespace {

TEST(DeathCause, EachCauseHasALineForThePlayerAndOneForTheReports) {
    using Kind = DeathCause::Kind;
    struct Case {
        DeathCause cause;
        const char* player;
        const char* report;
    };
    // In a Target cause the first colour is the target's and the second the racer's. Equal colours
    // get a hint to shoot, since the colour was not the obstacle. An Unknown cause has no line for
    // the player but still has one for the reports.
    const Case cases[] = {
        {{Kind::Target, Point::RED, Point::BLUE},
         "Blue can't break red",
         "ran into a red target as blue"},
        {{Kind::Target, Point::GREY, Point::YELLOW},
         "Yellow can't break grey",
         "ran into a grey target as yellow"},
        {{Kind::Target, Point::YELLOW, Point::YELLOW},
         "Shoot the yellow block!",
         "ran into a yellow target as yellow"},
        {{Kind::KillZone}, "Keep off the embers!", "ran into a kill zone"},
        {{Kind::Fire}, "Fire!", "burnt by a fire jet"},
        {{Kind::Board}, "Steer past the board", "ran into the finish board"},
        {{Kind::Fall}, "Fell off the track", "fell off the track"},
        {{Kind::Unknown}, "", "stopped running"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(forPlayer(c.cause), c.player);
        EXPECT_EQ(forReport(c.cause), c.report);
    }
}

}  // namespace
}  // namespace VantorGame
