/*
 * Drives a LuaLooper component through simulated frames and reads Lua globals back to see what ran
 * and in what order. SetUp starts the state, hangs the looper on a game object and registers the
 * coroutine functions with both. A test then defines its script, and the two frame function tests
 * attach the state to the looper before stepping. The coroutine test makes no such call and goes
 * by the registration alone.
 */
#include <gmock/gmock.h>

#include "support/LuaFixture.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/lua/LuaCoroutine.h"
#include "platform/lua/LuaLooper.h"

namespace ZLuaTest {
namespace {

class Looper : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the Lua state goes down while the frame stepper
    // still exists.
    Zemble::FrameStepper frames;
    ZLua::LuaState state;
    ZLua::LuaLooper* looper = nullptr;

    void SetUp() override {
        state.Start();
        auto* go = Zemble::GameObject::Create("GameRoot");
        looper = go->AddComponent<ZLua::LuaLooper>();
        ZLua::LuaCoroutine::Register(state, looper);
    }
    // The text is copied before the pop, since Lua may free the string once it is off the stack.
    // Values that are neither string nor number read as "nil".
    std::string Global(const char* name) {
        lua_getglobal(state.L(), name);
        std::string v = lua_tostring(state.L(), -1) ? lua_tostring(state.L(), -1) : "nil";
        lua_pop(state.L(), 1);
        return v;
    }
};

TEST_F(Looper, PumpsTheScriptsFrameFunctions) {
    // The engine's fixed steps run before each frame's Update: two of 0.125 s per frame of 0.25 s.
    Zemble::Time::SetFixedDeltaTime(0.125f);
    state.DoString(R"(
        log = ''
        function Update(dt, udt) log = log .. string.format('U%.2f ', dt) end
        function LateUpdate() log = log .. 'L ' end
        function FixedUpdate(fdt) log = log .. string.format('F%.3f ', fdt) end
    )");
    looper->SetLuaState(&state);
    frames.Step(2, 0.25);
    EXPECT_EQ(Global("log"), "F0.125 F0.125 U0.25 L F0.125 F0.125 U0.25 L ");
}

TEST_F(Looper, ALuaErrorInTheFrameIsLoggedAndTheNextFrameRuns) {
    Zemble::Debug::SetConsoleEnabled(false);
    std::vector<std::string> errors;
    // The listener writes to a local vector by reference, so it must be removed before the test
    // returns.
    int h = Zemble::Debug::AddListener([&](Zemble::LogType t, const std::string& m, const std::string&) {
        if (t == Zemble::LogType::Error) errors.push_back(m);
    });
    state.DoString("n = 0 function Update() n = n + 1 if n == 1 then error('first frame fails') end end");
    looper->SetLuaState(&state);
    frames.Step(2);
    Zemble::Debug::RemoveListener(h);
    Zemble::Debug::SetConsoleEnabled(true);
    // Frame one sets n to 1 and raises; frame two sets it to 2 without raising, hence one logged
    // error.
    EXPECT_EQ(Global("n"), "2");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("first frame fails"));
}

TEST_F(Looper, CoroutinesWaitOnTheEngineClock) {
    state.DoString(R"(
        steps = ''
        co = StartCoroutine(function(tag)
            steps = steps .. tag .. '0 '
            Yield()
            steps = steps .. '1 '
            WaitForSeconds(1)
            steps = steps .. '2 '
            WaitForEndOfFrame()
            steps = steps .. '3'
        end, 'a')
        stopped = StartCoroutine(function() Yield() stoppedRan = 'yes' end)
        StopCoroutine(stopped)
    )");
    EXPECT_EQ(Global("steps"), "a0 ") << "the first step runs inside the start call";
    frames.Step(1, 0.1);
    EXPECT_EQ(Global("steps"), "a0 1 ");
    // The one second wait began in the previous frame, so 0.8 s is too short; the next 0.3 s
    // brings it to 1.1 s, and the end of frame wait finishes within those steps too.
    frames.StepSeconds(0.8, 0.1);
    EXPECT_EQ(Global("steps"), "a0 1 ");
    frames.StepSeconds(0.3, 0.1);
    EXPECT_EQ(Global("steps"), "a0 1 2 3");
    EXPECT_EQ(Global("stoppedRan"), "nil");
}

} // namespace
} // namespace ZLuaTest
