#include <gtest/gtest.h>

#include "framework/core/ClipboardTool.h"
#include "platform/android/DesktopJavaRuntime.h"
#include "platform/android/FakeJavaClass.h"
#include "platform/android/JavaException.h"

using namespace Zemble::Android;
using Takrel::ClipboardTool;

namespace {

// A device clipboard that keeps what it was given.
class ClipboardToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = DesktopJavaRuntime::Install();
        fake = std::make_shared<FakeJavaClass>(ClipboardTool::ClassName);
        fake->SetStrict(true)
            .OnStatic("copyTextToClipboard",
                      [this](const JavaArgs& args) {
                          stored = args.at(0);
                          return JavaValue();
                      })
            .OnStatic("getTextClipboard", [this](const JavaArgs&) { return stored; });
        runtime->RegisterClass(fake);
    }
    void TearDown() override { JavaRuntime::SetCurrent(nullptr); }

    std::shared_ptr<DesktopJavaRuntime> runtime;
    std::shared_ptr<FakeJavaClass> fake;
    JavaValue stored;
};

} // namespace

TEST_F(ClipboardToolTest, CopiedTextComesBackAndTheClassIsOpenedOnce) {
    EXPECT_EQ(ClipboardTool::GetTextClipboard(), std::nullopt);  // empty clipboard: Java null
    ClipboardTool::CopyTextToClipboard("hello, 世界");
    EXPECT_EQ(ClipboardTool::GetTextClipboard(), "hello, 世界");
    ClipboardTool::CopyTextToClipboard(std::string());
    EXPECT_EQ(ClipboardTool::GetTextClipboard(), "");
    ClipboardTool::CopyTextToClipboard(std::nullopt);
    EXPECT_EQ(ClipboardTool::GetTextClipboard(), std::nullopt);

    EXPECT_EQ(runtime->FindClassCount(ClipboardTool::ClassName), 1);
    auto copies = runtime->CallsTo("copyTextToClipboard");
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].kind, JavaCall::Kind::Static);
    EXPECT_EQ(copies[0].className, "com.takrel.android.ClipboardTool");
    EXPECT_EQ(copies[0].args.size(), 1u);
    EXPECT_EQ(copies[0].args[0].Type(), JavaType::String);
    auto gets = runtime->CallsTo("getTextClipboard");
    ASSERT_EQ(gets.size(), 4u);
    EXPECT_TRUE(gets[0].args.empty());
    EXPECT_EQ(gets[0].returnType, JavaType::String);
}

TEST_F(ClipboardToolTest, BridgeErrorsReachTheCallerAndAFailedOpenIsRetried) {
    runtime->SetClassMissing(ClipboardTool::ClassName);
    EXPECT_THROW(ClipboardTool::CopyTextToClipboard("x"), JavaException);
    EXPECT_THROW(ClipboardTool::GetTextClipboard(), JavaException);
    EXPECT_EQ(runtime->FindClassCount(ClipboardTool::ClassName), 2);

    runtime->SetClassMissing(ClipboardTool::ClassName, false);
    ClipboardTool::CopyTextToClipboard("back");
    EXPECT_EQ(ClipboardTool::GetTextClipboard(), "back");
    EXPECT_EQ(runtime->FindClassCount(ClipboardTool::ClassName), 3);

    fake->ThrowStatic("getTextClipboard", "java.lang.SecurityException: no focus");
    EXPECT_THROW(ClipboardTool::GetTextClipboard(), JavaException);
    EXPECT_EQ(runtime->FindClassCount(ClipboardTool::ClassName), 3);  // the handle was kept
}

TEST(ClipboardToolDesktop, WithoutAnAndroidLibraryTheClipboardReadsAsNull) {
    auto runtime = DesktopJavaRuntime::Install();
    ClipboardTool::CopyTextToClipboard("lost");
    EXPECT_EQ(ClipboardTool::GetTextClipboard(), std::nullopt);
    EXPECT_EQ(runtime->Calls().size(), 3u);  // the class look-up and both calls are recorded
    JavaRuntime::SetCurrent(nullptr);
}
