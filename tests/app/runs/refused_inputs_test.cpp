// Files and arguments the game cannot use, given to the built executable: it says what it
// could not use and where, ends with a status that says so, and loses nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../../platform/services/temp_folder.h"
#include "platform/serial/nrbf_writer.h"
#include "platform/services/atomic_file.h"
#include "vantor_run.h"

namespace VantorApp::test {
namespace {

namespace fs = std::filesystem;
using platform::testing_support::TempFolder;

// Opening a pipe for reading normally blocks until something opens it for writing, and nothing
// here ever does. A game that opened the file without looking at its type would hang, so the run
// gets 60 seconds and the timeout is checked before anything else.
TEST(RefusedInputs, AProgressFileThatIsAPipeIsKeptAsideAndTheGameStarts) {
    TempFolder folder;
    const fs::path data = folder / "data";
    fs::create_directories(data);
    const fs::path progress = data / "playerInfo.dat";
    ASSERT_EQ(::mkfifo(progress.c_str(), 0644), 0);
    const VantorRun run = runVantor({"--headless", "--frames", "5", "--data-dir", data.string()},
                                    folder.path(), std::chrono::seconds(60));
    ASSERT_FALSE(run.timedOut) << "the game waited on the pipe";
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "Damaged progress file " + progress.string() + " (cannot read " +
                                      progress.string() + ": not a regular file)"));
    EXPECT_TRUE(contains(run.err, "kept as " + progress.string() + ".bad"));
    // lstat looks at the entry without opening it, so the test cannot block on the pipe either.
    // The type shows that the pipe itself now bears the .bad name, not a regular file made in its
    // place.
    struct stat kept {};
    ASSERT_EQ(::lstat((progress.string() + ".bad").c_str(), &kept), 0);
    EXPECT_TRUE(S_ISFIFO(kept.st_mode));
}

// Each log is unusable in its own way, and the error has to name the file and, for a bad frame,
// the line and the number.
TEST(RefusedInputs, ATouchLogThatCannotBeReplayedIsRefusedNamingIt) {
    TempFolder folder;
    // The tail of a touch object, closing brace included. A case puts its own frame number in
    // front, which leaves the frame as the only thing wrong with the line.
    const std::string touch = R"("finger": 0, "phase": "Began", "position": [540, 960]})";
    const struct {
        const char* name;
        std::string content;  // none: a folder
        std::string fault;
    } cases[] = {
        {"folder", "", ": is a folder, not a log"},
        {"empty.jsonl", "", ": holds no touch"},
        {"blank.jsonl", "\n  \n\r\n", ": holds no touch"},
        {"wrapping.jsonl", R"({"frame": 18446744073709551615, )" + touch + "\n",
         " line 1: frame 18446744073709551615 is past 5184000, a day at 60 frames a second"},
        {"endless.jsonl", R"({"frame": 3, )" + touch + "\n" + R"({"frame": 1000000000, )" + touch,
         " line 2: frame 1000000000 is past 5184000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path log = folder / c.name;
        // The name is a const char*, so it is made a string first; comparing the pointers would
        // compare addresses.
        if (std::string(c.name) == "folder") {
            fs::create_directories(log);
        } else {
            platform::writeFileAtomically(log, c.content);
        }
        const VantorRun run = runVantor({"--headless", "--replay", log.string()}, folder.path());
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        // The fault is matched as a part of the output, so a case may give just the start of a
        // message, as endless.jsonl does by leaving out the explanation of the limit.
        EXPECT_TRUE(contains(run.err, "vantor: touch log " + log.string() + c.fault));
    }
}

// The log is well formed, which leaves the folder named replay-start.json as the thing to refuse.
// A replay can run with no such entry at all, but one that is there and cannot be read must not
// pass for a missing one.
TEST(RefusedInputs, AReplayStartThatIsAFolderIsRefusedNamingIt) {
    TempFolder folder;
    const fs::path log = folder / "touches.jsonl";
    platform::writeFileAtomically(
        log, std::string(R"({"frame": 3, "finger": 0, "phase": "Began", "position": [1, 2]})"));
    fs::create_directories(folder / "replay-start.json");
    const VantorRun run = runVantor({"--headless", "--replay", log.string()}, folder.path());
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_TRUE(contains(run.err, "vantor: cannot read " + (folder / "replay-start.json").string() +
                                      ": Is a directory"));
}

// On Linux /dev/full can be opened, but every write to it fails for lack of space. The fault
// therefore shows up only when touches are written, not when the log is opened, and it must still
// reach the exit status.
TEST(RefusedInputs, ATouchLogThatCannotBeWrittenFailsTheRun) {
    TempFolder folder;
    const VantorRun run = runVantor({"--headless", "--autoplay", "--frames", "400", "--data-dir",
                                     (folder / "data").string(), "--record", "/dev/full"},
                                    folder.path());
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_TRUE(contains(run.err,
                         "touch log /dev/full: cannot be written (No space left on "
                         "device); recording stopped"));
}

// Builds the bytes of a progress file with the two fields the report prints. The class name and
// the type of the level are left to the caller, so a record can be well formed and still hold
// something the game refuses; coins are always a 32-bit integer.
std::vector<std::uint8_t> progressRecord(const std::string& className,
                                         platform::NrbfPrimitive level, std::int32_t coins) {
    platform::NrbfWriter writer(className, "VantorGame");
    writer.addPrimitive("level", level).addPrimitive("coins", coins);
    return writer.bytes();
}

// A sound file ends the report with status 0 and a damaged one with 1. The level is written as
// std::int32_t{3} to choose the integer form of the primitive, while std::nan gives a double. For
// that case the line stops at the opening bracket, so the reason's wording is left open.
TEST(RefusedInputs, TheSavesReportCallsDamagedTheProgressFilesTheGameRefuses) {
    const std::string kClass = "VantorGame.GameManager+SaveDatas";
    const struct {
        const char* label;
        std::vector<std::uint8_t> bytes;
        int status;
        std::string line;
    } cases[] = {
        {"sound", progressRecord(kClass, std::int32_t{3}, 120), 0,
         "Progress file playerInfo.dat: level 3, coins 120\n"},
        {"another class", progressRecord("VantorGame.Other", std::int32_t{3}, 120), 1,
         "Progress file playerInfo.dat: DAMAGED (holds a VantorGame.Other, not a " + kClass + ")"},
        {"a level that is not a number", progressRecord(kClass, std::nan(""), 120), 1,
         "Progress file playerInfo.dat: DAMAGED ("},
        {"level 0", progressRecord(kClass, std::int32_t{0}, 120), 1,
         "Progress file playerInfo.dat: DAMAGED (level 0 is below 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case, so no file from an earlier case is reported again.
        TempFolder folder;
        const fs::path data = folder / "data";
        fs::create_directories(data);
        platform::writeFileAtomically(data / "playerInfo.dat", c.bytes);
        const VantorRun run = runVantor({"saves", "--data-dir", data.string()}, folder.path());
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_TRUE(contains(run.out, c.line));
        // The report must leave the file as it found it, damaged or not.
        EXPECT_EQ(platform::readFileBytes(data / "playerInfo.dat"), c.bytes);
    }
}

// The first case is sound and its line is matched whole, with both owned items counted and named.
// 2027-02-30 has the right shape, but February 2027 has 28 days, so checking the digits and dashes
// alone would let it through. In the last case "owned" is a string where a list belongs.
TEST(RefusedInputs, TheSavesReportListsTheInventoryAndCallsADamagedOneDamaged) {
    const struct {
        const char* text;
        int status;
        const char* line;
    } cases[] = {
        {R"({"owned": ["leo", "dots"], "trail": "dots", "gift": {"day": "2027-01-03", "streak": 3}})",
         0,
         "Inventory inventory.json: 2 bought or given leo dots, trail dots, gift of day 3 taken "
         "2027-01-03\n"},
        {R"({"owned": ["leo"], "trail": "dots", "gift": {"day": "2027-02-30", "streak": 3}})", 1,
         "Inventory inventory.json: DAMAGED (the gift's day 2027-02-30 is not a date YYYY-MM-DD)"},
        {R"({"owned": "leo", "trail": ""})", 1,
         "Inventory inventory.json: DAMAGED (\"owned\" is not a list)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder folder;
        const fs::path data = folder / "data";
        fs::create_directories(data);
        platform::writeFileAtomically(data / "inventory.json", std::string(c.text));
        const VantorRun run = runVantor({"saves", "--data-dir", data.string()}, folder.path());
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        EXPECT_TRUE(contains(run.out, c.line)) << run.out;
        // Same rule as for the progress file: reporting on the inventory does not rewrite it.
        EXPECT_EQ(platform::readFile(data / "inventory.json"), c.text);
    }
}

}  // namespace
}  // namespace VantorApp::test
