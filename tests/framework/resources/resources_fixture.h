/*
 * Builds the whole environment before a test body runs: the temporary folder comes first, the
 * harness starts with it as its assets path, and only then are the types and data assets
 * registered and a scene created. A test can then write files under streaming, add a manager and
 * step frames until its condition holds. The scripted device outlives a single test, so the
 * destructor clears it together with the loaded bundles.
 */
#pragma once
// A harness over a temporary assets folder with a streaming folder, the resource types
// registered and the device scripted.

#include <gtest/gtest.h>

#include "../../platform/services/bundle_test_files.h"
#include "../../platform/services/temp_folder.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/register_resources_types.h"
#include "framework/resources/resource_manager.h"
#include "platform/data/data_assets.h"
#include "platform/services/atomic_file.h"
#include "platform/services/device_info.h"
#include "platform/testing/harness.h"

namespace VantorGameEngine {

// The streaming folder is made here, while the options are still being built, so it exists before
// the harness is constructed from them.
inline platform::HarnessOptions resourcesHarnessOptions(
    const platform::testing_support::TempFolder& assets, int width = 1080, int height = 1920) {
    std::filesystem::create_directories(assets / "streaming");
    platform::HarnessOptions options;
    options.assetsPath = assets.path().string();
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

// An editor run by default: no bundles unless a test asks for them.
inline platform::DeviceInfo editorDevice() {
    platform::DeviceInfo device;
    device.graphicsMemoryMB = 200;
    device.systemMemoryMB = 512;
    device.isEditor = true;
    return device;
}

class ResourcesTest : public ::testing::Test {
protected:
    explicit ResourcesTest(int width = 1080, int height = 1920)
        : h(resourcesHarnessOptions(assets, width, height)) {
        registerResourcesTypes();
        platform::registerDataAssets(assets.path().string());
        platform::DeviceInfo::script(editorDevice());
        platform::Scenes::create("Main");
    }
    // A destructor body runs before the members are destroyed, so the bundles are unloaded while
    // the harness and the folder still exist.
    ~ResourcesTest() override {
        AssetBundleManager::UnloadAll();
        platform::DeviceInfo::script(std::nullopt);
    }

    void writeStreaming(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        platform::writeFileAtomically(assets / "streaming" / name,
                                      std::span<const std::uint8_t>(bytes));
    }

    ResourceManager* addManager() {
        return platform::Node::create("Resources")->addComponent<ResourceManager>();
    }

    // Frames, with real time between them, until `done` or ten seconds have passed.
    bool stepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so a condition met by the last step counts even if the deadline passed
        // meanwhile.
        return done();
    }

    // Must stay above h: members are initialised in declaration order, and the harness options are
    // built from this folder.
    platform::testing_support::TempFolder assets;
    platform::Harness h;
};

}  // namespace VantorGameEngine
