// The built executable where a desktop puts it: another game on the same data folder, a
// stray assets/ folder, a display that does not open, no sound card, a mistyped argument.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../../platform/services/temp_folder.h"
#include "vantor_run.h"

namespace VantorApp::test {
namespace {

namespace fs = std::filesystem;
using platform::testing_support::TempFolder;

// Nothing of the test's own environment decides where the game looks for its assets.
const EnvironmentChanges kAsInstalled{{"VANTOR_ASSETS_DIR", std::nullopt}};

std::vector<std::string> headless(const fs::path& data, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", data.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(DesktopRuns, AnAssetsFolderInTheWorkingFolderDoesNotReplaceTheGamesOwn) {
    TempFolder folder;
    fs::create_directories(folder / "assets");
    const VantorRun run = runVantor(headless(folder / "data", {"--frames", "3"}), folder.path(),
                                    std::chrono::seconds(60), kAsInstalled);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(contains(run.err, "couldn't be loaded"));
}

TEST(DesktopRuns, SavesOnAMissingFolderCreatesNothing) {
    TempFolder folder;
    const fs::path missing = folder / "missing" / "data";
    VantorRun run = runVantor({"saves", "--data-dir", missing.string()}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "Data folder " + missing.string() + ": none"));
    EXPECT_FALSE(fs::exists(folder / "missing"));

    // Nor the default folder, under XDG_DATA_HOME.
    run = runVantor({"saves"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(folder / "xdg"));
}

// A bad argument printed the whole usage after the error.
TEST(DesktopRuns, ABadArgumentIsOneLineAndAHint) {
    TempFolder folder;
    const VantorRun run = runVantor({"--bogus"}, folder.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "vantor: unknown option '--bogus'\nTry 'vantor --help' for more information.\n");
    EXPECT_EQ(run.out, "");
}

// The log used to share stdout with what a run reports.
TEST(DesktopRuns, TheLogIsOnStderrAndQuietLeavesOnlyErrors) {
    TempFolder folder;
    VantorRun run = runVantor(headless(folder / "data", {"--frames", "3"}), folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(contains(run.err, "Awake GameManager"));

    run = runVantor(headless(folder / "data", {"--frames", "3", "--quiet"}), folder.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(contains(run.err, "Awake GameManager"));
}

// SDL fell back on its offscreen driver: a game nobody could see, that never ended.
TEST(DesktopRuns, ADisplayThatCannotBeOpenedIsAnErrorNotAnInvisibleGame) {
    TempFolder folder;
    const VantorRun run = runVantor({"--frames", "5", "--data-dir", (folder / "data").string()},
                                    folder.path(), std::chrono::seconds(30),
                                    {{"DISPLAY", ":9876"}, {"SDL_VIDEODRIVER", std::nullopt}});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(contains(run.err, "vantor: cannot open a window on DISPLAY :9876; use --headless"));
}

// ALSA and OpenAL printed nine lines of their own on a machine without audio.
TEST(DesktopRuns, WithoutAnAudioDeviceItSaysSoOnceAndNothingElse) {
    TempFolder folder;
    std::ofstream(folder / "asound.conf") << "";
    // ALSA alone, configured with no device at all: no audio on any machine.
    const VantorRun run = runVantor(headless(folder / "data", {"--frames", "3"}), folder.path(),
                                    std::chrono::seconds(60),
                                    {{"ALSOFT_DRIVERS", "alsa"},
                                     {"ALSOFT_LOGLEVEL", std::nullopt},
                                     {"ALSA_CONFIG_PATH", (folder / "asound.conf").string()}});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string output = run.out + run.err;
    EXPECT_TRUE(contains(output, "no audio device: playing silently\n"));
    EXPECT_FALSE(contains(output, "ALSA lib"));
    EXPECT_FALSE(contains(output, "AL lib"));
}

// Two games on one folder lost saves: the second swept away the first one's writes in flight.
TEST(DesktopRuns, ASecondGameOnTheDataFolderSaysItIsInUseAndStops) {
    TempFolder folder;
    const fs::path data = folder / "data";
    VantorProcess first(headless(data, {"--frames", "1000000"}), folder.path());
    // Past start-up: the game manager wakes once the data folder is open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!contains(first.outputSoFar(), "Awake GameManager") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    const VantorRun second = runVantor(headless(data, {"--frames", "3"}), folder.path());
    EXPECT_EQ(second.status, 2) << second.err;
    EXPECT_TRUE(contains(second.err, "the data folder " + data.string() + " is in use"));
    EXPECT_TRUE(contains(second.err, "--data-dir"));

    const VantorRun saves = runVantor({"saves", "--data-dir", data.string()}, folder.path());
    EXPECT_EQ(saves.status, 2) << saves.err;
    EXPECT_TRUE(contains(saves.err, "is in use"));

    EXPECT_FALSE(first.stop().timedOut);
    const VantorRun afterwards = runVantor({"saves", "--data-dir", data.string()}, folder.path());
    EXPECT_EQ(afterwards.status, 0) << afterwards.err;
}

}  // namespace
}  // namespace VantorApp::test
