#pragma once
// Draws every enabled camera, lowest depth first, into the window's back buffer: the sky or
// clear colour, the meshes batched by mesh and texture (one instanced draw per batch),
// lines and trails in one draw, particles in one draw, sprites (world-space canvases) tested
// against the scene's depth, then the post effect when a volume is enabled.

#include <memory>

#include "platform/core/engine_system.h"

namespace platform {

class Camera;
class PostProcessVolume;
class RenderQueue;
class RenderSettings;
class WindowSystem;
struct Mat4;

struct RenderStats {
    int drawCalls = 0;
    int cameras = 0;
    int meshInstances = 0;
    int particles = 0;
};

class RenderSystem final : public EngineSystem {
public:
    // Needs the window's OpenGL ES context to be current.
    explicit RenderSystem(WindowSystem& window);
    ~RenderSystem() override;

    void render(Application& app) override;
    [[nodiscard]] const RenderStats& lastFrameStats() const { return stats_; }

private:
    struct Gpu;
    void drawCamera(const Camera& camera, const RenderSettings& settings, int screenWidth,
                    int screenHeight);
    void drawSky(const RenderSettings& settings);
    void drawMeshes(const RenderQueue& queue, const Camera& camera, const RenderSettings& settings,
                    const Mat4& viewProjection);
    void drawRibbons(RenderQueue& queue, const Camera& camera, const RenderSettings& settings,
                     const Mat4& viewProjection);
    void drawParticles(const RenderQueue& queue, const Camera& camera,
                       const RenderSettings& settings, const Mat4& viewProjection);
    void drawSprites(RenderQueue& queue, const Camera& camera, const RenderSettings& settings,
                     const Mat4& viewProjection);
    void applyPostEffect(const PostProcessVolume& volume, int screenWidth, int screenHeight);

    WindowSystem& window_;
    std::unique_ptr<Gpu> gpu_;
    RenderStats stats_;
    // Where the screen sits in the window (a letterboxed picture), and where cameras draw in
    // this frame's target: the window itself, or the post effect's screen-sized target.
    int screenX_ = 0, screenY_ = 0;
    int targetX_ = 0, targetY_ = 0;
};

}  // namespace platform
