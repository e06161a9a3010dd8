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

// Throws std::runtime_error naming the file, the line and the fault.
[[nodiscard]] std::vector<TouchLogEntry> readTouchLog(const std::filesystem::path& file);

// Added after the system that starts each frame's input; writes what the frame saw.
class TouchRecorder final : public EngineSystem {
public:
    // Throws std::runtime_error when the file cannot be created.
    explicit TouchRecorder(const std::filesystem::path& file);
    void pollEvents(Application& app) override;

private:
    std::ofstream out_;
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
