#pragma once
// The application: owns the frame loop, the scenes, the tasks and the backends.
// One exists at a time; Application::current() reaches it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/frame_phase.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/task_scheduler.h"
#include "platform/core/time.h"

namespace platform {

class Component;

struct ApplicationConfig {
    std::string persistentDataPath;
    std::string streamingAssetsPath;
    std::string assetsPath = "assets";
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Seconds since an arbitrary start; the default reads the steady clock. Tests script it.
    std::function<double()> clock;
    std::unique_ptr<SceneReader> sceneReader;
};

// How long the screen may stay on without input: never off, or the device's own setting.
namespace sleep_timeout {
inline constexpr int kNeverSleep = -1;
inline constexpr int kSystemSetting = -2;
}  // namespace sleep_timeout

class Application {
public:
    explicit Application(ApplicationConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current();
    // The running application's assets folder; "assets" when none runs (asset loaders).
    static std::string currentAssetsPath();

    // One frame, in the order of the engine's frame.
    void step();
    // Frames until quit is asked for, or at most maxFrames when positive, then the quit
    // hooks. Returns the frames run.
    std::uint64_t run(std::uint64_t maxFrames = 0);
    // Every component's onApplicationQuit.
    void dispatchQuit();
    void quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    // Off, frames run every step but the render step (a run that saves only its last frame).
    void setRendering(bool on) { rendering_ = on; }
    // The render step alone: every system draws the current state.
    void render();

    void addSystem(std::unique_ptr<EngineSystem> system);
    template <class S>
    [[nodiscard]] S* system() const {
        for (const auto& s : systems_) {
            if (auto* found = dynamic_cast<S*>(s.get())) return found;
        }
        return nullptr;
    }

    // Application-wide focus and pause, as the window reports them, to every component.
    void dispatchFocus(bool focused);
    void dispatchPause(bool paused);

    [[nodiscard]] const ApplicationConfig& config() const { return config_; }
    [[nodiscard]] TimeState& time() { return time_; }
    [[nodiscard]] TaskScheduler& tasks() { return tasks_; }
    [[nodiscard]] TaskScheduler::Clock taskClock() const;

    [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    [[nodiscard]] int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }
    [[nodiscard]] int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
    [[nodiscard]] int screenWidth() const { return screenWidth_; }
    [[nodiscard]] int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);
    // Where the screen starts inside the window's drawable area, when the window is of
    // another shape than the picture (pixels from the bottom-left corner).
    [[nodiscard]] int screenOriginX() const { return screenOriginX_; }
    [[nodiscard]] int screenOriginY() const { return screenOriginY_; }
    void setScreenOrigin(int x, int y) {
        screenOriginX_ = x;
        screenOriginY_ = y;
    }

    // Builds a parsed scene and makes it live at once (loaders and the test harness).
    // Returns none, with the error logged, when the scene cannot be built.
    Scene* loadSceneNow(const std::string& name, const std::shared_ptr<const void>& parsed,
                        LoadSceneMode mode);
    [[nodiscard]] SceneReader* sceneReader() const { return config_.sceneReader.get(); }
    // Blocks until every scene being read in the background has been read, so that a run on
    // a scripted clock does not race the reader thread (the test harness).
    void finishSceneReads();

    // Called by objects: destruction at the end of the frame.
    void deferDestroy(Object* object);

private:
    friend class ComponentLifecycle;
    friend class Scenes;

    struct PendingLoad;
    struct PendingUnload;
    struct AsyncLoad;

    void applyPendingLoads();
    void advanceAsyncScenes();
    void runFixedSteps();
    void runStarts();
    void runPhase(int phaseIndex);
    void destroyDeferred();
    void destroyAllScenes();
    void forEachComponent(const std::function<void(Component&)>& visit);
    double now() const;

    // Scenes
    Scene* createScene(const std::string& name, bool persistent);
    bool buildScene(const std::string& name, const std::shared_ptr<const void>& parsed,
                    Scene& scene);
    void goLive(Scene& scene);
    void unloadNow(Scene& scene);
    void removeScene(Scene& scene);

    ApplicationConfig config_;
    TimeState time_;
    TaskScheduler tasks_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::vector<std::unique_ptr<Scene>> scenes_;  // load order; the persistent scene is last
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<std::unique_ptr<PendingLoad>> pendingLoads_;
    std::vector<std::unique_ptr<AsyncLoad>> asyncLoads_;
    std::vector<std::unique_ptr<PendingUnload>> pendingUnloads_;

    std::vector<Component*> phases_[phase::kCount];
    bool phaseHoles_[phase::kCount] = {false, false, false};
    int walking_[phase::kCount] = {0, 0, 0};
    std::vector<Component*> pendingStarts_;
    std::vector<Ref<Object>> deferredDestroy_;
    std::vector<Ref<Object>> destroyingNow_;

    double startClock_ = 0;
    double lastClock_ = 0;
    bool firstFrame_ = true;
    bool quitRequested_ = false;
    bool rendering_ = true;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 0;
    int sleepTimeout_ = sleep_timeout::kSystemSetting;
    int screenWidth_;
    int screenHeight_;
    int screenOriginX_ = 0;
    int screenOriginY_ = 0;
};

// The screen of the running application, in pixels.
class Screen {
public:
    static int width();
    static int height();
};

}  // namespace platform
