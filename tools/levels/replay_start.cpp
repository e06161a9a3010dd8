#include "tools/levels/replay_start.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <system_error>

#include "game/flow/game_manager.h"
#include "game/flow/progress_file.h"
#include "platform/services/atomic_file.h"

namespace VantorGame {

namespace {

std::filesystem::path startFileBeside(const std::filesystem::path& touchLog) {
    return touchLog.parent_path() / kReplayStartFileName;
}

}  // namespace

void writeReplayStart(const std::filesystem::path& touchLog, int level) {
    const std::filesystem::path file = startFileBeside(touchLog);
    std::ofstream out(file, std::ios::trunc);
    out << nlohmann::json{{"level", level}}.dump() << '\n';
    if (!out.flush())
        throw std::runtime_error("replay start " + file.string() + ": cannot be written");
}

std::optional<int> readReplayStart(const std::filesystem::path& touchLog) {
    const std::filesystem::path file = startFileBeside(touchLog);
    if (!std::filesystem::exists(file)) return std::nullopt;
    // Names the file when it is a folder, or cannot be read.
    const nlohmann::json j = nlohmann::json::parse(platform::readFile(file), nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("replay start " + file.string() + ": not JSON");
    const auto level = j.is_object() ? j.find("level") : j.end();
    if (level == j.end() || !level->is_number_integer() || level->get<long long>() < 1 ||
        level->get<long long>() > std::numeric_limits<std::int32_t>::max()) {
        throw std::runtime_error("replay start " + file.string() +
                                 ": level: expected a level number");
    }
    return level->get<int>();
}

ReplayDataFolder::ReplayDataFolder(int level) {
    std::string name = (std::filesystem::temp_directory_path() / "vantor-replay-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "replay data folder " + name);
    }
    path_ = name;
    saveProgress(path_ / GameManager::kProgressFileName, {level, 0});
}

ReplayDataFolder::~ReplayDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace VantorGame
