#pragma once
// A fresh engine on the stepped clock with a live SdkScheduler, a desktop Java runtime that
// records every call, and error lines collected. The bridge classes' process-wide handlers and
// events are emptied after each test, so no handler outlives the test that set it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/LogSystem.h"
#include "framework/core/LogZemble.h"
#include "framework/native/AudioGVoice.h"
#include "framework/native/AudioPlayer.h"
#include "framework/native/AudioRecorder.h"
#include "framework/native/ChannelAgent.h"
#include "framework/native/ImageTool.h"
#include "framework/native/NetWorkState.h"
#include "framework/native/SdkScheduler.h"
#include "platform/android/DesktopJavaRuntime.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "support/NativeBridgeReset.h"

namespace bridgetest {

using Zemble::Android::DesktopJavaRuntime;
using Zemble::Android::FakeJavaClass;
using Zemble::Android::JavaArgs;
using Zemble::Android::JavaCall;
using Zemble::Android::JavaObject;
using Zemble::Android::JavaProxy;
using Zemble::Android::JavaValue;

using testsupport::ForgetBridgeHandlers;

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zemble::Debug::SetConsoleEnabled(false);
        listener_ = Zemble::Debug::AddListener([this](Zemble::LogType type, const std::string& message, const std::string&) {
            if (type == Zemble::LogType::Error) errors.push_back(message);
        });
        Takrel::LogSystem::AddAppender(std::make_shared<Takrel::LogZemble>());
        ForgetBridgeHandlers();
        java = DesktopJavaRuntime::Install();
        Takrel::SdkScheduler::CheckInstance();
        ASSERT_NE(Takrel::SdkScheduler::Instance(), nullptr);
    }
    void TearDown() override {
        ForgetBridgeHandlers();
        Zemble::Android::JavaRuntime::SetCurrent(nullptr);
        Takrel::LogSystem::ClearAppenders();
        Zemble::Debug::RemoveListener(listener_);
        Zemble::Debug::SetConsoleEnabled(true);
    }

    // The listener proxy handed to Java by the latest call of `method` (setListener, ...),
    // found among its arguments.
    std::shared_ptr<JavaProxy> ProxyPassedTo(const std::string& method) {
        auto calls = java->CallsTo(method);
        if (calls.empty()) return nullptr;
        for (const auto& arg : calls.back().args)
            if (arg.Type() == Zemble::Android::JavaType::Proxy) return arg.As<std::shared_ptr<JavaProxy>>();
        return nullptr;
    }

    // Calls the proxy from a thread of its own, as Java does, and waits for it.
    static void FromJavaThread(const std::shared_ptr<JavaProxy>& proxy, const std::string& method, JavaArgs args) {
        std::exception_ptr failure;
        std::thread([&] {
            try {
                proxy->Invoke(method, args);
            } catch (...) {
                failure = std::current_exception();
            }
        }).join();
        if (failure) std::rethrow_exception(failure);
    }

    Zemble::FrameStepper frames;
    std::shared_ptr<DesktopJavaRuntime> java;
    std::vector<std::string> errors;

private:
    int listener_ = 0;
};

} // namespace bridgetest
