// `vantor check-levels` given ranges and map folders it cannot use as they stand.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../platform/services/temp_folder.h"
#include "platform/services/atomic_file.h"
#include "vantor_run.h"

namespace VantorApp::test {
namespace {

namespace fs = std::filesystem;
using platform::testing_support::TempFolder;

// 2147483647 is the largest signed 32-bit number, so a counter stepped once more after this level
// would wrap to -2147483648. The folder check looks for the trace such an extra level would leave.
TEST(CheckLevelsRuns, TheLastLevelAPlayerReachesIsPlayedOnceAndTheRangeStopsThere) {
    TempFolder folder;
    const VantorRun last = runVantor({"check-levels", "2147483647-2147483647"}, folder.path());
    ASSERT_FALSE(last.timedOut) << last.out;
    EXPECT_EQ(last.status, 0) << last.out << last.err;
    EXPECT_TRUE(contains(last.out, "level 2147483647: complete"));
    EXPECT_TRUE(contains(last.out, "\n1/1 levels completed\n"));
    EXPECT_FALSE(fs::exists(folder / "failed-levels/level_-2147483648"));

    // One above the limit is turned down as a bad argument, with status 2 and no number wrapped
    // into range. Status 1 is left for runs that started and then failed.
    const VantorRun past = runVantor({"check-levels", "2147483647-2147483648"}, folder.path());
    EXPECT_EQ(past.status, 2);
    EXPECT_TRUE(contains(past.err, "check-levels plays levels up to 2147483647"));
}

// A regular file stands where the parent folder should be, so making taken/maps fails whatever the
// user's rights. The relative path works because runVantor starts the program inside the test's
// folder.
TEST(CheckLevelsRuns, AMapsFolderThatCannotBeMadeStopsTheRunBeforeAnyLevel) {
    TempFolder folder;
    platform::writeFileAtomically(folder / "taken", std::string("a file"));
    const VantorRun run = runVantor({"check-levels", "1-3", "--maps", "taken/maps"}, folder.path());
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_TRUE(
        contains(run.err, "vantor: cannot make the maps folder taken/maps: Not a directory"));
    EXPECT_FALSE(contains(run.out, "level 1"));
    EXPECT_FALSE(fs::exists(folder / "failed-levels"));
}

// A folder already bears the name of level 1's map, so the file cannot be opened for writing. The
// level itself is completed, yet it counts as 0/1 because its map is lost.
TEST(CheckLevelsRuns, AMapThatCannotBeWrittenFailsTheRunNamingIt) {
    TempFolder folder;
    fs::create_directories(folder / "maps/level_001.png");
    const VantorRun run = runVantor({"check-levels", "1-1", "--maps", "maps"}, folder.path());
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_TRUE(contains(run.out, "level 1: complete in "));
    EXPECT_TRUE(
        contains(run.out, "; level map maps/level_001.png: cannot be written (Is a directory)\n"));
    EXPECT_TRUE(contains(run.out, "\n0/1 levels completed\n"));
}

// A failed level's touches were recorded with the bot at the controls, which is never offered
// the daily gift; a replay that met the gift's popup pressed it instead of the game's buttons.
TEST(CheckLevelsRuns, AReplayMeetsNoDailyGiftItsRecordingNeverMet) {
    TempFolder folder;
    const fs::path log = folder / "touches.jsonl";
    platform::writeFileAtomically(
        log, std::string(R"({"frame": 500, "finger": 0, "phase": "Began", "position": [540, 60]})"
                         "\n"));
    const VantorRun run = runVantor(
        {"--headless", "--replay", log.string(), "--data-dir", (folder / "data").string()},
        folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    // The menu must have been entered, or the missing popup below would prove nothing.
    EXPECT_TRUE(contains(run.err, "Enter MainMenu"));
    EXPECT_FALSE(contains(run.err, "DailyGiftPopup"));
}

}  // namespace
}  // namespace VantorApp::test
