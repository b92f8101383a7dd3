#include "framework/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {

[[noreturn]] void Fail(const std::string& reason) { throw Zemble::IOException(reason); }

} // namespace

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), maxBytes_(other.maxBytes_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        maxBytes_ = other.maxBytes_;
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string RegularFile::TooLargeReason(std::uint64_t maxBytes) {
    return "is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

RegularFile RegularFile::Open(const std::string& path, std::uint64_t maxBytes) {
    // Looked at before it is opened: opening a FIFO or a device can block or have effects of
    // its own.
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) throw Zemble::FileNotFoundException("does not exist");
        Fail(std::string("could not be opened: ") + std::strerror(error));
    }
    if (!S_ISREG(status.st_mode)) Fail(NotRegularReason);
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) Fail(TooLargeReason(maxBytes));
    // Not blocking even if the path was swapped for a FIFO since; the opened file is checked again.
    RegularFile file;
    file.fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd_ < 0) {
        const int error = errno;
        if (error == ENOENT) throw Zemble::FileNotFoundException("does not exist");
        Fail(std::string("could not be opened: ") + std::strerror(error));
    }
    if (::fstat(file.fd_, &status) != 0 || !S_ISREG(status.st_mode)) Fail(NotRegularReason);
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) Fail(TooLargeReason(maxBytes));
    file.size_ = static_cast<std::uint64_t>(status.st_size);
    file.maxBytes_ = maxBytes;
    return file;
}

void RegularFile::ReadChunks(const std::function<void(const std::uint8_t*, std::size_t)>& sink, std::size_t chunkSize) const {
    if (fd_ < 0) Fail("is not open");
    std::vector<std::uint8_t> chunk(std::max<std::size_t>(chunkSize, 1));
    std::uint64_t total = 0;
    for (;;) {
        // One byte past the bound is asked for, so that a file grown past it is seen.
        const std::uint64_t left = maxBytes_ - total;
        const std::size_t ask = left >= chunk.size() ? chunk.size() : static_cast<std::size_t>(left) + 1;
        const ssize_t got = ::pread(fd_, chunk.data(), ask, static_cast<off_t>(total));
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail(std::string("could not be read: ") + std::strerror(errno));
        }
        if (got == 0) return;
        total += static_cast<std::uint64_t>(got);
        if (total > maxBytes_) Fail(TooLargeReason(maxBytes_));
        sink(chunk.data(), static_cast<std::size_t>(got));
    }
}

std::vector<std::uint8_t> RegularFile::ReadAll() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size_, maxBytes_)));
    ReadChunks([&](const std::uint8_t* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); });
    return bytes;
}

} // namespace Takrel
