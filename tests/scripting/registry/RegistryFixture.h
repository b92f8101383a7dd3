#pragma once
// A real Lua state with the layer started and the delegate factory registered, a log capture,
// and helpers to run test scripts in it.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameStepper.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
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

class RegistryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<ZLua::LuaState>();
        state->Start();
        Takrel::DelegateFactory::Init();
    }
    void TearDown() override {
        if (state) state->Dispose();
        state.reset();
    }

    lua_State* L() const { return state->L(); }

    std::string Run(const std::string& code) {
        try {
            state->DoString(code, "=test");
            return "";
        } catch (const ZLua::LuaException& e) {
            return e.what();
        }
    }
    // An expression's tostring text, or "error: <message>".
    std::string Eval(const std::string& expression) {
        std::string code = "local ok, v = pcall(function() local r = " + expression +
                           " return r end) if ok then __result = tostring(v) else __result = 'error: ' .. tostring(v) end";
        std::string error = Run(code);
        if (!error.empty()) return "chunk: " + error;
        lua_getglobal(L(), "__result");
        std::string text = lua_tostring(L(), -1) ? lua_tostring(L(), -1) : "";
        lua_pop(L(), 1);
        return text;
    }
    std::shared_ptr<ZLua::LuaFunction> Function(const std::string& code) {
        std::string error = Run("__fn = " + code);
        EXPECT_EQ(error, "");
        return state->GetFunction("__fn");
    }
    std::shared_ptr<ZLua::LuaTable> Table(const std::string& code) {
        std::string error = Run("__tbl = " + code);
        EXPECT_EQ(error, "");
        return state->GetTable("__tbl");
    }

    std::unique_ptr<ZLua::LuaState> state;
};

} // namespace RegistryTest
