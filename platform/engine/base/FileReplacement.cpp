#include "platform/engine/base/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name no other writer of this process or another one takes at the same time.
std::string TemporaryBeside(const std::string& path) {
    static std::atomic<std::uint64_t> counter{0};
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".part";
}

// The rename itself is made durable; a folder that cannot be opened or flushed leaves the file
// replaced all the same.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : path_(std::move(other.path_)), temp_(std::exchange(other.temp_, {})), file_(std::move(other.file_)) {}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
    if (this != &other) {
        Abandon();
        path_ = std::move(other.path_);
        temp_ = std::exchange(other.temp_, {});
        file_ = std::move(other.file_);
    }
    return *this;
}

FileReplacement::~FileReplacement() { Abandon(); }

FileReplacement FileReplacement::Begin(const std::string& path) {
    if (path.empty()) throw IOException("has no name");
    struct stat status{};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) throw IOException(OpenFile::NotRegularReason);
    FileReplacement replacement;
    replacement.path_ = path;
    std::string temp = TemporaryBeside(path);
    replacement.file_ = OpenFile::Open(temp, OpenFile::Access::Write, OpenFile::Create::New);
    replacement.temp_ = std::move(temp);
    return replacement;
}

void FileReplacement::WriteWhole(const std::string& path, std::span<const std::uint8_t> bytes) {
    FileReplacement replacement = Begin(path);
    replacement.Write(bytes.data(), bytes.size());
    replacement.Commit();
}

void FileReplacement::WriteWhole(const std::string& path, std::string_view text) {
    WriteWhole(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void FileReplacement::Write(const void* data, std::size_t size) {
    if (!file_.IsOpen()) throw IOException("is not open for writing");
    file_.WriteAll(data, size);
}

void FileReplacement::Commit() {
    if (!file_.IsOpen()) throw IOException("is not open for writing");
    try {
        file_.Sync();
        file_.Close();
        // Swapped for something else while it was written: that is left alone.
        struct stat status{};
        if (::stat(path_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) throw IOException(OpenFile::NotRegularReason);
        if (std::rename(temp_.c_str(), path_.c_str()) != 0)
            throw IOException(std::string("could not be replaced: ") + std::strerror(errno));
    } catch (...) {
        Abandon();
        throw;
    }
    temp_.clear();
    SyncFolder(FolderOf(path_));
}

void FileReplacement::Abandon() {
    if (file_.IsOpen()) {
        try {
            file_.Close();
        } catch (const IOException&) {
            // What was written is dropped anyway.
        }
    }
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

} // namespace Zemble
