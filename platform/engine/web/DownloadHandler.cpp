/*
 * Takes in a web response body: the buffer handler collects it in memory, the file handler writes
 * it to a replacement for the target, and the script handler leaves the steps to subclasses. Begin
 * must come before the data, since the file handler refuses bytes until its file is open. Failures
 * of the file are caught here and kept as error text.
 */
#include "platform/engine/web/DownloadHandler.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Zemble {

const std::vector<uint8_t>& DownloadHandler::data() const {
    // Static, so the reference returned stays valid after the call.
    static const std::vector<uint8_t> none;
    return none;
}

std::string DownloadHandler::text() const {
    const auto& bytes = data();
    return std::string(bytes.begin(), bytes.end());
}

void DownloadHandler::ReceiveContentLengthHeader(uint64_t) {}
void DownloadHandler::CompleteContent() {}

bool DownloadHandlerBuffer::ReceiveData(const uint8_t* data, int length) {
    if (length > 0) buffer_.insert(buffer_.end(), data, data + length);
    return true;
}

DownloadHandlerFile::~DownloadHandlerFile() { CloseFile(); }

void DownloadHandlerFile::CloseFile() { file_.Abandon(); }

bool DownloadHandlerFile::Begin() {
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    try {
        file_ = FileReplacement::Begin(path_);
    } catch (const IOException& e) {
        SetError("Cannot create file " + path_ + ": it " + e.what());
        return false;
    }
    return true;
}

bool DownloadHandlerFile::ReceiveData(const uint8_t* data, int length) {
    if (!file_.IsOpen()) return false;
    try {
        if (length > 0) file_.Write(data, size_t(length));
    } catch (const IOException& e) {
        SetError("Cannot write file " + path_ + ": it " + e.what());
        return false;
    }
    return true;
}

void DownloadHandlerFile::CompleteContent() {
    if (!file_.IsOpen()) return;
    try {
        file_.Commit();
    } catch (const IOException& e) {
        SetError("Cannot write file " + path_ + ": it " + e.what());
    }
}

void DownloadHandlerFile::Fail() {
    // Kept as far as it came unless asked otherwise.
    if (removeFileOnAbort || !file_.IsOpen()) {
        CloseFile();
        return;
    }
    // Committing puts the partial body at the target. The request has failed already, so a commit
    // that throws only drops the file and sets no new error.
    try {
        file_.Commit();
    } catch (const IOException&) {
        CloseFile();
    }
}

// A size of zero or less means no preallocated array.
DownloadHandlerScript::DownloadHandlerScript(int preallocatedBufferSize)
    : preallocated_(preallocatedBufferSize > 0 ? size_t(preallocatedBufferSize) : 0) {}

// True keeps the transfer going when a subclass overrides only the other callbacks.
bool DownloadHandlerScript::ReceiveData(const uint8_t*, int) { return true; }
void DownloadHandlerScript::ReceiveContentLengthHeader(uint64_t) {}
void DownloadHandlerScript::CompleteContent() {}

} // namespace Zemble
