/*
 * Exercises the Lua host layer from loading scripts to holding references on Lua values. Files
 * reach the state through whichever loader is the current instance, and modules and classes are
 * registered between paired begin and end calls. Function and table references are counted per
 * value, and their release is tied to the main thread and to the life of the state. Failures on
 * the host side arrive as LuaException, so many tests call FAIL after the throwing line and check
 * the message in the catch block.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "support/LogCapture.h"
#include "support/LuaFixture.h"
#include "TestBindings.h"
#include "platform/lua/LuaFileLoader.h"
#include "platform/lua/LuaRef.h"

namespace ZLuaTest {
namespace {

using ::testing::HasSubstr;

// A temporary folder of script files, removed afterwards.
class ScriptFolder {
public:
    // Must be built inside a running test, because current_test_info is null elsewhere. The seed
    // and test name in the path keep the folders of differently named tests apart.
    ScriptFolder() {
        path_ = std::filesystem::temp_directory_path() / ("zlua-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path_);
    }
    ~ScriptFolder() { std::filesystem::remove_all(path_); }
    void Write(const std::string& name, const std::string& text) {
        auto file = path_ / name;
        // An output stream does not create missing folders, so the parent of a name such as
        // lib/util.lua is made first.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a script is run. Binary mode keeps line ends as given.
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

using testsupport::LogCapture;

using StateWrapper = LuaFixture;

TEST_F(StateWrapper, RunsFilesAndRequiresThroughTheFileLoader) {
    ScriptFolder folder;
    // Passing 21 through twice gives the 42 expected below, which shows that the nested require
    // ran while the first file was loading.
    folder.Write("lib/startup.lua", "started = require('lib.util').twice(21)");
    folder.Write("lib/util.lua", "loads = (loads or 0) + 1 return { twice = function(x) return x * 2 end }");
    folder.Write("bad.lua", "local x = = 1");
    ZLua::LuaFileLoader loader;
    loader.AddSearchPath(folder.Path());
    state->DoFile("lib/startup.lua");
    EXPECT_EQ(Eval("started"), "42");
    EXPECT_EQ(Eval("require('lib.util') and loads"), "1"); // package.loaded keeps the module once
    try {
        state->DoFile("missing.lua");
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_STREQ(e.what(), "cannot open missing.lua");
    }
    try {
        state->DoFile("bad.lua");
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_THAT(e.what(), HasSubstr("bad.lua:1:"));
    }
    EXPECT_THAT(Eval("require('nowhere')"), HasSubstr("module 'nowhere' not found"));
}

// A derived loader serves bytes from memory, as the bundle loader does.
class MemoryLoader : public ZLua::LuaFileLoader {
public:
    std::optional<std::string> ReadFile(const std::string& fileName) override {
        // The name is recorded as it was asked for, before normalizing. A require of game.main is
        // therefore logged with its dot, while the comparison below sees game/main.lua. An empty
        // optional means the file was not found.
        reads.push_back(fileName);
        if (NormalizeName(fileName) == "game/main.lua") return std::string("return 'from memory'");
        return std::nullopt;
    }
    std::vector<std::string> reads;
};

TEST_F(StateWrapper, DerivedLoaderServesEveryRead) {
    MemoryLoader loader;
    // Constructing a loader makes it the shared instance, which is how the state finds it without
    // being handed it.
    EXPECT_EQ(&ZLua::LuaFileLoader::Instance(), &loader);
    EXPECT_EQ(Eval("require('game.main')"), "from memory");
    EXPECT_THAT(loader.reads, ::testing::Contains("game.main"));
    loader.SetZipMode(true);
    EXPECT_TRUE(ZLua::LuaFileLoader::Instance().ZipMode());
}

TEST_F(StateWrapper, GlobalsAndFunctionFetch) {
    state->SetGlobal("ZEMBLE_ANDROID", true);
    // A dotted name is a path: the tables config and depth are created on the way to level. The
    // number prints as 3, giving the joined text true3host.
    state->SetGlobal("config.depth.level", 3.0);
    state->SetGlobal("name", std::string_view("host"));
    EXPECT_EQ(Eval("tostring(ZEMBLE_ANDROID) .. config.depth.level .. name"), "true3host");
    ASSERT_EQ(Run("function GameFocus(f) focused = f end"), "");
    LogCapture log;
    auto focus = state->GetFunction("GameFocus");
    ASSERT_TRUE(focus);
    focus->Call(true);
    EXPECT_EQ(Eval("focused"), "true");
    // A missing function gives null and one log line; passing false as the second argument gives
    // null without logging, so the capture holds a single message.
    EXPECT_EQ(state->GetFunction("GetRootNotice"), nullptr);
    EXPECT_EQ(state->GetFunction("Quiet", false), nullptr);
    EXPECT_THAT(log.Messages(), ::testing::ElementsAre("Lua function GetRootNotice not exists"));
}

TEST_F(StateWrapper, CollectionStepsAndMemoryCount) {
    ASSERT_EQ(Run("junk = {} for i = 1, 20000 do junk[i] = {i} end"), "");
    // LUA_GCCOUNT is in kilobytes; the 20000 small tables make the drop after collection large
    // enough to show.
    int before = state->GC(LUA_GCCOUNT);
    ASSERT_EQ(Run("junk = nil"), "");
    state->Step();
    state->Collect();
    EXPECT_LT(state->GC(LUA_GCCOUNT), before);
}

TEST(StateLifecycle, ReRegistrationHookRunsForEveryNewState) {
    int runs = 0;
    ZLua::LuaState::SetReRegisterHook([&](ZLua::LuaState& s) {
        ++runs;
        s.SetGlobal("hooked", true);
    });
    {
        ZLua::LuaState first;
        ZLua::LuaState second;
        // The state created last becomes the main one, and after both are destroyed there is none.
        EXPECT_EQ(ZLua::LuaState::Main(), &second);
        lua_getglobal(second.L(), "hooked");
        EXPECT_TRUE(lua_toboolean(second.L(), -1));
        lua_pop(second.L(), 1);
    }
    // The hook is shared by all states and captures a local by reference, so it has to be cleared
    // before this test ends.
    ZLua::LuaState::SetReRegisterHook(nullptr);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ZLua::LuaState::Main(), nullptr);
}

TEST_F(StateWrapper, ModulesAndTheirErrors) {
    try {
        state->BeginClass<Takrel::AssetID>("Takrel.AssetID");
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_STREQ(e.what(), "must call BeginModule first");
    }
    state->BeginModule(nullptr);
    state->SetGlobal("Taken", 1.0);
    try {
        // Taken already holds a number, so it cannot serve as a module table.
        state->BeginModule("Taken");
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_STREQ(e.what(), "create table Taken fail");
    }
    // A module named after a class registered earlier adds to that class's table.
    ZLua::ClassBuilder<Takrel::AssetID>(*state, "Takrel.AssetID").Method<&Takrel::AssetID::IsEmpty>("IsEmpty").End();
    state->BeginModule("AssetID");
    state->RegConstant("Answer", 42);
    state->EndModule();
    state->EndModule();
    // Two modules were closed, the root and AssetID. A depth of zero thus also shows that the
    // failed BeginModule left no level open.
    EXPECT_EQ(state->ModuleDepth(), 0);
    EXPECT_EQ(Eval("type(AssetID.IsEmpty)"), "function");
    EXPECT_EQ(Eval("AssetID.Answer"), "42");
}

int lazyOpens = 0;
struct Lazy {
    int Seven() const { return 7; }
};
// Runs as the preload function of a require: it registers the class and returns the one value on
// top of the stack. The counter tells how often that happened.
int OpenLazy(lua_State* L) {
    ++lazyOpens;
    ZLua::LuaState* s = ZLua::LuaState::Main();
    s->BeginPreModule("ZembleEngine");
    ZLua::ClassBuilder<Lazy>(*s, "ZembleEngine.MeshRenderer").Method<&Lazy::Seven>("Seven").End();
    s->EndPreModule(L, s->GetMetaReference(ZLua::TypeIdOf<Lazy>()));
    return 1;
}

TEST_F(StateWrapper, PreloadedClassesRegisterOnFirstRequire) {
    lazyOpens = 0;
    state->BeginModule(nullptr);
    // Opening and closing the module creates its table, which the lookups below need.
    state->BeginModule("ZembleEngine");
    state->EndModule();
    state->EndModule();
    state->BeginPreLoad();
    state->AddPreLoad("ZembleEngine.MeshRenderer", OpenLazy, ZLua::TypeIdOf<Lazy>());
    state->AddPreLoad("ZembleEngine.Again", OpenLazy, ZLua::TypeIdOf<Lazy>()); // one entry per class
    state->EndPreLoad();
    // rawget bypasses the metatable; a plain index would itself trigger the load.
    EXPECT_EQ(Eval("rawget(ZembleEngine, 'MeshRenderer')"), "nil");
    EXPECT_EQ(Eval("package.preload['ZembleEngine.Again']"), "nil");
    EXPECT_EQ(Eval("rawequal(require('ZembleEngine.MeshRenderer'), require('ZembleEngine.MeshRenderer'))"), "true");
    EXPECT_EQ(lazyOpens, 1);
    // Both the loaded entry and the module field are cleared, otherwise the next lookup would find
    // the class without going through preload.
    ASSERT_EQ(Run("package.loaded['ZembleEngine.MeshRenderer'] = nil; ZembleEngine.MeshRenderer = nil"), "");
    // A lookup in the marked module reaches the preload entry.
    EXPECT_EQ(Eval("type(ZembleEngine.MeshRenderer.Seven)"), "function");
}

// ---- function references ----

using References = LuaFixture;

TEST_F(References, ProtectedCallProtocolNestsAndRestoresTheStack) {
    ASSERT_EQ(Run(R"(
        function Echo(a, b) return a, b end
        function Fails(x) error('failed with ' .. x, 0) end
        function Outer(n) if n == 0 then return 'inner' end return Reenter(n - 1) .. '<' .. n end
    )"), "");
    auto echo = state->GetFunction("Echo");
    int top = lua_gettop(L());
    // The order is begin, push the arguments, call, then read results from first to last. Echo
    // returns two values, so the third read fails.
    echo->BeginPCall();
    echo->Push(5);
    echo->Push(std::string("five"));
    echo->PCall();
    EXPECT_EQ(echo->Check<int>(), 5);
    EXPECT_EQ(echo->Check<std::string>(), "five");
    // A missing result holds no value at all.
    EXPECT_THROW(echo->Check<int>(), ZLua::LuaException);
    EXPECT_EQ(lua_gettop(L()), top) << "a failed read ends the call";
    // Echo returns 2.9 unchanged and the read as int cuts it to 2.
    EXPECT_EQ((echo->Invoke<int>(2.9)), 2);

    auto fails = state->GetFunction("Fails");
    try {
        fails->Call(std::string("x"));
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith("failed with x"));
    }
    EXPECT_EQ(lua_gettop(L()), top);

    // Re-entry: the function calls back into a host function that calls it again.
    static std::shared_ptr<ZLua::LuaFunction> outer;
    // Held in a static because the host function below captures nothing: only such a lambda
    // converts to the plain function pointer Lua takes.
    outer = state->GetFunction("Outer");
    state->SetGlobal("Reenter", +[](lua_State* l) -> int {
        int n = static_cast<int>(lua_tonumber(l, 1));
        std::string s = outer->Invoke<std::string>(n);
        lua_pushstring(l, s.c_str());
        return 1;
    });
    // Outer(3) goes down through Reenter to Outer(0), which returns inner; the calls then append
    // <1, <2 and <3 on the way back.
    EXPECT_EQ(outer->Invoke<std::string>(3), "inner<1<2<3");
    EXPECT_EQ(lua_gettop(L()), top);
    // Dropped here so that the static does not keep a reference beyond this test's state.
    outer.reset();
}

TEST_F(References, SameValueSameNumberAndDisposedStates) {
    ASSERT_EQ(Run("function F() return 1 end"), "");
    auto a = state->GetFunction("F");
    auto b = state->GetFunction("F");
    EXPECT_EQ(a->Reference(), b->Reference());
    EXPECT_TRUE(ZLua::LuaRef::Same(a.get(), b.get()));
    // Disposing gives up this holder's share and sets its number to -1; the registry entry stays
    // while b counts on it.
    a->Dispose();
    EXPECT_EQ(a->Reference(), -1);
    EXPECT_EQ(b->Invoke<int>(), 1) << "the other holder still counts on the value";
    state->Dispose();
    EXPECT_FALSE(b->IsAlive());
    try {
        b->Call();
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_STREQ(e.what(), "LuaFunction has been disposed");
    }
}

TEST_F(References, DroppedOnAnotherThreadReleasedOnTheNextStep) {
    ASSERT_EQ(Run("function G() end"), "");
    auto fn = state->GetFunction("G");
    int ref = fn->Reference();
    // Moving the pointer into the lambda makes the worker the last owner, so the final release
    // happens on that thread. The raw number saved above lets the registry slot be inspected
    // afterwards.
    std::thread worker([held = std::move(fn)]() mutable { held.reset(); });
    worker.join();
    lua_rawgeti(L(), LUA_REGISTRYINDEX, ref);
    EXPECT_TRUE(lua_isfunction(L(), -1)) << "not released off the main thread";
    lua_pop(L(), 1);
    // Step carries out the release that was put off, after which the slot no longer holds the
    // function.
    state->Step();
    lua_rawgeti(L(), LUA_REGISTRYINDEX, ref);
    EXPECT_FALSE(lua_isfunction(L(), -1));
    lua_pop(L(), 1);
}

TEST_F(References, TablesReadAndWriteFields) {
    ASSERT_EQ(Run("NetTracertTool = { OnNetNodeTraceRouted = function(self, a) self.last = a end }"), "");
    auto table = state->GetTable("NetTracertTool");
    ASSERT_TRUE(table);
    auto fn = table->GetFunction("OnNetNodeTraceRouted");
    ASSERT_TRUE(fn);
    // The table is passed explicitly as self, so the assignment in Lua lands in the same table
    // that Get reads.
    fn->Call(table, std::string("10.0.0.1"));
    EXPECT_EQ(table->Get<std::string>("last"), "10.0.0.1");
    table->Set<int>("hops", 4);
    EXPECT_EQ(Eval("NetTracertTool.hops"), "4");
}

} // namespace
} // namespace ZLuaTest
