#pragma once
// A real Lua state with the layer started, and helpers to run test scripts in it (shared by
// the test programs of the layers that stand on Lua).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/base/Debug.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"

namespace ZLuaTest {

class LuaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        state = std::make_unique<ZLua::LuaState>();
        state->Start();
    }
    void TearDown() override {
        if (state) state->Dispose();
        state.reset();
    }

    lua_State* L() const { return state->L(); }

    // Runs a chunk; "" on success, else the error text.
    std::string Run(const std::string& code) {
        try {
            state->DoString(code, "=test");
            return "";
        } catch (const ZLua::LuaException& e) {
            return e.what();
        }
    }
    // Evaluates an expression to its tostring text (or "error: <message>" when it raises,
    // without the traceback).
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
    // The first line of an evaluated error (texts with a traceback appended).
    std::string EvalFirstLine(const std::string& expression) {
        std::string text = Eval(expression);
        return text.substr(0, text.find('\n'));
    }

    // A function or table made by a Lua expression, kept by reference.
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

} // namespace ZLuaTest
