#pragma once
// Owns the running tasks and resumes each when what it waits for has come.

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/task.h"

namespace platform {

class TaskScheduler {
public:
    struct Clock {
        std::uint64_t frame = 0;
        double gameTime = 0;
        double realTime = 0;
    };

    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    TaskHandle start(Component* owner, Task task, const Clock& clock);
    // Resumes every task whose wait is over, except end-of-frame waits.
    void resumeDue(const Clock& clock);
    void resumeEndOfFrame(const Clock& clock);

    void stopOwnedBy(const Component* owner);
    void stop(std::uint64_t id);
    void stopAll();
    [[nodiscard]] bool isRunning(std::uint64_t id) const;
    [[nodiscard]] std::size_t runningCount() const;

    // Called by awaiters from inside a resumed task.
    void suspendCurrent(std::coroutine_handle<> at, wait::Awaiter&& awaiter);
    void suspendCurrentOnTask(std::coroutine_handle<> at, std::uint64_t otherTask);
    // The frame loop's scheduler, which handles and waits refer to.
    static TaskScheduler* current();
    static void setCurrent(TaskScheduler* scheduler);

private:
    struct Record {
        std::uint64_t id = 0;
        Task::Handle root;
        std::coroutine_handle<> resumeAt;
        const Component* owner = nullptr;
        wait::Awaiter wait = wait::nextFrame();
        std::uint64_t waitTask = 0;
        std::uint64_t suspendedFrame = 0;
        double until = 0;
        bool stopRequested = false;
        bool resuming = false;
    };

    bool isDue(const Record& r, const Clock& clock, bool endOfFrame) const;
    void resume(std::size_t index, const Clock& clock);
    void stopAt(std::size_t index);
    void retire(std::size_t index);
    void compact();
    Record* find(std::uint64_t id);
    const Record* find(std::uint64_t id) const;

    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::unique_ptr<Record>> spare_;  // reused so that steady play allocates nothing
    Record* running_ = nullptr;
    Clock clock_;
    std::uint64_t nextId_ = 1;
    bool holes_ = false;
};

}  // namespace platform
