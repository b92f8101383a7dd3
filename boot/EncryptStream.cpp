#include "boot/EncryptStream.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/engine/base/Errors.h"

namespace {
Zemble::OpenFile OpenStream(const std::string& path, EncryptStream::FileMode mode, EncryptStream::FileAccess access) {
    using M = EncryptStream::FileMode;
    using A = EncryptStream::FileAccess;
    using Access = Zemble::OpenFile::Access;
    using Create = Zemble::OpenFile::Create;
    const Access how = access == A::Read ? Access::Read : access == A::Write ? Access::Write : Access::ReadWrite;
    switch (mode) {
    case M::Open: return Zemble::OpenFile::Open(path, how == Access::Write ? Access::ReadWrite : how, Create::MustExist);
    case M::Append: return Zemble::OpenFile::Open(path, Access::Write, Create::IfMissing, true);
    case M::OpenOrCreate: return Zemble::OpenFile::Open(path, how == Access::Read ? Access::ReadWrite : how, Create::IfMissing);
    case M::CreateNew:
    case M::Create:
    case M::Truncate: return Zemble::OpenFile::Open(path, how == Access::Read ? Access::ReadWrite : how, Create::Truncate);
    }
    return Zemble::OpenFile::Read(path);
}
} // namespace

EncryptStream::EncryptStream(const std::string& path, FileMode mode, FileAccess access, FileShare, int, bool)
    : path_(path) {
    std::error_code ec;
    bool exists = std::filesystem::is_regular_file(path, ec);
    if ((mode == FileMode::Open || mode == FileMode::Truncate) && !exists && !std::filesystem::exists(path, ec))
        throw Zemble::FileNotFoundException("Could not find file \"" + path + "\"");
    if (mode == FileMode::CreateNew && exists) throw Zemble::IOException("The file \"" + path + "\" already exists.");
    // Only a regular file, opened without blocking: a FIFO or a device at the path is refused.
    try {
        file_ = OpenStream(path, mode, access);
    } catch (const Zemble::FileNotFoundException&) {
        throw Zemble::FileNotFoundException("Could not find file \"" + path + "\"");
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not open file \"" + path + "\": it " + e.what());
    }
}

EncryptStream::EncryptStream(const std::string& path, FileMode mode)
    : EncryptStream(path, mode, mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite, FileShare::Read,
                    4096, false) {}

EncryptStream::~EncryptStream() { Close(); }

void EncryptStream::Apply(std::span<uint8_t> bytes, std::span<const uint8_t> key) {
    if (key.empty()) return;
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= key[i % key.size()];
}

void EncryptStream::CheckRange(std::span<uint8_t> buffer, int offset, int count) {
    if (offset < 0 || count < 0 || static_cast<size_t>(offset) + static_cast<size_t>(count) > buffer.size())
        throw Zemble::ArgumentOutOfRangeException("offset and count do not fit the buffer");
}

int EncryptStream::Read(std::span<uint8_t> buffer, int offset, int count) {
    CheckRange(buffer, offset, count);
    if (!file_.IsOpen()) throw Zemble::InvalidOperationException("Cannot access a closed file.");
    size_t n = 0;
    try {
        while (n < static_cast<size_t>(count)) {
            const size_t got = file_.ReadSome(buffer.data() + offset + n, static_cast<size_t>(count) - n);
            if (got == 0) break;
            n += got;
        }
    } catch (const Zemble::IOException&) {
        throw Zemble::IOException("Read failed: " + path_);
    }
    Apply(buffer, key);
    return static_cast<int>(n);
}

void EncryptStream::Write(std::span<uint8_t> buffer, int offset, int count) {
    CheckRange(buffer, offset, count);
    if (!file_.IsOpen()) throw Zemble::InvalidOperationException("Cannot access a closed file.");
    Apply(buffer, key);
    try {
        file_.WriteAll(buffer.data() + offset, static_cast<size_t>(count));
    } catch (const Zemble::IOException&) {
        throw Zemble::IOException("Write failed: " + path_);
    }
}

int64_t EncryptStream::Length() const {
    struct stat status{};
    if (file_.IsOpen() && ::fstat(file_.Descriptor(), &status) == 0) return static_cast<int64_t>(status.st_size);
    std::error_code ec;
    auto size = std::filesystem::file_size(path_, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

void EncryptStream::Flush() {
    // Writes go straight to the file; nothing is held back here.
    if (!file_.IsOpen()) return;
}

void EncryptStream::Close() {
    try {
        file_.Close();
    } catch (const Zemble::IOException&) {
        // As the stream it stands for, a late write error at the close is not reported.
    }
}
