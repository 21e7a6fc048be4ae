/*
 * Checks the values that detect() fills in on Linux, and that environment() follows isSimulator
 * when called and is not fixed at detection.
 */
#include "engine/core/platform_info.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformInfo, LinuxValuesAndHostOverrides) {
    eng::PlatformInfo info = eng::PlatformInfo::detect();
    EXPECT_EQ(info.platform, "linux");
    EXPECT_EQ(info.platformName, "Linux");
    EXPECT_FALSE(info.platformVersion.empty());
    EXPECT_EQ(info.environment(), "device");
    info.isSimulator = true;
    EXPECT_EQ(info.environment(), "simulator");
}

} // namespace
