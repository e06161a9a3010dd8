/*
 * Sends one event of each kind through the analytics wrapper, then reads the sink's file back from
 * the harness data folder and compares the whole list. The comparison covers the order of the
 * events, their names and their parameters, so an extra or missing event fails too.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "framework/services/analytics_manager_platform_impl.h"
#include "platform/services/atomic_file.h"
#include "platform/testing/harness.h"

namespace {

using nlohmann::json;
using VantorGameEngine::AnalyticsManager_PlatformImpl;

TEST(AnalyticsManager, ForwardsToTheStandardEventsWithTheFixedChoices) {
    platform::Harness h;
    AnalyticsManager_PlatformImpl* analytics = AnalyticsManager_PlatformImpl::Instance();
    analytics->GameStart();
    analytics->ReportScreenVisit("Shop", "MainMenu");
    analytics->LevelStart("Level_002");
    analytics->LevelFail("Level_002", {{"coins", 3}});
    analytics->CustomEvent("skin_bought", {{"skin", "boy"}});

    std::vector<json> events;
    // The sink writes one JSON object per line, so each line is parsed by itself.
    std::istringstream lines(platform::readFile(h.dataPath() / platform::AnalyticsSink::kFileName));
    for (std::string line; std::getline(lines, line);) {
        json event = json::parse(line);
        // The time differs between runs and would defeat an exact comparison.
        event.erase("time");
        events.push_back(std::move(event));
    }
    // An event without parameters still carries an empty object, spelled json::object() because
    // bare braces would not give one. For a failed level the caller's own parameters sit beside
    // level_name in the same object.
    const std::vector<json> expected = {
        {{"event", "game_start"}, {"params", json::object()}},
        {{"event", "screen_visit"},
         {"params", {{"screen_name", "Shop"}, {"from_screen", "MainMenu"}}}},
        {{"event", "level_start"}, {"params", {{"level_name", "Level_002"}}}},
        {{"event", "level_fail"}, {"params", {{"level_name", "Level_002"}, {"coins", 3}}}},
        {{"event", "skin_bought"}, {"params", {{"skin", "boy"}}}},
    };
    EXPECT_EQ(events, expected);
}

}  // namespace
