#pragma once
// `vantor saves`: prints what a data folder holds, reading every file without changing it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <span>
#include <string>

namespace VantorGameEngine {

// A file the game keeps in the data folder, read by the game's own decoder so that the
// report calls damaged exactly what the game refuses.
struct GameSaveFile {
    std::string what;      // "Progress file"
    std::string fileName;  // in the data folder
    // What the bytes hold; throws std::exception with the reason when the game refuses them.
    std::function<std::string(std::span<const std::uint8_t>)> describe;
};

// Returns 0 when every file present could be read, 1 when one is damaged (it is reported
// with the reason and left as it is).
int printSaves(const std::filesystem::path& dataFolder, std::ostream& out,
               std::span<const GameSaveFile> gameFiles = {});

}  // namespace VantorGameEngine
