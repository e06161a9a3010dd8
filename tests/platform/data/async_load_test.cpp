#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/core/async_operation.h"
#include "platform/core/scene.h"
#include "platform/testing/harness.h"
#include "temp_assets.h"
#include "test_types.h"

namespace {

using namespace platform;
using namespace data_test;

// Frames of a headless harness take no real time; the parse thread needs some.
bool stepUntilDone(Harness& harness, const AsyncOperation& op, bool* sawProgress = nullptr) {
    return harness.stepUntil(
        [&] {
            if (sawProgress != nullptr) *sawProgress |= op.progress() > 0 && !op.isDone();
            if (!op.isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return op.isDone();
        },
        5000);
}

TEST(AsyncSceneLoad, ParsesOffTheMainThreadAndBuildsWhenDone) {
    registerTestTypes();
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
    EXPECT_EQ(coin->getComponent<Probe>()->target.get(), coin->find("Mesh"));
    EXPECT_EQ(Probe::awakes, 1);

    std::shared_ptr<AsyncOperation> refused = Scenes::loadAsync("broken", LoadSceneMode::Additive);
    ASSERT_NE(refused, nullptr);
    ASSERT_TRUE(stepUntilDone(harness, *refused));
    EXPECT_FALSE(Scenes::isLoaded("broken"));
    EXPECT_TRUE(harness.log().containsError(
        "scenes/broken.json: at /nodes/0/layer: expected a layer named in layers.json"));
    EXPECT_TRUE(Scenes::isLoaded("level"));
}

}  // namespace
