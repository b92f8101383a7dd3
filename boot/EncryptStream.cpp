#include "boot/EncryptStream.h"

#include <filesystem>

#include "platform/engine/base/Errors.h"

namespace {
const char* OpenFlags(EncryptStream::FileMode mode, EncryptStream::FileAccess access, bool exists) {
    using M = EncryptStream::FileMode;
    using A = EncryptStream::FileAccess;
    bool read = access != A::Write;
    switch (mode) {
    case M::Open: return read ? (access == A::Read ? "rb" : "r+b") : "r+b";
    case M::Append: return "ab";
    case M::OpenOrCreate: return exists ? "r+b" : (read ? "w+b" : "wb");
    case M::CreateNew:
    case M::Create:
    case M::Truncate: return read ? "w+b" : "wb";
    }
    return "rb";
}
} // namespace

EncryptStream::EncryptStream(const std::string& path, FileMode mode, FileAccess access, FileShare, int, bool)
    : path_(path) {
    std::error_code ec;
    bool exists = std::filesystem::is_regular_file(path, ec);
    if ((mode == FileMode::Open || mode == FileMode::Truncate) && !exists)
        throw Zemble::FileNotFoundException("Could not find file \"" + path + "\"");
    if (mode == FileMode::CreateNew && exists) throw Zemble::IOException("The file \"" + path + "\" already exists.");
    file_ = std::fopen(path.c_str(), OpenFlags(mode, access, exists));
    if (!file_) throw Zemble::IOException("Could not open file \"" + path + "\"");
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
    if (!file_) throw Zemble::InvalidOperationException("Cannot access a closed file.");
    size_t n = std::fread(buffer.data() + offset, 1, static_cast<size_t>(count), file_);
    if (n < static_cast<size_t>(count) && std::ferror(file_)) throw Zemble::IOException("Read failed: " + path_);
    Apply(buffer, key);
    return static_cast<int>(n);
}

void EncryptStream::Write(std::span<uint8_t> buffer, int offset, int count) {
    CheckRange(buffer, offset, count);
    if (!file_) throw Zemble::InvalidOperationException("Cannot access a closed file.");
    Apply(buffer, key);
    if (std::fwrite(buffer.data() + offset, 1, static_cast<size_t>(count), file_) != static_cast<size_t>(count))
        throw Zemble::IOException("Write failed: " + path_);
}

int64_t EncryptStream::Length() const {
    std::error_code ec;
    if (file_) std::fflush(file_);
    auto size = std::filesystem::file_size(path_, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

void EncryptStream::Flush() {
    if (file_ && std::fflush(file_) != 0) throw Zemble::IOException("Write failed: " + path_);
}

void EncryptStream::Close() {
    if (!file_) return;
    std::FILE* f = file_;
    file_ = nullptr;
    std::fclose(f);
}
