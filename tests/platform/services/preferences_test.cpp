/*
 * Exercises a store of int, float and string values by key, first in memory and then through its
 * JSON file. A store gets its folder from load, is changed by setters and deletes, and reaches the
 * disk through save; most disk tests then load the same folder into a second store, so that only
 * the file can have carried the values. Each test that touches the disk owns a TempFolder declared
 * before its stores, so the folder goes last. Failure tests create a LogCapture before the failing
 * call and read the logged lines from it. The final test steps an app harness instead, to see a
 * failed save made good by a later frame.
 */
#include "platform/services/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "log_capture.h"
#include "platform/core/log.h"
#include "platform/services/atomic_file.h"
#include "platform/testing/harness.h"
#include "temp_folder.h"

namespace {

using platform::Preferences;
using platform::testing_support::LogCapture;
using platform::testing_support::TempFolder;

TEST(Preferences, DefaultsWhenAbsent) {
    Preferences p;
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_EQ(p.getInt("a"), 0);
    EXPECT_EQ(p.getInt("a", 7), 7);
    EXPECT_EQ(p.getFloat("a"), 0.0f);
    EXPECT_EQ(p.getFloat("a", 1.5f), 1.5f);
    EXPECT_EQ(p.getString("a"), "");
    EXPECT_EQ(p.getString("a", "x"), "x");
}

TEST(Preferences, SetGetDeleteInMemory) {
    Preferences p;
    p.setInt("level", 3);
    p.setFloat("volume", 0.25f);
    p.setString("name", "Ann");
    EXPECT_EQ(p.getInt("level"), 3);
    EXPECT_EQ(p.getFloat("volume"), 0.25f);
    EXPECT_EQ(p.getString("name"), "Ann");
    EXPECT_TRUE(p.hasKey("level"));
    // The keys come back sorted, not in the order they were set: "volume" was set before "name"
    // but is listed after it.
    EXPECT_EQ(p.keys(), (std::vector<std::string>{"level", "name", "volume"}));

    p.setInt("level", 4);
    EXPECT_EQ(p.getInt("level"), 4);
    p.deleteKey("level");
    EXPECT_FALSE(p.hasKey("level"));
    // Deleting a key that was never set must pass quietly, with no check needed beforehand.
    p.deleteKey("never-there");
    p.deleteAll();
    EXPECT_TRUE(p.keys().empty());
}

// Reads do not convert between types. The int 5 read as a float gives the caller's default, and
// the string "7" is not parsed into an int. The defaults passed here differ from both the stored
// values and zero, so a conversion or a plain zero would fail the test.
TEST(Preferences, WrongTypeReadsTheDefault) {
    Preferences p;
    p.setInt("i", 5);
    p.setFloat("f", 2.5f);
    p.setString("s", "7");
    EXPECT_EQ(p.getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(p.getString("i", "d"), "d");
    EXPECT_EQ(p.getInt("f", -1), -1);
    EXPECT_EQ(p.getString("f", "d"), "d");
    EXPECT_EQ(p.getInt("s", -1), -1);
    EXPECT_EQ(p.getFloat("s", -1.0f), -1.0f);
    // Setting another type replaces the value and its type.
    p.setString("i", "now a string");
    EXPECT_EQ(p.getInt("i", -1), -1);
    EXPECT_EQ(p.getString("i"), "now a string");
}

TEST(Preferences, SurvivesARestart) {
    TempFolder dir;
    {
        // The inner scope destroys this store before the second one loads, so nothing in memory
        // can help the values across.
        Preferences p;
        EXPECT_TRUE(p.load(dir.path()));
        p.setInt("level", 12);
        // The smallest int is written as a subtraction because 2147483648 does not fit in an int,
        // so negating that literal would give a wider type.
        p.setInt("negative", -2147483647 - 1);
        p.setFloat("volume", 0.1f);
        // 1e-40 lies below the smallest normal float, about 1.18e-38, so it is lost if the text
        // form or the parser flushes subnormal values to zero.
        p.setFloat("tiny", 1e-40f);
        p.setFloat("huge", std::numeric_limits<float>::max());
        // JSON has no number for infinity or NaN, so these two come back only if the store writes
        // them in some other form that load also accepts.
        p.setFloat("inf", std::numeric_limits<float>::infinity());
        p.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        p.setString("name", "Ünïcode \"quoted\"\n");
        // The empty string is a key like the others and counts among the nine expected below.
        p.setString("", "empty key");
        EXPECT_TRUE(p.save());
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "preferences.json"));
    Preferences q;
    EXPECT_TRUE(q.load(dir.path()));
    EXPECT_EQ(q.getInt("level"), 12);
    EXPECT_EQ(q.getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(q.getFloat("volume"), 0.1f);
    EXPECT_EQ(q.getFloat("tiny"), 1e-40f);
    EXPECT_EQ(q.getFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(q.getFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(q.getFloat("nan")));
    EXPECT_EQ(q.getString("name"), "Ünïcode \"quoted\"\n");
    EXPECT_EQ(q.getString(""), "empty key");
    EXPECT_EQ(q.keys().size(), 9u);
}

TEST(Preferences, IntAndFloatStayDistinctThroughTheFile) {
    TempFolder dir;
    Preferences p;
    ASSERT_TRUE(p.load(dir.path()));
    p.setInt("i", 1);
    p.setFloat("f", 1.0f);
    ASSERT_TRUE(p.save());

    const std::string text = platform::readFile(dir / "preferences.json");
    // The inner name carries the type, which is what lets the second store refuse to read "i" as a
    // float although 1 and 1.0 are equal as numbers.
    EXPECT_NE(text.find("\"int\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"float\": 1.0"), std::string::npos) << text;

    Preferences q;
    ASSERT_TRUE(q.load(dir.path()));
    EXPECT_EQ(q.getInt("i"), 1);
    EXPECT_EQ(q.getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(q.getFloat("f"), 1.0f);
    EXPECT_EQ(q.getInt("f", -1), -1);
}

TEST(Preferences, TheFileFormatIsReadable) {
    Preferences p;
    p.setInt("level", 3);
    p.setFloat("volume", 0.8f);
    p.setString("name", "Ann");
    // The exact text is pinned: sorted keys, two spaces of indent and a final newline. The float
    // 0.8f must appear as 0.8, not as its widened double value 0.800000011920929.
    EXPECT_EQ(p.toJson(),
              "{\n"
              "  \"level\": {\n    \"int\": 3\n  },\n"
              "  \"name\": {\n    \"string\": \"Ann\"\n  },\n"
              "  \"volume\": {\n    \"float\": 0.8\n  }\n"
              "}\n");
}

TEST(Preferences, AMissingFileIsAnEmptyStoreWithoutError) {
    TempFolder dir;
    LogCapture log;
    Preferences p;
    // Set before load, this value must be gone afterwards: load replaces the content of the store
    // and does not merge into it.
    p.setInt("stale", 1);
    EXPECT_TRUE(p.load(dir.path()));
    EXPECT_FALSE(p.hasKey("stale"));
    EXPECT_TRUE(log->lines().empty());
    // The folder is remembered even though it holds no file, so a later save has a place to write
    // to.
    EXPECT_EQ(p.folder(), dir.path());
    EXPECT_EQ(p.filePath(), dir / "preferences.json");
}

TEST(Preferences, DeleteAllThenSaveEmptiesTheFile) {
    TempFolder dir;
    Preferences p;
    ASSERT_TRUE(p.load(dir.path()));
    p.setInt("a", 1);
    ASSERT_TRUE(p.save());
    p.deleteAll();
    ASSERT_TRUE(p.save());
    Preferences q;
    // An emptied store still leaves a valid file: load returns true here, where a file of zero
    // bytes counts as damaged.
    ASSERT_TRUE(q.load(dir.path()));
    EXPECT_TRUE(q.keys().empty());
}

TEST(Preferences, UnsavedChangesAreNotWritten) {
    TempFolder dir;
    {
        Preferences p;
        ASSERT_TRUE(p.load(dir.path()));
        p.setInt("a", 1);
        ASSERT_TRUE(p.save());
        // This store is destroyed with 2 unsaved. Its destruction must not write, so the reader
        // finds the 1 from the last save.
        p.setInt("a", 2);
    }
    Preferences q;
    ASSERT_TRUE(q.load(dir.path()));
    EXPECT_EQ(q.getInt("a"), 1);
}

// One way to damage the file: the label shows in the failure trace and the content is written to
// disk as it stands.
struct DamagedCase {
    const char* label;
    const char* content;
    const char* reason;  // part of the logged reason
};

TEST(Preferences, ADamagedFileIsKeptAsideReportedAndTheStoreStartsEmpty) {
    // The table goes from broken syntax through a wrong outer shape to wrong entries. For the
    // ranges, 3000000000 exceeds the largest int, 2147483647, and 1e300 exceeds the largest float,
    // about 3.4e38.
    const std::vector<DamagedCase> cases{
        {"not JSON", "{\"a\": {\"int\": 1", "not JSON"},
        {"binary", "\x01\x02garbage", "not JSON"},
        {"empty file", "", "not JSON"},
        {"top level array", "[1, 2]", "expected a JSON object, found array"},
        {"bare value", "{\"a\": 3}", "key \"a\""},
        {"two types", "{\"a\": {\"int\": 1, \"float\": 2.0}}", "key \"a\""},
        {"unknown type", "{\"a\": {\"bool\": true}}", "unknown type \"bool\""},
        {"int as float", "{\"a\": {\"int\": 1.5}}", "whole number"},
        {"int as string", "{\"a\": {\"int\": \"1\"}}", "whole number"},
        {"int too large", "{\"a\": {\"int\": 3000000000}}", "out of range"},
        {"float as string", "{\"a\": {\"float\": \"0.5\"}}", "must be a number"},
        {"float too large", "{\"a\": {\"float\": 1e300}}", "out of range"},
        {"float null", "{\"a\": {\"float\": null}}", "must be a number"},
        {"string as number", "{\"a\": {\"string\": 5}}", "must be a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case keeps the name preferences.json.bad free; in a shared one the
        // second case would get a numbered name.
        TempFolder dir;
        const auto file = dir / "preferences.json";
        platform::writeFileAtomically(file, std::string_view(c.content));

        LogCapture log;
        Preferences p;
        // Must vanish although load fails, so that old values are not mixed with a store that
        // reports a failure.
        p.setInt("stale", 1);
        EXPECT_FALSE(p.load(dir.path()));
        EXPECT_TRUE(p.keys().empty());

        // The damaged file is moved, not copied: the old name is free again and the same bytes are
        // found under the new one.
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_TRUE(std::filesystem::exists(dir / "preferences.json.bad"));
        EXPECT_EQ(platform::readFile(dir / "preferences.json.bad"), c.content);

        const auto lines = log->lines();
        // Must stop the test on a mismatch, since lines[0] is read next. That single line has to
        // name the file, the reason and the kept copy.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, platform::LogLevel::Error);
        EXPECT_NE(lines[0].text.find(file.string()), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.reason), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find("preferences.json.bad"), std::string::npos) << lines[0].text;

        // The store works on: a save writes a fresh file and leaves the bad one be.
        p.setInt("fresh", 2);
        EXPECT_TRUE(p.save());
        Preferences q;
        EXPECT_TRUE(q.load(dir.path()));
        EXPECT_EQ(q.getInt("fresh"), 2);
        EXPECT_EQ(platform::readFile(dir / "preferences.json.bad"), c.content);
    }
}

TEST(Preferences, ASecondDamagedFileDoesNotReplaceTheFirst) {
    TempFolder dir;
    LogCapture log;
    platform::writeFileAtomically(dir / "preferences.json", std::string_view("bad one"));
    Preferences p;
    EXPECT_FALSE(p.load(dir.path()));
    platform::writeFileAtomically(dir / "preferences.json", std::string_view("bad two"));
    // The same store loads twice. The second damaged file takes the next free name, with a 2 in
    // it, so the first one's content survives.
    EXPECT_FALSE(p.load(dir.path()));
    EXPECT_EQ(platform::readFile(dir / "preferences.json.bad"), "bad one");
    EXPECT_EQ(platform::readFile(dir / "preferences.json.2.bad"), "bad two");
    EXPECT_EQ(log->count("damaged file"), 2);
}

TEST(Preferences, HandWrittenFloatsMayBeWholeNumbers) {
    TempFolder dir;
    platform::writeFileAtomically(dir / "preferences.json",
                                  std::string_view("{\"f\": {\"float\": 2}}"));
    Preferences p;
    EXPECT_TRUE(p.load(dir.path()));
    // The whole number 2 is accepted because the entry says float, and it stays a float: getInt
    // still gives the default. The other way round, an int entry of 1.5 is refused as damaged.
    EXPECT_EQ(p.getFloat("f"), 2.0f);
    EXPECT_EQ(p.getInt("f", -1), -1);
}

TEST(Preferences, SaveWithoutAFolderIsReported) {
    LogCapture log;
    Preferences p;
    p.setInt("a", 1);
    // Without an earlier load the store has no folder, so save has to fail and say so.
    EXPECT_FALSE(p.save());
    EXPECT_TRUE(log->containsError("no folder"));
}

TEST(Preferences, SaveFailureIsReportedWithThePath) {
    TempFolder dir;
    LogCapture log;
    Preferences p;
    // Loading from a folder that does not exist succeeds with an empty store. Save does not create
    // the folder, so the failure shows only there.
    ASSERT_TRUE(p.load(dir / "vanished"));
    p.setInt("a", 1);
    EXPECT_FALSE(p.save());
    EXPECT_TRUE(log->containsError((dir / "vanished" / "preferences.json").string()));
}

TEST(Preferences, AnUnreadableFileIsReportedAndLeftInPlace) {
    // A folder where the file should be cannot be read; it is not "damaged content",
    // so it is reported but not moved.
    TempFolder dir;
    std::filesystem::create_directory(dir / "preferences.json");
    LogCapture log;
    Preferences p;
    EXPECT_FALSE(p.load(dir.path()));
    EXPECT_TRUE(log->containsError((dir / "preferences.json").string()));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "preferences.json"));
}

TEST(Preferences, TextsThatAreNotUtf8AreSavedWithReplacementCharacters) {
    TempFolder dir;
    Preferences p;
    ASSERT_TRUE(p.load(dir.path()));
    // A lone E9 byte is not valid UTF-8. The replacement happens when the value is set, as the
    // read before the save shows, and keys get the same treatment.
    p.setString("name", "Zo\xe9");
    p.setInt("k\xff", 1);
    EXPECT_EQ(p.getString("name"), "Zo\uFFFD");
    ASSERT_TRUE(p.save());
    Preferences reread;
    ASSERT_TRUE(reread.load(dir.path()));
    EXPECT_EQ(reread.getString("name"), "Zo\uFFFD");
    EXPECT_EQ(reread.getInt("k\uFFFD"), 1);
}

TEST(Preferences, AFailedSaveIsWrittenAgainAtTheNextFrameOnceTheFolderIsBack) {
    TempFolder dir;
    const auto folder = dir / "data";
    std::filesystem::create_directory(folder);
    platform::Harness h({.dataPath = folder.string()});
    Preferences& p = platform::Preferences::of(h.app());
    std::filesystem::remove_all(folder);
    p.setInt("level", 4);
    EXPECT_FALSE(p.save());
    // The folder is still missing during these three frames. The count of one covers the explicit
    // save and whatever the frames try.
    h.step(3);
    EXPECT_EQ(h.log().count("preferences: cannot write"), 1) << "a repeated reason is logged once";
    std::filesystem::create_directory(folder);
    h.step();
    // Read while the harness is still alive and with no further call to save, so the value can
    // only have been written by the frame step.
    Preferences reread;
    ASSERT_TRUE(reread.load(folder));
    EXPECT_EQ(reread.getInt("level"), 4);
}

}  // namespace
