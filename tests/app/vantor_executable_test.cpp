// The built executable, run as a user runs it: where it looks, what it leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/services/temp_folder.h"
#include "run_vantor.h"

namespace {

namespace fs = std::filesystem;
using platform::testing_support::TempFolder;

// Headless, with nothing of the test's own environment deciding where the game looks.
vantor_run::Run headless(const TempFolder& temp, std::vector<std::string> args) {
    vantor_run::Run run;
    run.args = std::move(args);
    run.folder = temp.path();
    run.environment = {{"VANTOR_ASSETS_DIR", std::nullopt}, {"VANTOR_DATA_DIR", std::nullopt},
                       {"DISPLAY", std::nullopt},           {"WAYLAND_DISPLAY", std::nullopt},
                       {"XDG_DATA_HOME", std::nullopt},     {"HOME", (temp / "home").string()}};
    return run;
}

TEST(VantorExecutable, AnAssetsFolderInTheWorkingFolderDoesNotReplaceTheGamesOwn) {
    TempFolder temp;
    fs::create_directories(temp / "assets");
    const vantor_run::Outcome ran =
        vantor_run::run(headless(temp, {"--frames", "3", "--data-dir", (temp / "data").string()}));
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.err.find("couldn't be loaded"), std::string::npos) << ran.err;
}

TEST(VantorExecutable, SavesOnAMissingFolderCreatesNothing) {
    TempFolder temp;
    const fs::path missing = temp / "missing" / "data";
    vantor_run::Outcome ran =
        vantor_run::run(headless(temp, {"saves", "--data-dir", missing.string()}));
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.out.find("Data folder " + missing.string() + ": none"), std::string::npos)
        << ran.out;
    EXPECT_FALSE(fs::exists(temp / "missing"));

    // The default folder under HOME is not made either.
    ran = vantor_run::run(headless(temp, {"saves"}));
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_FALSE(fs::exists(temp / "home"));
}

// A bad argument printed the whole usage after the error.
TEST(VantorExecutable, ABadArgumentIsOneLineAndAHint) {
    TempFolder temp;
    const vantor_run::Outcome ran = vantor_run::run(headless(temp, {"--bogus"}));
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.err,
              "vantor: unknown option '--bogus'\nTry 'vantor --help' for more information.\n");
    EXPECT_EQ(ran.out, "");
}

// The log used to share stdout with what a run reports.
TEST(VantorExecutable, TheLogIsOnStderrAndQuietLeavesOnlyErrors) {
    TempFolder temp;
    const std::string data = (temp / "data").string();
    vantor_run::Outcome ran =
        vantor_run::run(headless(temp, {"--frames", "3", "--data-dir", data}));
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_NE(ran.err.find("Awake GameManager"), std::string::npos) << ran.err;

    ran = vantor_run::run(headless(temp, {"--frames", "3", "--quiet", "--data-dir", data}));
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err.find("Awake GameManager"), std::string::npos) << ran.err;
    EXPECT_EQ(ran.err.find("playing silently"), std::string::npos) << ran.err;
}

// SDL fell back on its offscreen driver: a game nobody could see, that never ended.
TEST(VantorExecutable, ADisplayThatCannotBeOpenedIsAnErrorNotAnInvisibleGame) {
    TempFolder temp;
    vantor_run::Run run = headless(temp, {"--frames", "5", "--data-dir", (temp / "data").string()});
    run.environment["DISPLAY"] = ":9876";
    run.environment["SDL_VIDEODRIVER"] = std::nullopt;
    run.timeout = std::chrono::seconds(30);
    const vantor_run::Outcome ran = vantor_run::run(run);
    EXPECT_EQ(ran.status, 2) << ran.err;
    EXPECT_NE(ran.err.find("vantor: cannot open a window on DISPLAY :9876; use --headless"),
              std::string::npos)
        << ran.err;
}

// ALSA and OpenAL printed nine lines of their own on a machine without audio.
TEST(VantorExecutable, WithoutAnAudioDeviceItSaysSoOnceAndNothingElse) {
    TempFolder temp;
    std::ofstream(temp / "asound.conf") << "";
    vantor_run::Run run = headless(temp, {"--frames", "3", "--data-dir", (temp / "data").string()});
    // ALSA alone, configured with no device at all: no audio on any machine.
    run.environment["ALSOFT_DRIVERS"] = "alsa";
    run.environment["ALSOFT_LOGLEVEL"] = std::nullopt;
    run.environment["ALSA_CONFIG_PATH"] = (temp / "asound.conf").string();
    const vantor_run::Outcome ran = vantor_run::run(run);
    EXPECT_EQ(ran.status, 0) << ran.err;
    const std::string output = ran.out + ran.err;
    EXPECT_NE(output.find("no audio device: playing silently\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;
    EXPECT_EQ(output.find("AL lib"), std::string::npos) << output;
}

// Two games on one folder lost saves: the second swept away the first one's writes in flight.
TEST(VantorExecutable, ASecondGameOnTheDataFolderSaysItIsInUseAndStops) {
    TempFolder temp;
    const std::string data = (temp / "data").string();
    vantor_run::Run longRun = headless(temp, {"--frames", "1000000", "--data-dir", data});
    vantor_run::Process first(longRun);
    // Past start-up: the game manager wakes once the data folder is open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (first.outputSoFar().find("Awake GameManager") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    const vantor_run::Outcome second =
        vantor_run::run(headless(temp, {"--frames", "3", "--data-dir", data}));
    EXPECT_EQ(second.status, 2) << second.err;
    EXPECT_NE(second.err.find("the data folder " + data + " is in use"), std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find("--data-dir"), std::string::npos) << second.err;

    const vantor_run::Outcome saves =
        vantor_run::run(headless(temp, {"saves", "--data-dir", data}));
    EXPECT_EQ(saves.status, 2) << saves.err;
    EXPECT_NE(saves.err.find("is in use"), std::string::npos) << saves.err;

    const vantor_run::Outcome firstEnded = first.stop();
    EXPECT_FALSE(firstEnded.timedOut);
    const vantor_run::Outcome afterwards =
        vantor_run::run(headless(temp, {"saves", "--data-dir", data}));
    EXPECT_EQ(afterwards.status, 0) << afterwards.err;
}

}  // namespace
