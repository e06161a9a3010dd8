#pragma once
// Frame time of the running application. The game only ever sets the time scale to 0 or 1.

#include <cstdint>

namespace platform {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtimeSinceStartup = 0;
    std::uint64_t frameCount = 0;
    float timeScale = 1;
    bool inFixedStep = false;
};

class Time {
public:
    // Inside a physics step this is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static std::uint64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
};

}  // namespace platform
