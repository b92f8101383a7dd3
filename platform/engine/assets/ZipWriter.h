#pragma once
// Writes a zip archive. Entries carry a fixed time stamp so that the same entries give the
// same archive bytes (bundle hashes are content hashes).
#include <cstdint>
#include <span>
#include <string>

namespace Zemble {

class ZipWriter {
public:
    ZipWriter() = default;
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool Open(const std::string& path, std::string& error);
    // level: 0 (stored) .. 9; -1 is zlib's default.
    bool Add(const std::string& name, std::span<const uint8_t> data, int level, std::string& error);
    bool Close(std::string& error);

private:
    void* handle_ = nullptr;
};

} // namespace Zemble
