/*
 * Checks that a log line reaches the sinks registered at that moment, and that the terminal sink
 * divides its output between stdout and stderr. The first test registers a capturing sink and a
 * file sink, logs, removes both and compares what each received.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace platform;

TEST(Log, LinesReachEverySinkWithTheirLevel) {
    // The process id keeps test processes that run at the same time from writing to the same file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("vantor-log-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(path);
    auto capture = std::make_shared<CaptureLogSink>();
    auto file = std::make_shared<FileLogSink>(path.string());
    ASSERT_TRUE(file->isOpen());
    Log::addSink(capture);
    Log::addSink(file);
    Log::info("Awake Game Manager");
    Log::error("Menu not found Shop");
    Log::removeSink(file);
    Log::removeSink(capture);
    Log::info("after removal");

    EXPECT_TRUE(capture->containsInfo("Awake Game Manager"));
    EXPECT_TRUE(capture->containsError("Menu not found Shop"));
    EXPECT_FALSE(capture->containsError("Awake Game Manager"));
    EXPECT_EQ(capture->count("after removal"), 0);
    // The test still holds the file sink here, so the lines must have reached the file without
    // waiting for the sink to be destroyed.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] Awake Game Manager\n[error] Menu not found Shop\n");
    std::filesystem::remove(path);
}

// Log lines go to stderr so that stdout carries only what a run reports; quiet keeps errors.
TEST(Log, TheTerminalKeepsResultsOnStdoutAndTheLogOnStderr) {
    for (const bool quiet : {false, true}) {
        TerminalLogSink terminal(quiet);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        terminal.write({LogLevel::Info, "Awake GameManager"});
        terminal.write({LogLevel::Error, "Menu not found Shop"});
        // A result goes to stdout in both modes. The terminal prints the bare text, without the
        // level prefix that the file sink adds.
        terminal.write({LogLevel::Result, "level 1 complete: coins 3, multiplier x2"});
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "level 1 complete: coins 3, multiplier x2\n") << "quiet " << quiet;
        EXPECT_EQ(err,
                  quiet ? "Menu not found Shop\n" : "Awake GameManager\nMenu not found Shop\n");
    }
}
