/*
 * Checks how the current device record is put together from three inputs: a graphics source, the
 * memory read from the system and a scripted record. The source and the script outlive a single
 * call, so each test that sets one clears it again before it ends.
 */
#include "platform/services/device_info.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DeviceInfo, ReadsSystemMemoryFromLinux) { EXPECT_GT(readSystemMemoryMB(), 0); }

TEST(DeviceInfo, GraphicsComeFromTheSourceAndMemoryFromTheSystem) {
    DeviceInfo::setGraphicsSource([] {
        DeviceInfo info;
        info.graphicsMemoryMB = 256;
        info.supportsEtc2Rgba8 = false;
        info.systemMemoryMB = 1;  // replaced by the real value
        return info;
    });
    const DeviceInfo info = DeviceInfo::current();
    // Passing null brings back the default graphics values, which the last expectation compares
    // with a fresh DeviceInfo.
    DeviceInfo::setGraphicsSource(nullptr);
    EXPECT_EQ(info.graphicsMemoryMB, 256);
    EXPECT_FALSE(info.supportsEtc2Rgba8);
    EXPECT_EQ(info.systemMemoryMB, readSystemMemoryMB());
    EXPECT_EQ(DeviceInfo::current().graphicsMemoryMB, DeviceInfo{}.graphicsMemoryMB);
}

TEST(DeviceInfo, AScriptedRecordIsAnsweredExactlyUntilCleared) {
    DeviceInfo scripted;
    // Unlike the memory given by a graphics source, a scripted 150 must come back unchanged, not
    // replaced by the measured value.
    scripted.systemMemoryMB = 150;
    scripted.isMobilePlatform = true;
    DeviceInfo::script(scripted);
    EXPECT_EQ(DeviceInfo::current().systemMemoryMB, 150);
    EXPECT_TRUE(DeviceInfo::current().isMobilePlatform);
    DeviceInfo::script(std::nullopt);
    EXPECT_EQ(DeviceInfo::current().systemMemoryMB, readSystemMemoryMB());
}

}  // namespace
}  // namespace platform
