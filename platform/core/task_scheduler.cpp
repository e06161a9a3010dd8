/*
 * Runs coroutine tasks from the frame loop: start runs a task at once up to its first wait, and
 * the passes resumeDue and resumeEndOfFrame pick it up again when isDue says so. Awaiters reach
 * the scheduler through current(), and suspendCurrent stores the wait in the record that running_
 * points to. An ended or stopped task is retired: its frame is destroyed, its record kept for
 * reuse and its slot left null. Slots close up only in compact, once no task is on the call stack,
 * so an index stays good through nested calls.
 */
#include "platform/core/task_scheduler.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/async_operation.h"
#include "platform/core/log.h"

namespace platform {
namespace {
TaskScheduler* mainScheduler = nullptr;
}  // namespace

TaskScheduler* TaskScheduler::current() { return mainScheduler; }
void TaskScheduler::setCurrent(TaskScheduler* scheduler) { mainScheduler = scheduler; }

TaskScheduler::~TaskScheduler() {
    // Tasks stop while current() still answers, so destructors in their frames can use task
    // handles.
    stopAll();
    if (mainScheduler == this) mainScheduler = nullptr;
}

TaskHandle TaskScheduler::start(Component* owner, Task task, const Clock& clock) {
    if (!task.valid()) return {};
    std::unique_ptr<Record> record;
    if (!spare_.empty()) {
        record = std::move(spare_.back());
        spare_.pop_back();
        *record = Record{};
    } else {
        record = std::make_unique<Record>();
    }
    record->id = nextId_++;
    record->root = task.release();
    record->resumeAt = record->root;
    record->owner = owner;
    // Copied out because the first resume may finish the task and hand its record to the spares,
    // where another start can overwrite it.
    const std::uint64_t id = record->id;
    records_.push_back(std::move(record));
    resume(records_.size() - 1, clock);
    return TaskHandle(id);
}

bool TaskScheduler::isDue(const Record& r, const Clock& clock, bool endOfFrame) const {
    // Tested first because r.wait may still hold an older wait. A task flagged to stop counts as
    // ended here, which releases its waiter.
    if (r.waitTask != 0) return !endOfFrame && !isRunning(r.waitTask);
    switch (r.wait.kind) {
        case wait::Kind::EndOfFrame:
            return endOfFrame;
        case wait::Kind::NextFrame:
            // A task suspended in frame 7 is not due at frame 7 but from frame 8 on, even if a
            // second pass runs in the same frame.
            return !endOfFrame && clock.frame > r.suspendedFrame;
        case wait::Kind::GameSeconds:
            return !endOfFrame && clock.gameTime >= r.until;
        case wait::Kind::RealSeconds:
            return !endOfFrame && clock.realTime >= r.until;
        case wait::Kind::Operation:
            return !endOfFrame && (!r.wait.operation || r.wait.operation->isDone());
        case wait::Kind::Condition:
            return !endOfFrame && (!r.wait.condition || r.wait.condition());
    }
    return false;
}

void TaskScheduler::resume(std::size_t index, const Clock& clock) {
    Record* r = records_[index].get();
    // Cleared before the run, or the old task wait would hide a plain wait set during it.
    r->waitTask = 0;
    clock_ = clock;
    // Saved because a running task may start another, which nests a resume inside this one. r
    // stays good when that start grows records_, since the vector holds pointers, not records.
    Record* outer = running_;
    running_ = r;
    r->resuming = true;
    r->resumeAt.resume();
    r->resuming = false;
    running_ = outer;
    // A stop asked for during the run takes effect here, now that the frame is off the call stack.
    if (r->root.done() || r->stopRequested) retire(index);
}

void TaskScheduler::retire(std::size_t index) {
    // Out of its slot before the frame goes: destroying the frame runs destructors that may
    // start or stop other tasks.
    std::unique_ptr<Record> record = std::move(records_[index]);
    holes_ = true;
    record->root.destroy();
    record->wait = wait::nextFrame();  // let go of what the last wait held
    spare_.push_back(std::move(record));
}

void TaskScheduler::resumeDue(const Clock& clock) {
    // Tasks started during the pass land past count. start has already run them to their first
    // wait, so they are left for a later pass.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (records_[i] && isDue(*records_[i], clock, false)) resume(i, clock);
    }
    compact();
}

void TaskScheduler::resumeEndOfFrame(const Clock& clock) {
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (records_[i] && isDue(*records_[i], clock, true)) resume(i, clock);
    }
    compact();
}

void TaskScheduler::compact() {
    // While a task runs, an outer loop or resume still holds an index, so the holes stay until a
    // pass ends with nothing running.
    if (!holes_ || running_ != nullptr) return;
    records_.erase(std::remove(records_.begin(), records_.end(), nullptr), records_.end());
    holes_ = false;
}

void TaskScheduler::suspendCurrent(std::coroutine_handle<> at, wait::Awaiter&& awaiter) {
    Record* r = running_;
    if (r == nullptr) throw std::logic_error("a task waited outside the task scheduler");
    r->resumeAt = at;
    r->suspendedFrame = clock_.frame;
    switch (awaiter.kind) {
        case wait::Kind::GameSeconds:
            // Deadlines count from the clock of the latest resume: at game time 10.0 a wait of 0.5
            // sets until to 10.5, and the first pass with gameTime at or past that resumes the
            // task.
            r->until = clock_.gameTime + awaiter.amount;
            break;
        case wait::Kind::RealSeconds:
            r->until = clock_.realTime + awaiter.amount;
            break;
        default:
            break;
    }
    r->wait = std::move(awaiter);
}

void TaskScheduler::suspendCurrentOnTask(std::coroutine_handle<> at, std::uint64_t otherTask) {
    Record* r = running_;
    if (r == nullptr) throw std::logic_error("a task waited outside the task scheduler");
    r->resumeAt = at;
    r->waitTask = otherTask;
}

void TaskScheduler::stopOwnedBy(const Component* owner) {
    // By index: stopping a task never moves the others.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i] && records_[i]->owner == owner) stopAt(i);
    }
}

void TaskScheduler::stop(std::uint64_t id) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i] && records_[i]->id == id) {
            stopAt(i);
            return;
        }
    }
}

void TaskScheduler::stopAt(std::size_t index) {
    Record* r = records_[index].get();
    if (r->resuming || r->stopRequested) {
        // A task on the call stack cannot free its own frame; it ends at its next wait.
        r->stopRequested = true;
        return;
    }
    // The slot stays empty until the next pass compacts, so walks over the list stay valid.
    retire(index);
}

void TaskScheduler::stopAll() {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // A record in the middle of resuming is skipped, because its frame is executing and cannot
        // be destroyed here.
        if (records_[i] && !records_[i]->resuming) retire(i);
    }
    compact();
    spare_.clear();
}

bool TaskScheduler::isRunning(std::uint64_t id) const {
    const Record* r = find(id);
    return r != nullptr && !r->stopRequested;
}

std::size_t TaskScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        records_.begin(), records_.end(), [](const auto& r) { return r && !r->stopRequested; }));
}

TaskScheduler::Record* TaskScheduler::find(std::uint64_t id) {
    for (auto& r : records_) {
        if (r && r->id == id) return r.get();
    }
    return nullptr;
}

const TaskScheduler::Record* TaskScheduler::find(std::uint64_t id) const {
    for (const auto& r : records_) {
        if (r && r->id == id) return r.get();
    }
    return nullptr;
}

void Task::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type, then swallowed, so that it does not escape through resume
        // and cut short the pass over the other tasks.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("Task ended by an error: ") + e.what());
    } catch (...) {
        Log::error("Task ended by an unknown error");
    }
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

bool wait::Awaiter::await_ready() const {
    switch (kind) {
        case Kind::Operation:
            return !operation || operation->isDone();
        case Kind::Condition:
            return !condition || condition();
        // Time and frame waits suspend even for zero seconds, so a pass has to bring the task
        // back; a finished operation or a true condition goes straight on.
        default:
            return false;
    }
}

void wait::Awaiter::await_suspend(std::coroutine_handle<> h) {
    TaskScheduler* s = TaskScheduler::current();
    if (s == nullptr) throw std::logic_error("a task waited outside the task scheduler");
    s->suspendCurrent(h, std::move(*this));
}

bool TaskHandle::isDone() const {
    TaskScheduler* s = TaskScheduler::current();
    // Ids count up and are not reused, so the handle of an ended task stays done even when its
    // record serves a new one.
    return s == nullptr || !s->isRunning(id_);
}

void TaskHandle::stop() const {
    if (TaskScheduler* s = TaskScheduler::current()) s->stop(id_);
}

void TaskHandle::await_suspend(std::coroutine_handle<> h) const {
    TaskScheduler* s = TaskScheduler::current();
    if (s == nullptr) throw std::logic_error("a task waited outside the task scheduler");
    s->suspendCurrentOnTask(h, id_);
}

}  // namespace platform
