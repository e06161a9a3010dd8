/*
 * Writes save files into a temporary folder, runs printSaves on that folder and searches the
 * printed text for the lines a reader would see. Stored files are prepared first, then report()
 * runs the printer and checks its exit code: 0 when nothing is damaged, 1 when a file is. The
 * fixture also registers one file type of the game's own, whose reader refuses content by
 * throwing. Besides the wording, the tests hold the report to being read-only: damaged files keep
 * their bytes and a pending journal is described, not carried out.
 */
#include "framework/persistence/saves_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "../../platform/services/temp_folder.h"
#include "framework/persistence/save_record_stream.h"
#include "platform/services/atomic_file.h"
#include "platform/services/files_together.h"
#include "save_test_files.h"

namespace {

namespace fs = std::filesystem;

class SavesReportTest : public ::testing::Test {
protected:
    void write(const std::string& name, std::span<const std::uint8_t> bytes) {
        platform::writeFileAtomically(folder / name, bytes);
    }
    // A wrong exit code fails the test but does not end it, so the text still comes back and the
    // checks that follow can print it.
    std::string report(int expectedCode) {
        std::ostringstream out;
        EXPECT_EQ(VantorGameEngine::printSaves(folder, out, gameFiles), expectedCode);
        return out.str();
    }

    // A file of the game's, which it takes only when it reads "ok".
    const VantorGameEngine::GameSaveFile gameFiles[1] = {
        {"Game file", "game.dat", [](std::span<const std::uint8_t> bytes) {
             const std::string text(bytes.begin(), bytes.end());
             // The message of this exception is what the report puts in brackets after DAMAGED; a
             // file holding "ko" shows as: the game refuses "ko".
             if (text != "ok") throw std::runtime_error("the game refuses \"" + text + "\"");
             return std::string("holds ok");
         }}};

    // Members are built in the order they are declared, and folder binds to the path temp holds,
    // so temp has to come first.
    platform::testing_support::TempFolder temp;
    const fs::path& folder = temp.path();
};

TEST_F(SavesReportTest, PrintsEveryStoredFile) {
    VantorGameEngine::SSaveData record;
    record.mCurrentStageReached = 7;
    record.mName = "Ann";
    write("newsavedata0.bin", VantorGameEngine::encodeSaveRecord(record));
    // Four bytes, lowest first: 0x40 and three zeros make the 64 looked for below.
    write("version_code.bin", std::vector<std::uint8_t>{0x40, 0, 0, 0});
    platform::writeFileAtomically(folder / "game.dat", std::string("ok"));
    // One version byte of 0 and a four-byte count of 0: a valid file without records.
    write("notifications.bin", std::vector<std::uint8_t>{0, 0, 0, 0, 0});
    platform::writeFileAtomically(folder / "preferences.json",
                                  std::string(R"({"SFX": {"int": 1}})"));
    // Stage 4 here against stage 7 in the new record keeps the two lines apart, so neither search
    // can match the other file's output.
    VantorGameEngine::SSaveData legacy = save_test::legacyRecord();
    legacy.mName = "Old";
    write("savedata1.bin", save_test::legacySave(legacy));

    const std::string text = report(0);
    EXPECT_NE(text.find("Legacy save savedata1.bin: IsNewProfil 1 mCurrentStageReach 4"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("newsavedata0.bin: IsNewProfil 1 mCurrentStageReach 7"), std::string::npos)
        << text;
    EXPECT_NE(text.find("name Ann"), std::string::npos) << text;
    EXPECT_NE(text.find("version_code.bin: version code 64"), std::string::npos) << text;
    // The line breaks on both sides pin the whole line, not just a part of it.
    EXPECT_NE(text.find("\nGame file game.dat: holds ok\n"), std::string::npos) << text;
    EXPECT_NE(text.find("notifications.bin: 0 pending"), std::string::npos) << text;
    EXPECT_NE(text.find("SFX = 1 (int)"), std::string::npos) << text;
}

TEST_F(SavesReportTest, NamesADamagedFileAndLeavesItAsItIs) {
    const std::vector<std::uint8_t> garbage = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x13};
    write("newsavedata0.bin", garbage);
    // The count promises 5 records and the file stops right after it.
    write("notifications.bin", std::vector<std::uint8_t>{0, 5, 0, 0, 0});
    write("savedata2.bin", std::vector<std::uint8_t>(100, 0));
    platform::writeFileAtomically(folder / "game.dat", std::string("ko"));
    // One run meets four damaged files and still names all of them, so a file that fails to read
    // does not stop the report.
    const std::string text = report(1);
    EXPECT_NE(text.find("\nLegacy save savedata2.bin: DAMAGED (a legacy save file needs 146 bytes, "
                        "it holds 100)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nSave record newsavedata0.bin: DAMAGED (NRBF stream"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\nNotifications notifications.bin: DAMAGED (the file ends early"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nGame file game.dat: DAMAGED (the game refuses \"ko\"); left as it is"),
              std::string::npos)
        << text;
    // Loading notifications moves a damaged file aside under a .bad name; the report must do
    // neither that nor any rewriting.
    EXPECT_EQ(platform::readFileBytes(folder / "newsavedata0.bin"), garbage);
    EXPECT_FALSE(fs::exists(folder / "newsavedata0.bin.bad"));
}

TEST_F(SavesReportTest, SaysWhatTheGameTakesInPlaceOfAStoredVolumeAbove100) {
    VantorGameEngine::SSaveData record;
    record.mAudioMusicVolume = 150;
    write("newsavedata0.bin", VantorGameEngine::encodeSaveRecord(record));
    VantorGameEngine::SSaveData legacy = save_test::legacyRecord();
    legacy.mAudioSfxVolume = 255;
    write("savedata0.bin", save_test::legacySave(legacy));
    // A volume out of range is no damage: the exit code stays 0 and the stored number is printed,
    // with a note on the value taken instead.
    const std::string text = report(0);
    EXPECT_NE(text.find(" audio music 150 sfx volume 50 "), std::string::npos) << text;
    EXPECT_NE(text.find("\n  held a music volume of 150, outside 0 to 100; taken as 100\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n  held a sfx volume of 255, outside 0 to 100; taken as 100\n"),
              std::string::npos)
        << text;
    // The search starts at the legacy section. Its music volume is 70, so the note about 150 may
    // stand only with the new record printed before it.
    EXPECT_EQ(text.find("held a music volume of 150", text.find("Legacy save")), std::string::npos)
        << text;
}

TEST_F(SavesReportTest, ADeliveryTimeOutsideTheCalendarMarksTheNotificationsDamaged) {
    // The lowest and highest 64-bit values, plus the two nearest misses: one tick before the
    // calendar starts and the first tick after its end.
    for (const std::int64_t ticks :
         {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1},
          std::int64_t{3155378976000000000}, std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(ticks);
        // Version 0, a count of 1, then six zeros: no id, four empty texts (title, body, subtitle,
        // group) and no badge. The eight tick bytes appended below complete the record.
        std::vector<std::uint8_t> bytes{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Lowest byte first. The shift works on the unsigned value, so -1 becomes eight bytes of
        // 0xFF.
        for (int i = 0; i < 8; ++i)
            bytes.push_back(
                static_cast<std::uint8_t>(static_cast<std::uint64_t>(ticks) >> (8 * i)));
        write("notifications.bin", bytes);
        const std::string text = report(1);
        EXPECT_NE(text.find("Notifications notifications.bin: DAMAGED (record 1: delivery time " +
                            std::to_string(ticks) + " is outside the calendar"),
                  std::string::npos)
            << text;
    }
}

TEST_F(SavesReportTest, AJournalOfFilesWrittenTogetherIsNamedWithWhatItWillWrite) {
    // A folder without a journal is a normal state, reported as none with exit code 0.
    EXPECT_NE(report(0).find("Writes together writes-together.journal: none"), std::string::npos);
    fs::create_directory(folder / "b");  // the second file cannot be written: the journal stays
    const std::vector<platform::FileBytes> files{{"a", "new"}, {"b", "12345"}};
    platform::writeFilesTogether(folder, files);
    // With the obstacle gone the journal could now be finished, so b would exist afterwards if the
    // report carried out the writes.
    fs::remove(folder / "b");
    const std::string text = report(0);
    EXPECT_NE(text.find("Writes together writes-together.journal: pending, finished at the next "
                        "start: a (3 bytes) b (5 bytes)"),
              std::string::npos)
        << text;
    EXPECT_FALSE(fs::exists(folder / "b")) << "the report writes nothing";
    platform::writeFileAtomically(folder / platform::kWritesTogetherJournal, std::string("cut"));
    EXPECT_NE(report(1).find("writes-together.journal: DAMAGED"), std::string::npos);
}

}  // namespace
