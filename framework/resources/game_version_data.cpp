/*
 * Registers four version values as fields; the constants version_code, baseVideoWidth and
 * baseVideoHeight are not listed, so the field list does not cover them.
 */
#include "framework/resources/game_version_data.h"

#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void GameVersionData::reflect(platform::TypeBuilder<GameVersionData>& type) {
    type.name("VantorGameEngine.GameVersionData")
        .field("gameVersion", &GameVersionData::gameVersion)
        .field("streamingAssetsVersion", &GameVersionData::streamingAssetsVersion)
        .field("androidBundleVersion", &GameVersionData::androidBundleVersion)
        .field("iosBuildNumber", &GameVersionData::iosBuildNumber);
}

}  // namespace VantorGameEngine
