#pragma once
// Work that spans frames: a C++20 coroutine returning Task, started on a component.
//
//   Task Blink(Ref<Node> lamp) {
//       co_await wait::seconds(0.5f);       // game time: stands still while timeScale is 0
//       co_await wait::realSeconds(0.25f);  // real time
//       co_await wait::nextFrame();
//       co_await wait::until(sceneLoad);    // an AsyncOperation
//       co_await OtherTask();               // runs a child task to its end
//   }
//   startTask(Blink(lamp));
//
// Tasks run on the main thread only, resumed by the frame loop.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class AsyncOperation;
class Component;

class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Frames come from a pool of recycled blocks: tasks start and end all through play.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        // A task that throws logs the error and ends; nothing crosses into the frame loop.
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

    // Awaiting a task runs it as a child and continues when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Names a started task; reads as done once the task has ended or was stopped.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::uint64_t id) : id_(id) {}
    [[nodiscard]] bool isDone() const;
    void stop() const;
    [[nodiscard]] std::uint64_t id() const { return id_; }

    bool await_ready() const { return isDone(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}

private:
    std::uint64_t id_ = 0;
};

namespace wait {

enum class Kind : unsigned char {
    NextFrame,
    EndOfFrame,
    GameSeconds,
    RealSeconds,
    Operation,
    Condition
};

struct Awaiter {
    explicit Awaiter(Kind k, double seconds = 0) : kind(k), amount(seconds) {}
    explicit Awaiter(std::shared_ptr<AsyncOperation> op)
        : kind(Kind::Operation), operation(std::move(op)) {}
    explicit Awaiter(std::function<bool()> c) : kind(Kind::Condition), condition(std::move(c)) {}

    Kind kind;
    double amount = 0;
    std::shared_ptr<AsyncOperation> operation;
    std::function<bool()> condition;

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const {}
};

inline Awaiter nextFrame() { return Awaiter(Kind::NextFrame); }
inline Awaiter endOfFrame() { return Awaiter(Kind::EndOfFrame); }
inline Awaiter seconds(double s) { return Awaiter(Kind::GameSeconds, s); }
inline Awaiter realSeconds(double s) { return Awaiter(Kind::RealSeconds, s); }
inline Awaiter until(std::shared_ptr<AsyncOperation> op) { return Awaiter(std::move(op)); }
inline Awaiter until(std::function<bool()> condition) { return Awaiter(std::move(condition)); }

}  // namespace wait

}  // namespace platform
