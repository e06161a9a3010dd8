#pragma once
// How much of the screen's resolution the 3D picture is drawn at; the renderer scales it up
// to the screen, and the interface is always drawn in full. Full draws every pixel. Auto, as
// phone games do, lowers the share a step when frames run long (the median of a window of
// frames beyond the budget), and after a while of frames within it tries the step above again,
// waiting twice as long after each try that ran long.

#include <array>
#include <cstddef>

namespace platform {

enum class RenderScaleMode { Full, Auto };

class RenderScale {
public:
    // Shares of the width and of the height.
    static constexpr std::array<float, 5> kSteps = {1.0f, 0.85f, 0.7f, 0.6f, 0.5f};
    static constexpr double kBudget = 1.0 / 60;
    // A window's median beyond this runs long; within that one counts as quiet.
    static constexpr double kLong = kBudget * 1.2;
    static constexpr double kQuiet = kBudget * 1.08;
    static constexpr std::size_t kWindow = 30;
    // Quiet windows before a step up is tried, at first and at most.
    static constexpr int kFirstWait = 10;
    static constexpr int kLongestWait = 160;

    [[nodiscard]] RenderScaleMode mode() const { return mode_; }
    // Full goes back to every pixel at once; Auto starts from every pixel.
    void setMode(RenderScaleMode mode);
    [[nodiscard]] float scale() const { return kSteps[step_]; }

    // The time from the last frame to this one.
    void frameTook(double seconds);

private:
    void endWindow();

    RenderScaleMode mode_ = RenderScaleMode::Full;
    std::size_t step_ = 0;
    std::array<float, kWindow> window_{};
    std::size_t filled_ = 0;
    bool settling_ = true;  // the first window after a change shows the change, not the load
    int quietWindows_ = 0;
    int wait_ = kFirstWait;
    bool tryingUp_ = false;  // the step was raised by a try that has not yet proved itself
};

}  // namespace platform
