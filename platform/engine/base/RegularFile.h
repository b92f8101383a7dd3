#pragma once
// A file that a script or server data names, read safely: it is opened the one way
// (OpenFile: a regular file only, without blocking), and it is read up to a bound (a file that
// grows must not fill the memory). A symbolic link counts as what it names.
//
// Failures throw Zemble::FileNotFoundException when nothing is at the path and
// Zemble::IOException otherwise; the text is the reason alone ("is not a regular file"), so the
// caller names the file and what it was read for.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/base/OpenFile.h"

namespace Zemble {

class RegularFile {
public:
    RegularFile() = default;

    // Opens `path` for reading, or throws; a file larger than maxBytes is refused.
    static RegularFile Open(const std::string& path, std::uint64_t maxBytes);
    // The whole file, in one call.
    static std::vector<std::uint8_t> ReadWhole(const std::string& path, std::uint64_t maxBytes);
    static std::string ReadText(const std::string& path, std::uint64_t maxBytes);

    int Descriptor() const { return file_.Descriptor(); }
    // The size when it was opened.
    std::uint64_t Size() const { return file_.Size(); }

    // Reads from the start to the end, at most chunkSize bytes at a time into `sink`; throws
    // when the file has grown past maxBytes since it was opened or a read fails.
    void ReadChunks(const std::function<void(const std::uint8_t* data, std::size_t size)>& sink,
                    std::size_t chunkSize = 65536) const;
    std::vector<std::uint8_t> ReadAll() const;

    // The reason texts, for callers that report them in their own words.
    static std::string TooLargeReason(std::uint64_t maxBytes);
    static constexpr const char* NotRegularReason = OpenFile::NotRegularReason;

private:
    OpenFile file_;
    std::uint64_t maxBytes_ = 0;
};

} // namespace Zemble
