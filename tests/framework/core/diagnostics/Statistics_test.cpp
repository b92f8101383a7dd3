/*
 * Checks the on-screen figures for Lua memory and frame rate, and the script heap numbers of the
 * profiler, against a real Lua state. The drawing tests hand the state to the Statistics component
 * with SetLuaState, step frames, and read texts and rectangles from the recorded draws. Until a
 * state is set, nothing is drawn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DiagnosticsFixture.h"
#include "framework/core/diagnostics/DiagnosticsSystem.h"
#include "framework/core/diagnostics/Statistics.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/lua/LuaState.h"

using namespace Takrel;
using Zemble::GUIRecorder;

namespace {

// The fixture owns the Lua state; stats merely points at a component of a scene object and is not
// deleted here.
struct Readout : DiagTest::Fixture {
    Statistics* stats = nullptr;
    std::unique_ptr<ZLua::LuaState> lua;
    void SetUp() override {
        Fixture::SetUp();
        lua = std::make_unique<ZLua::LuaState>();
        stats = Zemble::GameObject::Create("Statistics")->AddComponent<Statistics>();
    }
    void TearDown() override {
        // The state goes before the base fixture is torn down. Resetting is harmless when a test
        // has already dropped it.
        lua.reset();
        Fixture::TearDown();
    }
    // Gives the first text of the last frame that starts with the prefix, or an empty string if
    // none does.
    std::string Text(const std::string& prefix) const {
        for (const auto& r : GUIRecorder::LastFrame())
            if (r.text.rfind(prefix, 0) == 0) return r.text;
        return "";
    }
};

} // namespace

TEST(StatisticsText, LuaMemoryIsTruncatedToTwoDecimals) {
    // Cut and not rounded: 1000 / 1024 = 0.976 reads 0.97, and 1023 / 1024 = 0.999 reads 0.99.
    // Trailing zeros are dropped, hence "2" and "1.5".
    for (auto [kb, text] : std::vector<std::pair<int, std::string>>{
             {1000, "lua: 0.97MB"}, {2048, "lua: 2MB"}, {1536, "lua: 1.5MB"}, {0, "lua: 0MB"}, {1023, "lua: 0.99MB"}})
        EXPECT_EQ(Statistics::MemoryText(kb), text) << kb;
}

TEST_F(Readout, DrawsNothingUntilAStateIsSetAndAfterItCloses) {
    frames.Step();
    EXPECT_TRUE(GUIRecorder::LastFrame().empty());
    stats->SetLuaState(lua.get());
    frames.Step();
    int kb = lua->GC(LUA_GCCOUNT);
    EXPECT_EQ(Text("lua: "), Statistics::MemoryText(kb));
    // Here the state is closed while its object still exists; the reset further down covers an
    // object that is gone.
    lua->Dispose();
    frames.Step();
    EXPECT_TRUE(GUIRecorder::LastFrame().empty());
    lua.reset();  // a destroyed state reads as unset too
    frames.Step();
    EXPECT_EQ(stats->LuaState(), nullptr);
}

TEST_F(Readout, ControlsFollowTheScreenHeightAndTheButtonCollects) {
    Zemble::Screen::SetResolution(2000, 1536);
    stats->SetLuaState(lua.get());
    frames.Step();
    Zemble::GUIDrawRecord memory = GUIRecorder::Find("lua: ").at(0);
    // The bottom row starts at 1536 - 60 = 1476, and the frame rate sits one row higher, at 1416.
    EXPECT_EQ(memory.rect, Zemble::Rect(0, 1476, 240, 60));
    Zemble::GUIDrawRecord button = GuiTest::Only("Button", "Lua GC");
    EXPECT_EQ(button.rect, Zemble::Rect(240, 1476, 240, 60));
    EXPECT_EQ(GUIRecorder::Find("fps: ").at(0).rect, Zemble::Rect(0, 1416, 240, 60));

    // Leaves many tables that nothing refers to, so the collection has something to free.
    lua->DoString("garbage = {} for i = 1, 20000 do garbage[i] = {i} end garbage = nil");
    int before = lua->GC(LUA_GCCOUNT);
    GuiTest::QueueClick(button);
    frames.Step();
    EXPECT_LT(lua->GC(LUA_GCCOUNT), before);
}

TEST_F(Readout, FrameRateOverTenFramesOfScaledTime) {
    stats->SetLuaState(lua.get());
    frames.Step(9, 1.0 / 32);  // nine frames: no figure yet
    EXPECT_EQ(Text("fps: "), "fps: 0");
    // The tenth frame completes the count: 10 frames / (10 / 32 s) = 32.
    frames.Step(1, 1.0 / 32);
    EXPECT_EQ(Text("fps: "), "fps: 32");
    Zemble::Time::SetTimeScale(0.5f);
    frames.Step(10, 1.0 / 32);
    EXPECT_EQ(Text("fps: "), "fps: 64");  // scaled time halves, the figure doubles
    Zemble::Time::SetTimeScale(1.0f);
}

TEST_F(Readout, TheOverlaysScriptHeapIsTheLuaHeap) {
    auto* overlay = Zemble::GameObject::Create("Diagnostics")->AddComponent<DiagnosticsSystem>();
    (void)overlay;
    int64_t used = Zemble::Profiler::GetScriptHeapUsedSizeLong();
    // Lua counts in kilobytes and the profiler in bytes, hence the division.
    EXPECT_EQ(used / 1024, lua->GC(LUA_GCCOUNT));
    lua->DoString("keep = {} for i = 1, 20000 do keep[i] = {i} end");
    EXPECT_GT(Zemble::Profiler::GetScriptHeapUsedSizeLong(), used + 100000);
    lua->DoString("keep = nil");
    // Measured after the reference is dropped, so the fall below is the work of CollectScriptHeap.
    int64_t before = Zemble::Profiler::GetScriptHeapUsedSizeLong();
    Zemble::Profiler::CollectScriptHeap();
    EXPECT_LT(Zemble::Profiler::GetScriptHeapUsedSizeLong(), before);
    EXPECT_GE(Zemble::Profiler::GetScriptHeapSizeLong(), before);  // the heap keeps its size
}
