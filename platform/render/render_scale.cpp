#include "platform/render/render_scale.h"

#include <algorithm>

namespace platform {

void RenderScale::setMode(RenderScaleMode mode) {
    mode_ = mode;
    step_ = 0;
    filled_ = 0;
    settling_ = true;
    quietWindows_ = 0;
    wait_ = kFirstWait;
    tryingUp_ = false;
}

void RenderScale::frameTook(double seconds) {
    if (mode_ != RenderScaleMode::Auto) return;
    window_[filled_++] = static_cast<float>(seconds);
    if (filled_ == kWindow) endWindow();
}

void RenderScale::endWindow() {
    filled_ = 0;
    if (settling_) {
        settling_ = false;
        return;
    }
    // The median: a loading hitch or two in the window is no reason to change.
    auto middle = window_.begin() + kWindow / 2;
    std::nth_element(window_.begin(), middle, window_.end());
    const double median = *middle;
    if (median > kLong) {
        if (tryingUp_) wait_ = std::min(wait_ * 2, kLongestWait);
        tryingUp_ = false;
        quietWindows_ = 0;
        if (step_ + 1 < kSteps.size()) {
            ++step_;
            settling_ = true;
        }
        return;
    }
    if (median > kQuiet) {
        quietWindows_ = 0;
        return;
    }
    if (tryingUp_) {
        // The try held: the next one waits as long as the first.
        tryingUp_ = false;
        wait_ = kFirstWait;
    }
    if (step_ > 0 && ++quietWindows_ >= wait_) {
        --step_;
        quietWindows_ = 0;
        tryingUp_ = true;
        settling_ = true;
    }
}

}  // namespace platform
