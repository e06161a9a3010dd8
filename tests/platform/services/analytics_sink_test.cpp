/*
 * Checks the event log that AnalyticsSink keeps as a text file with one JSON object per line. Each
 * call on the sink adds a line with the event name, its parameters and a time; the tests read the
 * file back and compare the events in order. A sink opened later on the same folder continues the
 * same file, and a failed write ends in the log.
 */
#include "platform/services/analytics_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "log_capture.h"
#include "platform/services/atomic_file.h"
#include "temp_folder.h"

namespace {

using nlohmann::json;
using platform::AnalyticsSink;
using platform::testing_support::TempFolder;

// The time differs from run to run, so it is checked to be an integer and then removed; what is
// left can be compared exactly. A line that is not valid JSON makes parse() throw and fails the
// test.
std::vector<json> recordedEvents(const AnalyticsSink& sink) {
    std::vector<json> events;
    std::istringstream lines(platform::readFile(sink.filePath()));
    for (std::string line; std::getline(lines, line);) {
        json event = json::parse(line);
        EXPECT_TRUE(event["time"].is_number_integer());
        event.erase("time");
        events.push_back(std::move(event));
    }
    return events;
}

TEST(AnalyticsSink, AppendsOneLinePerEventWithItsStandardParameters) {
    TempFolder dir;
    AnalyticsSink sink(dir.path());
    sink.gameStart();
    sink.screenVisit("Shop", {{"from_screen", "MainMenu"}});
    // The caller's own "level_name" must lose against the standard parameter: the expected event
    // holds "Level_003", while the extra "coins" is kept.
    sink.levelComplete("Level_003", {{"coins", 12}, {"level_name", "not this"}});
    sink.tutorialStep(2, "intro");
    sink.postAdAction(true, platform::AdvertisingNetwork::UnityAds, "rewardedVideo");
    sink.customEvent("shop_open", {{"tab", "skins"}});
    AnalyticsSink(dir.path()).gameOver();  // a later run appends

    const std::vector<json> expected = {
        {{"event", "game_start"}, {"params", json::object()}},
        {{"event", "screen_visit"},
         {"params", {{"screen_name", "Shop"}, {"from_screen", "MainMenu"}}}},
        {{"event", "level_complete"}, {"params", {{"level_name", "Level_003"}, {"coins", 12}}}},
        {{"event", "tutorial_step"}, {"params", {{"step_index", 2}, {"tutorial_id", "intro"}}}},
        {{"event", "post_ad_action"},
         {"params",
          {{"rewarded", true}, {"network", "unity_ads"}, {"placement_id", "rewardedVideo"}}}},
        {{"event", "shop_open"}, {"params", {{"tab", "skins"}}}},
        {{"event", "game_over"}, {"params", json::object()}},
    };
    EXPECT_EQ(recordedEvents(sink), expected);
}

TEST(AnalyticsSink, AnEventThatCannotBeWrittenIsReported) {
    TempFolder dir;
    const platform::testing_support::LogCapture log;
    // The folder is not created, so the file cannot be opened. The call still returns normally,
    // and the error text names both the event and the file.
    AnalyticsSink sink(dir / "missing-folder");
    sink.levelStart("Level_001");
    EXPECT_TRUE(log->containsError("Cannot record analytics event level_start in " +
                                   sink.filePath().string()));
}

}  // namespace
