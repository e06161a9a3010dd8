/*
 * Fills the two shared registries that the render code depends on: the asset cache gets a loader
 * for each asset type, then the type registry gets the components and the value types they use.
 * Loaders are only stored here and run later, when an asset is asked for.
 */
#include "platform/render/register_render_types.h"

#include <filesystem>

#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/type_registry.h"
#include "platform/data/asset_files.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_process_volume.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/trail_renderer.h"

namespace platform {

void registerRenderTypes() {
    TypeRegistry& registry = TypeRegistry::instance();

    AssetCache::instance().registerLoader<Mesh>(
        [](const std::string& name) { return Mesh::primitive(name); });
    // The assets path is asked for inside the loader, so each load uses the path current at that
    // moment, not the one at registration.
    AssetCache::instance().registerLoader<Material>([](const std::string& path) {
        return Material::load(Application::currentAssetsPath(), path);
    });
    AssetCache::instance().registerLoader<Texture>([](const std::string& path) {
        return Texture::load(assetFilePath(Application::currentAssetsPath(), path));
    });

    // Camera's field types come before Camera.
    registry.add<CameraClearFlags>();
    registry.add<ViewportRect>();
    registry.add<Camera>();
    registry.add<Renderer>();
    registry.add<MeshRenderer>();
    registry.add<SkinnedMeshRenderer>();
    registry.add<LineRenderer>();
    registry.add<TrailRenderer>();
    registry.add<ParticleSystem>();
    registry.add<Light>();
    registry.add<RenderSettings>();
    registry.add<PostProcessVolume>();
}

}  // namespace platform
