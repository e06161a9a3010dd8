#pragma once
// A level of the game as a player meets it: the game starts from its entry scene with the
// player's progress at `level`, and the autoplay bot taps through the menus and races,
// steering and shooting, on a fixed 1/60 s clock. Drawn runs render offscreen at the size
// given; headless ones draw nothing.

#include <memory>
#include <optional>

#include "platform/testing/harness.h"

namespace platform {
class RenderSystem;
class UiRenderSystem;
}  // namespace platform

namespace bench {

struct LevelRunOptions {
    int level = 10;  // above the last easy and medium levels: every chunk template in the draw
    bool drawn = false;
    // Drawn runs: the 3D picture's resolution lowered while frames run long, as a player's
    // automatic quality does, instead of always in full.
    bool autoRenderScale = false;
    int width = 540;
    int height = 960;
    std::optional<float> splashSeconds;  // the splash's minimum time, if not the scene's own
};

class LevelRun {
public:
    explicit LevelRun(const LevelRunOptions& options);

    // Frames until the main menu is on screen; false after maxFrames.
    bool reachMainMenu(int maxFrames);
    // Frames until the racer runs; false after maxFrames.
    bool startRace(int maxFrames);
    // From the start until the racer dies or crosses the finish line.
    [[nodiscard]] bool racing() const;
    void step(int frames = 1) { harness_.step(frames); }

    // Drawn runs only.
    [[nodiscard]] platform::RenderSystem* renderer() const { return renderer_; }
    [[nodiscard]] platform::UiRenderSystem* interface() const { return interface_; }

private:
    static platform::HarnessOptions harnessOptions(const LevelRunOptions& options);

    platform::Harness harness_;
    platform::RenderSystem* renderer_ = nullptr;
    platform::UiRenderSystem* interface_ = nullptr;
};

}  // namespace bench
