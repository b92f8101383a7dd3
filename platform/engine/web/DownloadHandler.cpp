#include "platform/engine/web/DownloadHandler.h"

#include "platform/engine/base/Debug.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Zemble {

const std::vector<uint8_t>& DownloadHandler::data() const {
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

void DownloadHandlerFile::CloseFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

bool DownloadHandlerFile::Begin() {
    std::error_code ec;
    auto parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) {
        SetError("Cannot create file " + path_ + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

bool DownloadHandlerFile::ReceiveData(const uint8_t* data, int length) {
    if (!file_) return false;
    if (length > 0 && std::fwrite(data, 1, size_t(length), file_) != size_t(length)) {
        SetError("Cannot write file " + path_ + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

void DownloadHandlerFile::CompleteContent() {
    if (file_ && std::fclose(file_) != 0) SetError("Cannot write file " + path_);
    file_ = nullptr;
}

void DownloadHandlerFile::Fail() {
    CloseFile();
    if (removeFileOnAbort) {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
}

DownloadHandlerScript::DownloadHandlerScript(int preallocatedBufferSize)
    : preallocated_(preallocatedBufferSize > 0 ? size_t(preallocatedBufferSize) : 0) {}

bool DownloadHandlerScript::ReceiveData(const uint8_t*, int) { return true; }
void DownloadHandlerScript::ReceiveContentLengthHeader(uint64_t) {}
void DownloadHandlerScript::CompleteContent() {}

} // namespace Zemble
