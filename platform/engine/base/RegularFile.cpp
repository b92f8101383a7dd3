/*
 * Reads regular files under a size limit fixed when they are opened. The limit is checked against
 * the size at opening and again while reading, since the file may grow in between. The whole-file
 * functions all end in ReadChunks, which does the reading.
 */
#include "platform/engine/base/RegularFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/base/Errors.h"

namespace Zemble {

std::string RegularFile::TooLargeReason(std::uint64_t maxBytes) {
    return "is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

RegularFile RegularFile::Open(const std::string& path, std::uint64_t maxBytes) {
    RegularFile file;
    file.file_ = OpenFile::Read(path);
    // Refuses a file that is too large before anything is read; the throw closes it through its
    // owner.
    if (file.file_.Size() > maxBytes) throw IOException(TooLargeReason(maxBytes));
    file.maxBytes_ = maxBytes;
    return file;
}

std::vector<std::uint8_t> RegularFile::ReadWhole(const std::string& path, std::uint64_t maxBytes) {
    return Open(path, maxBytes).ReadAll();
}

// The bytes are copied as they are, with no check or change of encoding.
std::string RegularFile::ReadText(const std::string& path, std::uint64_t maxBytes) {
    const std::vector<std::uint8_t> bytes = ReadWhole(path, maxBytes);
    return std::string(bytes.begin(), bytes.end());
}

// Reads by offset and leaves the file position alone, so each call starts from the beginning. An
// empty file never calls the sink.
void RegularFile::ReadChunks(const std::function<void(const std::uint8_t*, std::size_t)>& sink, std::size_t chunkSize) const {
    if (!file_.IsOpen()) throw IOException("is not open");
    // An empty buffer would ask for 0 bytes and make any file look empty.
    std::vector<std::uint8_t> chunk(std::max<std::size_t>(chunkSize, 1));
    std::uint64_t total = 0;
    for (;;) {
        // One byte past the bound is asked for, so that a file grown past it is seen.
        const std::uint64_t left = maxBytes_ - total;
        // With 3 bytes left and a chunk of 10 it asks for 4, which still fits. The total never
        // exceeds the limit here, so the subtraction above cannot wrap.
        const std::size_t ask = left >= chunk.size() ? chunk.size() : static_cast<std::size_t>(left) + 1;
        const ssize_t got = ::pread(file_.Descriptor(), chunk.data(), ask, static_cast<off_t>(total));
        if (got < 0) {
            if (errno == EINTR) continue;
            throw IOException(std::string("could not be read: ") + std::strerror(errno));
        }
        if (got == 0) return;
        total += static_cast<std::uint64_t>(got);
        // Checked before the sink sees the chunk, though earlier chunks have already been handed
        // over.
        if (total > maxBytes_) throw IOException(TooLargeReason(maxBytes_));
        sink(chunk.data(), static_cast<std::size_t>(got));
    }
}

std::vector<std::uint8_t> RegularFile::ReadAll() const {
    std::vector<std::uint8_t> bytes;
    // A hint that spares regrowth; the contents are what is actually read, even if the size has
    // changed.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(Size(), maxBytes_)));
    ReadChunks([&](const std::uint8_t* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); });
    return bytes;
}

} // namespace Zemble
