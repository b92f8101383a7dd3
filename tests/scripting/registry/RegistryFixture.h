#pragma once
// A real Lua state with the layer started and the delegate factory registered, a log capture,
// and helpers to run test scripts in it.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "support/LuaFixture.h"
#include "scripting/registry/DelegateFactory.h"

namespace RegistryTest {

class LogCapture {
public:
    LogCapture() {
        Zemble::Debug::SetConsoleEnabled(false);
        handle_ = Zemble::Debug::AddListener([this](Zemble::LogType, const std::string& message, const std::string&) {
            std::lock_guard lock(mutex_);
            lines_.push_back(message);
        });
    }
    ~LogCapture() {
        Zemble::Debug::RemoveListener(handle_);
        Zemble::Debug::SetConsoleEnabled(true);
    }
    int Count(const std::string& part) {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& l : lines_) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    int handle_ = 0;
};

class RegistryFixture : public ZLuaTest::LuaFixture {
protected:
    void SetUp() override {
        ZLuaTest::LuaFixture::SetUp();
        Takrel::DelegateFactory::Init();
    }
};

} // namespace RegistryTest
