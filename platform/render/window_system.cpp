#include "platform/render/window_system.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/frame_loop.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/render/screen_area.h"
#include "platform/render/texture.h"

namespace platform {
namespace {

// One input translator for the process, built on first use, so the window's methods and event
// handling share the same state.
SdlInput& sdlInput() {
    static SdlInput input;
    return input;
}

void setWindowIcon(SDL_Window* window, const std::string& path) {
    std::shared_ptr<Texture> image;
    try {
        image = Texture::load(path);
    } catch (const std::exception& e) {
        Log::error(std::string("graphics: no window icon: ") + e.what());
        return;
    }
    // Textures keep the bottom row first; SDL wants the top row first.
    const auto rowBytes = static_cast<std::size_t>(image->width) * 4;
    std::vector<std::uint8_t> rows(image->pixels.size());
    for (int y = 0; y < image->height; ++y) {
        std::copy_n(image->pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes) * y, rowBytes,
                    rows.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (image->height - 1 - y));
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), image->width, image->height, 32,
                                           static_cast<int>(rowBytes), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::error("graphics: no window icon: " + path + ": " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The drivers that show a window on the displays the environment names, in SDL's own order
// of preference; empty when it names none.
std::string windowDrivers() {
    std::string drivers;
    if (!environment("DISPLAY").empty()) drivers = "x11";
    if (!environment("WAYLAND_DISPLAY").empty())
        drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

std::string displayNames() {
    const std::string x11 = environment("DISPLAY");
    const std::string wayland = environment("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty())
        return "any display (DISPLAY and WAYLAND_DISPLAY are unset)";
    if (wayland.empty()) return "DISPLAY " + x11;
    if (x11.empty()) return "WAYLAND_DISPLAY " + wayland;
    return "DISPLAY " + x11 + " or WAYLAND_DISPLAY " + wayland;
}

// SDL falls back on drivers that show nothing; a window nobody sees is no window.
bool showsNothing(const char* driver) {
    return driver == nullptr || std::string_view(driver) == "offscreen" ||
           std::string_view(driver) == "dummy";
}

}  // namespace

WindowSystem::WindowSystem(const WindowConfig& config) : headless_(config.headless) {
    // SDL_VIDEODRIVER, when set, overrides both hints.
    const bool driverChosen = !environment("SDL_VIDEODRIVER").empty();
    if (headless_) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // SDL drops a pad's presses while no window has the focus, and an offscreen one never has.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    } else if (const std::string drivers = windowDrivers(); !drivers.empty()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!headless_ && !driverChosen && (!started || showsNothing(SDL_GetCurrentVideoDriver()))) {
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoDisplayError("cannot open a window on " + displayNames());
    }
    if (!started) {
        throw GraphicsError(std::string("graphics: SDL video cannot start: ") + SDL_GetError());
    }
    // Pads are welcome, not needed.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::info(std::string("input: no game controllers: ") + SDL_GetError());
    }
    // Held once for the process, so closing the last window does not unload the GL driver.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!driverLoaded)
        throw GraphicsError(std::string("graphics: the OpenGL ES driver cannot be loaded: ") +
                            SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                         (headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (window_ != nullptr) context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        std::string reason = SDL_GetError();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw GraphicsError("graphics: cannot create an OpenGL ES 3.0 context (video driver " +
                            std::string(headless_ ? "offscreen" : "default") + "): " + reason);
    }
    if (!config.iconPath.empty()) setWindowIcon(window_, config.iconPath);
    resources_ = std::make_unique<GpuResources>();
    Log::info(std::string("graphics: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    Input::reset();
}

WindowSystem::~WindowSystem() {
    resources_.reset();  // while the context they belong to is there
    // SDL's video stays up for the life of the process, like the driver above.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

// In pixels, not window units: on a high-density display at scale 2, a window 540 units wide can
// be 1080 pixels wide.
int WindowSystem::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int WindowSystem::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void WindowSystem::present(Application& app) {
    if (hostPacesFrames()) {
        // The host calls each frame in time with the screen and shows what it drew.
        framePending_ = false;
        return;
    }
    const int interval = app.vSyncCount() > 0 ? 1 : 0;
    if (interval != appliedSwapInterval_) {
        SDL_GL_SetSwapInterval(interval);
        appliedSwapInterval_ = interval;
    }
    if (framePending_) {
        SDL_GL_SwapWindow(window_);
        // Offscreen, the swap shows nothing and so waits for nothing: the frame is waited for
        // here, as a display's swap waits, or the software renderer queues frame after frame
        // (and their memory) without end.
        if (headless_) glFinish();
        framePending_ = false;
    }
    // Without vsync a shown window keeps to the target rate; headless runs go flat out.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    if (!headless_ && interval == 0 && app.targetFrameRate() > 0 && lastPresent_ != 0) {
        const Uint64 frameTicks = frequency / static_cast<Uint64>(app.targetFrameRate());
        const Uint64 due = lastPresent_ + frameTicks;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    }
    lastPresent_ = SDL_GetPerformanceCounter();
}

void WindowSystem::pollEvents(Application& app) {
    // The back buffer keeps the last frame until here, so a screenshot taken between
    // frames reads the finished picture.
    present(app);
    Input::beginFrame(app.time().frameCount);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
            event.key.repeat == 0) {
            toggleFullscreen();
            continue;
        }
        if (sdlInput().handle(event, window_)) continue;
        if (event.type == SDL_QUIT) {
            app.quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            handleWindowEvent(app, event.window);
        } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
            app.dispatchPause(true);
        } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
            app.dispatchPause(false);
        }
    }
    if (const std::optional<Rumble> rumble = Input::takeRumble())
        sdlInput().gamepads().rumble(*rumble);
}

// A shown window of 1920x1080 gives a 608x1080 picture at x = 656. The input gets the same origin
// as the application, so pointer positions and the picture stay aligned.
void WindowSystem::applyScreenArea(Application& app) const {
    // An offscreen window is made to the picture's size; only a shown one can be reshaped.
    const ScreenArea area = headless_ ? ScreenArea{0, 0, drawableWidth(), drawableHeight()}
                                      : portraitArea(drawableWidth(), drawableHeight());
    app.setScreenSize(area.width, area.height);
    app.setScreenOrigin(area.x, area.y);
    sdlInput().setScreenOrigin(static_cast<float>(area.x), static_cast<float>(area.y));
}

void WindowSystem::toggleFullscreen() {
    if (headless_) return;
    // The desktop flag includes the bit of ordinary fullscreen, so a window in either mode is
    // taken back to windowed.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowSystem::handleWindowEvent(Application& app, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            app.dispatchFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            sdlInput().forgetFingers();
            Input::cancelAll();
            app.dispatchFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:  // a browser's tab put behind another
            app.dispatchPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            app.dispatchPause(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            applyScreenArea(app);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            app.quit();
            break;
        default:
            break;
    }
}

// The plain pointers are taken before ownership moves to the application and stay valid as long as
// it keeps the systems. The screen area is set before either system is added. A throwing
// constructor leaves the application without new systems.
GraphicsSystems installGraphics(Application& app, const WindowConfig& config) {
    auto window = std::make_unique<WindowSystem>(config);
    auto renderer = std::make_unique<RenderSystem>(*window);
    GraphicsSystems systems{window.get(), renderer.get()};
    window->applyScreenArea(app);
    app.addSystem(std::move(window));
    app.addSystem(std::move(renderer));
    return systems;
}

}  // namespace platform
