#pragma once
// Draws every enabled camera, lowest depth first, into the window's back buffer: the opaque
// meshes batched by mesh and texture (one instanced draw per batch, near to far), then the sky
// or background colour behind them, the see-through meshes, lines and trails in one draw,
// particles in one draw and sprites (world-space canvases) tested against the scene's depth.
// Cameras before one that fills the screen with its background are not drawn. An enabled
// post-process volume grades what every shader draws. At a render scale below 1 the cameras
// draw into a smaller picture that is then scaled up to the screen.

#include <chrono>
#include <memory>
#include <optional>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/render/color_grade.h"
#include "platform/render/render_scale.h"

namespace platform {

class Camera;
class GlProgram;
class RenderQueue;
class RenderSettings;
class WindowSystem;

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
    // Full resolution unless set otherwise; Auto learns from the time between frames.
    [[nodiscard]] RenderScale& renderScale() { return scale_; }

private:
    struct Gpu;
    void drawCamera(const Camera& camera, const RenderSettings& settings);
    void setGrade(GlProgram& program);
    // The sky, or the solid colour given, on the far plane.
    void drawBackground(const RenderSettings& settings, std::optional<Color> solid);
    // Instances and batches of the camera's meshes, opaque and see-through.
    void prepareMeshes(const RenderQueue& queue, const Camera& camera);
    void drawMeshBatches(bool transparent, const Camera& camera, const RenderSettings& settings,
                         const Mat4& viewProjection);
    void drawRibbons(RenderQueue& queue, const Camera& camera, const RenderSettings& settings,
                     const Mat4& viewProjection);
    void drawParticles(const RenderQueue& queue, const Camera& camera,
                       const RenderSettings& settings, const Mat4& viewProjection);
    void drawSprites(RenderQueue& queue, const Camera& camera, const RenderSettings& settings,
                     const Mat4& viewProjection);
    // The picture drawn at a share of the resolution, scaled up to the screen.
    void drawPicture(int screenWidth, int screenHeight);

    WindowSystem& window_;
    std::unique_ptr<Gpu> gpu_;
    RenderStats stats_;
    RenderScale scale_;
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
    ColorGrade grade_;
    bool graded_ = false;
    // Where the screen sits in the window (a letterboxed picture), where its picture starts in
    // this frame's target (the window itself, or the smaller picture) and the picture's size.
    int screenX_ = 0, screenY_ = 0;
    int targetX_ = 0, targetY_ = 0;
    int pictureWidth_ = 0, pictureHeight_ = 0;
};

}  // namespace platform
