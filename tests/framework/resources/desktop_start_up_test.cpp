// The desktop build starts from the shipped assets folder, without bundles.

#include <gtest/gtest.h>

#include "framework/resources/register_resources_types.h"
#include "framework/resources/resource_manager.h"
#include "platform/core/log.h"
#include "platform/data/data_assets.h"
#include "platform/services/device_info.h"
#include "platform/testing/harness.h"

namespace VantorGameEngine {
namespace {

// Runs start-up with the real data assets, so a broken shipped version file fails here. The
// harness, types, data assets and scene are set up before the component is added, since the
// manager uses them as it starts.
TEST(DesktopStartUp, ReadsTheShippedVersionDataAndInstantiatesTemplatesDirectly) {
    platform::DeviceInfo::script(std::nullopt);  // the machine the tests run on
    platform::Harness h;
    registerResourcesTypes();
    platform::registerDataAssets(h.assetsPath());
    platform::Scenes::create("Main");
    auto* manager = platform::Node::create("Resources")->addComponent<ResourceManager>();
    int ready = 0;
    manager->callbackReady.addListener([&] { ++ready; });
    ASSERT_TRUE(h.stepUntil([&] { return ready == 1; }, 120));

    ASSERT_TRUE(manager->configIni.has_value());
    EXPECT_EQ(manager->configIni->gameVersion, "0.1.0");
    EXPECT_EQ(manager->StreamingAssetsVersion, 1);
    EXPECT_FALSE(manager->bootstrapLoading);
    // One logged error anywhere in start-up fails the test, even when the ready callback came.
    for (const platform::LogLine& line : h.log().lines()) {
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
    }
    platform::Node* original = platform::Node::create("Coin");
    // With bootstrapLoading off no bundle has supplied a template named "Coin", so the copy is
    // made from the node passed in.
    platform::Node* copy = manager->InstantiateTemplate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Coin(Clone)");
}

}  // namespace
}  // namespace VantorGameEngine
