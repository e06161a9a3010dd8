/*
 * Resolves a sprite by comparing the requested name with the file name in the path that the asset
 * cache holds for each listed texture.
 */
#include "framework/resources/sprite_ref_manager.h"

#include <filesystem>

#include "platform/core/asset_cache.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void SpriteRefManager::awake() {
    platform::Log::info("Awake RefSprite Manager");
    Singleton::awake();
}

std::shared_ptr<platform::Texture> SpriteRefManager::GetSprite(const std::string& name) const {
    for (const auto& sprite : spriteRef) {
        if (!sprite) continue;
        const std::string* path = platform::AssetCache::instance().pathOf(sprite.get());
        // A texture without a cached path is passed over. Only the last extension is dropped:
        // "ui/coin.v2.png" answers to "coin.v2", not to "coin".
        if (path != nullptr && std::filesystem::path(*path).stem() == name) return sprite;
    }
    return nullptr;
}

void SpriteRefManager::reflect(platform::TypeBuilder<SpriteRefManager>& type) {
    type.name("VantorGameEngine.SpriteRefManager").field("spriteRef", &SpriteRefManager::spriteRef);
}

}  // namespace VantorGameEngine
