/*
 * Tells the asset cache how to make audio assets and adds AudioSource to the type registry. A clip
 * is read from a file, while a mixer group is created from its name alone.
 */
#include "platform/audio/register_audio_types.h"

#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/type_registry.h"
#include "platform/data/asset_files.h"

namespace platform {

void registerAudioTypes() {
    // The assets folder is asked for at each load, so registration may come before the application
    // exists.
    AssetCache::instance().registerLoader<AudioClip>([](const std::string& path) {
        return AudioClip::load(assetFilePath(Application::currentAssetsPath(), path));
    });
    AssetCache::instance().registerLoader<AudioMixerGroup>([](const std::string& name) {
        auto group = std::make_shared<AudioMixerGroup>();
        group->name = name;
        return group;
    });

    TypeRegistry::instance().add<AudioSource>();
}

}  // namespace platform
