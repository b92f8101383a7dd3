/*
 * Fetches the size table over HTTP and gives the same wait object to everyone who asks while the
 * request runs. Load creates that object and keeps it in wait_; polling its keepWaiting is what
 * moves the work on. Once the request is done, keepWaiting calls LoadComplete, passes the body to
 * Parse and leaves the reason for a failure in error_. Until a poll gets that far, Loading() stays
 * true and Load starts no new request.
 */
#include "framework/assets/AssetBundleFileInfo.h"

#include <charconv>
#include <vector>

#include "framework/assets/WaitLoadFileInfo.h"
#include "framework/core/LogSystem.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/web/WebRequest.h"

namespace Takrel {

namespace {
// The list comes from a download: the log gets its start, not all of it.
std::string ClipForLog(const std::string& text) {
    // A text of 300 bytes is logged as its first 256 bytes and "... (300 bytes)".
    constexpr std::size_t kShown = 256;
    if (text.size() <= kShown) return text;
    return text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
}
} // namespace

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A decimal 32-bit signed number with white space around it.
bool ParseSize(const std::string& token, int& value) {
    // Parse splits only at spaces and line feeds, so a list with CRLF line ends leaves a carriage
    // return on the size: "120\r" must still read as 120.
    size_t b = 0, e = token.size();
    while (b < e && IsBlank(token[b])) ++b;
    while (e > b && IsBlank(token[e - 1])) --e;
    if (b == e) return false;
    const char* first = token.data() + b;
    // from_chars does not accept a leading plus sign, so it is skipped by hand.
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, token.data() + e, value);
    // Both tests are needed: "12x" stops at the "x" without an error, while 3000000000 uses up all
    // digits but is out of range for an int.
    return ec == std::errc() && ptr == token.data() + e;
}

} // namespace

int AssetBundleFileInfo::GetSize(const std::string& name) const {
    auto it = sizeTable_.find(name);
    return it == sizeTable_.end() ? 0 : it->second;
}

std::shared_ptr<WaitLoadFileInfo> AssetBundleFileInfo::Load(const std::string& url) {
    if (wait_) return wait_;
    // A wait object without a request reports the end at its first poll, so callers handle a
    // loaded table just like a running load.
    if (loaded_) return std::make_shared<WaitLoadFileInfo>(shared_from_this());
    Zemble::Debug::Log("Start Load File Info: " + url);
    auto request = Zemble::WebRequest::Get(url);
    auto async = request->SendWebRequest();
    // shared_from_this needs a shared_ptr that already owns this table. The table and the wait
    // object then hold each other until LoadComplete resets wait_.
    wait_ = std::make_shared<WaitLoadFileInfo>(shared_from_this(), request, async);
    return wait_;
}

bool AssetBundleFileInfo::Parse(const std::string& text) {
    sizeTable_.clear();
    std::vector<std::string> tokens;
    std::string current;
    for (char c : text) {
        if (c == '\n' || c == ' ') {
            if (!current.empty()) tokens.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) tokens.push_back(std::move(current));
    Logger& logger = LogSystem::GetLogger("AssetBundleFileInfo");
    if (tokens.size() % 2 != 0) {
        logger.LogError("[AssetBundleInfo] Parse Length Fail1: {0}", ClipForLog(text));
        return false;
    }
    for (size_t i = 0; i < tokens.size(); i += 2) {
        int size = 0;
        if (!ParseSize(tokens[i + 1], size)) {
            logger.LogError("[AssetBundleInfo] Parse Token Fail: {0}", ClipForLog(tokens[i + 1]));
            return false;
        }
        sizeTable_[tokens[i]] = size;
    }
    // Reached only when every pair was read, so after a failed first load the next Load sends a
    // new request.
    loaded_ = true;
    return true;
}

WaitLoadFileInfo::WaitLoadFileInfo(std::shared_ptr<AssetBundleFileInfo> fileInfo) : fileInfo_(std::move(fileInfo)) {}

WaitLoadFileInfo::WaitLoadFileInfo(std::shared_ptr<AssetBundleFileInfo> fileInfo, std::shared_ptr<Zemble::WebRequest> request,
                                   std::shared_ptr<Zemble::WebRequestAsyncOperation> async)
    : fileInfo_(std::move(fileInfo)), request_(std::move(request)), async_(std::move(async)) {}

bool WaitLoadFileInfo::keepWaiting() {
    if (settled_) return false;
    if (fileInfo_->Loaded() && !request_) return false;
    if (async_ && !async_->isDone()) return true;
    settled_ = true;
    if (!request_) return false;
    // This drops the table's reference to this wait object. Whoever polls must hold a shared_ptr
    // of its own, or the object would be destroyed in the middle of this call.
    fileInfo_->LoadComplete();
    auto request = std::move(request_);
    async_.reset();
    if (request->isNetworkError() || request->result() == Zemble::WebRequest::Result::DataProcessingError) {
        error_ = request->error();
    } else if (request->responseCode() >= 0 && request->responseCode() < 400) {
        std::string text = request->downloadHandler() ? request->downloadHandler()->text() : std::string();
        request.reset();
        if (!fileInfo_->Parse(text)) error_ = "Parse file info file failed.";
    } else {
        error_ = "Http error code: " + std::to_string(request->responseCode());
    }
    return false;
}

} // namespace Takrel
