#include "platform/engine/base/FileReplacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A name of this writer alone, for when another writer holds the usual one.
std::string UniqueBeside(const std::string& temp) {
    static std::atomic<std::uint64_t> counter{0};
    return temp + "." + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

bool Lock(const OpenFile& file) { return ::flock(file.Descriptor(), LOCK_EX | LOCK_NB) == 0; }

// The temporary file at `temp`, made new or taken over from a writer that is gone (it holds no
// lock); nullopt when a live writer holds it.
std::optional<OpenFile> TakeTemporary(const std::string& temp) {
    try {
        OpenFile made = OpenFile::Open(temp, OpenFile::Access::Write, OpenFile::Create::New);
        if (Lock(made)) return made;
        return std::nullopt;
    } catch (const IOException& e) {
        if (std::string(e.what()) != "already exists") throw;
    }
    // Something that is no regular file at that name is not ours to take: the writer goes
    // under a name of its own.
    OpenFile left;
    try {
        left = OpenFile::Open(temp, OpenFile::Access::Write, OpenFile::Create::MustExist);
    } catch (const IOException&) {
        return std::nullopt;
    }
    if (!Lock(left)) return std::nullopt;
    if (::ftruncate(left.Descriptor(), 0) != 0) throw IOException(std::string("could not be written: ") + std::strerror(errno));
    return left;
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

FileReplacement FileReplacement::Begin(const std::string& path, const std::string& suffix) {
    if (path.empty()) throw IOException("has no name");
    struct stat status{};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) throw IOException(OpenFile::NotRegularReason);
    FileReplacement replacement;
    replacement.path_ = path;
    std::string temp = path + suffix;
    std::optional<OpenFile> file = TakeTemporary(temp);
    if (!file) {
        temp = UniqueBeside(temp);
        file = OpenFile::Open(temp, OpenFile::Access::Write, OpenFile::Create::New);
        Lock(*file);
    }
    replacement.file_ = std::move(*file);
    replacement.temp_ = std::move(temp);
    return replacement;
}

void FileReplacement::WriteWhole(const std::string& path, std::span<const std::uint8_t> bytes, const std::string& suffix) {
    FileReplacement replacement = Begin(path, suffix);
    replacement.Write(bytes.data(), bytes.size());
    replacement.Commit();
}

void FileReplacement::WriteWhole(const std::string& path, std::string_view text, const std::string& suffix) {
    WriteWhole(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), suffix);
}

void FileReplacement::Write(const void* data, std::size_t size) {
    if (!file_.IsOpen()) throw IOException("is not open for writing");
    file_.WriteAll(data, size);
}

void FileReplacement::Commit() {
    if (!file_.IsOpen()) throw IOException("is not open for writing");
    // Renamed while its lock is held, so no other writer takes the temporary file over between.
    try {
        file_.Sync();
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
    try {
        file_.Close();
    } catch (const IOException&) {
        // The bytes were on the disk before the rename.
    }
    SyncFolder(FolderOf(path_));
}

void FileReplacement::Abandon() {
    // Removed before the lock goes with the close: a writer that takes the name over after that
    // has a file of its own.
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    if (file_.IsOpen()) {
        try {
            file_.Close();
        } catch (const IOException&) {
            // What was written is dropped anyway.
        }
    }
}

} // namespace Zemble
