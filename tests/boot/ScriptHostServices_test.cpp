/*
 * Tests the small services that the boot code offers to Lua scripts: logging, 64-bit integers,
 * preferences, route tracing, the dynamic atlas and the profiler markers. Script-facing tests run
 * chunks in a real Lua state and read the outcome from captured log lines or from Lua globals; the
 * others call the C++ functions directly. Route tracing and the atlas are reached through
 * replaceable entries in BootServices, so those tests save the installed entry, put a fake in its
 * place and restore it at the end. Other static state is put back in the same way, since the tests
 * share one process.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "BootTestSupport.h"
#include "boot/BootServices.h"
#include "boot/LuaConsole.h"
#include "boot/LuaConst.h"
#include "boot/LuaDynamicAtlas.h"
#include "boot/LuaLog.h"
#include "boot/LuaReRegister.h"
#include "boot/LuaTracertTool.h"
#include "boot/LuaUInt64.h"
#include "boot/PlayerPrefHelper.h"
#include "boot/events/ScriptProfile.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"

namespace boottest {
namespace {

using ::testing::MatchesRegex;

// Gives each test its own started Lua state with the log functions registered, so globals set by
// one script do not reach another test.
class LuaServices : public ::testing::Test {
protected:
    void SetUp() override {
        state.Start();
        LuaLog::RegisterLogFunctions(state);
    }
    void TearDown() override { state.Dispose(); }
    // Turns a Lua error into text instead of letting it escape, and returns an empty string on
    // success. The "=" in the chunk name makes Lua show plain "test" in its messages.
    std::string Run(const std::string& code) {
        try {
            state.DoString(code, "=test");
        } catch (const ZLua::LuaException& e) {
            return std::string("error: ") + e.what();
        }
        return "";
    }
    // The text of the logged line of one print call.
    std::string Printed(const std::string& args, Zemble::LogType type = Zemble::LogType::Log, const char* fn = "print_log") {
        LogCapture log;
        std::string error = Run(std::string(fn) + "(" + args + ")");
        if (!error.empty()) return error;
        for (const auto& l : log.Lines())
            if (l.type == type) return l.message;
        return "<none>";
    }
    ZLua::LuaState state;
};

TEST_F(LuaServices, LogGlobalsJoinTheirArgumentsWithFourBlanks) {
    EXPECT_EQ(Printed("1, nil, {a = 1}"), "1    nil    {a = 1}");
    EXPECT_EQ(Printed("'w', true, 0.5", Zemble::LogType::Warning, "print_warning"), "w    true    0.5");
    EXPECT_EQ(Printed("'e', false", Zemble::LogType::Error, "print_error"), "e    false");
    EXPECT_EQ(Printed("'c', -3", Zemble::LogType::Log, "c_print"), "c    -3");
    EXPECT_EQ(Printed(""), "");
}

TEST_F(LuaServices, DumpLuaValueBoundsDepthAndSurvivesCycles) {
    // Four nested tables are written out and a fifth is cut to "{...}". In the next line the value
    // 2 sits inside the fourth table and is still printed.
    EXPECT_EQ(Printed("{{{{{1}}}}}"), "{1 = {1 = {1 = {1 = {...}}}}}");
    EXPECT_EQ(Printed("{{{{2}}}}"), "{1 = {1 = {1 = {1 = 2}}}}");
    Run("cyc = {name = 'x'} cyc.self = cyc");
    // Lua does not fix the order in which a table's keys are visited, so the text is checked in
    // fragments and not as a whole.
    std::string text = Printed("cyc");
    EXPECT_THAT(text, ::testing::HasSubstr("name = x"));
    EXPECT_THAT(text, ::testing::HasSubstr("self = {"));
    EXPECT_THAT(text, ::testing::HasSubstr("{...}"));
    EXPECT_THAT(Printed("print_log"), MatchesRegex("function:0x[0-9A-F]+"));
    EXPECT_THAT(Printed("coroutine.create(function() end)"), MatchesRegex("thread:0x[0-9A-F]+"));
    // 2^53 must print with all its digits; Lua's usual "%.14g" format would give
    // 9.007199254741e+15.
    EXPECT_EQ(Printed("1e308 * 10, 0/0, 2^53"), "Infinity    NaN    9007199254740992");
    // The walk leaves the stack as it found it.
    int top = lua_gettop(state.L());
    lua_newtable(state.L());
    lua_pushstring(state.L(), "v");
    lua_setfield(state.L(), -2, "k");
    // The index is relative to the top of the stack, so the walk has to keep hold of the right
    // table while it pushes keys and values of its own.
    EXPECT_EQ(LuaLog::DumpLuaValue(state.L(), -1, 0), "{k = v}");
    lua_pop(state.L(), 1);
    EXPECT_EQ(lua_gettop(state.L()), top);
}

TEST(LuaUInt64Test, ValuesRoundTripAsTheirEightBytes) {
    using B = LuaUInt64::Bytes;
    // The high word comes first: Make(1, 0) is 1 * 2^32 + 0 = 4294967296.
    EXPECT_EQ(LuaUInt64::ToDouble(LuaUInt64::Make(1, 0)), 4294967296.0);
    EXPECT_EQ(LuaUInt64::Make(0xFFFFFFFFu, 0xFFFFFFFFu), B(8, 0xFF));
    // The bytes are stored lowest first, so the low word 0x05060708 begins the array as 8, 7, 6,
    // 5.
    EXPECT_EQ(LuaUInt64::Make(0x01020304u, 0x05060708u), (B{8, 7, 6, 5, 4, 3, 2, 1}));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a conversion that went through
    // one would return a different text.
    for (const char* text : {"0", "1", "4294967296", "9007199254740993", "18446744073709551615"})
        EXPECT_EQ(LuaUInt64::ToString(LuaUInt64::FromString(text)), text);
    // Text that is not wholly an unsigned 64-bit number gives eight zero bytes, the same result as
    // "0". 18446744073709551616 is 2^64, one more than the largest value.
    for (const char* bad : {"", "abc", "-1", "12x", "18446744073709551616", " 1"}) EXPECT_EQ(LuaUInt64::FromString(bad), B(8, 0)) << bad;
    for (uint64_t v : {0ull, 1ull, 0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull})
        EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::UInt64ToBytes(v)), v);
    B a = LuaUInt64::UInt64ToBytes(0xF0F0F0F0F0F0F0F0ull), b = LuaUInt64::UInt64ToBytes(0xFF00FF00FF00FF00ull);
    EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::And(a, b)), 0xF000F000F000F000ull);
    EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::Or(a, b)), 0xFFF0FFF0FFF0FFF0ull);
    EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::Xor(a, b)), 0x0FF00FF00FF00FF0ull);
    // Both operands must be eight bytes long; a four-byte one is refused and not padded.
    EXPECT_THROW(LuaUInt64::And(B(4, 1), b), Zemble::ArgumentException);
    // Out-of-range doubles each have a fixed result: -1 wraps to all ones, 1e30 stops at the
    // maximum and NaN becomes 0. 1e19 is beyond the signed range but still converts exactly.
    EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::FromDouble(-1)), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::FromDouble(1e19)), 10000000000000000000ull);
    EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::FromDouble(1e30)), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(LuaUInt64::BytesToUInt64(LuaUInt64::FromDouble(std::nan(""))), 0u);
    // The right shift keeps the sign, so -8 becomes -4.
    EXPECT_EQ(LuaUInt64::RShift(-8, 1), -4);
    // Shift counts wrap at 64: 64 acts as 0 and leaves 1 unchanged, while 65 acts as 1 and gives
    // 2.
    EXPECT_EQ(LuaUInt64::LShift(1, 64), 1);
    EXPECT_EQ(LuaUInt64::LShift(1, 65), 2);
    EXPECT_EQ(LuaUInt64::DAnd(12, 10), 8);
    EXPECT_EQ(LuaUInt64::LongLongToLuaNumber(-1, -1), -1);
    // The first argument is the high word: 1 * 2^32 + 2 = 4294967298.
    EXPECT_EQ(LuaUInt64::LongLongToLuaNumber(1, 2), 4294967298);
    EXPECT_EQ(LuaUInt64::LongLongToLuaNumber(0, 4294967295.0), 4294967295);
}

TEST(ScriptHostHelpers, ConsoleConstAndPreferences) {
    std::string before = LuaConsole::szContent;
    LuaConsole::SendLuaCmdToKestrin("x");
    EXPECT_EQ(LuaConsole::szContent, before + "\nx");
    LuaConsole::szContent = "Lua";

    TempDir dir;
    Zemble::Application::SetDataPath(dir / "data");
    Zemble::Application::SetPersistentDataPath(dir / "persistent");
    // Init derives the folders from the application paths, so both paths must be set before it.
    LuaConst::Init();
    EXPECT_EQ(LuaConst::luaDir, dir / "data/Game/Lua");
    EXPECT_EQ(LuaConst::coreDir, dir / "data/../../../core/lua");
    EXPECT_EQ(LuaConst::luaResDir, dir / "persistent/Android/Lua");
    EXPECT_EQ(LuaConst::zbsDir, dir / "persistent/Android/Lua/mobdebug/");
    EXPECT_FALSE(LuaConst::openLuaSocket);

    Zemble::PlayerPrefs::Reload();
    EXPECT_TRUE(PlayerPrefHelper::GetBool("dev_flag", true));
    PlayerPrefHelper::SetBool("dev_flag", false);
    EXPECT_FALSE(PlayerPrefHelper::GetBool("dev_flag", true));
    // A bool is stored as an integer. Reading 0 and not the default 7 shows that false was really
    // written.
    EXPECT_EQ(Zemble::PlayerPrefs::GetInt("dev_flag", 7), 0);
    PlayerPrefHelper::SetFloat("dev_scale", 1.5f);
    EXPECT_EQ(PlayerPrefHelper::GetFloat("dev_scale", 0), 1.5f);
    Zemble::PlayerPrefs::DeleteAll();
    Zemble::Application::SetDataPath("");
    Zemble::Application::SetPersistentDataPath("");
    Zemble::PlayerPrefs::Reload();
}

// Sends nothing over the network: it records what it was started with and keeps the callback, so
// the test can report nodes itself.
class FakeTracer : public LuaTracertTool::Tracer {
public:
    void Start(const std::string& h, int timeout, int hops, LuaTracertTool::NodeCallback cb) override {
        host = h;
        timeoutMs = timeout;
        maxHops = hops;
        onNode = std::move(cb);
    }
    void Stop() override { ++stops; }
    std::string host;
    int timeoutMs = 0, maxHops = 0, stops = 0;
    LuaTracertTool::NodeCallback onNode;
};

TEST_F(LuaServices, TraceRouteNodesReachTheScriptsTable) {
    std::vector<std::shared_ptr<FakeTracer>> made;
    LuaTracertTool::TracerFactory& factory = BootServices::Get().tracerFactory;
    // This is a reference to the shared entry, so assigning to it changes what StartTrace uses.
    // The copy below is what puts the entry back.
    const LuaTracertTool::TracerFactory installed = factory;
    factory = [&] {
        made.push_back(std::make_shared<FakeTracer>());
        return made.back();
    };
    Run("nodes = {} NetTracertTool = {} function NetTracertTool:OnNetNodeTraceRouted(a, t, s, d) "
        "nodes[#nodes + 1] = table.concat({tostring(self == NetTracertTool), a, t, s, tostring(d)}, ' ') end");
    LuaTracertTool::StartTrace("example.test");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->host, "example.test");
    // With only a host given, StartTrace passes on a timeout of 5000 ms and 30 hops.
    EXPECT_EQ(made[0]->timeoutMs, 5000);
    EXPECT_EQ(made[0]->maxHops, 30);
    made[0]->onNode("10.0.0.1", 12, 0, false);
    // An empty address leaves two blanks side by side in the joined text, "true  0 2 true".
    made[0]->onNode("", 0, 2, true);
    LuaTracertTool::StartTrace("second.test", 100, 3); // stops the running one first
    EXPECT_EQ(made[0]->stops, 1);
    LuaTracertTool::Release();
    EXPECT_EQ(made[1]->stops, 1);
    Run("result = table.concat(nodes, '|')");
    lua_getglobal(state.L(), "result");
    EXPECT_STREQ(lua_tostring(state.L(), -1), "true 10.0.0.1 12 0 false|true  0 2 true");
    lua_pop(state.L(), 1);
    // Without a factory, StartTrace logs an error and returns; it does not throw.
    factory = nullptr;
    LogCapture log;
    LuaTracertTool::StartTrace("x");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[LuaTracertTool]"));
    factory = installed;
}

TEST(ScriptHostHelpers, DynamicAtlasForwardsToTheInstalledManager) {
    // Every call adds to one string, so a single comparison checks both the calls and their order.
    struct Manager : LuaDynamicAtlas::Manager {
        void Init() override { log += "init "; }
        void Destroy() override { log += "destroy "; }
        bool SetPackedTexture(const std::string& name, Zemble::Texture*) override {
            log += name + " ";
            return true;
        }
        std::string log;
    } manager;
    // Start-up installs the atlas manager's adapter; this test stands in for it.
    auto& access = BootServices::Get().dynamicAtlasManager;
    const auto installed = access;
    access = nullptr;
    {
        LogCapture capture;
        EXPECT_FALSE(LuaDynamicAtlas::SetDynamicAtlasPackedTexture("a", nullptr));
        EXPECT_TRUE(capture.Contains(Zemble::LogType::Error, "no dynamic atlas manager"));
    }
    access = [&]() -> LuaDynamicAtlas::Manager* { return &manager; };
    LuaDynamicAtlas::InitDynamicAtlasManager();
    EXPECT_TRUE(LuaDynamicAtlas::SetDynamicAtlasPackedTexture("icons", nullptr));
    LuaDynamicAtlas::DestroyDynamicAtlasManager();
    access = installed;
    EXPECT_EQ(manager.log, "init icons destroy ");
}

TEST(ScriptHostHelpers, TheReRegistrationHookRegistersTheObjectClassAndTheProfilerMarkers) {
    // The hook goes in before the state is created, because the script uses the registered classes
    // straight after Start.
    LuaReRegister::Install();
    std::vector<std::string> samples;
    // A begin is noted by its name and an end as "end". The nil name in the script arrives as an
    // empty string, hence "s", "", "end".
    ScriptProfile::SetListener([&](std::string_view name, bool begin) { samples.push_back(begin ? std::string(name) : "end"); });
    {
        ZLua::LuaState state;
        state.Start();
        state.DoString("ScriptProfile.AddProfileBeginSample('s') ScriptProfile.AddProfileBeginSample(nil) "
                       "ScriptProfile.AddProfileEndSample() "
                       "assert(ScriptProfile.New() ~= nil) assert(ZembleEngine.Object ~= nil)",
                       "=test");
        state.Dispose();
    }
    // The listener refers to the local vector and must be gone before that leaves scope.
    ScriptProfile::SetListener(nullptr);
    EXPECT_EQ(samples, (std::vector<std::string>{"s", "", "end"}));
}

} // namespace
} // namespace boottest
