#pragma once
// A top-down picture of a level for designers: the track in columns from the bottom left,
// each chunk in its own shade, the objects in their colours with their symbols, the bot's
// way through as a black line, its shots as ticks, and a cross where it died.

#include <string>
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

// False, with the reason logged naming the file, when it cannot be written.
bool writeLevelMap(const LevelMap& map, const std::string& pngPath);

}  // namespace VantorGame
