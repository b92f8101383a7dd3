// The once-per-process fix query: its address, the 30th-frame send, the fallback chain and the
// fix script, against a loopback update server.
#include <gmock/gmock.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "GameRootTestSupport.h"
#include "platform/engine/web/WebRequest.h"
#include "support/HttpTestServer.h"

namespace boottest {
namespace {

using testsupport::HttpRequest;
using testsupport::HttpResponse;
using testsupport::HttpTestServer;
using Zemble::Android::FakeJavaClass;
using Zemble::Android::JavaArgs;
using Zemble::Android::JavaValue;

class FixQueryTest : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // The loopback update server speaks plain HTTP; the transport rule has its own test.
        GameRoot::allowPlainHttpFixCode = true;
        Zemble::Debug::SetDebugBuild(false);
        Zemble::Application::SetVersion("1.2.3");
        Zemble::Application::SetPlatform(Zemble::RuntimePlatform::Android);
        auto agent = std::make_shared<FakeJavaClass>(Takrel::ChannelAgent::ClassName);
        agent->OnStatic("getInstance", [this](const JavaArgs&) { return JavaValue(java->NewObject(Takrel::ChannelAgent::ClassName)); });
        agent->OnCall("getInitUrl", [this](const auto&, const JavaArgs&) { return JavaValue(initUrl); });
        agent->OnCall("getChannelID", [this](const auto&, const JavaArgs&) { return JavaValue(channel); });
        agent->OnCall("getInitData", [this](const auto&, const JavaArgs&) { return JavaValue(initData); });
        java->RegisterClass(agent);
        auto device = std::make_shared<FakeJavaClass>("com.takrel.android.DeviceTool");
        device->ReplyStatic("getDeviceID", JavaValue(std::string("dev-1")));
        java->RegisterClass(device);
    }

    // The targets the update server saw, in arrival order.
    std::vector<std::string> Targets() {
        std::vector<std::string> t;
        for (const auto& r : server.Requests()) t.push_back(r.target);
        return t;
    }

    // Real sockets: frames until the condition holds, bounded by the wall clock.
    template <class Done>
    bool RunFramesUntil(Done done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            frames.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Frames for a while, so that a request that should not come has had its chance.
    void Settle() {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < until) {
            frames.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string Answer(const std::string& updateUrl, bool open, const std::string& updateUrl2 = "") {
        return R"({"param_list":{"update_url":")" + updateUrl + R"(","update_url2":")" + updateUrl2 +
               R"(","switch_list":{"open_fix":)" + (open ? "true" : "false") + "}}}";
    }

    std::string initUrl, channel = "chan", initData;
    std::mutex mutex;
    std::map<std::string, HttpResponse> routes;  // by path (query stripped)
    HttpTestServer server{[this](const HttpRequest& r) {
        std::lock_guard lock(mutex);
        auto it = routes.find(r.target.substr(0, r.target.find('?')));
        return it == routes.end() ? HttpResponse::Status(404, "Not Found") : it->second;
    }};
    void Route(const std::string& path, HttpResponse response) {
        std::lock_guard lock(mutex);
        routes[path] = std::move(response);
    }
};

} // namespace

TEST_F(FixQueryTest, QueryAddressFromTheChannelWithEscapedValues) {
    GameRoot::Instance();  // none: the address needs no root
    struct Case {
        const char* name;
        std::string init, channelId, data;
        bool debug;
        std::string expected;
    } cases[] = {
        {"last of the list", "http://a/q,http://b/q,http://c/q", "chan", "", false,
         "http://c/q?plat=chan&pkg=1.2.3&device=dev-1&os=android&speed=fast"},
        {"template", "http://t/q?p={{plat}}&v={{pkg}}&a={{asset}}&d={{device}}&o={{os}}&s={{speed}}&x={{data}}", "chan",
         "init", false, "http://t/q?p=chan&v=1.2.3&a=&d=dev-1&o=android&s=fast&x=aW5pdA%3D%3D"},
        {"question mark without placeholders", "http://t/q?fixed=1", "chan", "init", false, "http://t/q?fixed=1"},
        {"plain form with data", "http://p/q", "chan", "init", false,
         "http://p/q?plat=chan&pkg=1.2.3&device=dev-1&os=android&speed=fast&data=aW5pdA%3D%3D"},
        {"escaped values", "http://p/q", "a&b=c d", "", false,
         "http://p/q?plat=a%26b%3Dc+d&pkg=1.2.3&device=dev-1&os=android&speed=fast"},
        {"debug build uses the development address", "http://c/q", "chan", "init", true,
         "http://dev/q?plat=chan&pkg=1.2.3&device=dev-1&os=android&speed=fast"},
        {"no channel address and no development address", "", "chan", "", false,
         "?plat=chan&pkg=1.2.3&device=dev-1&os=android&speed=fast"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        initUrl = c.init;
        channel = c.channelId;
        initData = c.data;
        Zemble::Debug::SetDebugBuild(c.debug);
        GameRoot::devFixQueryUrl = c.debug ? "http://dev/q" : "";
        EXPECT_EQ(GameRoot::GetFixQueryUrl(), c.expected);
    }
    Zemble::Debug::SetDebugBuild(false);
    struct Os {
        Zemble::RuntimePlatform platform;
        const char* word;
    } words[] = {{Zemble::RuntimePlatform::OSXEditor, "windows"},   {Zemble::RuntimePlatform::WindowsPlayer, "windows"},
                 {Zemble::RuntimePlatform::WindowsEditor, "windows"}, {Zemble::RuntimePlatform::IPhonePlayer, "ios"},
                 {Zemble::RuntimePlatform::Android, "android"},       {Zemble::RuntimePlatform::OSXPlayer, "unknown"},
                 {Zemble::RuntimePlatform::LinuxPlayer, "unknown"}};
    for (const auto& w : words) {
        Zemble::Application::SetPlatform(w.platform);
        EXPECT_THAT(GameRoot::BuildQueryUrl("http://x/q"), ::testing::HasSubstr(std::string("&os=") + w.word + "&"));
    }
}

TEST_F(FixQueryTest, SentOnceOnTheThirtiethFrameAfterTheStartNotOfTheProcess) {
    initUrl = server.Url("/query");
    Route("/query", HttpResponse::Status(200, "OK", Answer("http://127.0.0.1:1/none", false)));
    Pack({{"lib/startup.lua", "print_log('started')"}});
    frames.Step(50);  // frames before the game starts do not count
    Zemble::SceneManager::LoadScene(0);
    int framesRun = 0;
    while (!(GameRoot::Instance() && GameRoot::Instance()->fixQueryPending()) && framesRun < 5) {
        frames.Step();
        ++framesRun;
    }
    GameRoot* root = GameRoot::Instance();
    ASSERT_NE(root, nullptr);
    // The start frame's update counted one; 28 more leave the query unsent.
    EXPECT_EQ(root->fixQueryCountdown(), 29);
    frames.Step(28);
    EXPECT_TRUE(root->fixQueryPending());
    EXPECT_FALSE(GameRoot::fixQueryRequested());
    frames.Step();
    EXPECT_FALSE(root->fixQueryPending());
    EXPECT_TRUE(GameRoot::fixQueryRequested());
    ASSERT_TRUE(RunFramesUntil([&] { return !server.Requests().empty(); }));
    EXPECT_EQ(Targets()[0], "/query?plat=chan&pkg=1.2.3&device=dev-1&os=android&speed=fast");

    // A restart does not send it again.
    root->Restart();
    Settle();
    ASSERT_NE(GameRoot::Instance(), nullptr);
    frames.Step(40);
    Settle();
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(FixQueryTest, FailedAnswersWalkTheTwoPreferenceListsInOrderAndStop) {
    initUrl = server.Url("/first");
    Zemble::PlayerPrefs::SetString("client_save_init_urls", server.Url("/saved1") + "|" + server.Url("/saved2"));
    Zemble::PlayerPrefs::SetString("fallback_init_urls", server.Url("/fallback"));
    Route("/first", HttpResponse::Status(500, "Internal Server Error"));
    Route("/saved1", HttpResponse::Status(200, "OK", ""));                                  // empty text
    Route("/saved2", HttpResponse::Status(200, "OK", "{not json"));                         // unreadable
    Route("/fallback", HttpResponse::Status(200, "OK", Answer("", true)));                  // empty update_url
    Pack({{"lib/startup.lua", "print_log('started')"}});
    Boot();
    frames.Step(30);
    ASSERT_TRUE(RunFramesUntil([&] { return server.Requests().size() >= 4; }));
    Settle();
    std::vector<std::string> paths;
    for (const auto& t : Targets()) paths.push_back(t.substr(0, t.find('?')));
    EXPECT_THAT(paths, ::testing::ElementsAre("/first", "/saved1", "/saved2", "/fallback"));
    EXPECT_EQ(GameRoot::fallbackUrlIndex(), 3);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[GameRoot OnFixCode] JsonUtility.FromJson Faild: log:"));
    EXPECT_EQ(GameRoot::NextFallbackUrl(), "");
    EXPECT_EQ(GameRoot::fallbackUrlIndex(), 3);
}

TEST_F(FixQueryTest, AnOpenFixRunsTheScriptWithTheAnswerOnlyWhenItsTransportIsAllowed) {
    initUrl = server.Url("/query");
    const std::string answer = Answer(server.Url("/update"), true);
    Route("/query", HttpResponse::Status(200, "OK", answer));
    Route("/update/fixcode.lua", HttpResponse::Status(200, "OK", "fixed = QueryData"));
    Pack({{"lib/startup.lua", "print_log('started')"}});

    // Plain HTTP is refused by default, the query as much as the script (whoever answers a
    // plain query would choose the script's host): nothing is asked, fetched or run, and the
    // plain fallback addresses are refused in turn.
    GameRoot::allowPlainHttpFixCode = false;
    Zemble::PlayerPrefs::SetString("fallback_init_urls", server.Url("/fallback"));
    Boot();
    frames.Step(30);
    Settle();
    EXPECT_EQ(server.Requests().size(), 0u);
    EXPECT_EQ(Global("fixed"), "nil");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "fix query not sent: " + server.Url("/query")));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "fix query not sent: " + server.Url("/fallback")));
    EXPECT_EQ(GameRoot::fallbackUrlIndex(), 1);

    // An HTTPS query goes out only with a verified certificate: the plain loopback server
    // cannot answer it, so the query fails and nothing runs.
    TearDown();
    SetUp();
    GameRoot::allowPlainHttpFixCode = false;
    log.Clear();
    initUrl = "https://127.0.0.1:" + std::to_string(server.port()) + "/query";
    Pack({{"lib/startup.lua", "print_log('started')"}});
    Boot();
    frames.Step(30);
    Settle();
    EXPECT_EQ(Global("fixed"), "nil");
    EXPECT_FALSE(log.Contains(Zemble::LogType::Error, "fix query not sent"));

    // Allowed (the developer flow): the script runs with the raw answer as "QueryData".
    TearDown();
    SetUp();
    initUrl = server.Url("/query");
    Pack({{"lib/startup.lua", "print_log('started')"}});
    Boot();
    frames.Step(30);
    ASSERT_TRUE(RunFramesUntil([&] { return Global("fixed") != "nil"; }));
    EXPECT_EQ(Global("fixed"), answer);
    EXPECT_THAT(Targets().back(), ::testing::StartsWith("/update/fixcode.lua"));
}

TEST_F(FixQueryTest, AClosedFixEndsTheChainAndAFailingScriptIsLogged) {
    initUrl = server.Url("/query");
    Zemble::PlayerPrefs::SetString("fallback_init_urls", server.Url("/fallback"));
    Route("/query", HttpResponse::Status(200, "OK", Answer(server.Url("/update"), false)));
    Pack({{"lib/startup.lua", "print_log('started')"}});
    Boot();
    frames.Step(30);
    ASSERT_TRUE(RunFramesUntil([&] { return !server.Requests().empty(); }));
    Settle();
    EXPECT_EQ(server.Requests().size(), 1u);  // no fix script, no fallback
    EXPECT_EQ(GameRoot::fallbackUrlIndex(), 0);

    GameRoot::RunFixCode(true, "error('fix broke')", "{}");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "FixCode Error: "));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "fix broke"));
    GameRoot::RunFixCode(false, "fixed = 1", "{}");
    GameRoot::RunFixCode(true, "", "{}");
    EXPECT_EQ(Global("fixed"), "nil");
    frames.Step(2);
    EXPECT_NE(GameRoot::Instance(), nullptr);
}

TEST(FixQueryAnswer, ParseAndTheEmptyAndOpenTests) {
    LogCapture log;
    Zemble::Debug::SetDebugBuild(false);
    struct Case {
        const char* json;
        bool empty, open;
    } cases[] = {
        {R"({"param_list":{"update_url":"u","switch_list":{"open_fix":true}}})", false, true},
        {R"({"param_list":{"update_url":"u","switch_list":{}}})", false, false},
        {R"({"param_list":{"update_url":"u"}})", true, false},
        {R"({"param_list":{"update_url":"","switch_list":{"open_fix":true}}})", true, true},
        {R"({})", true, false},
        {R"([1,2])", true, false},
        {R"(not json)", true, false},
    };
    for (const auto& c : cases) {
        auto data = GameRoot::QueryData::Parse(c.json);
        EXPECT_EQ(GameRoot::QueryData::IsEmpty(data), c.empty) << c.json;
        EXPECT_EQ(GameRoot::QueryData::IsFixOpen(data), c.open) << c.json;
    }
    Zemble::Debug::SetDebugBuild(true);
    EXPECT_TRUE(GameRoot::QueryData::IsFixOpen(GameRoot::QueryData::Parse("{}")));

    // An unreadable answer of a megabyte: the log gets its start and its length only.
    log.Clear();
    GameRoot::QueryData::Parse("{" + std::string(1 << 20, 'x'));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_LT(log.Lines()[0].message.size(), 2000u);
    EXPECT_THAT(log.Lines()[0].message, ::testing::HasSubstr("... (1048577 bytes)"));
}

} // namespace boottest
