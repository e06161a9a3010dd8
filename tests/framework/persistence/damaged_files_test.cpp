// Every kind of file the game stores, damaged every way a cut-off write or a flipped bit can:
// each truncation and a fixed set of seeded bit flips. A reader may take the damaged file or
// refuse it, but never crash, a refusal is always reported, and the damaged original is never
// written over (it stays in place or is kept aside as .bad).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "framework/persistence/persistent_datas_manager.h"
#include "framework/persistence/save_record_stream.h"
#include "framework/services/notifications/android_game_notifications_platform.h"
#include "framework/services/notifications/default_serializer.h"
#include "platform/serial/nrbf_error.h"
#include "platform/services/atomic_file.h"
#include "platform/services/bundle_archive.h"
#include "platform/services/local_notifications.h"
#include "platform/services/preferences.h"
#include "platform/testing/harness.h"
#include "save_test_files.h"
#include "started_save_manager.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using VantorGameEngine::PersistentDatasManager;
namespace notifications = VantorGameEngine::MobileNotifications;

// Flips come on top of the truncations, so a file of 4 bytes gives 4 + 300 = 304 variants.
constexpr int kFlipsPerFile = 300;

// Every truncation, then seeded single-bit flips.
std::vector<Bytes> damagedVariants(const Bytes& good, unsigned seed) {
    std::vector<Bytes> variants;
    // Starts with the empty file and ends one byte short of the whole, so the undamaged file is
    // not among the variants.
    for (std::size_t size = 0; size < good.size(); ++size)
        variants.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    std::mt19937 random(seed);
    // The range includes both ends, hence the - 1. The input must not be empty, as 0 * 8 - 1 would
    // wrap around to a huge number.
    std::uniform_int_distribution<std::size_t> bit(0, good.size() * 8 - 1);
    for (int n = 0; n < kFlipsPerFile; ++n) {
        Bytes flipped = good;
        const std::size_t at = bit(random);
        // The draw picks a bit of the whole file: 19 means byte 19 / 8 = 2 and bit 19 % 8 = 3, so
        // that byte is XORed with 8. Draws are independent, so a small file sees the same flip
        // more than once.
        flipped[at / 8] = static_cast<std::uint8_t>(flipped[at / 8] ^ (1u << (at % 8)));
        variants.push_back(std::move(flipped));
    }
    return variants;
}

Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Runs one loader over all variants of a good file inside the started manager's data folder. The
// tests supply the good bytes and a function that loads a variant, checks it and says whether it
// was refused.
class DamagedFilesTest : public ::testing::Test, protected save_test::StartedSaveManager {
protected:
    // Also removes .bad copies and old log lines; either of them, left from an earlier variant,
    // could make the next one look properly refused.
    void clearFolder() {
        for (const auto& entry : fs::directory_iterator(h.dataPath())) fs::remove_all(entry.path());
        h.log().clear();
    }
    // A plain write: the damage is the test's, it needs no crash safety.
    void put(const std::string& name, const Bytes& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the loader opens the file.
        std::ofstream(h.dataPath() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // Compares byte for byte, and looks for the file first so that a missing one gives false
    // instead of a failed read.
    [[nodiscard]] bool holds(const std::string& name, const Bytes& bytes) const {
        return fs::exists(h.dataPath() / name) &&
               platform::readFileBytes(h.dataPath() / name) == bytes;
    }

    // Runs `load` on every damaged variant of `good` (stored as `name`); `load` answers
    // whether the variant was refused and checks what it must.
    void damage(const std::string& kind, const std::string& name, const Bytes& good,
                const std::function<bool(const Bytes&)>& load) {
        int refused = 0, variants = 0;
        // Seeding with the kind gives each sort of file its own series of flips.
        for (const Bytes& bad :
             damagedVariants(good, static_cast<unsigned>(std::hash<std::string>{}(kind)))) {
            // A failed check inside the loader names the variant and its size, which is enough to
            // find the damage again.
            SCOPED_TRACE(kind + " variant " + std::to_string(variants) + " of " +
                         std::to_string(bad.size()) + " bytes");
            clearFolder();
            put(name, bad);
            if (load(bad)) ++refused;
            ++variants;
            // Stops at the first variant that fails, as hundreds of others would probably repeat
            // the same message.
            if (HasFatalFailure() || testing::Test::HasFailure()) return;
        }
        std::cout << "damaged files: " << kind << ": " << variants << " variants, " << refused
                  << " refused and reported, " << variants - refused << " read\n";
    }
};

// Covers three stages for each variant: the load itself, the untouched file after it, and the save
// that follows.
TEST_F(DamagedFilesTest, TheSaveRecordIsReadOrRefusedNamedAndKeptAside) {
    VantorGameEngine::SSaveData record;
    record.mIsNewProfil = 0;
    record.mCurrentStageReached = 12;
    record.mName = "Ann";
    record.mLastGuiPage = "Shop";
    const std::string path = (h.dataPath() / "newsavedata0.bin").string();
    damage("save record", "newsavedata0.bin", VantorGameEngine::encodeSaveRecord(record),
           [&](const Bytes& bad) {
               bool refused = false;
               try {
                   manager->Load(0);
                   // A flipped bit can leave a record that still decodes but holds a wild number,
                   // so an accepted load must bring the volumes down to 100 or less.
                   EXPECT_LE(manager->mSaveData.mAudioMusicVolume, 100);
                   EXPECT_LE(manager->mSaveData.mAudioSfxVolume, 100);
               } catch (const std::runtime_error& e) {
                   refused = true;
                   // The error must carry the full path, so that a report tells which profile's
                   // file is damaged.
                   EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
               }
               // Checked before the save, because loading alone must neither repair nor move the
               // file.
               EXPECT_TRUE(holds("newsavedata0.bin", bad)) << "a load changed the file";
               manager->Save();
               h.step();
               EXPECT_FALSE(h.log().containsError("Save failed"));
               if (refused) {
                   // Checked for refused files alone: a variant that was read counts as good, and
                   // the save may write over it.
                   EXPECT_TRUE(holds("newsavedata0.bin.bad", bad))
                       << "the damaged original is lost";
               }
               return refused;
           });
}

// The old format is input only. Saves go to the newer record file, so the damaged original must
// still be in place after a save, with no .bad copy needed.
TEST_F(DamagedFilesTest, TheLegacySaveIsReadOrRefusedAndNeverRewritten) {
    damage("legacy save", "savedata0.bin", save_test::legacySave(), [&](const Bytes& bad) {
        bool refused = false;
        try {
            manager->Load(0);
            EXPECT_LE(manager->mSaveData.mAudioMusicVolume, 100);
        } catch (const platform::FileError& e) {
            refused = true;
            EXPECT_NE(std::string(e.what()).find("savedata0.bin"), std::string::npos) << e.what();
        }
        manager->Save();
        h.step();
        EXPECT_TRUE(holds("savedata0.bin", bad));
        return refused;
    });
}

// A damaged version file must not stop a profile from loading. Flips keep the length of four
// bytes, so the "too short" report is expected for the truncations to 0, 1, 2 and 3 bytes.
TEST_F(DamagedFilesTest, TheVersionFileIsReadOrReportedAndLeftForTheNextSave) {
    damage("version file", "version_code.bin", Bytes{0x40, 0, 0, 0}, [&](const Bytes& bad) {
        EXPECT_NO_THROW(manager->Load(0));
        EXPECT_TRUE(holds("version_code.bin", bad));
        return h.log().containsError("Version file too short");
    });
}

TEST_F(DamagedFilesTest, ThePreferencesAreReadOrRefusedReportedAndKeptAside) {
    // One value each of int, float and string, so the damage can hit every one of these forms.
    platform::Preferences good;
    good.setInt("SFX", 1);
    good.setFloat("volume", 0.75f);
    good.setString("name", "Ann");
    damage("preferences", platform::Preferences::kFileName, bytesOf(good.toJson()),
           [&](const Bytes& bad) {
               platform::Preferences read;
               const bool refused = !read.load(h.dataPath());
               // The equality works both ways: a refusal without a report fails, and so does a
               // report about a file that was read.
               EXPECT_EQ(refused, h.log().containsError("preferences"));
               // A refused file is found under the .bad name, an accepted one under its own name,
               // and in both cases with its bytes unchanged.
               EXPECT_TRUE(holds(refused ? "preferences.json.bad" : "preferences.json", bad));
               return refused;
           });
}

TEST_F(DamagedFilesTest, TheNotificationRecordIsReadOrRefusedReportedAndKeptAside) {
    platform::LocalNotificationService service(h.dataPath() / "service");
    notifications::Android::AndroidGameNotificationsPlatform platform(service);
    std::vector<std::shared_ptr<notifications::PendingNotification>> pending;
    for (int id : {7, 8}) {
        auto n = platform.CreateNotification();
        n->SetId(id);
        n->SetTitle("Come back");
        n->SetBody("Your runner waits");
        n->SetGroup("reminder_channel");
        n->SetDeliveryTime(platform::LocalClock::now() + std::chrono::hours(24 * id));
        pending.push_back(std::make_shared<notifications::PendingNotification>(n));
    }
    const fs::path file = h.dataPath() / "notifications.bin";
    notifications::DefaultSerializer(file).Serialize(pending);
    // The good bytes must be taken now, because damage() empties the data folder before its first
    // variant.
    const Bytes good = platform::readFileBytes(file);
    damage("notifications record", "notifications.bin", good, [&](const Bytes& bad) {
        notifications::DefaultSerializer reader(file);
        (void)reader.Deserialize(platform);
        // The result of Deserialize is not used, so the log is what tells a refusal from a record
        // that was read.
        const bool refused = h.log().containsError("notifications file");
        EXPECT_TRUE(holds(refused ? "notifications.bin.bad" : "notifications.bin", bad));
        return refused;
    });
}

TEST_F(DamagedFilesTest, TheNotificationScheduleIsReadOrRefusedReportedAndKeptAside) {
    const fs::path folder = h.dataPath() / "service";
    Bytes good;
    {
        fs::create_directories(folder);
        // The service lives in this block alone, so it is gone before the damaged variants are
        // tried. Its file is read back as the good sample while the folder still exists.
        platform::LocalNotificationService service(folder);
        platform::NotificationChannel channel;
        channel.id = "reminder_channel";
        channel.vibrationPattern = std::vector<std::int32_t>{100, 200};
        service.registerChannel(channel);
        for (int days : {1, 2}) {
            platform::LocalNotification n;
            n.title = "Come back";
            n.fireTime = platform::LocalClock::now() + std::chrono::hours(24 * days);
            service.sendNotification(n, "reminder_channel");
        }
        good = platform::readFileBytes(service.filePath());
    }
    damage("notification schedule", platform::LocalNotificationService::kFileName, good,
           [&](const Bytes& bad) {
               // Constructing the service is the load under test. It looks in the data folder
               // itself, where put() stored the variant, not in the subfolder used to make the
               // sample.
               const platform::LocalNotificationService service(h.dataPath());
               const bool refused =
                   h.log().containsError(platform::LocalNotificationService::kFileName);
               if (refused) {
                   EXPECT_TRUE(holds("local_notifications.json.bad", bad));
               }
               return refused;
           });
}

// Stricter than the tests above: a bundle has no variant that may be read, so a single flipped bit
// anywhere must be noticed.
TEST_F(DamagedFilesTest, EveryDamagedBundleIsRefused) {
    platform::BundleWriter writer;
    writer.add("prefabs/Coin.json", platform::BundleEntryType::Prefab,
               std::string_view(R"({"name": "Coin"})"));
    writer.add("scenes/Level_001.json", platform::BundleEntryType::Scene,
               std::string_view(R"({"nodes": []})"));
    writer.add("notes.txt", platform::BundleEntryType::Bytes, std::string_view("three"));
    damage("asset bundle", "cached.bundle", writer.finish(), [&](const Bytes& bad) {
        // Parses the bytes from memory; the name passed along does not make it read the copy on
        // disk.
        EXPECT_THROW((void)platform::BundleArchive::parse(bad, "cached.bundle"),
                     platform::BundleError);
        return true;
    });
}

}  // namespace
