/*
 * Carries HTTP transfers on a single worker thread and hands their results to the main thread.
 * SendWebRequest copies a request's settings into a Transfer and submits it to the worker, whose
 * libcurl callbacks fill that Transfer with headers, body chunks and progress under its mutex.
 * Poll, run for each listed request by PollAll or by WaitForCompletion, takes what has gathered,
 * feeds the download handler and ends the request through Finish. Ownership of the Transfer is
 * shared, so a request can be finished or destroyed at once while the worker notices the abort
 * flag later and frees the curl handle itself.
 */
#include "platform/engine/web/WebRequest.h"

#include "platform/engine/core/Engine.h"

#include "platform/engine/web/DownloadHandlerTexture.h"
#include "platform/engine/base/AsciiText.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/NextFrameQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

namespace Zemble {

// What the worker and the main thread share about one transfer. The configuration is
// written before the worker sees it and never changed after; the rest is under the mutex.
struct WebRequest::Transfer {
    std::string url;
    std::string method;
    std::vector<std::string> headerLines;
    std::vector<uint8_t> body;
    long timeoutMs = 0;
    bool httpsOnly = false;
    bool httpOnly = false;

    std::mutex mutex;
    std::deque<std::vector<uint8_t>> chunks;
    // Bytes in chunks; past WebRequest::kMaxBufferedBytes the worker pauses the transfer until
    // the main thread has taken them, so a stalled main thread does not grow the list.
    size_t buffered = 0;
    // Set by OnBody when it refuses a chunk and cleared by ResumeDrained. Poll only reads it, to
    // know whether the worker has to be woken.
    bool paused = false;
    long responseCode = 0;
    std::string reason;
    std::map<std::string, std::string> headers;
    bool headersComplete = false;
    uint64_t uploaded = 0;
    // Set in the same locked step as code and detail, after the last body callback. A poll that
    // sees it true therefore also takes the last chunks.
    bool finished = false;
    CURLcode code = CURLE_OK;
    std::string detail;
    // Atomic because the main thread sets it without taking the mutex. It is never reset: a
    // Transfer serves one send.
    std::atomic<bool> abort{false};

    // Worker-only.
    CURL* easy = nullptr;
    curl_slist* curlHeaders = nullptr;
    // curl writes here for as long as the easy handle lives, so the buffer belongs to the
    // Transfer, and Run copies the text into detail before releasing the handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {


// Text made of blanks alone gives an empty string. OnHeader relies on this to recognise the bare
// "\r\n" that closes a header block.
std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

// Body callback, on the worker thread. Returning n accepts the chunk, and the error value makes
// curl end the transfer. The abort flag is tested before the size limit, so a paused transfer that
// is resumed because of an abort ends here instead of pausing again.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebRequest::Transfer*>(user);
    size_t n = size * count;
    if (t->abort.load()) return CURL_WRITEFUNC_ERROR;
    std::lock_guard lock(t->mutex);
    // Body bytes prove that the headers are over, also for a file transfer, which has no status
    // line for OnHeader to read.
    t->headersComplete = true;
    // At least one chunk is always taken, however large, so a transfer never stalls itself.
    if (t->buffered > 0 && t->buffered + n > WebRequest::kMaxBufferedBytes) {
        // With 1,040,000 bytes waiting, a chunk of 16,384 would make 1,056,384, above the limit of
        // 1,048,576, so it is refused. With nothing waiting the same chunk is taken.
        t->paused = true;
        return CURL_WRITEFUNC_PAUSE;  // curl keeps this chunk and offers it again on resume
    }
    t->chunks.emplace_back(reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
    t->buffered += n;
    return n;
}

// Header callback, called with one header line at a time. Names are stored in lower case, which
// GetResponseHeader and the content-length lookup in Poll depend on; a name that comes twice in a
// block keeps its last value.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebRequest::Transfer*>(user);
    size_t n = size * count;
    std::string line(data, n);
    std::lock_guard lock(t->mutex);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new header block (after a redirect or an interim answer) replaces the last one.
        t->headers.clear();
        t->headersComplete = false;
        size_t sp = line.find(' ');
        if (sp != std::string::npos) {
            // "HTTP/1.1 404 Not Found" gives code 404 and reason "Not Found". "HTTP/2 200"
            // followed only by blanks gives code 200 and an empty reason.
            t->responseCode = std::strtol(line.c_str() + sp + 1, nullptr, 10);
            size_t sp2 = line.find(' ', sp + 1);
            t->reason = sp2 == std::string::npos ? std::string() : Trim(line.substr(sp2 + 1));
        }
    } else if (Trim(line).empty()) {
        // An interim answer such as 100 also ends in a blank line, but the real headers are still
        // to come, so only codes from 200 up count as complete.
        if (t->responseCode >= 200) t->headersComplete = true;
    } else {
        size_t colon = line.find(':');
        if (colon != std::string::npos) t->headers[AsciiText::ToLower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    }
    return n;
}

// Progress callback. curl calls it also while no data moves, which is how an abort reaches a
// transfer that is merely waiting; a result other than 0 makes curl end it.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow) {
    auto* t = static_cast<WebRequest::Transfer*>(user);
    {
        std::lock_guard lock(t->mutex);
        t->uploaded = uint64_t(ulnow);
    }
    return t->abort.load() ? 1 : 0;
}

// One thread runs every transfer through a curl multi handle.
class CurlWorker {
public:
    // Never destroyed: requests held by static objects die after every other static, in no
    // set order. The engine's exit stops the thread (Stop); a later request starts it again.
    static CurlWorker& Instance() {
        static CurlWorker& worker = *new CurlWorker;
        return worker;
    }

    // Queues a transfer and starts the thread when there is none, either at first use or after
    // Stop. The configuration must be complete by now: taking mutex_ here and again in Run is what
    // makes those fields visible to the worker.
    void Submit(std::shared_ptr<WebRequest::Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
            if (!thread_.joinable()) {
                stop_ = false;
                thread_ = std::thread([this] { Run(); });
            }
        }
        // A wakeup sent before the worker reaches curl_multi_poll is kept and makes that poll
        // return at once, so a transfer queued in between does not sit out the wait.
        curl_multi_wakeup(multi_);
    }

    void Wake() { curl_multi_wakeup(multi_); }

    // Ends every transfer (their requests see "Request aborted" if they are polled again) and
    // joins the thread. Main thread.
    void Stop() {
        // The thread is moved out under the lock but joined without it, because Run takes mutex_
        // on every round and could not reach its stop test otherwise. Leaving thread_ empty is
        // also what lets a later Submit start a new one.
        std::thread thread;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            thread.swap(thread_);
        }
        curl_multi_wakeup(multi_);
        if (thread.joinable()) thread.join();
        std::lock_guard lock(mutex_);
        // The worker has been joined, so this thread may now touch the active list and the curl
        // handles. Marking the transfers finished gives a later poll an end to report instead of a
        // transfer that never moves. Locks nest here as mutex_ first, then the transfer's mutex;
        // keep that order.
        auto finish = [](WebRequest::Transfer& t) {
            t.abort = true;
            std::lock_guard transferLock(t.mutex);
            t.finished = true;
            t.code = CURLE_ABORTED_BY_CALLBACK;
        };
        for (auto& t : active_) {
            Release(*t);
            finish(*t);
        }
        active_.clear();
        for (auto& t : incoming_) finish(*t);
        incoming_.clear();
    }

private:
    CurlWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }

    // Builds the easy handle from the configuration and adds it to the multi handle. Worker thread
    // only. curl keeps raw pointers into the Transfer (callback data, error buffer, body), which
    // stay valid because active_ holds a reference until the transfer is released.
    void Start(const std::shared_ptr<WebRequest::Transfer>& t) {
        CURL* easy = curl_easy_init();
        t->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, t->httpsOnly ? "https" : t->httpOnly ? "http,https" : "http,https,file");
        // Redirects have their own list: even when a file address may be requested directly, a
        // server cannot redirect the transfer to one.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, t->httpsOnly ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
        // Lets Run find the Transfer again from the bare easy handle that a completion message
        // carries.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
        if (t->timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t->timeoutMs);
        if (t->method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (t->method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            // POSTFIELDS already makes the request a POST, so only other verbs need naming. A PUT
            // with a body is sent the same way with its verb replaced, and a DELETE without a body
            // carries none. The comparison is case-sensitive: "get" would be sent as a custom
            // verb.
            if (t->method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, t->method.c_str());
            if (t->method == "POST" || !t->body.empty()) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->body.size()));
                // curl does not copy this data, so the body must stay unchanged until Release. An
                // empty POST passes "" because a null pointer would make curl ask a read callback
                // for the body.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->body.empty() ? "" : reinterpret_cast<const char*>(t->body.data()));
            }
        }
        // No interim "100 Continue" round trip for large bodies.
        t->curlHeaders = curl_slist_append(t->curlHeaders, "Expect:");
        // Only the content type the request names; curl would add a form type of its own.
        bool hasType = std::any_of(t->headerLines.begin(), t->headerLines.end(),
                                   [](const std::string& line) { return AsciiText::ToLower(line).rfind("content-type:", 0) == 0; });
        if (!hasType) t->curlHeaders = curl_slist_append(t->curlHeaders, "Content-Type:");
        for (const auto& line : t->headerLines) t->curlHeaders = curl_slist_append(t->curlHeaders, line.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->curlHeaders);
        curl_multi_add_handle(multi_, easy);
        active_.push_back(t);
    }

    // The order matters: the handle leaves the multi handle before it is cleaned up, and the
    // header list is freed last because curl uses it without copying. Clearing both pointers makes
    // a second call harmless.
    void Release(WebRequest::Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi_, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        curl_slist_free_all(t.curlHeaders);
        t.curlHeaders = nullptr;
    }

    // Paused transfers go on once the main thread has taken their chunks (or they are aborted,
    // which the write callback then reports). The mutex is not held: a resume may deliver the
    // kept chunk at once.
    void ResumeDrained() {
        for (auto& t : active_) {
            bool resume = false;
            {
                std::lock_guard lock(t->mutex);
                if (t->paused && (t->buffered == 0 || t->abort.load())) {
                    t->paused = false;
                    resume = true;
                }
            }
            if (resume && t->easy) curl_easy_pause(t->easy, CURLPAUSE_CONT);
        }
    }

    // Worker loop: take new transfers, resume paused ones, let curl work, collect the finished
    // ones, then sleep until there is activity or a wakeup. The stop flag is tested once per
    // round, so Stop waits for the current round to end.
    void Run() {
        for (;;) {
            std::vector<std::shared_ptr<WebRequest::Transfer>> incoming;
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
                // Swapped out so that Start runs without mutex_, and a Submit on the main thread
                // is not held up by curl's setup.
                incoming.swap(incoming_);
            }
            for (auto& t : incoming) Start(t);
            ResumeDrained();
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                WebRequest::Transfer* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
                // The result and status are read before Release, since removing the handle from
                // the multi handle invalidates the message.
                CURLcode code = msg->data.result;
                long status = 0;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
                auto it = std::find_if(active_.begin(), active_.end(), [raw](const auto& p) { return p.get() == raw; });
                if (it == active_.end()) continue;
                // Copied before the erase: the list may hold the last reference when the request
                // has already let go of its own.
                auto t = *it;
                active_.erase(it);
                {
                    std::lock_guard lock(t->mutex);
                    t->finished = true;
                    t->code = code;
                    t->detail = t->errorBuffer;
                    // A transfer without an HTTP status, such as a file, reports 0 here and leaves
                    // the stored code alone.
                    if (status > 0) t->responseCode = status;
                }
                Release(*t);
            }
            // Aborts are noticed by the transfer callbacks; a stalled transfer has none, so
            // poll at a short interval while anything is running.
            curl_multi_poll(multi_, nullptr, 0, active_.empty() ? 1000 : 20, nullptr);
        }
    }

    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::shared_ptr<WebRequest::Transfer>> incoming_;
    std::list<std::shared_ptr<WebRequest::Transfer>> active_;
    std::thread thread_;
    bool stop_ = false;
};

// Never destroyed, for the same reason as the worker.
std::vector<WebRequest*>& Running() {
    static auto& running = *new std::vector<WebRequest*>;
    return running;
}

std::string TransportErrorText(CURLcode code, bool aborted) {
    if (aborted) return "Request aborted";
    switch (code) {
    case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
    case CURLE_COULDNT_RESOLVE_HOST: return "Cannot resolve destination host";
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol";
    case CURLE_URL_MALFORMAT: return "Malformed URL";
    case CURLE_PARTIAL_FILE: return "Response body cut short";
    case CURLE_GOT_NOTHING: return "Received no data in response";
    case CURLE_FILE_COULDNT_READ_FILE: return "Cannot read file";
    default: return curl_easy_strerror(code);
    }
}

} // namespace

WebRequest::WebRequest(std::string url) : WebRequest(std::move(url), "GET") {}

WebRequest::WebRequest(std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)), handler_(std::make_shared<DownloadHandlerBuffer>()) {}

WebRequest::WebRequest(std::string url, std::string method, std::shared_ptr<DownloadHandler> handler)
    : url_(std::move(url)), method_(std::move(method)), handler_(std::move(handler)) {}

// Does not wait for the worker, which holds its own reference to the Transfer and drops it after
// seeing the abort. By the time the operation completes, its weak pointer has expired, so
// webRequest() gives null to whoever was waiting.
WebRequest::~WebRequest() {
    if (transfer_) {
        transfer_->abort = true;
        CurlWorker::Instance().Wake();
    }
    auto& running = Running();
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    // A routine waiting on the request must not wait for ever.
    if (operation_) operation_->Finish();
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) { return std::make_shared<WebRequest>(url, "GET"); }

std::shared_ptr<WebRequest> WebRequest::GetTexture(const std::string& url) {
    auto request = Get(url);
    request->handler_ = std::make_shared<DownloadHandlerTexture>();
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, const std::string& postData) {
    auto request = std::make_shared<WebRequest>(url, "POST");
    request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    request->body_.assign(postData.begin(), postData.end());
    return request;
}

// The pairs ("q", "a b") and ("x", "1&2") become "q=a+b&x=1%262". Encoding each part first keeps a
// '&' or '=' inside a value from being read as a separator.
std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url,
                                             const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        if (!form.empty()) form += '&';
        form += EscapeURL(name) + "=" + EscapeURL(value);
    }
    return Post(url, form);
}

std::shared_ptr<WebRequest> WebRequest::Put(const std::string& url, std::vector<uint8_t> body) {
    auto request = std::make_shared<WebRequest>(url, "PUT");
    request->SetRequestHeader("Content-Type", "application/octet-stream");
    request->body_ = std::move(body);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Put(const std::string& url, const std::string& body) {
    return Put(url, std::vector<uint8_t>(body.begin(), body.end()));
}

// Form encoding, byte by byte: a space becomes '+', not "%20", and a UTF-8 "é" (bytes C3 A9)
// becomes "%C3%A9". The char is read as unsigned so that bytes from 0x80 up are valid for isalnum
// and index the digit table correctly.
std::string WebRequest::EscapeURL(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (sent_) throw InvalidOperationException("Request headers cannot be set once the request was sent");
    // A line break in either part would start another header line, and a colon in the name would
    // move the split between name and value.
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
        throw ArgumentException("Invalid request header " + name);
    for (auto& [n, v] : headers_) {
        if (AsciiText::ToLower(n) == AsciiText::ToLower(name)) {
            // Names match without regard to case, and the first spelling stays. Setting
            // "content-type" on a request from Post thus replaces the form type instead of sending
            // two.
            v = value;
            return;
        }
    }
    headers_.emplace_back(name, value);
}

std::string WebRequest::GetRequestHeader(const std::string& name) const {
    for (const auto& [n, v] : headers_)
        if (AsciiText::ToLower(n) == AsciiText::ToLower(name)) return v;
    return {};
}

// SendWebRequest copies the settings into the Transfer, so a later change would never reach the
// worker. This setter and its neighbours throw instead of being silently ignored.
void WebRequest::SetUploadData(std::vector<uint8_t> body) {
    if (sent_) throw InvalidOperationException("The upload body cannot be changed once the request was sent");
    body_ = std::move(body);
}

void WebRequest::SetHttpsOnly(bool httpsOnly) {
    if (sent_) throw InvalidOperationException("The protocols cannot be changed once the request was sent");
    httpsOnly_ = httpsOnly;
}

void WebRequest::SetHttpOnly(bool httpOnly) {
    if (sent_) throw InvalidOperationException("The protocols cannot be changed once the request was sent");
    httpOnly_ = httpOnly;
}

void WebRequest::SetTimeout(int seconds) {
    if (sent_) throw InvalidOperationException("The timeout cannot be changed once the request was sent");
    // Negative values become 0, and Start sets no curl timeout for 0.
    timeoutSeconds_ = std::max(0, seconds);
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
    // A handler swapped in after sending would also have missed its Begin call.
    if (sent_) throw InvalidOperationException("The download handler cannot be changed once the request was sent");
    handler_ = std::move(handler);
}

std::string WebRequest::GetResponseHeader(const std::string& name) const {
    auto it = responseHeaders_.find(AsciiText::ToLower(name));
    return it == responseHeaders_.end() ? std::string() : it->second;
}

// Gives 1 once the request is done, even if it failed. The cap covers a body that turns out longer
// than the announced length.
float WebRequest::downloadProgress() const {
    if (done_) return 1.0f;
    if (contentLength_ == 0) return 0.0f;
    return std::min(1.0f, float(double(downloadedBytes_) / double(contentLength_)));
}

float WebRequest::uploadProgress() const {
    if (done_) return 1.0f;
    if (body_.empty()) return 0.0f;
    return std::min(1.0f, float(double(uploadedBytes_) / double(body_.size())));
}

// Main thread. Marks the request sent, lists it for polling and hands a filled Transfer to the
// worker. A handler that refuses in Begin ends the request here, before any transfer exists.
std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    if (disposed_) throw InvalidOperationException("WebRequest has been disposed; create a new one");
    if (sent_) throw InvalidOperationException("WebRequest has already been sent; create a new one");
    static int generation = -1;
    NextFrameQueue::EnsureFrameStartHook(generation, PollAll);
    // The static initializer registers the shutdown step once per process, at the first send,
    // however many requests follow.
    static const bool stopRegistered = [] {
        Engine::AddShutdownStep(ShutdownStage::StopServices, "web requests", [] { CurlWorker::Instance().Stop(); });
        return true;
    }();
    (void)stopRegistered;
    sent_ = true;
    operation_ = std::make_shared<WebRequestAsyncOperation>();
    operation_->request_ = weak_from_this();
    // Finish moves operation_ away, so this copy is what lets the early return below still give
    // the caller an operation, already completed.
    auto operation = operation_;
    Running().push_back(this);
    if (handler_ && !handler_->Begin()) {
        Finish(Result::DataProcessingError, handler_->error());
        return operation;
    }
    transfer_ = std::make_shared<Transfer>();
    transfer_->url = url_;
    transfer_->method = method_;
    for (const auto& [n, v] : headers_) transfer_->headerLines.push_back(n + ": " + v);
    // Copied, not moved: uploadData() and uploadProgress() go on reading the request's own body.
    transfer_->body = body_;
    transfer_->timeoutMs = long(timeoutSeconds_) * 1000;
    transfer_->httpsOnly = httpsOnly_;
    transfer_->httpOnly = httpOnly_;
    CurlWorker::Instance().Submit(transfer_);
    return operation;
}

// Ends the request on the calling thread without waiting for the worker. Chunks not yet polled are
// dropped with the Transfer.
void WebRequest::Abort() {
    if (!sent_ || done_) return;
    if (transfer_) transfer_->abort = true;
    CurlWorker::Instance().Wake();
    Finish(Result::ConnectionError, "Request aborted");
}

void WebRequest::Dispose() {
    if (disposed_) return;
    // The abort reaches the handler while it is still held; a handler callback may drop the
    // last owner of this request, so keep it alive meanwhile.
    auto self = weak_from_this().lock();
    Abort();
    disposed_ = true;
    handler_.reset();
}

// The one way a sent request ends, short of its destructor. State is set before any callback, so a
// handler that calls Abort or Dispose from inside finds done_ true and does not enter Finish
// again.
void WebRequest::Finish(Result result, std::string error) {
    done_ = true;
    result_ = result;
    error_ = std::move(error);
    if (transfer_) {
        // The worker keeps its own reference and ends the transfer when a callback next sees the
        // flag; for a transfer that is already over the flag changes nothing.
        transfer_->abort = true;
        transfer_.reset();
    }
    // Held here: the handler's own code may dispose of the request, and with it the handler.
    if (auto handler = handler_) {
        // A protocol error is not a failure for the handler: the server's error page arrived whole
        // and stays readable.
        if (result != Result::Success && result != Result::ProtocolError) handler->Fail();
        handler->MarkDone();
    }
    auto& running = Running();
    running.erase(std::remove(running.begin(), running.end(), this), running.end());
    if (operation_) {
        // Completed last, and from a local, so that whoever resumes sees the final result and may
        // drop the request without this function touching it again.
        auto operation = std::move(operation_);
        operation->Finish();
    }
}

// Takes everything the worker has gathered in one short locked step, then runs the handler without
// the lock, so a slow handler does not block curl's callbacks. Since a callback may end the
// request, done_ is tested again after each one.
void WebRequest::Poll() {
    if (done_ || !transfer_) return;
    // A handler callback may drop the last owner of this request, or dispose of it and so of
    // the handler; keep both alive meanwhile.
    auto self = weak_from_this().lock();
    auto handler = handler_;
    std::deque<std::vector<uint8_t>> chunks;
    bool finished = false, headersComplete = false;
    CURLcode code = CURLE_OK;
    std::string reason, detail;
    bool wasPaused = false;
    {
        std::lock_guard lock(transfer_->mutex);
        chunks.swap(transfer_->chunks);
        transfer_->buffered = 0;
        wasPaused = transfer_->paused;
        finished = transfer_->finished;
        headersComplete = transfer_->headersComplete;
        code = transfer_->code;
        reason = transfer_->reason;
        detail = transfer_->detail;
        responseCode_ = transfer_->responseCode;
        uploadedBytes_ = transfer_->uploaded;
        // The headers are copied only once a block is complete, so the request does not expose a
        // half-filled set.
        if (headersComplete || finished) responseHeaders_ = transfer_->headers;
    }
    // The space was freed above, so the worker can resume now instead of at its next 20 ms round,
    // and receives more while the handler works.
    if (wasPaused) CurlWorker::Instance().Wake();
    if (!headerDelivered_ && (headersComplete || !chunks.empty())) {
        headerDelivered_ = true;
        auto length = responseHeaders_.find("content-length");
        if (length != responseHeaders_.end()) {
            contentLength_ = std::strtoull(length->second.c_str(), nullptr, 10);
            if (handler) handler->ReceiveContentLengthHeader(contentLength_);
            if (done_) return;
        }
    }
    for (auto& chunk : chunks) {
        downloadedBytes_ += chunk.size();
        if (!handler) continue;
        bool keepGoing = true;
        auto* script = dynamic_cast<DownloadHandlerScript*>(handler.get());
        if (script && !script->preallocated_.empty()) {
            // A script handler with its own buffer gets the chunk in pieces that fit: with a
            // buffer of 4096, a chunk of 10,000 arrives as 4096, 4096 and 1808 bytes. The buffer
            // is overwritten each time, so ReceiveData must use or copy the bytes before it
            // returns.
            for (size_t offset = 0; keepGoing && !done_ && offset < chunk.size(); offset += script->preallocated_.size()) {
                size_t n = std::min(script->preallocated_.size(), chunk.size() - offset);
                std::copy_n(chunk.begin() + long(offset), n, script->preallocated_.begin());
                keepGoing = handler->ReceiveData(script->preallocated_.data(), int(n));
            }
        } else {
            keepGoing = handler->ReceiveData(chunk.data(), int(chunk.size()));
        }
        if (done_) return;
        if (!keepGoing) {
            std::string why = handler->error().empty() ? "Request aborted by the download handler" : handler->error();
            Finish(Result::DataProcessingError, why);
            return;
        }
    }
    if (!finished) {
        if (operation_) operation_->Progress(downloadProgress());
        return;
    }
    // Tested after the chunks, so a handler has been given what arrived before the connection
    // failed.
    if (code != CURLE_OK) {
        Finish(Result::ConnectionError, TransportErrorText(code, false));
        return;
    }
    if (handler) {
        handler->CompleteContent();
        if (done_) return;
    }
    // Comes before the handler's own error, so a 404 whose body also fails to decode is reported
    // as "HTTP/1.1 404 Not Found". The version in this text is fixed, whatever the server spoke.
    if (responseCode_ >= 400) {
        std::string text = "HTTP/1.1 " + std::to_string(responseCode_);
        if (!reason.empty()) text += " " + reason;
        Finish(Result::ProtocolError, text);
    } else if (handler && !handler->error().empty()) {
        Finish(Result::DataProcessingError, handler->error());
    } else {
        Finish(Result::Success, {});
    }
}

void WebRequest::PollAll() {
    // Callbacks may send, finish or destroy requests, which changes the list. The loop walks a
    // copy and looks each pointer up again before using it; a request sent meanwhile waits for the
    // next call.
    auto snapshot = Running();
    for (WebRequest* request : snapshot) {
        auto& running = Running();
        if (std::find(running.begin(), running.end(), request) != running.end()) request->Poll();
    }
}

size_t WebRequest::RunningCount() { return Running().size(); }

size_t WebRequest::bufferedBytes() const {
    if (!transfer_) return 0;
    std::lock_guard lock(transfer_->mutex);
    return transfer_->buffered;
}

// True means the request ended before the deadline, not that it succeeded; result() tells which.
// An unsent request gives false at once, and a timeout of 0 still polls once before aborting. A
// sent request must be owned by a shared_ptr, as shared_from_this throws otherwise.
bool WebRequest::WaitForCompletion(double timeoutSeconds) {
    if (!sent_) return false;
    auto self = shared_from_this();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done_) {
        Poll();
        if (done_) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            Abort();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Zemble
