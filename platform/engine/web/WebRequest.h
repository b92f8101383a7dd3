#pragma once
// HTTP requests. The transfer runs on a libcurl worker thread; the response reaches the
// request and its download handler on the main thread when the engine polls (once per
// frame, or PollAll directly), so isDone and every handler callback change only there.
#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/web/DownloadHandler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zemble {

class WebRequest;

// Completes on the frame the request ends; a routine can yield on it.
class WebRequestAsyncOperation : public AsyncOperation {
public:
    WebRequest* webRequest() const { return request_.lock().get(); }

private:
    friend class WebRequest;
    void Finish() { Complete(); }
    void Progress(float p) { SetProgress(p); }
    std::weak_ptr<WebRequest> request_;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
    // Received bytes the worker holds for the main thread at most (beyond one chunk); past it
    // the transfer waits until the next poll takes them.
    static constexpr size_t kMaxBufferedBytes = size_t(1) << 20;

    // A GET.
    explicit WebRequest(std::string url);
    WebRequest(std::string url, std::string method);
    // With its download handler in place of the buffer one (null: the body is dropped).
    WebRequest(std::string url, std::string method, std::shared_ptr<DownloadHandler> handler);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // The engine's shorthands. A form POST sends the text as the urlencoded form body; the
    // field form encodes each name and value.
    static std::shared_ptr<WebRequest> Get(const std::string& url);
    static std::shared_ptr<WebRequest> Post(const std::string& url, const std::string& postData);
    static std::shared_ptr<WebRequest> Post(const std::string& url,
                                            const std::vector<std::pair<std::string, std::string>>& fields);
    static std::shared_ptr<WebRequest> Put(const std::string& url, std::vector<uint8_t> body);
    static std::shared_ptr<WebRequest> Put(const std::string& url, const std::string& body);
    // A GET whose body is decoded into a texture (see DownloadHandlerTexture).
    static std::shared_ptr<WebRequest> GetTexture(const std::string& url);
    static std::string EscapeURL(const std::string& text);

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    void SetRequestHeader(const std::string& name, const std::string& value);
    std::string GetRequestHeader(const std::string& name) const;
    // Replaces the upload body (raw bytes sent as they are).
    void SetUploadData(std::vector<uint8_t> body);
    const std::vector<uint8_t>& uploadData() const { return body_; }

    // Whole-request timeout in seconds; 0 waits for ever.
    int timeout() const { return timeoutSeconds_; }
    void SetTimeout(int seconds);

    // A request starts with a buffer handler; Put and custom handlers can change that
    // before sending.
    void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);
    DownloadHandler* downloadHandler() const { return handler_.get(); }
    const std::shared_ptr<DownloadHandler>& sharedDownloadHandler() const { return handler_; }

    // Only HTTPS with a verified certificate, redirects included; any other address fails
    // as a connection error. Off by default.
    void SetHttpsOnly(bool httpsOnly);
    bool httpsOnly() const { return httpsOnly_; }
    // Only http and https, redirects included (file and the other schemes fail as a
    // connection error). Off by default.
    void SetHttpOnly(bool httpOnly);
    bool httpOnly() const { return httpOnly_; }

    // Starts the transfer; a request is sent once. The engine polls it at the start of every
    // frame from then on.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
    // Stops a running transfer; it ends as a connection error "Request aborted".
    void Abort();
    // Blocks the calling (main) thread until the sent request is done, delivering it as a
    // frame's poll would; after timeoutSeconds of wall time it is aborted. True when it ended
    // by itself.
    bool WaitForCompletion(double timeoutSeconds);
    // Ends the request for good: a running transfer is aborted (its handler learns it failed)
    // and the handler is let go. What was read stays readable; it cannot be sent afterwards.
    // Twice does nothing.
    void Dispose();
    bool disposed() const { return disposed_; }

    bool isDone() const { return done_; }
    Result result() const { return result_; }
    bool isNetworkError() const { return result_ == Result::ConnectionError; }
    bool isHttpError() const { return result_ == Result::ProtocolError; }
    // Empty while running and on success.
    const std::string& error() const { return error_; }
    long responseCode() const { return responseCode_; }
    std::string GetResponseHeader(const std::string& name) const;
    uint64_t downloadedBytes() const { return downloadedBytes_; }
    // Received but not yet delivered by a poll.
    size_t bufferedBytes() const;
    uint64_t uploadedBytes() const { return uploadedBytes_; }
    // 0..1 of the announced length (0 while unknown), 1 once done.
    float downloadProgress() const;
    float uploadProgress() const;

    // Delivers what the worker received to every sent request; the engine calls it each frame.
    static void PollAll();
    static size_t RunningCount();

    struct Transfer;

private:
    void Poll();
    void Finish(Result result, std::string error);

    std::string url_;
    std::string method_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::vector<uint8_t> body_;
    int timeoutSeconds_ = 0;
    bool httpsOnly_ = false;
    bool httpOnly_ = false;
    std::shared_ptr<DownloadHandler> handler_;
    std::shared_ptr<Transfer> transfer_;
    std::shared_ptr<WebRequestAsyncOperation> operation_;
    bool sent_ = false;
    bool disposed_ = false;
    bool done_ = false;
    bool headerDelivered_ = false;
    Result result_ = Result::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::map<std::string, std::string> responseHeaders_;
    uint64_t downloadedBytes_ = 0;
    uint64_t uploadedBytes_ = 0;
    uint64_t contentLength_ = 0;
};

} // namespace Zemble
