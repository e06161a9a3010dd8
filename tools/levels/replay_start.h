#pragma once
// What the touch log of a failed level needs beside it to be played again on its own: the
// level it was played at and whether rivals raced (true when left out), in
// "replay-start.json" next to the log. Played alone, such a log runs in a data folder of its
// own that holds only that level's progress and that choice, so the replay starts where the
// failed run started and the failure's own files stay as they were.
//
//   {"level": 60, "rivals": false}

#include <filesystem>
#include <optional>

namespace VantorGame {

inline constexpr const char* kReplayStartFileName = "replay-start.json";

struct ReplayStart {
    int level = 1;
    bool rivals = true;
    bool operator==(const ReplayStart&) const = default;
};

// Sets the game's preferences in `dataDir` to race without rivals. Throws
// std::runtime_error naming the folder when they cannot be written.
void leaveRivalsOut(const std::filesystem::path& dataDir);

// Throws std::runtime_error naming the file when it cannot be written.
void writeReplayStart(const std::filesystem::path& touchLog, const ReplayStart& start);

// What is written beside `touchLog`; none when nothing is. Throws std::runtime_error naming
// the file and the fault when it is there but damaged.
[[nodiscard]] std::optional<ReplayStart> readReplayStart(const std::filesystem::path& touchLog);

// A new folder under the system's temporary one, holding the progress at the start's level
// and, without rivals, the preference that leaves them out; removed with this object.
class ReplayDataFolder {
public:
    explicit ReplayDataFolder(const ReplayStart& start);
    ~ReplayDataFolder();
    ReplayDataFolder(const ReplayDataFolder&) = delete;
    ReplayDataFolder& operator=(const ReplayDataFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace VantorGame
