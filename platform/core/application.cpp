/*
 * Runs the frame loop and the walks over components. step() takes each frame through a fixed
 * order: scene loads, events, time, physics, starts, updates, tasks, late updates, rendering and
 * deferred destruction. Components are listed per phase, and these lists may hold null entries,
 * which a walk skips and squeezes out afterwards. Time and Screen are static views of the current
 * Application, with fallback values when there is none.
 */
#include "platform/core/application.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>

#include "platform/core/asset_cache.h"
#include "platform/core/component.h"
#include "platform/core/component_lifecycle.h"
#include "platform/core/guarded_call.h"
#include "platform/core/node.h"
#include "platform/core/scene_loading.h"

namespace platform {
namespace {

Application* currentApplication = nullptr;

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// With a fixed step of 0.02 s, one frame simulates at most 0.16 s of physics.
constexpr int kMaxFixedStepsPerFrame = 8;

}  // namespace

Application::Application(ApplicationConfig config)
    : config_(std::move(config)),
      screenWidth_(config_.screenWidth),
      screenHeight_(config_.screenHeight) {
    if (currentApplication != nullptr)
        throw std::logic_error("only one Application may exist at a time");
    currentApplication = this;
    TaskScheduler::setCurrent(&tasks_);
    // Filled in before the first reading, since now() calls the clock without a check.
    if (!config_.clock) config_.clock = steadySeconds;
    startClock_ = config_.clock();
    lastClock_ = startClock_;
}

Application::~Application() {
    // Tasks stop before the scenes go, and scenes go before the systems, so components being torn
    // down can still reach their systems. The current pointer is cleared last, which keeps
    // Application::current() working throughout.
    tasks_.stopAll();
    destroyAllScenes();
    systems_.clear();
    AssetCache::instance().clear();
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::current() { return currentApplication; }

std::string Application::currentAssetsPath() {
    return currentApplication != nullptr ? currentApplication->config_.assetsPath : "assets";
}

double Application::now() const { return config_.clock(); }

TaskScheduler::Clock Application::taskClock() const {
    return {time_.frameCount, time_.time, time_.realtimeSinceStartup};
}

void Application::addSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
}

void Application::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

void Application::deferDestroy(Object* object) { deferredDestroy_.emplace_back(object); }

std::uint64_t Application::run(std::uint64_t maxFrames) {
    std::uint64_t frames = 0;
    // Quit is checked between frames, so the frame that asks for it still runs to its end. A
    // maxFrames of 0 sets no limit.
    while (!quitRequested_ && (maxFrames == 0 || frames < maxFrames)) {
        step();
        ++frames;
    }
    dispatchQuit();
    return frames;
}

// Inactive and disabled components are called too, unlike for focus and pause.
void Application::dispatchQuit() {
    forEachComponent(
        [](Component& c) { callGuarded(c, "onApplicationQuit", [&c] { c.onApplicationQuit(); }); });
}

void Application::step() {
    applyPendingLoads();

    // 1. Events
    for (auto& s : systems_) s->pollEvents(*this);

    // 2. Time
    const double clock = now();
    double real = clock - lastClock_;
    lastClock_ = clock;
    // The time between construction and the first frame is left out of the delta, though
    // realtimeSinceStartup includes it.
    if (firstFrame_) {
        real = 0;
        firstFrame_ = false;
    }
    time_.realtimeSinceStartup = clock - startClock_;
    // A clock that steps back gives 0, and a stall is cut to the maximum: with a maximum of 0.1, a
    // stall of 2 s moves game time by 0.1 s at normal scale, while realtimeSinceStartup moves by 2
    // s.
    time_.unscaledDeltaTime =
        static_cast<float>(std::clamp(real, 0.0, static_cast<double>(time_.maximumDeltaTime)));
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;

    // 3. Physics
    runFixedSteps();

    // 4. First starts, then the per-frame steps
    runStarts();
    runPhase(phase::kUpdateIndex);

    // 5. Tasks
    tasks_.resumeDue(taskClock());

    // 6. Late steps
    runPhase(phase::kLateUpdateIndex);

    // 7. Asynchronous scene work
    advanceAsyncScenes();

    // 8. Render
    if (rendering_) render();

    // 9. End of frame
    tasks_.resumeEndOfFrame(taskClock());
    // Objects queued by deferDestroy are kept until rendering and the end-of-frame tasks have run.
    destroyDeferred();
    for (auto& s : systems_) s->endFrame(*this);
    ++time_.frameCount;
}

void Application::render() {
    for (auto& s : systems_) s->render(*this);
}

void Application::runFixedSteps() {
    const double fixedStep = time_.fixedDeltaTime;
    // A step of zero would not move fixed time forward, so the loop could not catch up.
    if (fixedStep <= 0) return;
    // With a step of 0.02, fixed time 0 and game time 0.05, two steps run, to 0.02 and 0.04, and
    // the last 0.01 waits for a later frame. The 1e-9 keeps rounding from delaying a step that is
    // just due.
    int steps = 0;
    // Fixed time trails game time; frozen time runs no physics.
    while (time_.fixedTime + fixedStep <= time_.time + 1e-9 && steps < kMaxFixedStepsPerFrame) {
        time_.fixedTime += fixedStep;
        // While this is set, Time::deltaTime() returns the fixed step, so hooks and contact
        // callbacks read the right value.
        time_.inFixedStep = true;
        runPhase(phase::kFixedUpdateIndex);
        for (auto& s : systems_) s->physicsStep(time_.fixedDeltaTime);
        // A second loop, so that contacts go out after all systems have moved on by the step.
        for (auto& s : systems_) s->dispatchContacts();
        time_.inFixedStep = false;
        ++steps;
    }
    // If game time is 0.5 s ahead and the step is 0.02, eight steps cover 0.16 s and the other
    // 0.34 s is skipped, so the backlog cannot grow from frame to frame.
    if (steps == kMaxFixedStepsPerFrame && time_.fixedTime + fixedStep <= time_.time) {
        time_.fixedTime = time_.time;  // drop what a slow frame could not catch up on
    }
}

void Application::runStarts() {
    // Starts that enable further components run in this same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (c == nullptr) continue;
        // The component leaves the pending list before its start() runs, so code called from there
        // finds it already started.
        pendingStarts_[i] = nullptr;
        c->startSlot_ = -1;
        c->startState_ = Component::StartState::Started;
        // A component about to be destroyed is marked as started, but its start() is not called.
        if (c->isDestroyPendingWithNode()) continue;
        ComponentLifecycle::started(*c);
        callGuarded(*c, "start", [c] { c->start(); });
    }
    pendingStarts_.clear();
}

void Application::runPhase(int k) {
    auto& list = phases_[k];
    ++walking_[k];
    const std::size_t count = list.size();  // joined during the walk: next frame
    // An index stays valid if a joining component makes the vector reallocate; an iterator would
    // not.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c == nullptr || c->isDestroyPendingWithNode()) continue;
        switch (k) {
            case phase::kUpdateIndex:
                callGuarded(*c, "update", [c] { c->update(); });
                break;
            case phase::kFixedUpdateIndex:
                callGuarded(*c, "fixedUpdate", [c] { c->fixedUpdate(); });
                break;
            default:
                callGuarded(*c, "lateUpdate", [c] { c->lateUpdate(); });
                break;
        }
    }
    // Entries move only once the outermost walk of this phase has ended, as a shift during a walk
    // would make it skip components. [A, null, C] becomes [A, C], and the slot stored in C changes
    // from 2 to 1.
    if (--walking_[k] == 0 && phaseHoles_[k]) {
        std::size_t out = 0;
        for (Component* c : list) {
            if (c == nullptr) continue;
            c->phaseSlot_[k] = static_cast<int>(out);
            list[out++] = c;
        }
        list.resize(out);
        phaseHoles_[k] = false;
    }
}

void Application::destroyDeferred() {
    // Destruction may ask for more destruction; carry it out in the same frame.
    while (!deferredDestroy_.empty()) {
        // The swap gives a fixed batch to walk, while requests made by destroyNow() collect in the
        // other vector for the next round.
        destroyingNow_.swap(deferredDestroy_);
        for (auto& ref : destroyingNow_) {
            // The Ref is null when the object is already gone, for example through an earlier
            // destruction in this batch.
            if (Object* o = ref.get()) o->destroyNow();
        }
        destroyingNow_.clear();
    }
}

// Goes depth first, a node's components before its children. Each list is copied as Refs before
// the calls, so a visitor may add or destroy objects without upsetting the loop; what it adds to a
// list already copied is not visited.
void Application::forEachComponent(const std::function<void(Component&)>& visit) {
    struct Walk {
        static void run(Node& n, const std::function<void(Component&)>& v) {
            const Ref<Node> self(&n);
            for (const Ref<Component>& c :
                 std::vector<Ref<Component>>(n.components().begin(), n.components().end())) {
                if (c) v(*c);
            }
            // A visited component may have destroyed this node, and its children must then not be
            // read.
            if (!self) return;
            for (const Ref<Node>& child :
                 std::vector<Ref<Node>>(n.children().begin(), n.children().end())) {
                if (child) run(*child, v);
            }
        }
    };
    for (Scene* scene : std::vector<Scene*>(Scenes::loadedWithPersistent())) {
        for (const Ref<Node>& root :
             std::vector<Ref<Node>>(scene->rootNodes().begin(), scene->rootNodes().end())) {
            if (root) Walk::run(*root, visit);
        }
    }
}

void Application::dispatchFocus(bool focused) {
    forEachComponent([focused](Component& c) {
        if (c.isActiveAndEnabled())
            callGuarded(c, "onApplicationFocus", [&c, focused] { c.onApplicationFocus(focused); });
    });
}

void Application::dispatchPause(bool paused) {
    forEachComponent([paused](Component& c) {
        if (c.isActiveAndEnabled())
            callGuarded(c, "onApplicationPause", [&c, paused] { c.onApplicationPause(paused); });
    });
}

// ---- Time and Screen ----

namespace {
TimeState& timeState() {
    // Without an application, values set through Time are kept here and read back; an Application
    // created later does not take them over.
    static TimeState detached;
    Application* app = Application::current();
    return app != nullptr ? app->time() : detached;
}
}  // namespace

float Time::deltaTime() {
    const TimeState& t = timeState();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return timeState().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return timeState().fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) {
    // Zero or less is ignored and the old step stays, whereas setTimeScale turns a negative scale
    // into 0, which freezes game time.
    if (seconds > 0) timeState().fixedDeltaTime = seconds;
}
double Time::time() { return timeState().time; }
double Time::unscaledTime() { return timeState().unscaledTime; }
double Time::realtimeSinceStartup() { return timeState().realtimeSinceStartup; }
std::uint64_t Time::frameCount() { return timeState().frameCount; }
float Time::timeScale() { return timeState().timeScale; }
void Time::setTimeScale(float scale) { timeState().timeScale = scale < 0 ? 0 : scale; }

int Screen::width() {
    Application* app = Application::current();
    return app != nullptr ? app->screenWidth() : 0;
}
int Screen::height() {
    Application* app = Application::current();
    return app != nullptr ? app->screenHeight() : 0;
}

}  // namespace platform
