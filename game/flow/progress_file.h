#pragma once
// "playerInfo.dat": one GameManager+SaveDatas record in MS-NRBF, level then coins, both
// Int32. Its encoding always has the same length.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "framework/persistence/saves_report.h"
#include "game/flow/game_manager.h"

namespace VantorGame {

[[nodiscard]] std::vector<std::uint8_t> encodeProgress(const GameManager::SaveDatas& datas);
// Throws std::runtime_error naming what is wrong when the bytes are not such a record, or
// when it holds a level below 1 or coins below 0, which no play leads to.
[[nodiscard]] GameManager::SaveDatas decodeProgress(std::span<const std::uint8_t> bytes);

// A new player's record when the file is absent. A file that cannot be read or decoded is
// logged, kept aside as "<file>.bad" so that no later save replaces it, and a new player's
// record comes back.
[[nodiscard]] GameManager::SaveDatas loadProgress(const std::filesystem::path& path);
// The progress file for `vantor saves`: its level and coins, or damaged where loadProgress
// would refuse it.
[[nodiscard]] VantorGameEngine::GameSaveFile progressSaveFile();

// Replaces the file atomically, after any purchase a crash left half written
// (platform/services/files_together.h); a failure is logged and leaves the old file as it was.
void saveProgress(const std::filesystem::path& path, const GameManager::SaveDatas& datas);

}  // namespace VantorGame
