#pragma once
// Reads entries of a zip archive held in a file or in memory. Entries are read whole and
// checked against their CRC, so a damaged archive reports an error instead of bad bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zemble {

class ZipReader {
public:
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Null with the reason in error when the data is not a readable zip archive.
    static std::unique_ptr<ZipReader> OpenFile(const std::string& path, std::string& error);
    static std::unique_ptr<ZipReader> OpenMemory(std::vector<uint8_t> data, std::string& error);

    // Entry names in archive order.
    const std::vector<std::string>& EntryNames() const { return names_; }
    bool HasEntry(const std::string& name) const;

    // Whole contents of an entry; false with the reason in error when missing, damaged, or
    // larger than `limit` bytes (0: maxEntryBytes). Reading stops as soon as the output passes
    // the size the directory declares, so a small entry cannot inflate without end.
    bool Read(const std::string& name, std::vector<uint8_t>& out, std::string& error, uint64_t limit = 0);

    // The bound of an entry read into memory (a setting).
    static inline uint64_t maxEntryBytes = 512ull << 20;

    // Backing store of an archive opened from memory (used by the I/O callbacks).
    struct Memory;

private:
    ZipReader() = default;
    bool Init(std::string& error);

    void* handle_ = nullptr;
    std::unique_ptr<Memory> memory_;
    std::vector<std::string> names_;
};

} // namespace Zemble
