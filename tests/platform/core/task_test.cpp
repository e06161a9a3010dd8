/*
 * Runs coroutine tasks on a component and checks when they resume, what they can wait for and what
 * stops them. A task started with startTask runs at once to its first wait; after that it moves on
 * only when the harness steps a frame. The small coroutines report through references to variables
 * in the test body, which therefore have to outlive every resume.
 */
#include <gtest/gtest.h>

#include "platform/core/async_operation.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/testing/harness.h"

using namespace platform;

namespace {

class Host : public Component {};

struct Flags {
    bool gameDone = false;
    bool realDone = false;
    int steps = 0;
};

Task waitGame(Flags& f, double seconds) {
    co_await wait::seconds(seconds);
    f.gameDone = true;
}

Task waitReal(Flags& f, double seconds) {
    co_await wait::realSeconds(seconds);
    f.realDone = true;
}

// Has no end of its own, so it runs until something stops it. The increment follows the wait, so
// steps counts resumes and not the start.
Task countFrames(Flags& f) {
    for (;;) {
        co_await wait::nextFrame();
        ++f.steps;
    }
}

Task child(std::vector<int>& out) {
    out.push_back(1);
    co_await wait::nextFrame();
    out.push_back(2);
}

// The number 3 can only follow 1 and 2 if the awaited child has run to its end, although the child
// suspends in between.
Task parent(std::vector<int>& out) {
    co_await child(out);
    out.push_back(3);
}

// The operation is taken by value so that the coroutine frame shares ownership of it for as long
// as the task waits.
Task waitOperation(std::shared_ptr<AsyncOperation> op, bool& done) {
    co_await wait::until(op);
    done = true;
}

Task waitHandle(TaskHandle other, bool& done) {
    co_await other;
    done = true;
}

// The harness member is built before the constructor body runs, so the scene and node are created
// with it in place. The two pointers own nothing, and a test may destroy the node they lead to.
class TaskTest : public ::testing::Test {
protected:
    TaskTest() {
        Scenes::create("S");
        node = Node::create("N");
        host = node->addComponent<Host>();
    }
    Harness h;
    Node* node;
    Host* host;
};

}  // namespace

TEST_F(TaskTest, GameTimeWaitStandsStillAtTimeScaleZeroRealTimeDoesNot) {
    // At 0.1 s a frame, a wait of 2 s takes about 20 frames of whichever clock it follows.
    h.setFrameTime(0.1);
    Flags f;
    host->startTask(waitGame(f, 2.0));
    host->startTask(waitReal(f, 2.0));
    Time::setTimeScale(0);
    h.step(30);  // 3 s of real time
    EXPECT_FALSE(f.gameDone);
    EXPECT_TRUE(f.realDone);
    Time::setTimeScale(1);
    // 19 frames add 1.9 s of game time, just short of 2. The three frames after that bring it to
    // 2.2 s, which leaves room for rounding in the summed frame times.
    h.step(19);
    EXPECT_FALSE(f.gameDone);
    h.step(3);
    EXPECT_TRUE(f.gameDone);
}

TEST_F(TaskTest, NextFrameResumesOncePerFrameFromTheFollowingFrame) {
    // Started between frames counts as started in the coming frame, like a start from update.
    Flags f;
    host->startTask(countFrames(f));
    h.step(1);
    EXPECT_EQ(f.steps, 0);
    h.step(5);
    EXPECT_EQ(f.steps, 5);
}

TEST_F(TaskTest, ChildTaskRunsToItsEndBeforeParentContinues) {
    std::vector<int> out;
    TaskHandle handle = host->startTask(parent(out));
    // The 1 is there before any frame is stepped, because starting the parent also runs the child
    // to its first wait.
    EXPECT_EQ(out, (std::vector<int>{1}));
    EXPECT_FALSE(handle.isDone());
    // The first step is the starting frame. In the second the child resumes, adds 2 and ends, and
    // the parent adds 3 within that same step.
    h.step(2);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(handle.isDone());
}

TEST_F(TaskTest, WaitsForAnOperationAndForAnotherTask) {
    auto op = std::make_shared<AsyncOperation>();
    bool opDone = false;
    bool handleDone = false;
    TaskHandle waiting = host->startTask(waitOperation(op, opDone));
    host->startTask(waitHandle(waiting, handleDone));
    h.step(3);
    EXPECT_FALSE(opDone);
    op->complete();
    h.step(1);
    EXPECT_TRUE(opDone);
    // The second task waits on the first one's handle and is given one more frame to notice that
    // it has ended.
    h.step(1);
    EXPECT_TRUE(handleDone);
}

TEST_F(TaskTest, DeactivatingOrDestroyingTheNodeStopsItsTasksButDisablingDoesNot) {
    Flags f;
    host->startTask(countFrames(f));
    host->setEnabled(false);
    h.step(3);
    // Three steps give two resumes, since the first is the starting frame; disabling the component
    // took none away.
    EXPECT_EQ(f.steps, 2);
    node->setActive(false);
    h.step(2);
    EXPECT_EQ(f.steps, 2);
    EXPECT_EQ(h.app().tasks().runningCount(), 0u);

    // The node has to be active again before a new task is accepted. Separate flags keep the new
    // count apart from the old one.
    node->setActive(true);
    host->setEnabled(true);
    Flags g;
    host->startTask(countFrames(g));
    Object::destroy(node);
    h.step(3);
    EXPECT_EQ(g.steps, 0);
    EXPECT_EQ(h.app().tasks().runningCount(), 0u);
}

// Starts a task on `host` when the task holding it is torn down.
struct StartOnTeardown {
    Ref<Host> host;
    Flags* flags;
    StartOnTeardown(Ref<Host> h, Flags* f) : host(std::move(h)), flags(f) {}
    // Passing the guard into a coroutine moves it, so several guards are destroyed for one task. A
    // moved-from guard must be left with an empty host, or its destructor would start an extra
    // task.
    StartOnTeardown(StartOnTeardown&& other) noexcept
        : host(std::move(other.host)), flags(other.flags) {}
    StartOnTeardown(const StartOnTeardown&) = delete;
    StartOnTeardown& operator=(const StartOnTeardown&) = delete;
    StartOnTeardown& operator=(StartOnTeardown&&) = delete;
    ~StartOnTeardown() {
        // The host may be gone or inactive by the time the frame is torn down, and then nothing is
        // started.
        if (host && host->isActiveAndEnabled()) host->startTask(countFrames(*flags));
    }
};

// The parameter lives in the coroutine frame, so its destructor runs when the stopped task's frame
// is destroyed.
Task holdUntilStopped(StartOnTeardown /*guard*/) {
    for (;;) co_await wait::nextFrame();
}

TEST_F(TaskTest, StoppingManyTasksAtOnceAndTasksStartedByTeardownAreSafe) {
    Flags f;
    for (int i = 0; i < 5; ++i) host->startTask(countFrames(f));
    node->setActive(false);  // stops all five outside any task pass
    EXPECT_EQ(h.app().tasks().runningCount(), 0u);
    node->setActive(true);

    Node* other = Node::create("Other");
    auto* otherHost = other->addComponent<Host>();
    Flags g;
    TaskHandle held = otherHost->startTask(holdUntilStopped(StartOnTeardown{host, &g}));
    held.stop();  // the frame's teardown starts a task on the first host
    EXPECT_TRUE(held.isDone());
    // The one task left is the countFrames that the guard started; it then follows the usual rule
    // of two resumes in three steps.
    EXPECT_EQ(h.app().tasks().runningCount(), 1u);
    h.step(3);
    EXPECT_EQ(g.steps, 2);
}

TEST_F(TaskTest, StartingOnAnInactiveNodeIsRefused) {
    node->setActive(false);
    Flags f;
    // A refused start still returns a handle, one that is already done, so code waiting on it does
    // not hang.
    TaskHandle handle = host->startTask(countFrames(f));
    EXPECT_TRUE(handle.isDone());
    EXPECT_TRUE(h.log().containsError("Task not started"));
}
