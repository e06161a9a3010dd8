#pragma once
// A level's name, shown under the start countdown: what a first level teaches
// ("SHOOT YOUR OWN COLOUR") or a set piece's title ("THE GAUNTLET"). Placed in the level scene;
// a level without one shows nothing there.

#include <string>

#include "platform/core/component.h"

namespace VantorGame {

class LevelTitle : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<LevelTitle>& type);

    std::string title;

    // The title of the loaded level, or empty.
    [[nodiscard]] static std::string Current();
};

}  // namespace VantorGame
