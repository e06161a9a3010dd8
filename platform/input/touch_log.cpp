/*
 * Writes touches as one JSON object per line and plays such a file back. TouchRecorder appends
 * what Input reports in each frame until a write fails. readTouchLog checks a whole file up front
 * and returns its entries in frame order, which TouchReplay relies on to walk them with a single
 * index, queueing those that are due before it starts the frame's input.
 */
#include "platform/input/touch_log.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/input/input.h"

namespace platform {
namespace {

// In TouchPhase order: the reader casts an index to a phase and the recorder casts a phase to an
// index.
constexpr std::array<std::string_view, 5> kPhaseNames = {"Began", "Moved", "Stationary", "Ended",
                                                         "Canceled"};

TouchPhase phaseNamed(std::string_view name) {
    for (std::size_t i = 0; i < kPhaseNames.size(); ++i) {
        if (kPhaseNames[i] == name) return static_cast<TouchPhase>(i);
    }
    throw std::runtime_error("unknown touch phase \"" + std::string(name) + "\"");
}

TouchLogEntry parseEntry(const std::string& line) {
    // Errors thrown in here, including those of the JSON library for bad syntax or an absent key,
    // name no place; readTouchLog adds the file and line.
    const nlohmann::json j = nlohmann::json::parse(line);
    if (!j.is_object()) throw std::runtime_error("expected an object");
    const auto& frame = j.at("frame");
    const auto& position = j.at("position");
    // The parser marks only whole numbers without a minus sign as unsigned, so -1 and 1.5 are
    // refused.
    if (!frame.is_number_unsigned()) throw std::runtime_error("frame: expected a frame number");
    if (!position.is_array() || position.size() != 2 || !position[0].is_number() ||
        !position[1].is_number()) {
        throw std::runtime_error("position: expected [x, y]");
    }
    TouchLogEntry entry;
    entry.frame = frame.get<std::uint64_t>();
    // The limit is 5184000, itself still accepted.
    if (entry.frame > kLastTouchLogFrame) {
        throw std::runtime_error("frame " + std::to_string(entry.frame) + " is past " +
                                 std::to_string(kLastTouchLogFrame) +
                                 ", a day at 60 frames a second");
    }
    entry.touch.fingerId = j.at("finger").get<int>();
    entry.touch.phase = phaseNamed(j.at("phase").get<std::string>());
    entry.touch.position = {position[0].get<float>(), position[1].get<float>()};
    return entry;
}

}  // namespace

std::vector<TouchLogEntry> readTouchLog(const std::filesystem::path& file) {
    // With an error code the check does not throw, so a path that does not exist goes on to the
    // opening below and its message.
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored))
        throw std::runtime_error("touch log " + file.string() + ": is a folder, not a log");
    std::ifstream in(file);
    if (!in) throw std::runtime_error("touch log " + file.string() + ": cannot be read");
    std::vector<TouchLogEntry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Blank lines are skipped but still counted, so the number in a message is the line's
        // place in the file. The \r covers blank lines with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            entries.push_back(parseEntry(line));
        } catch (const std::exception& e) {
            throw std::runtime_error("touch log " + file.string() + " line " +
                                     std::to_string(number) + ": " + e.what());
        }
        // Equal frames are fine, as a press and release may share one: 12, 12, 15 passes, while 15
        // followed by 12 is refused.
        if (entries.size() > 1 && entries.back().frame < entries[entries.size() - 2].frame) {
            throw std::runtime_error("touch log " + file.string() + " line " +
                                     std::to_string(number) + ": frame numbers go backwards");
        }
    }
    // getline stops the loop at a read error as well as at the end of the file; without this check
    // a partly read log would pass as complete.
    if (in.bad()) throw std::runtime_error("touch log " + file.string() + ": cannot be read");
    if (entries.empty())
        throw std::runtime_error("touch log " + file.string() + ": holds no touch");
    return entries;
}

TouchRecorder::TouchRecorder(const std::filesystem::path& file)
    : file_(file), out_(file, std::ios::trunc) {
    if (!out_) throw std::runtime_error("touch log " + file.string() + ": cannot be written");
}

void TouchRecorder::checkWritten() {
    // failed_ makes the error appear in the log once, however often this is called.
    if (failed_ || out_) return;
    // Copied first, because building the message or logging may change errno. A value of 0 means
    // no reason is known, and the message leaves it out.
    const int error = errno;
    failed_ = true;
    Log::error("touch log " + file_.string() + ": cannot be written" +
               (error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string()) +
               "; recording stopped");
}

bool TouchRecorder::finish() {
    if (!failed_) {
        // Lines still in the buffer can fail as late as this, so the result is known only after
        // the flush.
        out_.flush();
        checkWritten();
    }
    return !failed_;
}

void TouchRecorder::pollEvents(Application& app) {
    if (failed_) return;
    errno = 0;  // so that a failed write's reason is the one reported
    const std::uint64_t frame = app.time().frameCount;
    auto write = [&](const Touch& t) {
        const nlohmann::json line = {{"frame", frame},
                                     {"finger", t.fingerId},
                                     {"phase", kPhaseNames[static_cast<std::size_t>(t.phase)]},
                                     {"position", {t.position.x, t.position.y}}};
        out_ << line.dump() << '\n';
    };
    // Every phase, not only where each finger ended up: a click inside one frame must
    // replay as a press and a release.
    for (const Touch& t : Input::touchChanges()) write(t);
    // Only the still fingers are taken from this list; the other phases were written from the
    // changes above and would appear twice.
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Stationary) write(t);
    }
    // Flushing in frames with touches brings a full disk to light in checkWritten right away, not
    // at some later write.
    if (!Input::touches().empty()) out_.flush();
    checkWritten();
}

void TouchReplay::pollEvents(Application& app) {
    const std::uint64_t frame = app.time().frameCount;
    // Takes everything due up to this frame, so entries whose number was passed over are still
    // played: with entries at 10 and 12, frame 11 feeds the first and leaves the second.
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        const Touch& t = entries_[next_++].touch;
        Input::simulateTouch(t.fingerId, t.position, t.phase);
    }
    // Must follow the loop: beginFrame applies what is queued, so touches queued after it would
    // show up a frame late. It also runs once the log is used up, so frames go on starting.
    Input::beginFrame(frame);
}

}  // namespace platform
