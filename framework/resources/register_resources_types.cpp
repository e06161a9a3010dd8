/*
 * Registers the resource types and tells the asset cache how to build the version data. When the
 * cache needs that record, the loader reads its JSON, compares the stated save-format version with
 * the one compiled in, and fills a new record through the registered fields.
 */
#include "framework/resources/register_resources_types.h"

#include "framework/resources/game_version_data.h"
#include "framework/resources/resource_manager.h"
#include "framework/resources/sprite_ref_manager.h"
#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/type_registry.h"
#include "platform/data/asset_files.h"

namespace VantorGameEngine {
namespace {

// The file may state the save-format version; one that states another was made for another
// build.
void checkConstant(nlohmann::json& document, const char* key, int value,
                   platform::ReadContext& ctx) {
    // Stating the constant is optional: a document without the key passes.
    if (!document.is_object() || !document.contains(key)) return;
    platform::ReadContext::Scope scope(ctx, key);
    const nlohmann::json& stated = document[key];
    // The value must be a JSON integer; 64.0 is refused although it equals 64.
    if (!stated.is_number_integer() || stated.get<long long>() != value) {
        ctx.fail(std::to_string(value) + ", the value this build uses");
    }
    // The constant is not a registered field, so it is taken out before the record is read.
    document.erase(key);
}

std::shared_ptr<GameVersionData> loadGameVersionData(const std::string& path) {
    nlohmann::json document =
        platform::readJsonAsset(platform::Application::currentAssetsPath(), path);
    platform::ReadContext ctx;
    ctx.file = path;
    checkConstant(document, "version_code", GameVersionData::version_code, ctx);
    auto data = std::make_shared<GameVersionData>();
    // Looks the type up in the registry, so registration must come before the first load.
    platform::detail::readRecord(*platform::TypeRegistry::instance().find<GameVersionData>(),
                                 data.get(), document, ctx);
    return data;
}

}  // namespace

void registerResourcesTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<GameVersionData>();
    registry.add<ResourceManager>();
    registry.add<SpriteRefManager>();
    platform::AssetCache::instance().registerLoader<GameVersionData>(loadGameVersionData);
}

}  // namespace VantorGameEngine
