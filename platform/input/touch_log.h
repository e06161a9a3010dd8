#pragma once
// The touch log: every frame's touches as JSON lines, written while playing and played back
// instead of live input, so a run with a fixed frame time repeats exactly.
//
//   {"frame": 12, "finger": 0, "phase": "Began", "position": [540, 960]}
//
// One line per phase each finger went through in a frame, in the order they happened (a
// quick click is a Began and an Ended of one frame), and one for each finger held still.
// Replaying feeds each frame's lines in before the frame's input starts; stationary lines
// need nothing fed in.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/input/touch.h"

namespace platform {

struct TouchLogEntry {
    std::uint64_t frame = 0;
    Touch touch;
};

// The last frame a log may name: a day at 60 frames a second, far past any session, and
// small enough that a replay's end plus its run-out cannot wrap round.
inline constexpr std::uint64_t kLastTouchLogFrame = 60ull * 60 * 60 * 24;

// Throws std::runtime_error naming the file, the line and the fault. A folder, and a log
// with no touch in it, are refused too: a replay of nothing would play as if untouched.
[[nodiscard]] std::vector<TouchLogEntry> readTouchLog(const std::filesystem::path& file);

// Added after the system that starts each frame's input; writes what the frame saw.
class TouchRecorder final : public EngineSystem {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit TouchRecorder(const std::filesystem::path& file);
    void pollEvents(Application& app) override;

    // Writes out what is left. False when some of the log could not be written (a full
    // disk): that was logged as an error naming the file, when it happened, and the
    // recording stopped there.
    [[nodiscard]] bool finish();

private:
    void checkWritten();

    std::filesystem::path file_;
    std::ofstream out_;
    bool failed_ = false;
};

// Starts each frame's input from the log, in place of the window's or the headless one.
class TouchReplay final : public EngineSystem {
public:
    explicit TouchReplay(std::vector<TouchLogEntry> entries) : entries_(std::move(entries)) {}
    void pollEvents(Application& app) override;

private:
    std::vector<TouchLogEntry> entries_;
    std::size_t next_ = 0;
};

}  // namespace platform
