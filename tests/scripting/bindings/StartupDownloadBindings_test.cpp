// The start-up, download, file and hashing bindings run from Lua against the real host classes,
// real files in a temporary folder and an HTTP server on loopback.
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "BindingsFixture.h"
#include "boot/BootServices.h"
#include "boot/DownloadBufferMgr.h"
#include "boot/DownloadHandlerBundle.h"
#include "boot/events/EventDispatcher.h"
#include "boot/GameRoot.h"
#include "boot/LuaTracertTool.h"
#include "boot/LuaConsole.h"
#include "boot/UtilGrent.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "support/HttpTestServer.h"
#include "support/TestFiles.h"

namespace BindingsTest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Owns a randomly named folder for the life of one test, so tests running at the same time don't
// meet in the same place.
struct TempDir {
    TempDir() {
        std::random_device r;
        path = fs::temp_directory_path() / ("host-bindings-" + std::to_string(r()) + std::to_string(r()));
        fs::create_directories(path);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    fs::path path;
};

// Creates missing parent folders and replaces an existing file. Binary mode keeps the byte count
// equal to the text's length, which the size checks depend on.
void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
// Gives the tests a temporary folder, known to Lua as the global `dir`. In the checks below, Run
// gives an empty string when a chunk succeeds, and Eval gives an expression's value as text, or
// the error text if it fails.
class StartupDownloadBindings : public BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        // A root woken by an earlier test narrows the engine log; these tests read it whole.
        Zemble::Debug::SetFilterLogType(Zemble::LogType::Log);
        Zemble::Debug::SetLogEnabled(true);
        Set("dir", dir.path.string());
    }
    void TearDown() override {
        // The console text is static and the tests append to it, so it goes back to the "Lua" that
        // the console test expects to start from.
        LuaConsole::szContent = "Lua";
        BindingsFixture::TearDown();
    }
    void Set(const char* name, const std::string& value) {
        // Passing the length keeps bytes after an embedded zero. lua_setglobal pops the value, so
        // the stack ends as it began.
        lua_pushlstring(L(), value.data(), value.size());
        lua_setglobal(L(), name);
    }
    TempDir dir;
};

// A 64-bit value travels through Lua as an eight-byte string, lowest byte first, because a Lua
// number can't hold all 64 bits exactly.
TEST_F(StartupDownloadBindings, LuaUInt64Table) {
    struct Case {
        const char* expression;
        const char* value;
    };
    // Make takes the high half first, so Make(1, 0) is 2^32 = 4294967296 and the halves 1 and 2
    // give 4294967298. Shifting left by 64 leaves 1 unchanged, as a count of 0 would, and shifting
    // -8 right keeps the sign. In the And case the low bytes give 255 & 15 = 15 and 15 & 255 = 15,
    // so the result is 15 + 15 * 256 = 3855. FromDouble(-1) has all bits set, and 2^64 - 1 rounds
    // to 2^64 as a double.
    const Case cases[] = {
        {"LuaUInt64.ToDouble(LuaUInt64.Make(1, 0))", "4294967296"},
        {"LuaUInt64.ToString(LuaUInt64.Make(-1, -1))", "18446744073709551615"},
        {"LuaUInt64.RShift(-8, 1)", "-4"},
        {"LuaUInt64.LShift(1, 64)", "1"},
        {"LuaUInt64.LShift(1, 3)", "8"},
        {"LuaUInt64.DAnd(12, 10)", "8"},
        {"LuaUInt64.LongLongToLuaNumber(-1, -1)", "-1"},
        {"LuaUInt64.LongLongToLuaNumber(1, 2)", "4294967298"},
        {"LuaUInt64.ToString(LuaUInt64.FromString('abc'))", "0"},
        {"#LuaUInt64.FromString('abc')", "8"},
        {"LuaUInt64.FromString('abc')[7]", "0"},
        {"LuaUInt64.ToString(LuaUInt64.FromString('18446744073709551615'))", "18446744073709551615"},
        {"LuaUInt64.ToString(LuaUInt64.And('\\255\\15\\0\\0\\0\\0\\0\\0', '\\15\\255\\0\\0\\0\\0\\0\\0'))", "3855"},
        {"LuaUInt64.ToString(LuaUInt64.Or(LuaUInt64.Make(0, 1), LuaUInt64.Make(0, 2)))", "3"},
        {"LuaUInt64.ToString(LuaUInt64.Xor(LuaUInt64.Make(0, 3), LuaUInt64.Make(0, 1)))", "2"},
        {"LuaUInt64.ToDouble(LuaUInt64.FromDouble(-1)) == 2^64", "true"},
        {"LuaUInt64.BytesToUInt64(LuaUInt64.UInt64ToBytes(7)) == uint64.new(7)", "true"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.value) << c.expression;
    // The first operand has four bytes instead of eight, and the call fails rather than padding
    // it.
    EXPECT_THAT(Eval("LuaUInt64.And('\\1\\2\\3\\4', '\\1\\2\\3\\4\\5\\6\\7\\8')"), HasSubstr("error: "));
    EXPECT_THAT(Eval("LuaUInt64.ToDouble(nil)"), HasSubstr("error: "));
    // An object gives its text form, not a number.
    EXPECT_EQ(Eval("LuaUInt64.ToString(LuaUInt64.New()) == tostring(LuaUInt64.New())"), "true");
    // tonumber gives nil for text that is no number, which proves that the object's text form came
    // back and not digits.
    EXPECT_EQ(Eval("tonumber(LuaUInt64.ToString(LuaUInt64.New()))"), "nil");
}

TEST_F(StartupDownloadBindings, HashesConsoleAndEditorStubs) {
    // The number is made of the first four digest bytes, lowest first: the full digest on the next
    // line starts 90 01 50 98, and 0x98500190 is 2555380112.
    EXPECT_EQ(Eval("MD5.GetMD5FromString('abc')"), "2555380112");
    EXPECT_EQ(Eval("MD52.GetMD5('abc')"), "900150983cd24fb0d6963f7d28e17f72");
    WriteText(dir / "f.txt", "abc");
    EXPECT_EQ(Eval("MD5.GetMD5FromFile(dir .. '/f.txt')"), "2555380112");
    EXPECT_THAT(Eval("MD5.GetMD5FromFile(dir .. '/missing')"), HasSubstr("GetMD5FromFile fail:"));

    EXPECT_EQ(Eval("LuaConsole.szContent"), "Lua");
    // A sent command is appended after a newline, whereas assigning szContent from Lua replaces
    // the whole text.
    ASSERT_EQ(Run("LuaConsole.SendLuaCmdToCSharp('x')"), "");
    EXPECT_EQ(Eval("LuaConsole.szContent"), "Lua\nx");
    ASSERT_EQ(Run("LuaConsole.szContent = 'reset'"), "");
    EXPECT_EQ(LuaConsole::szContent, "reset");

    // The editor functions give fixed answers here: an asset is reported as existing although
    // loading the same one gives nil.
    EXPECT_EQ(Eval("EditorResourceMgr.IsExistsAsset('a', 'b')"), "true");
    EXPECT_EQ(Eval("EditorResourceMgr.LoadGameObject('a', 'b')"), "nil");
    EXPECT_EQ(Eval("EditorResourceMgr.GetAssetPath(nil)"), "");
    EXPECT_THAT(Eval("EditorResourceMgr.LoadLevelSync('a', 'b', nil)"), HasSubstr("error: "));
    EXPECT_EQ(Eval("GameRoot.AddLuaWarning('text')"), "nil");
    EXPECT_EQ(Eval("GameRoot.IsNewEmojiVersion()"), "true");
}

TEST_F(StartupDownloadBindings, ZipDefaultsAndUnzipWithoutOverwrite) {
    WriteText(dir / "src/data.bin", "payload");
    fs::create_directories(dir / "out");
    // With no archive name given, the file's name without its extension is used, so data.bin
    // becomes data.zip.
    ASSERT_EQ(Run("ZipUtils.ZipFile(dir .. '/src/data.bin', dir .. '/out')"), "");
    EXPECT_TRUE(fs::exists(dir / "out/data.zip"));

    WriteText(dir / "tree/a.txt", "new a");
    WriteText(dir / "tree/sub/b.txt", "new b");
    // The callback counts its calls. No frame is stepped before the count is read, so it must have
    // run, once, by the time ZipDirectory returns.
    ASSERT_EQ(Run("done = 0 ZipUtils.ZipDirectory(dir .. '/tree', dir .. '/out', 'pack', function() done = done + 1 end)"), "");
    EXPECT_EQ(Eval("done"), "1");
    WriteText(dir / "target/a.txt", "old a");
    // The final false turns overwriting off: a.txt, already there, keeps its old text, while the
    // absent sub/b.txt is still unpacked along with its folder. The later call omits the flag and
    // overwrites.
    ASSERT_EQ(Run("ZipUtils.UnZip(dir .. '/out/pack.zip', dir .. '/target', nil, '', false)"), "");
    EXPECT_EQ(testsupport::ReadText(dir / "target/a.txt"), "old a");
    EXPECT_EQ(testsupport::ReadText(dir / "target/sub/b.txt"), "new b");
    ASSERT_EQ(Run("ZipUtils.UnZip(dir .. '/out/pack.zip', dir .. '/target')"), "");
    EXPECT_EQ(testsupport::ReadText(dir / "target/a.txt"), "new a");

    EXPECT_THAT(Eval("ZipUtils.ZipFile(dir .. '/none', dir .. '/out')"), HasSubstr(" 不存在!"));
    // The target folder itself must already exist; UnZip creates folders below it but reports an
    // error for a missing target.
    EXPECT_THAT(Eval("ZipUtils.UnZip(dir .. '/out/pack.zip', dir .. '/nowhere')"), HasSubstr("指定的目录: "));
}

TEST_F(StartupDownloadBindings, FileHelpersCacheAndTiming) {
    LogCapture log;
    WriteText(dir / "k1023", std::string(1023, 'x'));
    WriteText(dir / "k2048", std::string(2048, 'x'));
    struct Case {
        const char* expression;
        const char* value;
    };
    // Lengths are whole kilobytes rounded down, so 1023 bytes give 0 and 2048 give 2, with -1 for
    // a missing file. The limit check counts in bytes and gives 0 when the size is at or under the
    // limit, 2 when it is over and 1 when the file is missing. The cases run in order and share
    // state: the entry 't' stored by one is deleted by the next. The audio index drops its
    // fraction, so 2.9 becomes 2.
    const Case cases[] = {
        {"UtilGrent.GetFileInfoLength(dir .. '/k1023')", "0"},
        {"UtilGrent.GetFileInfoLength(dir .. '/k2048')", "2"},
        {"UtilGrent.GetFileInfoLength(dir .. '/none')", "-1"},
        {"UtilGrent.IsFileInfoLimit(dir .. '/none', 1)", "1"},
        {"UtilGrent.IsFileInfoLimit(dir .. '/k2048', 2048)", "0"},
        {"UtilGrent.IsFileInfoLimit(dir .. '/k2048', 2047)", "2"},
        {"UtilGrent.GetCacheData('never')", "nil"},
        {"(function() local t = {} UtilGrent.CacheData('t', t) return UtilGrent.GetCacheData('t') == t end)()", "true"},
        {"(function() UtilGrent.DelCacheData('t', 1) return UtilGrent.GetCacheData('t') end)()", "nil"},
        {"(function() UtilGrent.SetMultiAudioIndex(2.9) return UtilGrent.GetMultiAudioIndex() end)()", "2"},
        {"RuntimeAssetHelper.IntToString(7, 'D3')", "007"},
        {"UtilGrent.CopyToClipboard('x')", "nil"},
        {"UtilGrent.GetGameObjectFullPath(nil)", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.value) << c.expression;
    // The table left this static index at 2, so it is cleared for later tests.
    UtilGrent::multiAudioIndex = 0;

    // With no threshold given, even an empty function is logged. With 1000 and a tag, a quick run
    // logs nothing but still returns its time. An error inside the timed function reaches the
    // caller.
    EXPECT_EQ(Eval("type(UtilGrent.WatchFunRunTime(function() end))"), "number");
    EXPECT_EQ(log.Count(" WatchFunRunTime :  "), 1);
    EXPECT_EQ(Eval("UtilGrent.WatchFunRunTime(function() end, 1000, 'tag') < 1000"), "true");
    EXPECT_EQ(log.Count("tag WatchFunRunTime"), 0);
    EXPECT_THAT(Eval("UtilGrent.WatchFunRunTime(function() error('inner') end, 0, 'x')"), HasSubstr("inner"));

    auto* a = Zemble::GameObject::Create("A");
    auto* b = Zemble::GameObject::Create("B");
    auto* c = Zemble::GameObject::Create("C");
    // Builds the chain A/B/C, which the path check reads from the root down and the layer check
    // walks from A.
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    ZLua::StackTraits<Zemble::GameObject*>::Push(L(), c);
    lua_setglobal(L(), "c");
    ZLua::StackTraits<Zemble::GameObject*>::Push(L(), a);
    lua_setglobal(L(), "a");
    EXPECT_EQ(Eval("UtilGrent.GetGameObjectFullPath(c)"), "A/B/C");
    // With B inactive, the layer change reaches A but not C, although C itself was never switched
    // off.
    b->SetActive(false);
    ASSERT_EQ(Run("UtilGrent.SetLayer(a, 5)"), "");
    EXPECT_EQ(a->layer(), 5);
    EXPECT_EQ(c->layer(), 0);  // below an inactive object

    // MinWriteSize is a whole number, so 2048.7 is stored as 2048, while WriteCD keeps its
    // fraction. Both are static settings and are set again below so that these values don't leak
    // into later tests.
    ASSERT_EQ(Run("DownloadBufferMgr.MinWriteSize = 2048.7 DownloadBufferMgr.WriteCD = 0.25"), "");
    EXPECT_EQ(Eval("DownloadBufferMgr.MinWriteSize"), "2048");
    EXPECT_EQ(Eval("DownloadBufferMgr.WriteCD"), "0.25");
    ASSERT_EQ(Run("DownloadBufferMgr.MinWriteSize = 1024 DownloadBufferMgr.WriteCD = 0"), "");
    // Eval gives "nil" and no error text, so destroying an id that has no buffer is accepted
    // quietly, as is stopping a handle that was never started.
    EXPECT_EQ(Eval("DownloadBufferMgr.DestoryBuffer(12345)"), "nil");
    EXPECT_EQ(Eval("WriteHandle.New():Stop()"), "nil");
}

TEST_F(StartupDownloadBindings, RequestsCallLuaOnTheMainThread) {
    Zemble::FrameStepper frames;  // a fresh engine first: making one resets the scene
    const Zemble::LogType filter = Zemble::Debug::FilterLogType();  // the root narrows the engine log when it wakes
    // The persistent path and the process state are set before the root component is added, so the
    // root wakes with this test's folder.
    Zemble::Application::SetPersistentDataPath(dir / "persistent");
    GameRoot::ResetProcessStateForTests();
    auto* root = Zemble::GameObject::Create("GameRoot")->AddComponent<GameRoot>();
    testsupport::HttpTestServer server([](const testsupport::HttpRequest& r) {
        if (r.target == "/hello") return testsupport::HttpResponse::Status(200, "OK", "hello");
        return testsupport::HttpResponse::Status(404, "Not Found");
    });
    Set("url", server.Url(""));
    // The second request has no callback, which checks that the argument can be left out.
    ASSERT_EQ(Run("got = nil UtilGrent.RequestGet(url .. '/hello', function(ok, text) got = tostring(ok) .. ':' .. text end)"
                  " UtilGrent.RequestGet(url .. '/hello')"),
              "");
    // The deadline turns a lost answer into a failed comparison instead of a hang. A steady clock
    // is used so that a change to the system time can't shorten or stretch the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The callback sets `got` while frames are being stepped, so the loop must keep stepping; the
    // short sleep gives the request time to progress.
    while (Eval("got") == "nil" && std::chrono::steady_clock::now() < until) {
        frames.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Eval("got"), "true:hello");
    // UpdateLogEnable: only self means false; true switches the engine log off.
    EXPECT_EQ(Eval("GameRoot.Instance:UpdateLogEnable()"), "nil");
    EXPECT_EQ(Eval("GameRoot.Instance:UpdateLogEnable(true)"), "nil");
    EXPECT_FALSE(Zemble::Debug::LogEnabled());
    // An explicit nil counts as an argument and fails the type check, unlike the call above that
    // leaves the argument out.
    EXPECT_THAT(Eval("GameRoot.Instance:UpdateLogEnable(nil)"), HasSubstr("boolean expected, got nil"));
    // The root goes first, while the state it uses is still in place; then the process state,
    // application settings and log settings are put back. The log must be switched on again
    // because UpdateLogEnable(true) turned it off.
    Zemble::Object::DestroyImmediate(root->gameObject());
    GameRoot::ResetProcessStateForTests();
    Zemble::Application::ResetForTests();
    Zemble::Debug::SetFilterLogType(filter);
    Zemble::Debug::SetLogEnabled(true);
}

TEST_F(StartupDownloadBindings, DownloadHandlerOverAPooledBuffer) {
    // A buffer is put in the pool before the handler is made, so that the handler has one to take.
    // The callback joins the outcome and the handler's id, 7, into one string.
    ASSERT_EQ(Run("DownloadBufferMgr.CreateBuffer(4096)"
                  " outcome = nil h = DownloadHandlerBundle.New(dir .. '/dl/file.bin', 10, function(ok, id) outcome = tostring(ok) .. id end, 7)"),
              "");
    lua_getglobal(L(), "h");
    // The shared pointer gives the test its own hold on the handler, so popping the Lua value
    // doesn't affect it.
    auto handler = ZLua::StackTraits<std::shared_ptr<DownloadHandlerBundle>>::Check(L(), -1);
    lua_pop(L(), 1);
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->buffer(), nullptr);
    // Negative priorities are raised to 0; 3 passes through unchanged.
    ASSERT_EQ(Run("h:SetPriority(-5)"), "");
    EXPECT_EQ(handler->buffer()->priority(), 0);
    ASSERT_EQ(Run("h:SetPriority(3)"), "");
    EXPECT_EQ(handler->buffer()->priority(), 3);
    // Destroying every buffer without arguments tells a busy one's callback of the failure.
    ASSERT_EQ(Run("DownloadBufferMgr.DestoryAllBuffer()"), "");
    EXPECT_EQ(Eval("outcome"), "false7");
    // After OnDestroy the handler has no buffer, and setting a priority on it must still return
    // without an error.
    ASSERT_EQ(Run("h:OnDestroy() h:SetPriority(9)"), "");
    EXPECT_EQ(handler->buffer(), nullptr);
    EXPECT_EQ(Eval("DownloadHandlerBundle.New(dir .. '/dl/two.bin', 10, nil, 8, 1024) ~= nil"), "true");
    DownloadBufferMgr::DestoryAllBuffer(true);
}

// A tracer that records how it was started.
struct RecordingTracer : LuaTracertTool::Tracer {
    std::string host;
    int timeout = 0, hops = 0;
    // Stores the arguments and never calls the node callback, so a trace in the test sends nothing
    // over the network.
    void Start(const std::string& h, int t, int m, LuaTracertTool::NodeCallback) override { host = h, timeout = t, hops = m; }
    void Stop() override {}
};

TEST_F(StartupDownloadBindings, TraceDefaultsAndTheDispatcherFunctions) {
    // The factory hands out this same tracer for both traces, so the second Start overwrites what
    // the first recorded.
    auto tracer = std::make_shared<RecordingTracer>();
    // The installed factory is process-wide, so it is kept here and put back once the traces are
    // done.
    const LuaTracertTool::TracerFactory installed = BootServices::Get().tracerFactory;
    BootServices::Get().tracerFactory = [tracer] { return tracer; };
    ASSERT_EQ(Run("LuaTracertTool.StartTrace('example.test')"), "");
    // Leaving out both numbers gives a timeout of 5000 and 30 hops. The next call gives just the
    // timeout, so the sum is 100 + 30 = 130.
    EXPECT_EQ(tracer->host + " " + std::to_string(tracer->timeout) + " " + std::to_string(tracer->hops), "example.test 5000 30");
    ASSERT_EQ(Run("LuaTracertTool.StartTrace('h', 100)"), "");
    EXPECT_EQ(tracer->timeout + tracer->hops, 130);
    ASSERT_EQ(Run("LuaTracertTool.StopTrace()"), "");
    LuaTracertTool::Release();
    BootServices::Get().tracerFactory = installed;

    // Made before the dispatcher because creating a stepper resets the scene.
    Zemble::FrameStepper frames;
    auto* dispatcher = Zemble::GameObject::Create("Dispatcher")->AddComponent<EventDispatcher>();
    EXPECT_EQ(Eval("EventDispatcher.Instance ~= nil"), "true");
    // The handler records its first argument's text and the list's length, so a nil object and an
    // empty list give "nil0".
    ASSERT_EQ(Run("seen = nil EventDispatcher.Instance.UIMouseClickEffectFunc = function(go, list, canvas, t) seen = tostring(go) .. #list end"),
              "");
    EXPECT_EQ(Eval("type(EventDispatcher.Instance.UIMouseClickEffectFunc)"), "function");
    ASSERT_EQ(Run("EventDispatcher.Instance:OnUIMouseClickEffect(nil, {}, nil, nil)"), "");
    EXPECT_EQ(Eval("seen"), "nil0");
    ASSERT_EQ(Run("EventDispatcher.Instance.UIMouseClickEffectFunc = nil"), "");
    EXPECT_EQ(dispatcher->UIMouseClickEffectFunc, nullptr);
    // The host skips a call without a function (it may belong to a closed state) instead of failing.
    EXPECT_EQ(Eval("EventDispatcher.Instance:OnUIMouseClickEffect(nil, {}, nil, nil)"), "nil");
    EXPECT_EQ(Eval("seen"), "nil0");
    ASSERT_EQ(Run("EventDispatcher.Instance = nil"), "");
    EXPECT_EQ(EventDispatcher::Instance(), nullptr);
    // The instance is put back so that the final nil is the result of destroying the object and
    // not of the assignment from Lua.
    EventDispatcher::SetInstance(dispatcher);
    Zemble::Object::DestroyImmediate(dispatcher->gameObject());
    EXPECT_EQ(Eval("EventDispatcher.Instance"), "nil");
}

} // namespace
} // namespace BindingsTest
