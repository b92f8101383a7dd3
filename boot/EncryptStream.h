#pragma once
// A file stream that applies the repeating-key XOR of scrambled asset files. Every write XORs
// the whole given buffer in place before writing the requested range, every read XORs the whole
// buffer after filling it: positions count from the buffer's start, so a file is read and
// written in one call with its whole content (buffer position equals file position).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/base/OpenFile.h"

class EncryptStream {
public:
    enum class FileMode { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };
    enum class FileAccess { Read = 1, Write = 2, ReadWrite = 3 };
    enum class FileShare { None = 0, Read = 1, Write = 2, ReadWrite = 3 };

    // Open failures raise IOException (FileNotFoundException for a missing file that must exist).
    EncryptStream(const std::string& path, FileMode mode, FileAccess access, FileShare share, int bufferSize,
                  bool useAsync);
    EncryptStream(const std::string& path, FileMode mode);
    ~EncryptStream();
    EncryptStream(const EncryptStream&) = delete;
    EncryptStream& operator=(const EncryptStream&) = delete;

    std::vector<uint8_t> key;

    // Bytes actually read into buffer[offset, offset + count); the whole buffer is XORed.
    int Read(std::span<uint8_t> buffer, int offset, int count);
    // XORs the whole buffer in place, then writes buffer[offset, offset + count).
    void Write(std::span<uint8_t> buffer, int offset, int count);
    int64_t Length() const;
    void Flush();
    void Close();

    // byte i ^= key[i mod key length]; no key leaves the bytes as they are.
    static void Apply(std::span<uint8_t> bytes, std::span<const uint8_t> key);

private:
    static void CheckRange(std::span<uint8_t> buffer, int offset, int count);
    std::string path_;
    Zemble::OpenFile file_;
};
