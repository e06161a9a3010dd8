/*
 * Plays whole levels through checkLevel with the real assets and judges them by their reports.
 * Each run works in a data folder made for a ReplayStart and leaves its touch log there, with a
 * small start file beside it that holds the level and whether rivals raced. A replay needs both:
 * the start file sets up the level and the folder, and the log supplies the touches. The last test
 * damages the start file to check how reading it fails.
 */
#include "tools/levels/level_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/levels/replay_start.h"

namespace VantorGame::test {

namespace {

// A variable that is set but empty counts as unset.
std::filesystem::path assetsDir() {
    const char* env = std::getenv("VANTOR_ASSETS_DIR");
    return env != nullptr && *env != '\0' ? env : "assets";
}

}  // namespace

TEST(LevelCheck, RepeatsALevelsReportExactly) {
    std::string lines[2];
    for (std::string& line : lines) {
        const ReplayDataFolder folder({1});
        line = reportLine(checkLevel(1, {}, assetsDir(), folder.path()).report);
    }
    EXPECT_EQ(lines[0], lines[1]);
    // The first 17 characters are exactly "level 1: complete". Without this check two equal
    // failures would pass the comparison above.
    EXPECT_EQ(lines[0].substr(0, 17), "level 1: complete") << lines[0];
}

TEST(LevelCheck, ARunsTouchLogPlaysTheSameRaceAgainFromWhatItLeftBesideIt) {
    // A failed level keeps the same log; the bot passes every level, so a whole race stands
    // in for the failure, to the same report line.
    const ReplayDataFolder recorded({1});
    // The folder is made for level 1 but the run plays level 2, so the start read back below must
    // come from the run itself.
    const LevelReport run = checkLevel(2, {}, assetsDir(), recorded.path()).report;
    const std::filesystem::path log = recorded.path() / kTouchLogFileName;
    const std::optional<ReplayStart> start = readReplayStart(log);
    // An empty optional fails here too, which protects the dereferences below.
    ASSERT_EQ(start, (ReplayStart{2, true}));
    const ReplayDataFolder replayFolder(*start);
    LevelCheckOptions replay;
    replay.replay = log;
    EXPECT_EQ(reportLine(checkLevel(start->level, replay, assetsDir(), replayFolder.path()).report),
              reportLine(run));
}

TEST(LevelCheck, ABotThatDiesAndWatchesTheVideoGoesOnToTheFinish) {
    // Level 2, since the bot dies at a target of another colour, and level 1 holds none.
    const ReplayDataFolder folder({2});
    LevelCheckOptions options;
    options.dieAndContinue = true;
    const LevelReport report = checkLevel(2, options, assetsDir(), folder.path()).report;
    EXPECT_TRUE(report.completed) << reportLine(report);
    // Finishing alone would also pass if the bot had never died; the count proves that it died
    // once and went on.
    EXPECT_EQ(report.continues, 1) << reportLine(report);
}

TEST(LevelCheck, ARaceWithRivalsReportsThePlayersPlaceAndTheReplayKnowsWhetherTheyRaced) {
    for (const bool rivals : {true, false}) {
        const ReplayDataFolder folder({3, rivals});
        LevelCheckOptions options;
        options.rivals = rivals;
        const LevelReport report = checkLevel(3, options, assetsDir(), folder.path()).report;
        const std::string line = reportLine(report);
        ASSERT_TRUE(report.completed) << line;
        if (rivals) {
            // The player is one of the four racers, so the place runs from 1 to 4.
            EXPECT_EQ(report.racers, 4) << line;
            EXPECT_GE(report.place, 1) << line;
            EXPECT_LE(report.place, 4) << line;
            // The semicolon pins the place to the end of the outcome, just before the scene's
            // details.
            EXPECT_NE(line.find(", place " + std::to_string(report.place) + "/4;"),
                      std::string::npos)
                << line;
        } else {
            EXPECT_EQ(line.find(", place"), std::string::npos) << line;
        }
        EXPECT_EQ(readReplayStart(folder.path() / kTouchLogFileName), (ReplayStart{3, rivals}));
    }
}

TEST(LevelCheck, AMapOrATouchLogThatCannotBeWrittenIsReportedWithTheLevelsOutcome) {
    const ReplayDataFolder folder({1});
    // On Linux /dev/full opens normally but fails every write as if the disk were full, so the
    // log's fault shows only when it is written.
    std::filesystem::create_symlink("/dev/full", folder.path() / kTouchLogFileName);
    const std::filesystem::path map = folder.path() / "level_001.png";
    // A folder already has the map's name, so the map cannot be opened as a file.
    std::filesystem::create_directory(map);
    LevelCheckOptions options;
    options.mapFile = map;
    const LevelCheck check = checkLevel(1, options, assetsDir(), folder.path());
    EXPECT_TRUE(check.report.completed) << reportLine(check.report);
    // The order matters in this comparison: the map comes first, then the log.
    EXPECT_EQ(
        check.unwritten,
        (std::vector<std::string>{
            "level map " + map.string() + ": cannot be written (Is a directory)",
            "touch log " + (folder.path() / kTouchLogFileName).string() + ": cannot be written"}));
}

TEST(ReplayStart, NamesTheFileAndTheFaultWhenDamaged) {
    const ReplayDataFolder folder({1});
    const std::filesystem::path log = folder.path() / kTouchLogFileName;
    EXPECT_EQ(readReplayStart(log), std::nullopt) << "a log recorded by hand has nothing beside it";
    // In turn: empty, cut short, not an object, a level that is text, a level below 1, no level at
    // all, and rivals given as a number instead of a boolean.
    for (const char* damaged : {"", "{\"level\": ", "[60]", "{\"level\": \"60\"}", "{\"level\": 0}",
                                "{}", "{\"level\": 3, \"rivals\": 0}"}) {
        // The temporary stream replaces the previous text and closes at the end of the statement,
        // so the text is on disk before it is read.
        std::ofstream(folder.path() / kReplayStartFileName) << damaged;
        try {
            (void)readReplayStart(log);
            // Reached only when nothing was thrown. It does not stop the test, so the remaining
            // texts are still tried.
            ADD_FAILURE() << "read " << damaged;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(kReplayStartFileName), std::string::npos)
                << e.what();
        }
    }
    const std::filesystem::path start = folder.path() / kReplayStartFileName;
    std::filesystem::remove(start);
    std::filesystem::create_directory(start);
    try {
        (void)readReplayStart(log);
        ADD_FAILURE() << "read a folder";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot read " + start.string() + ": Is a directory");
    }
    // The folder has to go before writeReplayStart can create a file of that name.
    std::filesystem::remove(start);
    // Both values of rivals are written, so a reader that always fell back on one default would
    // fail.
    for (const ReplayStart written : {ReplayStart{42, true}, ReplayStart{7, false}}) {
        writeReplayStart(log, written);
        EXPECT_EQ(readReplayStart(log), written);
    }
}

}  // namespace VantorGame::test
