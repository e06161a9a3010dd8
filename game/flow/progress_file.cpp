/*
 * Converts the player's progress to bytes and back, and loads and saves it as a file. Decoding
 * throws on a wrong class or an impossible value; loadProgress turns that into a log entry and a
 * new record, while the saves report lets it through to its caller. Saving logs its failures and
 * returns normally, so callers get no sign of them.
 */
#include "game/flow/progress_file.h"

#include <stdexcept>
#include <string>

#include "platform/core/log.h"
#include "platform/serial/nrbf_reader.h"
#include "platform/serial/nrbf_writer.h"
#include "platform/services/atomic_file.h"
#include "platform/services/files_together.h"

namespace VantorGame {

using platform::Log;

std::vector<std::uint8_t> encodeProgress(const GameManager::SaveDatas& datas) {
    platform::NrbfWriter writer(GameManager::kProgressClassName, GameManager::kProgressLibraryName);
    // decodeProgress finds these values by name, so a name changed here must change there too.
    writer.addPrimitive("level", datas.level).addPrimitive("coins", datas.coins);
    return writer.bytes();
}

GameManager::SaveDatas decodeProgress(std::span<const std::uint8_t> bytes) {
    const platform::NrbfDocument document = platform::readNrbf(bytes);
    const platform::NrbfClass& root = document.root();
    // Checked before any field is read, so that another class's record is reported by its name.
    if (root.className() != GameManager::kProgressClassName) {
        throw std::runtime_error("holds a " + root.className() + ", not a " +
                                 GameManager::kProgressClassName);
    }
    const GameManager::SaveDatas datas{.level = root.getInt32("level"),
                                       .coins = root.getInt32("coins")};
    // No level before the first can be played, and no purchase spends coins the player lacks.
    if (datas.level < 1)
        throw std::runtime_error("level " + std::to_string(datas.level) + " is below 1");
    if (datas.coins < 0)
        throw std::runtime_error("coins " + std::to_string(datas.coins) + " are below 0");
    return datas;
}

GameManager::SaveDatas loadProgress(const std::filesystem::path& path) {
    // A missing file is no damage: it gives level 1 and 0 coins with nothing logged.
    if (!std::filesystem::exists(path)) return {};
    try {
        return decodeProgress(platform::readFileBytes(path));
    } catch (const std::exception& e) {
        Log::error("Damaged progress file " + path.string() + " (" + e.what() +
                   "): starting from level 1 with no coins");
    }
    // Has its own try, so that if the file cannot be moved, that is logged and the new record is
    // still returned.
    try {
        Log::error("Damaged progress file kept as " + platform::moveAsideAsBad(path).string());
    } catch (const std::exception& e) {
        Log::error(std::string("Damaged progress file not kept aside: ") + e.what());
    }
    return {};
}

VantorGameEngine::GameSaveFile progressSaveFile() {
    return {"Progress file", GameManager::kProgressFileName,
            [](std::span<const std::uint8_t> bytes) {
                // Uses the same checks as loading, so the report and the game agree on what is
                // damaged. A good file reads like "level 3, coins 120".
                const GameManager::SaveDatas datas = decodeProgress(bytes);
                return "level " + std::to_string(datas.level) + ", coins " +
                       std::to_string(datas.coins);
            }};
}

void saveProgress(const std::filesystem::path& path, const GameManager::SaveDatas& datas) {
    try {
        const std::vector<std::uint8_t> record = encodeProgress(datas);
        // Through the journal that purchases write it with, so that none lands over this later.
        const platform::FileBytes file{path.filename().string(),
                                       std::string(record.begin(), record.end())};
        // The folder and the bare file name are passed separately, and the span covers the single
        // local record, which outlives the call.
        platform::writeFilesTogether(path.parent_path(), {&file, 1});
    } catch (const std::exception& e) {
        Log::error(std::string("Progress not saved: ") + e.what());
    }
}

}  // namespace VantorGame
