#pragma once
// A top-down picture of a level for designers: the track in columns from the bottom left,
// each chunk in its own shade, the objects in their colours with their symbols, the bot's
// way through as a black line, its shots as ticks, and a cross where it died.

#include <filesystem>
#include <vector>

#include "game/bot/bot_view.h"
#include "platform/core/math.h"

namespace VantorGame {

struct LevelMap {
    // Along x: where each chunk starts, and where the track ends.
    std::vector<float> chunkStarts;
    float startX = 0;
    float endX = 0;
    std::vector<SeenObject> objects;
    std::vector<platform::Vec3> path;
    std::vector<platform::Vec3> shots;
    bool died = false;
};

// Throws std::runtime_error naming the file and the reason when it cannot be written.
void writeLevelMap(const LevelMap& map, const std::filesystem::path& pngPath);

}  // namespace VantorGame
