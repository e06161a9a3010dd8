#include "platform/render/register_render_types.h"

#include <filesystem>

#include "platform/core/application.h"
#include "platform/core/asset_cache.h"
#include "platform/core/node.h"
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
    static bool registered = false;
    if (registered) return;
    registered = true;
    TypeRegistry& registry = TypeRegistry::instance();

    AssetCache::instance().registerLoader<Mesh>(
        [](const std::string& name) { return Mesh::primitive(name); });
    AssetCache::instance().registerLoader<Material>([](const std::string& path) {
        return Material::load(Application::currentAssetsPath(), path);
    });
    AssetCache::instance().registerLoader<Texture>([](const std::string& path) {
        return Texture::load(assetFilePath(Application::currentAssetsPath(), path));
    });

    registry.enumeration<CameraClearFlags>(
        "platform.CameraClearFlags",
        {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}});
    registry.record<ViewportRect>("platform.ViewportRect")
        .field("x", &ViewportRect::x)
        .field("y", &ViewportRect::y)
        .field("width", &ViewportRect::width)
        .field("height", &ViewportRect::height);
    registry.component<Camera>("platform.Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("rect", &Camera::rect)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask);

    registry.component<Renderer>("platform.Renderer")
        .field("sharedMaterial", &Renderer::sharedMaterial_)
        .field("sortingOrder", &Renderer::sortingOrder);
    registry.component<MeshRenderer, Renderer>("platform.MeshRenderer")
        .field("mesh", &MeshRenderer::mesh);
    registry.component<SkinnedMeshRenderer, Renderer>("platform.SkinnedMeshRenderer")
        .field("mesh", &SkinnedMeshRenderer::mesh)
        .field("bones", &SkinnedMeshRenderer::bones);
    registry.component<LineRenderer, Renderer>("platform.LineRenderer")
        .field("positions", &LineRenderer::positions)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("loop", &LineRenderer::loop)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
    registry.component<TrailRenderer, Renderer>("platform.TrailRenderer")
        .field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance);
    registry.component<ParticleSystem, Renderer>("platform.ParticleSystem")
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("startColor", &ParticleSystem::startColor)
        .field("startColors", &ParticleSystem::startColors)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSize", &ParticleSystem::startSize)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("round", &ParticleSystem::round)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .operation("Play", &ParticleSystem::playWithChildren)
        .operation("Stop", &ParticleSystem::stopWithChildren);

    registry.component<Light>("platform.Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity);
    registry.component<RenderSettings>("platform.RenderSettings")
        .field("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .field("ambientGroundColor", &RenderSettings::ambientGroundColor)
        .field("fog", &RenderSettings::fog)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStartDistance", &RenderSettings::fogStartDistance)
        .field("fogEndDistance", &RenderSettings::fogEndDistance)
        .field("skyTopColor", &RenderSettings::skyTopColor)
        .field("skyBottomColor", &RenderSettings::skyBottomColor)
        .field("skybox", &RenderSettings::skybox);
    registry.component<PostProcessVolume>("platform.PostProcessVolume")
        .field("exposure", &PostProcessVolume::exposure)
        .field("contrast", &PostProcessVolume::contrast)
        .field("saturation", &PostProcessVolume::saturation)
        .field("colorFilter", &PostProcessVolume::colorFilter)
        .field("vignetteIntensity", &PostProcessVolume::vignetteIntensity)
        .field("vignetteSmoothness", &PostProcessVolume::vignetteSmoothness);
}

}  // namespace platform
