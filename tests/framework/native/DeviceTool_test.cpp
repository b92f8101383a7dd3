// The two safe-area readings of the notch information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "framework/native/DeviceTool.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/input/Screen.h"

namespace bridgetest {
namespace {

using namespace Takrel;

class DeviceToolTest : public BridgeTest {
protected:
    void Notch(JavaValue info) {
        auto device = std::make_shared<FakeJavaClass>(DeviceTool::ClassName);
        device->ReplyStatic("getNotchScreenInfo", info).ReplyStatic("getNotchScreenHeight", info);
        java->RegisterClass(device);
    }
    void TearDown() override {
        Zemble::Screen::Reset();
        BridgeTest::TearDown();
    }
};

TEST_F(DeviceToolTest, SafeAreaFixTable) {
    struct Case {
        JavaValue info;
        Zemble::Rect area;
        std::int32_t width, height;
    };
    const std::vector<Case> cases = {
        {"0_0_2340_1080_2340", {0, 0, 0, 0}, 0, 0},  // five fields
        {"0_0_2340_1080_2340_1080", {0, 0, 2340, 1080}, 2340, 1080},
        {"0_0_2340_1080_2340_1080_9", {0, 0, 2340, 1080}, 2340, 1080},  // a seventh field changes nothing
        {"80.5_0_2179.25_1080_2340_1080", {80.5f, 0, 2179.25f, 1080}, 2340, 1080},
        {" 1e2_-0_+3_4_ 5_6", {100, 0, 3, 4}, 5, 6},  // the invariant number form
        {"", {0, 0, 0, 0}, 0, 0},
        {JavaValue(), {0, 0, 0, 0}, 0, 0},  // Java null
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info.Describe());
        java = DesktopJavaRuntime::Install();
        Notch(c.info);
        Zemble::Rect area(9, 9, 9, 9);
        std::int32_t width = 9, height = 9;
        DeviceTool::GetScreenSafeAreaFix(area, width, height);
        EXPECT_EQ(area, c.area);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST_F(DeviceToolTest, ANonNumberIsAFormatErrorAndLeavesTheRectangleUnwritten) {
    for (const char* info : {"0_0_wide_1080_2340_1080", "0_0_2340_1080_2340_1080.5", "0_0_2340_1080_99999999999_1"}) {
        SCOPED_TRACE(info);
        java = DesktopJavaRuntime::Install();
        Notch(JavaValue(info));
        Zemble::Rect area(9, 9, 9, 9);
        std::int32_t width = 9, height = 9;
        EXPECT_THROW(DeviceTool::GetScreenSafeAreaFix(area, width, height), Zemble::FormatException);
        EXPECT_EQ(area, Zemble::Rect(9, 9, 9, 9));
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
    }
}

TEST_F(DeviceToolTest, SafeAreaTakesTheNotchOffBothSides) {
    Zemble::Screen::SetResolution(2340, 1080);
    for (float notch : {0.0f, 80.0f}) {
        SCOPED_TRACE(notch);
        java = DesktopJavaRuntime::Install();
        Notch(JavaValue(notch));
        Zemble::Rect area;
        std::int32_t width = 9, height = 9;
        DeviceTool::GetScreenSafeArea(area, width, height);
        EXPECT_EQ(area, Zemble::Rect(notch, 0, 2340 - 2 * notch, 1080));
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
    }
}

} // namespace
} // namespace bridgetest
