#pragma once
// The window and its OpenGL ES 3.0 context, through SDL2. With `headless` it runs on SDL's
// offscreen driver (EGL and Mesa's software rasteriser), so the same build renders where
// there is no screen; without, it opens on the display that DISPLAY or WAYLAND_DISPLAY names
// (or on the driver SDL_VIDEODRIVER names) and fails rather than fall back on one that shows
// nothing. Each frame it presents the previous picture, keeps the
// pace (vsync count, or the target frame rate when vsync is off and a window is shown),
// and turns SDL's events into input, focus, pause and quit.
//
//   auto graphics = platform::installGraphics(app, {.headless = true, .width = 540, .height =
//   960}); app.run(10); platform::saveScreenshot("frame.png");

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/engine_system.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"

namespace platform {

struct WindowConfig {
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title = "Vantor";
    // The window's icon (a PNG); none when empty. One that cannot be read is logged and the
    // window opens without it.
    std::string iconPath{};
};

class GraphicsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A window was asked for and no display the environment names can show one: "cannot open a
// window on DISPLAY :1". (With SDL_VIDEODRIVER set, the driver it names is taken as it is.)
class NoDisplayError : public GraphicsError {
public:
    using GraphicsError::GraphicsError;
};

class WindowSystem final : public EngineSystem {
public:
    // Throws NoDisplayError when a window cannot be shown, GraphicsError naming what failed
    // when no OpenGL ES 3.0 context can be made.
    explicit WindowSystem(const WindowConfig& config);
    ~WindowSystem() override;
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    void pollEvents(Application& app) override;

    // The renderer tells the window that the back buffer holds a finished frame.
    void frameRendered() { framePending_ = true; }
    [[nodiscard]] bool headless() const { return headless_; }
    // What the renderers of this window's context have uploaded, shared by them all.
    [[nodiscard]] GpuResources& gpuResources() { return *resources_; }
    [[nodiscard]] int drawableWidth() const;
    [[nodiscard]] int drawableHeight() const;
    // Sets the application's screen to the portrait area of the drawable one.
    void applyScreenArea(Application& app) const;

private:
    void present(Application& app);
    void handleWindowEvent(Application& app, const SDL_WindowEvent& event);
    // F11: the desktop-wide fullscreen and back; the size change follows as a window event.
    void toggleFullscreen();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GpuResources> resources_;
    bool headless_;
    bool framePending_ = false;
    int appliedSwapInterval_ = -1;
    std::uint64_t lastPresent_ = 0;
};

struct GraphicsSystems {
    WindowSystem* window;
    RenderSystem* renderer;
};

// Opens the window, makes the renderer and adds both to the application (the window's
// size becomes the screen size). Throws GraphicsError when no OpenGL ES 3.0 context can be made.
GraphicsSystems installGraphics(Application& app, const WindowConfig& config);

}  // namespace platform
