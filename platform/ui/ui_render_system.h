#pragma once
// Draws the UI over the 3D picture: every enabled root canvas in drawing order, after the
// cameras, with its own OpenGL ES 3 program. Add it to the application after the renderer.
//
//   auto graphics = platform::installGraphics(app, config);
//   app.addSystem(std::make_unique<platform::UiRenderSystem>(*graphics.window));

#include <memory>

#include "platform/core/engine_system.h"

namespace platform {

class WindowSystem;

struct UiRenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

class UiRenderSystem final : public EngineSystem {
public:
    // Needs the window's OpenGL ES context to be current.
    explicit UiRenderSystem(WindowSystem& window);
    ~UiRenderSystem() override;

    void render(Application& app) override;
    [[nodiscard]] const UiRenderStats& lastFrameStats() const { return stats_; }

private:
    struct Gpu;
    std::unique_ptr<Gpu> gpu_;
    UiRenderStats stats_;
};

}  // namespace platform
