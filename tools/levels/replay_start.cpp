/*
 * Keeps what a touch log needs to be played again in a small JSON file beside it: the level, and
 * whether rivals raced. A bot's run writes it, and a replay reads it back and checks it.
 * ReplayDataFolder then turns the result into a temporary data folder that lives as long as the
 * object.
 */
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
#include "game/menus/settings_drawer.h"
#include "platform/services/atomic_file.h"
#include "platform/services/preferences.h"

namespace VantorGame {

namespace {

std::filesystem::path startFileBeside(const std::filesystem::path& touchLog) {
    return touchLog.parent_path() / kReplayStartFileName;
}

}  // namespace

void leaveRivalsOut(const std::filesystem::path& dataDir) {
    // Loaded before the change so that saving keeps the other settings found in the folder.
    platform::Preferences preferences;
    (void)preferences.load(dataDir);
    preferences.setInt(Menus::SettingsDrawer::kRivalsKey, 0);
    if (!preferences.save())
        throw std::runtime_error("preferences in " + dataDir.string() + ": cannot be written");
}

void writeReplayStart(const std::filesystem::path& touchLog, const ReplayStart& start) {
    const std::filesystem::path file = startFileBeside(touchLog);
    std::ofstream out(file, std::ios::trunc);
    nlohmann::json j{{"level", start.level}};
    // Written only when false, and read as true when absent: a run with rivals on level 7 is just
    // {"level":7}.
    if (!start.rivals) j["rivals"] = false;
    out << j.dump() << '\n';
    // Flushed here because an error on closing in the destructor would go unnoticed.
    if (!out.flush())
        throw std::runtime_error("replay start " + file.string() + ": cannot be written");
}

std::optional<ReplayStart> readReplayStart(const std::filesystem::path& touchLog) {
    const std::filesystem::path file = startFileBeside(touchLog);
    // No file is an ordinary answer; one that is there but wrong throws.
    if (!std::filesystem::exists(file)) return std::nullopt;
    // Names the file when it is a folder, or cannot be read.
    const nlohmann::json j = nlohmann::json::parse(platform::readFile(file), nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("replay start " + file.string() + ": not JSON");
    // JSON that is not an object is treated like one without a level and gets the same error.
    const auto level = j.is_object() ? j.find("level") : j.end();
    // Checked as long long before it is read as int, so 3000000000 is refused and not cut down to
    // some other level.
    if (level == j.end() || !level->is_number_integer() || level->get<long long>() < 1 ||
        level->get<long long>() > std::numeric_limits<std::int32_t>::max()) {
        throw std::runtime_error("replay start " + file.string() +
                                 ": level: expected a level number");
    }
    const auto rivals = j.find("rivals");
    if (rivals != j.end() && !rivals->is_boolean())
        throw std::runtime_error("replay start " + file.string() +
                                 ": rivals: expected true or false");
    return ReplayStart{level->get<int>(), rivals == j.end() || rivals->get<bool>()};
}

ReplayDataFolder::ReplayDataFolder(const ReplayStart& start) {
    std::string name = (std::filesystem::temp_directory_path() / "vantor-replay-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so afterwards the string holds the real path.
    if (mkdtemp(name.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "replay data folder " + name);
    }
    path_ = name;
    saveProgress(path_ / GameManager::kProgressFileName, {start.level, 0});
    if (!start.rivals) leaveRivalsOut(path_);
}

ReplayDataFolder::~ReplayDataFolder() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do; at worst the folder stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace VantorGame
