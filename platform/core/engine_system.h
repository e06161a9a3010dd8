#pragma once
// A backend that plugs into the frame: input, physics worlds, renderer, audio, services.

namespace platform {

class Application;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Frame step 1: read the platform's events.
    virtual void pollEvents(Application& /*app*/) {}
    // Frame step 3, once per fixed step after the components' physics steps.
    virtual void physicsStep(float /*fixedDeltaTime*/) {}
    // Frame step 3, after every world has stepped.
    virtual void dispatchContacts() {}
    // Frame step 8.
    virtual void render(Application& /*app*/) {}
    // Frame step 9, after deferred destruction.
    virtual void endFrame(Application& /*app*/) {}
};

// On a fixed clock each frame waits for the scene files read in the background, so that a run
// repeats frame for frame (headless runs, replays, level checks).
class AwaitSceneReads final : public EngineSystem {
public:
    void pollEvents(Application& app) override;
};

}  // namespace platform
