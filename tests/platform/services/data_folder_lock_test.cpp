/*
 * Checks who may hold a data folder at the same time. A game takes an exclusive lock, which shuts
 * out games and readers, while readers take shared locks that coexist and shut out games. A lock
 * lasts as long as its object, so the tests use scopes and temporaries to release it. The last
 * test starts a Harness on a folder that is already held.
 */
#include "platform/services/data_folder_lock.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/testing/harness.h"
#include "temp_folder.h"

namespace {

using platform::DataFolderInUse;
using platform::DataFolderLock;
using platform::testing_support::TempFolder;

TEST(DataFolderLock, AGameExcludesEveryOtherLockAndAReaderOnlyGames) {
    TempFolder dir;
    {
        const DataFolderLock game = DataFolderLock::exclusive(dir.path());
        EXPECT_THROW((void)DataFolderLock::exclusive(dir.path()), DataFolderInUse);
        EXPECT_THROW((void)DataFolderLock::shared(dir.path()), DataFolderInUse);
    }
    {
        // The game's lock ended with the block above, so a reader can enter. Two readers are held
        // at once, and even then a game is refused.
        const DataFolderLock reader = DataFolderLock::shared(dir.path());
        const DataFolderLock another = DataFolderLock::shared(dir.path());
        EXPECT_THROW((void)DataFolderLock::exclusive(dir.path()), DataFolderInUse);
    }
    EXPECT_NO_THROW((void)DataFolderLock::exclusive(dir.path())) << "released with its holder";
}

TEST(DataFolderLock, AReaderCreatesNothing) {
    TempFolder dir;
    // The folder is empty and has never been locked, yet a shared lock must succeed without adding
    // a file to it.
    EXPECT_NO_THROW((void)DataFolderLock::shared(dir.path()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(DataFolderLock, TheErrorNamesTheFolder) {
    TempFolder dir;
    // Nothing else uses this object, but it must stay in scope: the second lock fails only while
    // it lives.
    const DataFolderLock game = DataFolderLock::exclusive(dir.path());
    try {
        (void)DataFolderLock::exclusive(dir.path());
        FAIL() << "no error";
    } catch (const DataFolderInUse& e) {
        EXPECT_EQ(e.folder(), dir.path());
        EXPECT_NE(std::string(e.what()).find(dir.path().string() + " is in use"), std::string::npos)
            << e.what();
    }
}

// A second game on the folder used to sweep away the first one's write in flight. (flock locks
// belong to the open file, so the other game may be in this process as well as in another.)
TEST(DataFolderLock, AGameStartingOnAHeldFolderStopsBeforeTouchingIt) {
    TempFolder dir;
    const DataFolderLock otherGame = DataFolderLock::exclusive(dir.path());
    const auto inFlight = dir / "playerInfo.dat.tmp-4242-7";
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before the harness starts.
    std::ofstream(inFlight) << "half a write";
    EXPECT_THROW(platform::Harness({.dataPath = dir.path().string()}), DataFolderInUse);
    // The lock has to come before any cleaning of leftover temporary files. In the other order the
    // start would still throw, but this file would already be gone.
    EXPECT_TRUE(std::filesystem::exists(inFlight));
}

}  // namespace
