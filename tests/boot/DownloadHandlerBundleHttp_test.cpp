// Downloads from a loopback server through the engine's web request into pooled buffers.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "boot/BootTestSupport.h"
#include "boot/DownloadBufferMgr.h"
#include "boot/DownloadHandlerBundle.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/web/WebRequest.h"
#include "support/HttpTestServer.h"

using boottest::Exists;
using boottest::LogCapture;
using boottest::ReadBytes;
using boottest::TempDir;
using testsupport::HttpRequest;
using testsupport::HttpResponse;
using testsupport::HttpTestServer;

namespace {

constexpr std::size_t kBodySize = 300000;

// The route serves one call and the test compares the file with another, so both calls must give
// the same bytes; size and second argument are fixed for that reason.
std::string Body() {
    auto bytes = boottest::Pattern(kBodySize, 3);
    return {bytes.begin(), bytes.end()};
}

// Runs on the server's side for each request. For "/cut" the body is the full 300000 bytes but
// cutAfter is 100000, so the client gets about a third of it. Other targets get a 404.
HttpResponse Route(const HttpRequest& r) {
    if (r.target == "/bundle") return HttpResponse::Status(200, "OK", Body());
    if (r.target == "/cut") {
        HttpResponse cut = HttpResponse::Status(200, "OK", Body());
        cut.cutAfter = 100000;
        return cut;
    }
    return HttpResponse::Status(404, "Not Found");
}

class DownloadHandlerHttpTest : public ::testing::Test {
protected:
    // The buffer manager's state is static and outlives a fixture, so it is reset both before and
    // after each test. The destructor body runs before the members are destroyed, so the buffers
    // go while dir still exists.
    DownloadHandlerHttpTest() { Reset(); }
    ~DownloadHandlerHttpTest() override { Reset(); }
    static void Reset() {
        DownloadBufferMgr::DestoryAllBuffer(true);
        DownloadBufferMgr::SetMinWriteSize(1024);
        DownloadBufferMgr::SetWriteCD(0);
        DownloadBufferMgr::SetIsDebug(false);
    }
    // Frames as the game runs them: requests polled at the frame start, then the writer step.
    // Real sockets, so the wall clock bounds the wait.
    template <class Done>
    bool RunFramesUntil(Done done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            frames.Step();
            DownloadBufferMgr::Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more after the loop, so a condition that became true in the last frame before
        // the deadline still counts.
        return done();
    }

    Zemble::FrameStepper frames;
    HttpTestServer server{Route};
    TempDir dir;
    LogCapture log;
};

} // namespace

TEST_F(DownloadHandlerHttpTest, BodyReachesTheFileWhateverTheBuffer) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> pool;
        std::int32_t priority;
        std::int32_t receiveBuffer;  // 0: the engine's own array
        float writeCD;
    };
    // The body is 300000 bytes: it fits the 1048576-byte ring whole, is about 18 times the
    // 16384-byte ring, and arrives in 4096-byte chunks that can't fit the 1000-byte ring at all.
    const Case cases[] = {
        {"ring larger than the body", {1 << 20}, 1, 0, 0},
        {"chunks larger than the ring", {1000}, 1, 4096, 0},
        {"small ring, throttled writes", {16384}, 1, 2048, 0.05f},
        {"priority 0 writes through", {1 << 20}, 0, 4096, 0},
        {"no idle buffer: a 0-capacity one is made", {}, 1, 4096, 0},
    };
    const std::string body = Body();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the pool and write delay left by the previous case. It must come before
        // SetWriteCD, since Reset sets the delay to 0.
        Reset();
        DownloadBufferMgr::SetWriteCD(c.writeCD);
        for (auto capacity : c.pool) DownloadBufferMgr::CreateBuffer(capacity);
        // Declared before handler and request because the callback holds a reference to it.
        std::vector<std::pair<bool, int>> seen;
        auto callback = [&](bool ok, int tag) { seen.emplace_back(ok, tag); };
        std::string path = dir / "cache/bundle.ab";
        auto handler = c.receiveBuffer > 0
                           ? std::make_shared<DownloadHandlerBundle>(path, int(kBodySize), callback, 42, c.receiveBuffer)
                           : std::make_shared<DownloadHandlerBundle>(path, int(kBodySize), callback, 42);
        handler->SetPriority(c.priority);
        auto request = Zemble::WebRequest::Get(server.Url("/bundle"));
        request->SetDownloadHandler(handler);
        request->SendWebRequest();
        ASSERT_TRUE(RunFramesUntil([&] { return request->isDone(); }));
        EXPECT_EQ(request->result(), Zemble::WebRequest::Result::Success);
        handler->OnDestroy();
        // The result may come after OnDestroy, for example while throttled writes drain, so frames
        // keep running until the callback fires.
        ASSERT_TRUE(RunFramesUntil([&] { return !seen.empty(); }));
        // One entry means the callback ran once, and 42 is the tag given to the constructor.
        EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{true, 42}}));
        EXPECT_EQ(boottest::ReadText(path), body);
        EXPECT_FALSE(log.Contains(Zemble::LogType::Log, "ReceiveContentLength Not Same"));
        // All cases share one path; a leftover file could make the next case's content check pass
        // without a write.
        std::filesystem::remove(path);
    }
}

TEST_F(DownloadHandlerHttpTest, CutTransferAndWrongAnnouncedSizeFail) {
    DownloadBufferMgr::CreateBuffer(65536);
    struct Case {
        const char* name;
        std::string target;
        std::int32_t announced;
        bool lengthLogged;
    };
    const Case cases[] = {
        {"body cut short", "/cut", int(kBodySize), false},
        {"script announced another size", "/bundle", 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> seen;
        std::string path = dir / "x.ab";
        auto handler = std::make_shared<DownloadHandlerBundle>(path, c.announced, [&](bool ok, int) { seen.push_back(ok); }, 1);
        auto request = Zemble::WebRequest::Get(server.Url(c.target));
        request->SetDownloadHandler(handler);
        request->SendWebRequest();
        ASSERT_TRUE(RunFramesUntil([&] { return request->isDone(); }));
        // The text is built from the announced size: "Expect:1000 Got:300000" must appear for the
        // second case, while "Expect:300000 Got:300000" must not for the first.
        EXPECT_EQ(log.Contains(Zemble::LogType::Log, "[DownloadHandlerBundle] ReceiveContentLength Not Same Expect:" +
                                                         std::to_string(c.announced) + " Got:" + std::to_string(kBodySize)),
                  c.lengthLogged);
        handler->OnDestroy();
        // No frame runs between OnDestroy and this check, so a failure has to be reported without
        // waiting for the writer step.
        EXPECT_EQ(seen, std::vector<bool>{false}) << "reported at once";
        EXPECT_FALSE(Exists(path));
        // The buffer is back in the pool after a failure, and the next case relies on it.
        EXPECT_EQ(DownloadBufferMgr::IdleCount(65536), 1u);
    }
}
