/*
 * Wraps a POSIX descriptor that has one owner and closes it when that owner goes. Open checks the
 * path, opens it without blocking and checks the descriptor again before handing it out, so a
 * returned object refers to a regular file. The read and write calls retry when a signal
 * interrupts them and turn other failures into exceptions.
 */
#include "platform/engine/base/OpenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

// The caller passes the error number, saved before another call could change errno.
[[noreturn]] void Fail(const std::string& what, int error) { throw IOException(what + ": " + std::strerror(error)); }

int Flags(OpenFile::Access access, OpenFile::Create create, bool append) {
    // The descriptor does not pass to programs started by exec, and a terminal cannot become the
    // controlling one. O_NONBLOCK serves the open itself and is taken off later in Open.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    switch (access) {
    case OpenFile::Access::Read: flags |= O_RDONLY; break;
    case OpenFile::Access::Write: flags |= O_WRONLY; break;
    case OpenFile::Access::ReadWrite: flags |= O_RDWR; break;
    }
    switch (create) {
    case OpenFile::Create::MustExist: break;
    case OpenFile::Create::IfMissing: flags |= O_CREAT; break;
    // O_TRUNC together with O_RDONLY is unspecified by POSIX, so it is left out for Read.
    case OpenFile::Create::Truncate: flags |= O_CREAT | (access == OpenFile::Access::Read ? 0 : O_TRUNC); break;
    case OpenFile::Create::New: flags |= O_CREAT | O_EXCL; break;
    }
    if (append) flags |= O_APPEND;
    return flags;
}

} // namespace

// The source is left with -1, so its destructor does not close the descriptor that has moved here.
OpenFile::OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        // The result of this close is ignored; call Close first where a late write failure
        // matters.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
    }
    return *this;
}

OpenFile::~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
}

OpenFile OpenFile::Open(const std::string& path, Access access, Create create, bool append) {
    if (path.empty()) throw FileNotFoundException(MissingReason);
    // Looked at before it is opened: opening a FIFO or a device can block or have effects.
    struct stat status{};
    if (::stat(path.c_str(), &status) == 0) {
        if (create == Create::New) throw IOException("already exists");
        if (!S_ISREG(status.st_mode)) throw IOException(NotRegularReason);
    } else {
        // Saved at once, as later calls may overwrite errno.
        const int error = errno;
        const bool missing = error == ENOENT || error == ENOTDIR;
        if (missing && create == Create::MustExist) throw FileNotFoundException(MissingReason);
        // ENOTDIR ends here too when the file may be made, since a file cannot be made below
        // something that is not a folder.
        if (error != ENOENT) Fail("could not be opened", error);
        // A link to nothing would be followed to make the file it names, wherever that is.
        struct stat link{};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) throw IOException("is a link to nothing");
    }
    // Owns the descriptor from the open on, so the throws below close it.
    OpenFile file;
    // Not blocking even if the path was swapped for a FIFO since: with no other end, the open
    // fails or returns at once, and the opened file is checked again.
    file.fd_ = ::open(path.c_str(), Flags(access, create, append), 0666);
    if (file.fd_ < 0) {
        const int error = errno;
        if (error == ENOENT && create == Create::MustExist) throw FileNotFoundException(MissingReason);
        // EISDIR comes from opening a folder for writing, ENXIO from opening a FIFO for writing
        // with no reader.
        if (error == EISDIR || error == ENXIO) throw IOException(NotRegularReason);
        if (error == EEXIST) throw IOException("already exists");
        Fail("could not be opened", error);
    }
    // Asks about the descriptor and not the path, so a later swap cannot matter. It also refreshes
    // status, from which the size is taken.
    if (::fstat(file.fd_, &status) != 0 || !S_ISREG(status.st_mode)) throw IOException(NotRegularReason);
    // A regular file never blocks; its later reads and writes are plain ones.
    const int flags = ::fcntl(file.fd_, F_GETFL);
    if (flags >= 0) ::fcntl(file.fd_, F_SETFL, flags & ~O_NONBLOCK);
    file.size_ = static_cast<std::uint64_t>(status.st_size);
    return file;
}

void OpenFile::WriteAll(const void* data, std::size_t size) {
    if (fd_ < 0) throw IOException("is not open");
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        // May take part of the bytes, so the loop goes on from where it stopped. If a later round
        // fails, the earlier bytes stay written.
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("could not be written", errno);
        }
        // Without this a write that takes nothing would loop for ever.
        if (n == 0) throw IOException("could not be written: no space was taken");
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

// One successful read, which may return fewer bytes than asked; callers that need more must loop
// until 0.
std::size_t OpenFile::ReadSome(void* data, std::size_t size) {
    if (fd_ < 0) throw IOException("is not open");
    for (;;) {
        const ssize_t n = ::read(fd_, data, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) Fail("could not be read", errno);
    }
}

void OpenFile::Sync() {
    if (fd_ < 0) throw IOException("is not open");
    if (::fsync(fd_) != 0) Fail("could not be written", errno);
}

void OpenFile::Close() {
    if (fd_ < 0) return;
    // Cleared before the close, so a failed close is not tried again on a number that may since
    // belong to another file. A second Close does nothing.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) Fail("could not be written", errno);
}

} // namespace Zemble
