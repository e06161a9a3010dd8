/*
 * Runs Scenes::loadAsync on a headless harness and checks both when a scene appears and what a
 * load leaves behind. A small component asks for the scene from inside a frame, the harness steps
 * on, and the test reads the operation and the Scenes registry between steps. One test pins the
 * exact frame with AwaitSceneReads added; the other waits for the parse however many frames it
 * takes, then tries a file that must be refused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/async_operation.h"
#include "platform/core/engine_system.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/testing/harness.h"
#include "temp_assets.h"
#include "test_types.h"

namespace {

using namespace platform;
using namespace data_test;

// Frames of a headless harness take no real time; the parse thread needs some.
bool stepUntilDone(Harness& harness, const AsyncOperation& op, bool* sawProgress = nullptr) {
    // The predicate samples progress before it sleeps, so a load caught half done is noted even if
    // it finishes during that millisecond. The 5000 bounds the wait, so a load that never ends
    // fails the test instead of hanging it.
    return harness.stepUntil(
        [&] {
            // The |= latches: one sighting of progress above 0 on an unfinished load is enough,
            // and later calls cannot clear it.
            if (sawProgress != nullptr) *sawProgress |= op.progress() > 0 && !op.isDone();
            if (!op.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return op.isDone();
        },
        5000);
}

// Asks for a scene from its per-frame step, as a menu or the game's start-up does; its late
// step can hold that frame long enough for the read's thread to finish before the frame ends.
class LoadDuringTheFrame : public Component {
public:
    std::uint64_t onFrame = 0;
    bool holdTheFrame = false;
    std::shared_ptr<AsyncOperation> load;

    void update() override {
        // The equality makes this a single request; a later frame would otherwise replace the
        // operation the test is watching.
        if (Time::frameCount() == onFrame)
            load = Scenes::loadAsync("level", LoadSceneMode::Additive);
    }
    void lateUpdate() override {
        if (holdTheFrame && Time::frameCount() == onFrame)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
};

TEST(AsyncSceneLoad, AnAwaitedReadIsBuiltOnTheSameFrameHoweverSoonItsThreadFinished) {
    TempAssets assets({{"scenes/level.json", std::string(R"({"nodes": [{"name": "Track"}]})")}});
    for (const bool holdTheFrame : {false, true}) {
        SCOPED_TRACE(holdTheFrame ? "read done within the frame" : "read left to its thread");
        Harness harness(assets.harnessOptions());
        harness.app().addSystem(std::make_unique<AwaitSceneReads>());
        harness.step(2);
        auto* loader = Node::create("Loader")->addComponent<LoadDuringTheFrame>();
        // Between steps the frame count already names the frame the next step will run, so the
        // first step below makes the request.
        loader->onFrame = Time::frameCount();
        loader->holdTheFrame = holdTheFrame;
        // Asked for on this frame, read by the next one's start, built on the one after.
        for (int frame = 0; frame < 2; ++frame) {
            harness.step();
            ASSERT_NE(loader->load, nullptr);
            EXPECT_FALSE(loader->load->isDone()) << "frame " << frame;
            EXPECT_FALSE(Scenes::isLoaded("level")) << "frame " << frame;
        }
        // The third step is the one that builds. The outcome must be the same in both passes,
        // although in the second the thread has had 200 ms to finish within the first frame.
        harness.step();
        EXPECT_TRUE(loader->load->isDone());
        EXPECT_TRUE(Scenes::isLoaded("level"));
    }
}

TEST(AsyncSceneLoad, ParsesOffTheMainThreadAndBuildsWhenDone) {
    registerTestTypes();
    // The counter is static and outlives a test, so it starts from 0 here for the count of 1 below
    // to hold.
    Probe::awakes = 0;
    TempAssets assets({
        {"prefabs/coin.json", R"({"name": "Coin", "components": [{"type": "Test.Probe",
                                  "fields": {"target": {"node": "Mesh"}}}],
                                  "children": [{"name": "Mesh"}]})"},
        {"scenes/level.json", R"({"nodes": [{"name": "Track"},
                                  {"prefab": "prefabs/coin.json", "name": "Coin",
                                   "position": [10, 0, 2]}]})"},
        {"scenes/broken.json", R"({"nodes": [{"name": "Track", "layer": "high"}]})"},
    });
    Harness harness(assets.harnessOptions());

    std::shared_ptr<AsyncOperation> op = Scenes::loadAsync("level");
    ASSERT_NE(op, nullptr);
    bool sawProgress = false;
    ASSERT_TRUE(stepUntilDone(harness, *op, &sawProgress));
    EXPECT_TRUE(sawProgress);
    Scene* level = Scenes::byName("level");
    ASSERT_NE(level, nullptr);
    Node* coin = level->findPath("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->localPosition(), (Vec3{10, 0, 2}));
    EXPECT_TRUE(coin->activeInHierarchy());
    // The prefab's reference to "Mesh" must resolve to the child of this placed coin.
    EXPECT_EQ(coin->getComponent<Probe>()->target.get(), coin->find("Mesh"));
    EXPECT_EQ(Probe::awakes, 1);

    // Additive keeps "level" loaded beside the new request, which the last check relies on. A
    // refused load still becomes done; only the log and isLoaded tell it from a good one.
    std::shared_ptr<AsyncOperation> refused = Scenes::loadAsync("broken", LoadSceneMode::Additive);
    ASSERT_NE(refused, nullptr);
    ASSERT_TRUE(stepUntilDone(harness, *refused));
    EXPECT_FALSE(Scenes::isLoaded("broken"));
    EXPECT_TRUE(harness.log().containsError(
        "scenes/broken.json: at /nodes/0/layer: expected a layer named in layers.json"));
    EXPECT_TRUE(Scenes::isLoaded("level"));
}

}  // namespace
