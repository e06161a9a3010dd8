// Files and arguments the game cannot use, given to the built executable: it says what it
// could not use and where, ends with a status that says so, and loses nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "../../platform/services/temp_folder.h"
#include "platform/services/atomic_file.h"
#include "vantor_run.h"

namespace VantorApp::test {
namespace {

namespace fs = std::filesystem;
using platform::testing_support::TempFolder;

::testing::AssertionResult contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" is not in:\n" << text;
}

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
    struct stat kept {};
    ASSERT_EQ(::lstat((progress.string() + ".bad").c_str(), &kept), 0);
    EXPECT_TRUE(S_ISFIFO(kept.st_mode));
}

}  // namespace
}  // namespace VantorApp::test
