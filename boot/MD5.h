#pragma once
// MD5 digests for scripts, reduced to a number: the digest's first four bytes read as a
// little-endian unsigned 32-bit integer.
#include <cstdint>
#include <string>
#include <string_view>

class MD5 {
public:
    // Of the text's UTF-8 bytes.
    static std::uint32_t GetMD5FromString(std::string_view text);
    // Of a file's content, read as a stream. Raises IOException "GetMD5FromFile fail:<cause>"
    // when the file cannot be opened or read, is no regular file (a folder, FIFO or device is
    // refused at once, without blocking) or is longer than MaxFileBytes.
    static std::uint32_t GetMD5FromFile(const std::string& path);
    // The longest file hashed: far beyond any bundle, and an end for a file that keeps growing.
    static constexpr std::uint64_t MaxFileBytes = std::uint64_t{1} << 40;
};
