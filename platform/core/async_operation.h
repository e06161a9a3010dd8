#pragma once
// Work the platform finishes over several frames (scene loads and unloads, downloads),
// polled once per frame on the main thread.

#include <functional>
#include <vector>

namespace platform {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return done_; }
    // Runs at once when the operation has already completed.
    void onCompleted(std::function<void()> callback) {
        if (done_) {
            callback();
        } else {
            completed_.push_back(std::move(callback));
        }
    }

    void setProgress(float p) { progress_ = p < 0 ? 0 : (p > 1 ? 1 : p); }
    void complete() {
        if (done_) return;
        progress_ = 1;
        done_ = true;
        auto callbacks = std::move(completed_);
        for (auto& c : callbacks) c();
    }

private:
    float progress_ = 0;
    bool done_ = false;
    std::vector<std::function<void()>> completed_;
};

}  // namespace platform
