/*
 * Checks two one-line summaries as whole strings, so wording, rounding and punctuation all count.
 * A table of completed levels with their shots goes through difficultyLine, which groups them into
 * bands and prints each median. A single LevelReport, filled in step by step, goes through
 * reportLine.
 */
#include "tools/levels/difficulty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/levels/race_watch.h"

namespace VantorGame::test {
namespace {

// Both ends are included. A plain function pointer takes only lambdas without captures. The loop
// could not end at the largest int, so that case lists its level by hand.
std::vector<LevelShots> shotsOf(int first, int last, int (*shots)(int)) {
    std::vector<LevelShots> levels;
    for (int level = first; level <= last; ++level) levels.push_back({level, shots(level)});
    return levels;
}

TEST(Difficulty, TheMedianOfEachBandOverTheCompletedLevelsRunCutToTheRange) {
    struct Case {
        std::vector<LevelShots> completed;
        int first, last;
        std::string line;
    };
    // In the first case levels 11 to 20 have 211 to 220 shots; with an even count the median is
    // the mean of the middle two, (215 + 216) / 2 = 215.5. With no completed level the line is
    // empty.
    const Case cases[] = {
        {shotsOf(1, 100, [](int l) { return 200 + l; }), 1, 100,
         "difficulty: median shots per level 1-5 203, 6-10 208, 11-20 215.5, 21-100 260.5"},
        // Level 3 failed: the band's median is of the four left.
        {{{1, 10}, {2, 40}, {4, 30}, {5, 20}, {6, 300}},
         1,
         6,
         "difficulty: median shots per level 1-5 25, 6-6 300"},
        {shotsOf(7, 30, [](int l) { return l; }), 7, 30,
         "difficulty: median shots per level 7-10 8.5, 11-20 15.5, 21-30 25.5"},
        {{{2147483647, 5}},
         2147483647,
         2147483647,
         "difficulty: median shots per level 2147483647-2147483647 5"},
        {{}, 1, 30, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(difficultyLine(c.completed, c.first, c.last), c.line);
}

TEST(LevelReport, NamesTheSceneItsLengthAndSpeedWhenKnown) {
    LevelReport report;
    report.level = 12;
    report.cause = "fire";
    report.progress = 0.4f;
    EXPECT_EQ(reportLine(report), "level 12: FAILED at 40% (fire)");
    report.scene = "Level_012";
    report.length = 1433.6f;
    report.speed = 45;
    EXPECT_EQ(reportLine(report),
              "level 12: FAILED at 40% (fire); Level_012, length 1434, speed 45");
    // The cause and the progress are still set, but a completed level's line leaves them out. The
    // seconds round to one decimal, 31.86 to 31.9, and the length to a whole number, 1433.6 to
    // 1434.
    report.completed = true;
    report.seconds = 31.86f;
    report.shots = 318;
    EXPECT_EQ(reportLine(report),
              "level 12: complete in 31.9 s, coins 0/0, multiplier x1, shots 318; Level_012, "
              "length 1434, speed 45");
}

}  // namespace
}  // namespace VantorGame::test
