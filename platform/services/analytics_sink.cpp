/*
 * Turns each analytics call into one line of JSON at the end of a log file. The public methods
 * only choose an event name and its standard parameters; record() merges in the caller's data,
 * adds the time and serializes, and appendLine() opens, writes and closes the file for each event.
 * No file stays open between calls, and a failed write is logged rather than returned to the
 * caller.
 */
#include "platform/services/analytics_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/core/log.h"

namespace platform {
namespace {

// These names are stored in the file, so changing one splits a network's events between two
// spellings. The return after the switch covers values outside the enumeration.
const char* networkName(AdvertisingNetwork network) {
    switch (network) {
        case AdvertisingNetwork::None:
            return "none";
        case AdvertisingNetwork::UnityAds:
            return "unity_ads";
        case AdvertisingNetwork::AdMob:
            return "admob";
        case AdvertisingNetwork::AppLovin:
            return "applovin";
        case AdvertisingNetwork::IronSource:
            return "ironsource";
        case AdvertisingNetwork::Vungle:
            return "vungle";
        case AdvertisingNetwork::Chartboost:
            return "chartboost";
    }
    return "none";
}

// One write of the whole line, so appends from a crash never leave half a line behind.
bool appendLine(const std::filesystem::path& path, const std::string& line, std::string& reason) {
    // O_APPEND places the write at the current end of the file, even if something else has added
    // to it since. O_CREAT makes the file but not its folder, so a missing folder ends up as a
    // logged error.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    const ssize_t written = ::write(fd, line.data(), line.size());
    // Saved at once because close() may overwrite errno.
    const int writeError = errno;
    ::close(fd);
    if (written == static_cast<ssize_t>(line.size())) return true;
    // A short write sets no errno, so it gets a text of its own.
    reason = written < 0 ? std::strerror(writeError) : "short write";
    return false;
}

}  // namespace

// Only stores the path; the disk is first touched when an event is recorded.
AnalyticsSink::AnalyticsSink(std::filesystem::path folder) : folder_(std::move(folder)) {}

// An explicit empty object, because a bare {} would make a JSON null and the line would carry
// "params":null.
void AnalyticsSink::gameStart() { record("game_start", nlohmann::json::object(), {}); }

void AnalyticsSink::gameOver() { record("game_over", nlohmann::json::object(), {}); }

void AnalyticsSink::screenVisit(const std::string& screenName, const AnalyticsEventData& data) {
    // The nested braces make a JSON object, since the inner list is a pair that starts with a
    // string. record() relies on params being an object when it looks up keys.
    record("screen_visit", {{"screen_name", screenName}}, data);
}

void AnalyticsSink::levelStart(const std::string& levelName, const AnalyticsEventData& data) {
    record("level_start", {{"level_name", levelName}}, data);
}

void AnalyticsSink::levelComplete(const std::string& levelName, const AnalyticsEventData& data) {
    record("level_complete", {{"level_name", levelName}}, data);
}

void AnalyticsSink::levelFail(const std::string& levelName, const AnalyticsEventData& data) {
    record("level_fail", {{"level_name", levelName}}, data);
}

void AnalyticsSink::levelSkip(const std::string& levelName, const AnalyticsEventData& data) {
    record("level_skip", {{"level_name", levelName}}, data);
}

void AnalyticsSink::levelQuit(const std::string& levelName, const AnalyticsEventData& data) {
    record("level_quit", {{"level_name", levelName}}, data);
}

void AnalyticsSink::levelUp(const std::string& newLevelName, const AnalyticsEventData& data) {
    // The key differs from the "level_name" of the other level events, so a "level_name" in data
    // is kept here.
    record("level_up", {{"new_level_name", newLevelName}}, data);
}

void AnalyticsSink::tutorialStart(const std::string& tutorialId, const AnalyticsEventData& data) {
    record("tutorial_start", {{"tutorial_id", tutorialId}}, data);
}

void AnalyticsSink::tutorialStep(int stepIndex, const std::string& tutorialId,
                                 const AnalyticsEventData& data) {
    record("tutorial_step", {{"step_index", stepIndex}, {"tutorial_id", tutorialId}}, data);
}

void AnalyticsSink::tutorialComplete(const std::string& tutorialId,
                                     const AnalyticsEventData& data) {
    record("tutorial_complete", {{"tutorial_id", tutorialId}}, data);
}

void AnalyticsSink::tutorialSkip(const std::string& tutorialId, const AnalyticsEventData& data) {
    record("tutorial_skip", {{"tutorial_id", tutorialId}}, data);
}

void AnalyticsSink::postAdAction(bool rewarded, AdvertisingNetwork network,
                                 const std::string& placementId, const AnalyticsEventData& data) {
    // The network goes in as text rather than its enumerator number, so reordering the enumeration
    // does not change what recorded lines mean.
    record(
        "post_ad_action",
        {{"rewarded", rewarded}, {"network", networkName(network)}, {"placement_id", placementId}},
        data);
}

void AnalyticsSink::customEvent(const std::string& customEventName,
                                const AnalyticsEventData& data) {
    // With no standard parameters, everything in data is kept. The name is written as given, so
    // one equal to a standard event name cannot be told apart by name in the file.
    record(customEventName, nlohmann::json::object(), data);
}

void AnalyticsSink::record(std::string_view event, nlohmann::json params,
                           const AnalyticsEventData& data) {
    for (const auto& [key, value] : data) {
        // Adding only absent keys is what lets the standard parameters win: screenVisit("Shop")
        // with data holding screen_name "X" and from_screen "MainMenu" records "Shop" and
        // "MainMenu".
        if (!params.contains(key)) params[key] = value;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const nlohmann::json line = {
        {"event", event},
        {"params", std::move(params)},
        {"time", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()}};
    // The indent of -1 gives compact output, and JSON escapes line breaks inside strings, so the
    // "\n" added at the end is the only one and each event stays on one line.
    std::string reason;
    // Invalid UTF-8 in a name is replaced rather than refusing the whole event.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!appendLine(filePath(), text, reason)) {
        Log::error("Cannot record analytics event " + std::string(event) + " in " +
                   filePath().string() + ": " + reason);
    }
}

}  // namespace platform
