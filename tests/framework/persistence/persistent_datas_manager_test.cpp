// Loading, saving and deleting profiles through the save manager, with its files on disk.

#include "framework/persistence/persistent_datas_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/persistence/save_record_stream.h"
#include "platform/serial/nrbf_error.h"
#include "platform/services/atomic_file.h"
#include "platform/testing/harness.h"
#include "save_test_files.h"
#include "started_save_manager.h"

namespace {

using VantorGameEngine::PersistentDatasManager;
using VantorGameEngine::SSaveData;
using Bytes = std::vector<std::uint8_t>;

// Stands in for the game's own save data and writes down each call with its profile, so that tests
// can compare the order as well as the number of calls.
class RecordingHook : public VantorGameEngine::cUserDatasManager {
public:
    void ResetSaveData() override { calls.emplace_back("reset"); }
    void Save(int profile) override { calls.push_back("save " + std::to_string(profile)); }
    bool Load(int profile) override {
        calls.push_back("load " + std::to_string(profile));
        // The first-start test expects the manager's Load to return true with this hook set, so a
        // false from the hook does not fail the profile's load.
        return false;
    }
    void Delete(int profile) override { calls.push_back("delete " + std::to_string(profile)); }
    void Update(float delta) override {
        ++updates;
        lastDelta = delta;
    }
    void Display() override {}

    std::vector<std::string> calls;
    int updates = 0;
    // A value no real frame gives, so an Update that never came is noticed.
    float lastDelta = -1;
};

class SaveManagerTest : public ::testing::Test, protected save_test::StartedSaveManager {
protected:
    [[nodiscard]] std::filesystem::path file(const std::string& name) const {
        return h.dataPath() / name;
    }
    void put(const std::string& name, const Bytes& bytes) const {
        platform::writeFileAtomically(file(name), bytes);
    }
    [[nodiscard]] Bytes bytesOf(const std::string& name) const {
        return platform::readFileBytes(file(name));
    }
    // Builds the bytes of a profile that has been saved before; clearing mIsNewProfil is what sets
    // it apart from a default record.
    static Bytes recordWith(std::uint8_t stageReached, const std::string& name) {
        SSaveData record;
        record.mIsNewProfil = 0;
        record.mCurrentStageReached = stageReached;
        record.mName = name;
        return VantorGameEngine::encodeSaveRecord(record);
    }
};

// Follows a profile from no file, through the write on the next frame, to a second load from that
// file.
TEST_F(SaveManagerTest, FirstStartBeginsANewProfileAndWritesItNextFrame) {
    RecordingHook hook;
    manager->SetUserDatasManager(&hook);
    EXPECT_EQ(manager->mCurrentProfilLoaded, -1);
    // A missing file is no failure: the load succeeds with default values and leaves a save due.
    EXPECT_TRUE(manager->Load(0));
    EXPECT_FALSE(manager->HasSaveData());
    EXPECT_EQ(manager->GetMusicVolume(), 40);
    EXPECT_EQ(manager->GetSfxVolume(), 50);
    EXPECT_EQ(manager->GetPlayerName(0), "Player1");
    EXPECT_FALSE(std::filesystem::exists(file("newsavedata0.bin")));
    EXPECT_EQ(hook.calls, (std::vector<std::string>{"reset"}));  // no file: no hook load

    h.step();
    // The first write holds an untouched default record, so a start without changes stores exactly
    // the defaults.
    EXPECT_EQ(bytesOf("newsavedata0.bin"), VantorGameEngine::encodeSaveRecord(SSaveData{}));
    EXPECT_EQ(bytesOf("version_code.bin"), (Bytes{0x40, 0, 0, 0}));
    EXPECT_EQ(hook.calls, (std::vector<std::string>{"reset", "save 0"}));
    EXPECT_FALSE(manager->mustSave);

    // Loaded from its file the profile is no longer new.
    EXPECT_TRUE(manager->Load(0));
    EXPECT_TRUE(manager->HasSaveData());
    EXPECT_EQ(hook.calls.back(), "load 0");
}

TEST_F(SaveManagerTest, SavesWithinAFrameMakeOneWriteAndTheHookUpdatesEveryFrame) {
    RecordingHook hook;
    manager->SetUserDatasManager(&hook);
    manager->Save();  // before any load: profile -1
    // Save only marks that a write is due, so two calls before the frame give one file and one
    // hook call. With no profile loaded the number is -1, and it goes into the file name.
    manager->Save();
    h.step();
    EXPECT_TRUE(std::filesystem::exists(file("newsavedata-1.bin")));
    EXPECT_EQ(hook.calls, (std::vector<std::string>{"save -1"}));
    h.step(2);
    EXPECT_EQ(hook.calls.size(), 1u);
    // One frame above plus two here make 3 updates, while the save count stays at 1: the hook's
    // Update does not depend on a save being due.
    EXPECT_EQ(hook.updates, 3);
    EXPECT_FLOAT_EQ(hook.lastDelta, 1.0f / 60.0f);
}

// Files are overwritten from the start without being shortened, so a reader must stop at the end
// of the record and ignore what follows.
TEST_F(SaveManagerTest, ShorterRecordLeavesTheOldTailBehindAndStillLoads) {
    put("newsavedata2.bin", recordWith(5, "A much longer player name than later"));
    put("version_code.bin", Bytes{1, 2, 3, 4, 5, 6});
    manager->Load(2);
    manager->SetPlayerName("Bo", 2);
    manager->SaveFlush();

    const Bytes written = bytesOf("newsavedata2.bin");
    const Bytes fresh = recordWith(5, "Bo");
    // The size is still that of the long name, and the new record fills the front.
    ASSERT_EQ(written.size(), recordWith(5, "A much longer player name than later").size());
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), written.begin()));
    // Six bytes were there and four are written, so the last two, 5 and 6, survive.
    EXPECT_EQ(bytesOf("version_code.bin"), (Bytes{0x40, 0, 0, 0, 5, 6}));

    // This name is in memory alone. Loading again must replace it with "Bo" from disk, which also
    // shows that the old tail does no harm.
    manager->SetPlayerName("Other", 2);
    manager->Load(2);
    EXPECT_EQ(manager->GetPlayerName(2), "Bo");
}

// With both files present the newer format decides, and the following save leaves the legacy bytes
// as they were.
TEST_F(SaveManagerTest, RecordFileWinsOverTheLegacyFileWhichIsNeverRewritten) {
    const Bytes legacy = save_test::legacySave();
    put("savedata0.bin", legacy);
    put("newsavedata0.bin", recordWith(3, "Recorded"));
    manager->Load(0);
    EXPECT_EQ(manager->GetPlayerName(0), "Recorded");
    manager->Save();
    h.step();
    EXPECT_EQ(bytesOf("savedata0.bin"), legacy);
}

TEST_F(SaveManagerTest, LegacyFileIsReadLoggedAndClampedToTheFirstWorld) {
    struct Case {
        int levelsPerWorld;
        std::uint8_t stageReached;
        std::uint8_t expectedStage;
    };
    // With 10 levels per world the highest stage index is 9, so 25 and 10 both become 9 while 9
    // stays. A setting of 0 turns the limit off and 25 is kept.
    const Case cases[] = {{10, 25, 9}, {10, 9, 9}, {10, 10, 9}, {0, 25, 25}};
    for (const Case& c : cases) {
        VantorGameEngine::SSaveData values = save_test::legacyRecord();
        values.mCurrentStageReached = c.stageReached;
        // Neither 0 nor 1: it reads as muted, yet the checks below find the volumes still at 70
        // and 80.
        values.mIsSoundMute = 2;
        put("savedata1.bin", save_test::legacySave(values));
        manager->mNbLevelsPerWorld = c.levelsPerWorld;
        manager->Load(1);
        EXPECT_EQ(manager->GetCurrentStage(), c.expectedStage)
            << c.levelsPerWorld << " levels, stage " << int{c.stageReached};
    }
    // From here on the state is that of the last case in the table.
    EXPECT_TRUE(manager->HasSaveData());
    // Only a mute value of 1 silences the volumes.
    EXPECT_TRUE(manager->GetIsSoundMute());
    EXPECT_EQ(manager->GetMusicVolume(), 70);
    EXPECT_EQ(manager->GetSfxVolume(), 80);
    // The legacy text comes back with its padding: 4 letters and 59 zero characters, 63 in all.
    // Comparing it with plain "Shop" would fail.
    EXPECT_EQ(manager->GetLastGuiPage(), "Shop" + std::string(59, '\0'));
    EXPECT_TRUE(h.log().containsInfo("IsNewProfil 1 mCurrentStageReach 25 audio music 70"));
}

// Puts a name in memory first, so that a failed load which overwrote part of the live data would
// show.
TEST_F(SaveManagerTest, DamagedFilesFailTheLoadAndLoseNothing) {
    manager->SetPlayerName("Kept", 0);
    Bytes damaged = recordWith(7, "Stored");
    damaged.resize(damaged.size() / 2);
    put("newsavedata3.bin", damaged);
    try {
        manager->Load(3);
        // Reached only if Load did not throw; without it a damaged file that loaded would pass
        // unnoticed.
        FAIL() << "a damaged record file loaded";
    } catch (const platform::NrbfError& e) {
        EXPECT_NE(std::string(e.what()).find(file("newsavedata3.bin").string()), std::string::npos);
    }
    // The failed load changed neither the data in memory nor the file on disk.
    EXPECT_EQ(manager->GetPlayerName(0), "Kept");
    EXPECT_EQ(bytesOf("newsavedata3.bin"), damaged);

    // A later save keeps the damaged file aside instead of writing over it.
    manager->Save();
    h.step();
    EXPECT_EQ(bytesOf("newsavedata3.bin.bad"), damaged);
    EXPECT_TRUE(h.log().containsError("Damaged save file kept as "));
    manager->Load(3);
    EXPECT_EQ(manager->GetPlayerName(0), "Kept");

    put("savedata4.bin", Bytes(100, 0));
    // A damaged legacy file is refused with another exception type than a damaged record file, so
    // callers must handle both.
    EXPECT_THROW(manager->Load(4), platform::FileError);
    EXPECT_EQ(bytesOf("savedata4.bin"), Bytes(100, 0));
}

TEST_F(SaveManagerTest, FailedWriteIsLoggedAndRetriedNextFrame) {
    manager->Load(0);
    // A directory under the file's name makes the write fail without touching permissions. No Save
    // call is needed, as loading a missing profile already left one due.
    std::filesystem::create_directory(file("newsavedata0.bin"));  // blocks the write
    h.step();
    EXPECT_TRUE(h.log().containsError("Save failed "));
    // The flag must survive a failed write, because it is what makes the next frame try again.
    EXPECT_TRUE(manager->mustSave);
    std::filesystem::remove(file("newsavedata0.bin"));
    h.step();
    EXPECT_FALSE(manager->mustSave);
    EXPECT_TRUE(std::filesystem::is_regular_file(file("newsavedata0.bin")));
}

TEST_F(SaveManagerTest, TextsThatAreNotUtf8AreSavedWithReplacementCharacters) {
    manager->Load(0);
    // The byte E9 starts a UTF-8 sequence that never continues, so it comes back as one
    // replacement character.
    manager->SetPlayerName("Zo\xe9", 0);
    // The literal is split because a hex escape takes in all hex digits that follow, and the B of
    // Bot is one. Both bytes are invalid by themselves, which gives two replacement characters.
    manager->mSaveData.mAvatar =
        "\xff\xfe"
        "Bot";
    manager->Save();
    h.step();
    EXPECT_FALSE(h.log().containsError("Save failed"));
    EXPECT_FALSE(manager->mustSave);
    manager->Load(0);
    EXPECT_EQ(manager->GetPlayerName(0), "Zo\uFFFD");
    EXPECT_EQ(manager->mSaveData.mAvatar, "\uFFFD\uFFFDBot");
}

TEST_F(SaveManagerTest, StoredVolumesAboveTheirRangeAreLoggedAndTakenAsTheHighest) {
    SSaveData record;
    record.mAudioMusicVolume = 198;
    // Exactly at the limit, so it must be kept without a log line; 198 in the field above is
    // brought down to 100 and reported.
    record.mAudioSfxVolume = 100;
    put("newsavedata0.bin", VantorGameEngine::encodeSaveRecord(record));
    VantorGameEngine::SSaveData legacy = save_test::legacyRecord();
    legacy.mAudioSfxVolume = 250;
    put("savedata1.bin", save_test::legacySave(legacy));

    manager->Load(0);
    EXPECT_EQ(manager->GetMusicVolume(), 100);
    EXPECT_EQ(manager->GetSfxVolume(), 100);
    EXPECT_TRUE(h.log().containsError(file("newsavedata0.bin").string() +
                                      " held a music volume of 198, outside 0 to 100"));
    // Has to come before profile 1 is loaded, since that load does log a sfx volume.
    EXPECT_FALSE(h.log().containsError("sfx volume"));
    manager->Load(1);
    EXPECT_EQ(manager->GetSfxVolume(), 100);
    EXPECT_EQ(manager->GetMusicVolume(), 70);
    EXPECT_TRUE(
        h.log().containsError(file("savedata1.bin").string() + " held a sfx volume of 250"));
}

// Deletes a profile that was never loaded, then the one in use.
TEST_F(SaveManagerTest, DeleteRemovesTheProfilesFilesAndLoadsProfileZero) {
    RecordingHook hook;
    put("newsavedata0.bin", recordWith(1, "Zero"));
    put("newsavedata1.bin", recordWith(2, "One"));
    put("savedata1.bin", save_test::legacySave());
    put("version_code.bin", Bytes{0x40, 0, 0, 0});
    manager->SetUserDatasManager(&hook);
    manager->Delete(1);
    EXPECT_FALSE(std::filesystem::exists(file("newsavedata1.bin")));
    EXPECT_FALSE(std::filesystem::exists(file("savedata1.bin")));
    // The version file belongs to no single profile, so deleting one must leave it.
    EXPECT_TRUE(std::filesystem::exists(file("version_code.bin")));
    EXPECT_EQ(manager->mCurrentProfilLoaded, 0);
    EXPECT_EQ(manager->GetPlayerName(0), "Zero");
    // The hook deletes its own data before profile 0 is loaded in place of the deleted one.
    EXPECT_EQ(hook.calls, (std::vector<std::string>{"delete 1", "load 0"}));

    // Profile 0 is loaded again after its own deletion and finds no file, so it starts as a new
    // profile with a save due.
    manager->Delete(0);
    EXPECT_FALSE(manager->HasSaveData());
    EXPECT_TRUE(manager->mustSave);
}

}  // namespace
