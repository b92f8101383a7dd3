/*
 * Runs WebRequest transfers against a test server and checks the result, status code, error text
 * and body that come out. A test creates a request, may give it a handler, a timeout or headers,
 * sends it, and then polls until it is done. Network work goes on in a worker, but completion and
 * handler callbacks reach the test only through WebRequest::PollAll, called directly or by a
 * FrameStepper frame. PollAll and RunningCount are static, so requests alive at the same time
 * advance together. The later tests cover disposal, coroutines that wait for a request, and the
 * engine's exit and restart.
 */
#include "platform/engine/web/WebRequest.h"

#include "platform/engine/web/DownloadHandlerTexture.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Time.h"

#include "support/HttpTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace Zemble;
using testsupport::HttpRequest;
using testsupport::HttpResponse;
using testsupport::HttpTestServer;

namespace {

// Real sockets: poll as the frame loop would, bounded by the wall clock.
bool PollUntilDone(WebRequest& request, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    // The deadline is fixed once on the steady clock, so a change of system time can't stretch or
    // shorten the wait. A request that is already done returns at once without a poll.
    auto until = std::chrono::steady_clock::now() + limit;
    while (!request.isDone() && std::chrono::steady_clock::now() < until) {
        WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks again instead of returning a flag, so a request that finished in the last poll counts
    // as done even if the limit has passed.
    return request.isDone();
}

// Eight times the worker's buffer bound, with a pattern that shows a lost or repeated piece.
const std::string& HugeBody() {
    // Built on the first call, which the language guarantees happens once even if two threads
    // arrive together. Later calls return the same string, so the served body and the expected
    // body are one object.
    static const std::string body = [] {
        std::string text(8 * WebRequest::kMaxBufferedBytes, '\0');
        // Each letter fills seven bytes and the pattern repeats every 182: indices 0 to 6 give
        // 'a', 7 to 13 give 'b', and 182 gives 'a' again. No power of two is a multiple of 182, so
        // losing or repeating a block of such a size shifts the letters that follow.
        for (size_t i = 0; i < text.size(); ++i) text[i] = char('a' + (i / 7) % 26);
        return text;
    }();
    return body;
}

// Chooses the answer by comparing the whole target, so any unlisted path, or a listed one with a
// query added, falls through to the plain 404 at the end.
HttpResponse Route(const HttpRequest& r) {
    if (r.target == "/hello") return HttpResponse::Status(200, "OK", "hello world");
    if (r.target == "/missing") return HttpResponse::Status(404, "Not Found", "no such page");
    if (r.target == "/broken") return HttpResponse::Status(500, "Internal Server Error");
    if (r.target == "/echo") {
        // Sends the request back as method, content type and body joined by '|', so a test can
        // check what went over the wire by reading the download text.
        HttpResponse e = HttpResponse::Status(200, "OK", r.method + "|" + r.Header("content-type") + "|" + r.body);
        return e;
    }
    if (r.target == "/stall") {
        HttpResponse s = HttpResponse::Status(200, "OK", "late");
        // Tests on this route count on no answer arriving while they run: the request has to end
        // by timeout, abort, disposal or engine exit.
        s.stallMs = -1;
        return s;
    }
    if (r.target == "/cut") {
        HttpResponse c = HttpResponse::Status(200, "OK", std::string(10000, 'x'));
        // The body is 10000 bytes but the connection ends early, so the client has already seen
        // status 200 when the transfer fails.
        c.cutAfter = 1000;
        return c;
    }
    if (r.target == "/icon.png") {
        // Binary mode keeps the image bytes unchanged on platforms that translate line ends. A
        // file that can't be opened gives an empty body, still with status 200.
        std::ifstream in(HOST_SOURCE_DIR "/tests/fixtures/packer/game/Assets/Art/icon.png", std::ios::binary);
        return HttpResponse::Status(200, "OK", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    if (r.target == "/big") return HttpResponse::Status(200, "OK", std::string(300000, 'b'));
    if (r.target == "/huge") return HttpResponse::Status(200, "OK", HugeBody());
    return HttpResponse::Status(404, "Not Found");
}

class WebRequestTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the requests recorded by the server
    // belong to the current test alone.
    HttpTestServer server{Route};
};

TEST_F(WebRequestTest, GetDeliversBodyOnlyThroughPolling) {
    auto request = WebRequest::Get(server.Url("/hello"));
    request->SendWebRequest();
    // Nothing changes until the main thread polls.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The wait before this gives the worker time for a small local exchange, so a false here
    // points to completion being held back for a poll, not to a slow transfer.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->downloadHandler()->text(), "hello world");
    EXPECT_EQ(request->downloadedBytes(), 11u);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
    EXPECT_EQ(request->GetResponseHeader("Content-Length"), "11");
}

TEST_F(WebRequestTest, AStalledMainThreadHoldsTheTransferAtTheBufferBound) {
    auto request = WebRequest::Get(server.Url("/huge"));
    request->SendWebRequest();
    // No poll: the worker fills its buffer, then must wait instead of growing it.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Half the bound shows that data is flowing without assuming the exact level at which the
    // worker pauses. The deadline keeps a transfer that never starts from hanging the test.
    while (request->bufferedBytes() < WebRequest::kMaxBufferedBytes / 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Leaves time for an unbounded worker to run well past the limit, since the body is eight
    // times as large as the bound.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The bound may be overshot by data that arrives before the worker pauses, so the check allows
    // 262144 bytes more.
    const size_t chunkSlack = 256 * 1024;
    EXPECT_GT(request->bufferedBytes(), 0u);
    EXPECT_LE(request->bufferedBytes(), WebRequest::kMaxBufferedBytes + chunkSlack);
    EXPECT_FALSE(request->isDone());
    // Polling drains it and the transfer goes on to the end, every byte once and in order.
    ASSERT_TRUE(PollUntilDone(*request, std::chrono::seconds(30)));
    EXPECT_EQ(request->result(), WebRequest::Result::Success) << request->error();
    EXPECT_EQ(request->downloadedBytes(), HugeBody().size());
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print both bodies, as EXPECT_EQ
    // would.
    EXPECT_TRUE(request->downloadHandler()->text() == HugeBody());
}

TEST_F(WebRequestTest, APausedTransferStillAborts) {
    auto request = WebRequest::Get(server.Url("/huge"));
    request->SendWebRequest();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (request->bufferedBytes() < WebRequest::kMaxBufferedBytes / 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Abort takes effect on the calling thread: the checks below expect the request to be done,
    // with its error set, without any poll in between.
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    // The worker lets the paused transfer go: a new request still runs.
    auto next = WebRequest::Get(server.Url("/hello"));
    next->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*next));
    EXPECT_EQ(next->downloadHandler()->text(), "hello world");
}

TEST_F(WebRequestTest, FailuresEndWithErrorAndCode) {
    struct Case {
        std::string url;
        WebRequest::Result result;
        // Stays 0 when no status line arrived, as for a refused connection or a timeout. The cut
        // body keeps 200 because its headers came through.
        long code;
        std::string error;
        int timeout;
    };
    // An HTTP status of 404 or 500 is a ProtocolError whose text is the status line. Failures of
    // the transport are ConnectionErrors with a fixed message.
    const Case cases[] = {
        {server.Url("/missing"), WebRequest::Result::ProtocolError, 404, "HTTP/1.1 404 Not Found", 0},
        {server.Url("/broken"), WebRequest::Result::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error", 0},
        {"http://127.0.0.1:" + std::to_string(HttpTestServer::ClosedPort()) + "/x", WebRequest::Result::ConnectionError,
         0, "Cannot connect to destination host", 0},
        {server.Url("/stall"), WebRequest::Result::ConnectionError, 0, "Request timeout", 1},
        {server.Url("/cut"), WebRequest::Result::ConnectionError, 200, "Response body cut short", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        // Has to come before the send, because SetTimeout throws once the request is running.
        request->SetTimeout(c.timeout);
        request->SendWebRequest();
        // ASSERT returns from the whole test, so a case that never finishes also skips the cases
        // after it; the trace above names its URL.
        ASSERT_TRUE(PollUntilDone(*request));
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.code);
        EXPECT_EQ(request->error(), c.error);
    }
}

TEST_F(WebRequestTest, ProtocolErrorKeepsTheErrorPage) {
    auto request = WebRequest::Get(server.Url("/missing"));
    request->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_TRUE(request->isHttpError());
    EXPECT_EQ(request->downloadHandler()->text(), "no such page");
}

TEST_F(WebRequestTest, PostAndPutSendTheirBodiesAndHeaders) {
    auto form = WebRequest::Post(server.Url("/echo"), "a=1&b=2");
    form->SendWebRequest();
    // Name and value pairs are form-encoded: the space in "x y" becomes '+', and "&=" becomes
    // "%26%3D", so the separators inside a value can't be taken for separators between fields.
    auto fields = WebRequest::Post(server.Url("/echo"), {{"name", "x y"}, {"v", "&="}});
    fields->SendWebRequest();
    auto json = WebRequest::Post(server.Url("/echo"), "ignored");
    // Replaces the body given to Post, and the Content-Type set next replaces the form type, so
    // the echo shows "{}" as JSON and nothing of the first text.
    json->SetUploadData({'{', '}'});
    json->SetRequestHeader("Content-Type", "application/json;charset=UTF-8");
    json->SetRequestHeader("Ocp-Apim-Subscription-Key", "k1");
    json->SendWebRequest();
    auto put = WebRequest::Put(server.Url("/echo"), std::string("file body"));
    put->SendWebRequest();
    // Waiting for one request at a time is enough, because each PollAll also advances the others
    // that are running.
    for (auto* r : {form.get(), fields.get(), json.get(), put.get()}) ASSERT_TRUE(PollUntilDone(*r));
    EXPECT_EQ(form->downloadHandler()->text(), "POST|application/x-www-form-urlencoded|a=1&b=2");
    EXPECT_EQ(fields->downloadHandler()->text(), "POST|application/x-www-form-urlencoded|name=x+y&v=%26%3D");
    EXPECT_EQ(json->downloadHandler()->text(), "POST|application/json;charset=UTF-8|{}");
    EXPECT_EQ(put->downloadHandler()->text(), "PUT|application/octet-stream|file body");
    EXPECT_FLOAT_EQ(put->uploadProgress(), 1.0f);
    bool sawKey = false;
    // Looks the header up in lower case although it was set in mixed case. One recorded request
    // with the key is enough, since only the JSON post sets it.
    for (const auto& r : server.Requests()) sawKey |= r.Header("ocp-apim-subscription-key") == "k1";
    EXPECT_TRUE(sawKey);
}

TEST_F(WebRequestTest, MisuseRaisesUsageErrors) {
    auto request = WebRequest::Get(server.Url("/hello"));
    // A line break in a name or value would end the header early and turn the rest into another
    // header line, so both are refused before anything is sent.
    EXPECT_THROW(request->SetRequestHeader("Bad\r\nHeader", "v"), ArgumentException);
    EXPECT_THROW(request->SetRequestHeader("X", "line\r\nInjected: 1"), ArgumentException);
    request->SendWebRequest();
    EXPECT_THROW(request->SendWebRequest(), InvalidOperationException);
    EXPECT_THROW(request->SetTimeout(3), InvalidOperationException);
    // The refused calls must leave the running request intact, so it still has to finish normally.
    ASSERT_TRUE(PollUntilDone(*request));
}

TEST_F(WebRequestTest, AbortAndDestroyStopRunningTransfers) {
    auto request = WebRequest::Get(server.Url("/stall"));
    request->SendWebRequest();
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    {
        // The only owner goes out of scope while the transfer is stalled, so destruction alone has
        // to end it. The count below would stay above zero if the running list kept the request.
        auto dropped = WebRequest::Get(server.Url("/stall"));
        dropped->SendWebRequest();
        WebRequest::PollAll();
    }
    EXPECT_EQ(WebRequest::RunningCount(), 0u);
}

// A handler written by the program, as the buffered download writer uses it.
class RecordingHandler : public DownloadHandlerScript {
public:
    // The size goes to the base class and limits the length of each delivered piece. The default
    // stopAfter is so large that the handler in effect accepts everything.
    explicit RecordingHandler(int size, size_t stopAfter = SIZE_MAX) : DownloadHandlerScript(size), stopAfter_(stopAfter) {}
    std::vector<int> pieces;
    uint64_t contentLength = 0;
    int completions = 0;
    std::string received;
    std::thread::id thread;

protected:
    bool ReceiveData(const uint8_t* data, int length) override {
        thread = std::this_thread::get_id();
        pieces.push_back(length);
        received.append(reinterpret_cast<const char*>(data), size_t(length));
        // False refuses further data. The piece is recorded before this decision, so with
        // stopAfter 1 the first non-empty piece is kept and then ends the transfer.
        return received.size() < stopAfter_;
    }
    void ReceiveContentLengthHeader(uint64_t length) override { contentLength = length; }
    void CompleteContent() override { ++completions; }

private:
    size_t stopAfter_;
};

TEST_F(WebRequestTest, ScriptHandlerGetsPiecesOnTheMainThread) {
    auto handler = std::make_shared<RecordingHandler>(4096);
    auto request = WebRequest::Get(server.Url("/big"));
    request->SetDownloadHandler(handler);
    request->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(handler->contentLength, 300000u);
    EXPECT_EQ(handler->received, std::string(300000, 'b'));
    EXPECT_EQ(handler->completions, 1);
    EXPECT_EQ(handler->thread, std::this_thread::get_id());
    // With pieces of at most 4096 bytes, 300000 bytes need at least 74 calls, so the body has to
    // be split.
    for (int piece : handler->pieces) EXPECT_LE(piece, 4096);
    // Pieces handed to a script handler are not also collected in its data buffer; the handler
    // must keep what it needs.
    EXPECT_TRUE(request->downloadHandler()->data().empty());
}

TEST_F(WebRequestTest, ScriptHandlerRefusingDataAbortsTheTransfer) {
    auto handler = std::make_shared<RecordingHandler>(1024, 1);
    auto request = WebRequest::Get(server.Url("/big"));
    request->SetDownloadHandler(handler);
    request->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::DataProcessingError);
    EXPECT_FALSE(request->error().empty());
    // One piece and no completion: after a refusal the handler must get neither the data still
    // waiting nor the call that marks a full body.
    EXPECT_EQ(handler->pieces.size(), 1u);
    EXPECT_EQ(handler->completions, 0);
}

// Disposing ends a request for good: a running one is aborted and its handler hears of it, the
// handler is let go, what was read stays readable, and it cannot be sent again. A script handler
// may dispose of its own request from inside its data callback.
class DisposingHandler : public DownloadHandlerScript {
public:
    // Weak because the request owns its handler. A shared pointer back would form a cycle, and
    // neither object would be freed while it lasted.
    std::weak_ptr<WebRequest> request;
    int pieces = 0;
    int failures = 0;

protected:
    bool ReceiveData(const uint8_t*, int) override {
        ++pieces;
        // The locked pointer keeps the request alive until Dispose returns. Returning true
        // afterwards means the transfer ends through the disposal and not as refused data.
        if (auto r = request.lock()) r->Dispose();
        return true;
    }
    void Fail() override { ++failures; }
};

TEST_F(WebRequestTest, DisposeEndsTheRequestAndLetsGoOfItsHandler) {
    auto stalled = std::make_shared<WebRequest>(server.Url("/stall"), "GET", std::make_shared<DownloadHandlerBuffer>());
    // Watches the handler without owning it. The handler was created inside the constructor call,
    // so the request's hold is the one that Dispose has to release.
    std::weak_ptr<DownloadHandler> buffer = stalled->sharedDownloadHandler();
    stalled->SendWebRequest();
    stalled->Dispose();
    // A second Dispose must change nothing; the result and error below are those of the first.
    stalled->Dispose();
    EXPECT_TRUE(stalled->isDone());
    EXPECT_TRUE(stalled->disposed());
    EXPECT_EQ(stalled->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(stalled->error(), "Request aborted");
    EXPECT_EQ(stalled->downloadHandler(), nullptr);
    EXPECT_TRUE(buffer.expired());
    EXPECT_THROW(stalled->SendWebRequest(), InvalidOperationException);

    auto done = std::make_shared<WebRequest>(server.Url("/hello"));
    EXPECT_EQ(done->method(), "GET");
    done->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*done));
    done->Dispose();
    // Disposing a finished request keeps its outcome; only a running one turns into an aborted
    // one.
    EXPECT_EQ(done->result(), WebRequest::Result::Success);
    EXPECT_EQ(done->responseCode(), 200);

    auto handler = std::make_shared<DisposingHandler>();
    auto self = std::make_shared<WebRequest>(server.Url("/big"), "GET", handler);
    handler->request = self;
    std::weak_ptr<DisposingHandler> watch = handler;
    // Gives up the test's own reference, otherwise the handler could not expire when the request
    // lets go of it.
    handler.reset();
    self->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*self));
    EXPECT_TRUE(self->disposed());
    EXPECT_EQ(self->error(), "Request aborted");
    EXPECT_TRUE(watch.expired()) << "let go once the callback returned";
    EXPECT_EQ(WebRequest::RunningCount(), 0u);
}

TEST_F(WebRequestTest, FileHandlerWritesTheBody) {
    // The process id keeps test runs at the same time out of each other's directories. Nothing
    // here creates the directory or its "sub" folder, so the file handler has to.
    auto dir = std::filesystem::temp_directory_path() / ("webreq-" + std::to_string(::getpid()));
    auto path = (dir / "sub" / "out.bin").string();
    auto request = WebRequest::Get(server.Url("/big"));
    request->SetDownloadHandler(std::make_shared<DownloadHandlerFile>(path));
    request->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_EQ(request->result(), WebRequest::Result::Success);
    EXPECT_EQ(std::filesystem::file_size(path), 300000u);

    auto cut = WebRequest::Get(server.Url("/cut"));
    // Targets the file that the first download just completed, to show that a failed download
    // leaves an existing file alone.
    auto handler = std::make_shared<DownloadHandlerFile>(path);
    handler->removeFileOnAbort = true;
    cut->SetDownloadHandler(handler);
    cut->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*cut));
    EXPECT_TRUE(cut->isNetworkError());
    // The cut body was written beside the target and dropped: the earlier file is whole.
    EXPECT_EQ(std::filesystem::file_size(path), 300000u);
    // Counts the directory entries: out.bin alone gives 1, and a partial file left behind would
    // make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "sub"), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(WebRequestTest, TextureRequestsDecodeTheImage) {
    FrameStepper frames;
    auto image = WebRequest::GetTexture(server.Url("/icon.png"));
    image->SendWebRequest();
    // Arrives with status 200 but is plain text, so the failure comes from decoding and is
    // reported as DataProcessingError.
    auto notImage = WebRequest::GetTexture(server.Url("/hello"));
    notImage->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*image));
    ASSERT_TRUE(PollUntilDone(*notImage));
    auto* texture = static_cast<DownloadHandlerTexture*>(image->downloadHandler())->texture();
    ASSERT_TRUE(texture);
    // The image is 4 by 3, so swapped width and height would show.
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(notImage->result(), WebRequest::Result::DataProcessingError);
    EXPECT_EQ(static_cast<DownloadHandlerTexture*>(notImage->downloadHandler())->texture(), nullptr);
}

// A routine that waits for a request, as the script utilities do.
class RequestRunner : public ScriptBehaviour {
    ZEMBLE_COMPONENT(RequestRunner, ScriptBehaviour)
public:
    std::string outcome;
    int resumedOnFrame = -1;
    // Takes the shared pointer by value, so the coroutine's frame keeps the request alive while it
    // is suspended; a reference could dangle by the time it resumes.
    Coroutine Fetch(std::shared_ptr<WebRequest> request) {
        co_yield request->SendWebRequest();
        resumedOnFrame = Time::frameCount();
        // Resuming too early yields "not done", which ends the test's loop and fails its
        // comparison instead of reading an unfinished body.
        outcome = request->isDone() ? request->downloadHandler()->text() : "not done";
    }
};

TEST_F(WebRequestTest, FramesPollRequestsAndResumeWaitingRoutines) {
    FrameStepper frames;
    auto* go = GameObject::Create("Runner");
    auto* runner = go->AddComponent<RequestRunner>();
    auto request = WebRequest::Get(server.Url("/hello"));
    runner->StartCoroutine(runner->Fetch(request));
    int doneOnFrame = -1;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (runner->outcome.empty() && std::chrono::steady_clock::now() < until) {
        // The loop never calls PollAll itself, so the request can finish only if stepping a frame
        // polls it.
        frames.Step();
        // Notes only the first frame after which the request is seen done; later passes must not
        // overwrite it.
        if (request->isDone() && doneOnFrame < 0) doneOnFrame = Time::frameCount();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(runner->outcome, "hello world");
    // The request ends at the start of a frame and the routine resumes in that same frame.
    EXPECT_EQ(runner->resumedOnFrame, doneOnFrame);
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(RequestRunner)

// The engine's exit stops the request worker after the teardown: a request still held
// afterwards (by some static object) ends as aborted and can be dropped at any time; a
// request made after a new start runs again.
TEST_F(WebRequestTest, TheExitStopsTheWorkerAndAFreshStartRunsRequestsAgain) {
    auto held = WebRequest::Get(server.Url("/stall"));
    held->SendWebRequest();
    WebRequest::PollAll();
    {
        // This stepper lives in its own scope, so it is gone before the second one below starts
        // the engine afresh, while the held request outlives it.
        FrameStepper frames;
        frames.Step(1);
        Engine::Quit();
        WebRequest::PollAll();
        EXPECT_TRUE(held->isDone());
        EXPECT_EQ(held->result(), WebRequest::Result::ConnectionError);
    }
    // Drops the request after the worker has stopped; its destruction must not need a running
    // worker.
    held.reset();
    EXPECT_EQ(WebRequest::RunningCount(), 0u);
    FrameStepper frames;
    auto again = WebRequest::Get(server.Url("/hello"));
    again->SendWebRequest();
    ASSERT_TRUE(PollUntilDone(*again));
    EXPECT_EQ(again->downloadHandler()->text(), "hello world");
}
