#pragma once
// A file that a script or server data names, read safely: only a regular file is read (a
// folder, FIFO, device or socket is refused at once), it is opened without blocking (opening a
// FIFO that has no writer would wait for one), and it is read up to a bound (a device such as
// /dev/zero never ends, and a growing file must not fill the memory). A symbolic link counts as
// what it names.
//
// Failures throw Zemble::FileNotFoundException when nothing is at the path and
// Zemble::IOException otherwise; the text is the reason alone ("is not a regular file"), so the
// caller names the file and what it was read for.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Takrel {

class RegularFile {
public:
    RegularFile() = default;
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // Opens `path` for reading, or throws; a file larger than maxBytes is refused.
    static RegularFile Open(const std::string& path, std::uint64_t maxBytes);

    int Descriptor() const { return fd_; }
    // The size when it was opened.
    std::uint64_t Size() const { return size_; }

    // Reads from the start to the end, at most chunkSize bytes at a time into `sink`; throws
    // when the file has grown past maxBytes since it was opened or a read fails.
    void ReadChunks(const std::function<void(const std::uint8_t* data, std::size_t size)>& sink,
                    std::size_t chunkSize = 65536) const;
    std::vector<std::uint8_t> ReadAll() const;

    // The reason texts, for callers that report them in their own words.
    static std::string TooLargeReason(std::uint64_t maxBytes);
    static constexpr const char* NotRegularReason = "is not a regular file";

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t maxBytes_ = 0;
};

} // namespace Takrel
