/*
 * Tests changing several files of one folder as a unit. The new bytes first go into a journal,
 * then the files are replaced one by one, and the journal is removed at the end. If a replacement
 * fails, the journal stays, and completeWritesTogether, a later write or the next start finishes
 * the change from it. The fixture begins with two old files, and leaveAJournal produces the
 * half-finished state that several tests start from.
 */
#include "platform/services/files_together.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "log_capture.h"
#include "platform/services/atomic_file.h"
#include "platform/testing/harness.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileBytes;
using platform::testing_support::LogCapture;
using platform::testing_support::TempFolder;

class FilesTogether : public ::testing::Test {
protected:
    FilesTogether() {
        platform::writeFileAtomically(dir.path() / "a", std::string("old a"));
        platform::writeFileAtomically(dir.path() / "b", std::string("old b"));
    }

    [[nodiscard]] std::string read(const char* name) const {
        return platform::readFile(dir.path() / name);
    }
    [[nodiscard]] fs::path journal() const { return dir.path() / platform::kWritesTogetherJournal; }

    // A change whose journal is in place but whose second file could not be replaced, as a
    // crash between the two would leave it.
    void leaveAJournal() {
        // A directory in the place of b makes the replacement fail, since a file cannot be renamed
        // over a directory. Afterwards a holds its new bytes, b is missing and the journal is
        // present.
        fs::remove(dir.path() / "b");
        fs::create_directory(dir.path() / "b");
        const std::vector<FileBytes> files{{"a", "new a"}, {"b", "new b"}};
        // Once the journal is written the change counts as accepted, so the failure is logged
        // rather than thrown.
        EXPECT_NO_THROW(platform::writeFilesTogether(dir.path(), files));
        EXPECT_TRUE(log->containsError("Writes together left to the next start"));
        fs::remove(dir.path() / "b");
    }

    TempFolder dir;
    LogCapture log;
};

TEST_F(FilesTogether, EveryFileTakesItsNewBytesAndNoJournalStays) {
    // The six bytes include a line break and a zero byte. The journal is laid out in lines, so
    // contents have to be read by their stored length and not up to the next line end.
    const std::vector<FileBytes> files{{"a", "new a"}, {"b", std::string("new\nb\0", 6)}};
    platform::writeFilesTogether(dir.path(), files);
    EXPECT_EQ(read("a"), "new a");
    EXPECT_EQ(read("b"), std::string("new\nb\0", 6));
    EXPECT_FALSE(fs::exists(journal()));
    // False means there was no journal to finish.
    EXPECT_FALSE(platform::completeWritesTogether(dir.path()));
}

TEST_F(FilesTogether, AnInterruptedChangeIsFinishedFromItsJournal) {
    leaveAJournal();
    EXPECT_EQ(read("a"), "new a");
    EXPECT_FALSE(fs::exists(dir.path() / "b"));
    // The replay covers both files. Writing "new a" a second time changes nothing, so it need not
    // know how far the first attempt got.
    EXPECT_TRUE(platform::completeWritesTogether(dir.path()));
    EXPECT_EQ(read("a"), "new a");
    EXPECT_EQ(read("b"), "new b");
    EXPECT_FALSE(fs::exists(journal()));
}

TEST_F(FilesTogether, AnInterruptedChangeIsFinishedBeforeALaterOneSoItNeverLandsOverIt) {
    leaveAJournal();
    const std::vector<FileBytes> later{{"a", "later a"}};
    // The waiting change goes first, giving "new a" and "new b", and then this one sets "later a".
    // If the old journal were left waiting, a later replay would put "new a" back over it.
    platform::writeFilesTogether(dir.path(), later);
    EXPECT_EQ(read("a"), "later a");
    EXPECT_EQ(read("b"), "new b");
    EXPECT_FALSE(platform::completeWritesTogether(dir.path()));
    EXPECT_EQ(read("a"), "later a");
}

TEST_F(FilesTogether, AStartFinishesTheChangeBeforeAnythingReadsTheFolder) {
    leaveAJournal();
    {
        platform::Harness h({.dataPath = dir.path().string()});
        // The count is 2 although a was already replaced, because it covers the whole journal.
        EXPECT_TRUE(
            h.log().contains("Finished writing 2 files together", platform::LogLevel::Info));
    }
    EXPECT_EQ(read("b"), "new b");
}

TEST_F(FilesTogether, ADamagedJournalIsKeptAsideAndTheFilesAreLeftAsTheyAre) {
    const std::string whole = [&] {
        leaveAJournal();
        return platform::readFile(journal());
    }();
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"cut short", whole.substr(0, whole.size() - 5)},
        {"a byte changed",
         [&] {
             // Swapping one letter keeps every length right, so only the checksum can reveal the
             // change.
             std::string s = whole;
             s[s.find("new b")] = 'N';
             return s;
         }()},
        {"not a journal", "playerInfo"},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        platform::writeFileAtomically(journal(), bytes);
        EXPECT_FALSE(platform::completeWritesTogether(dir.path()));
        EXPECT_TRUE(log->containsError("Damaged journal"));
        // The file b was already missing after leaveAJournal, and a damaged journal must not bring
        // it back.
        EXPECT_FALSE(fs::exists(dir.path() / "b"));
        EXPECT_FALSE(fs::exists(journal()));
        // Decoding throws on damage, while completeWritesTogether turns the same damage into a log
        // entry, a renamed journal and false.
        EXPECT_THROW((void)platform::decodeWritesTogether(bytes), std::runtime_error);
    }
    EXPECT_TRUE(fs::exists(journal().string() + ".bad"));
    // Three damaged journals were set aside in turn. The later ones get numbered names, so an
    // earlier copy is not overwritten.
    EXPECT_TRUE(fs::exists(journal().string() + ".3.bad"));
}

TEST_F(FilesTogether, NamesOutsideTheFolderAreRefusedWrittenOrRead) {
    for (const char* name : {"../a", "sub/a", "", "..", "a\nb"}) {
        SCOPED_TRACE(name);
        // The valid name comes first on purpose: a still holds its old bytes afterwards, so names
        // are checked before anything is written.
        const std::vector<FileBytes> files{{"a", "new a"}, {name, "x"}};
        EXPECT_THROW(platform::writeFilesTogether(dir.path(), files), std::invalid_argument);
        EXPECT_EQ(read("a"), "old a");
    }
    // A journal made by hand that reaches out of the folder is damaged, not followed.
    std::string outside = "vantor writes together 1\n../escape\n1\nx\n";
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, as the journal checks itself
    // The checksum must be right, or the journal would be refused for damage before its name is
    // looked at. The cast keeps a negative char from spreading its sign over the upper bits, and
    // the product wraps modulo 2^64 as the algorithm expects.
    for (const char c : outside) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char footer[32];
    // The text takes 4 + 16 + 1 characters and a terminating zero, 22 of the 32 bytes.
    std::snprintf(footer, sizeof footer, "end %016llx\n", static_cast<unsigned long long>(hash));
    outside += footer;
    try {
        (void)platform::decodeWritesTogether(outside);
        ADD_FAILURE() << "followed ../escape";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("not a file of its folder"), std::string::npos)
            << e.what();
    }
}

}  // namespace
