#pragma once
// Version data, stored with the built-in resources as "GameVersionData"
// (assets/resources/GameVersionData.json).

#include <string>

#include "platform/core/reflect.h"

namespace VantorGameEngine {

struct GameVersionData {
    static void reflect(platform::TypeBuilder<GameVersionData>& type);

    std::string gameVersion = "0.1.0";
    int streamingAssetsVersion = 1;
    int androidBundleVersion = 1;
    int iosBuildNumber = 1;
    // The save-format version.
    static constexpr int version_code = 64;
    static constexpr int baseVideoWidth = 640;
    static constexpr int baseVideoHeight = 960;
};

}  // namespace VantorGameEngine
