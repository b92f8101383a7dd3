#pragma once
// The one way this program opens a file. Only a regular file is opened (a symbolic link counts
// as what it names): an existing folder, FIFO, device or socket is refused at once, before it
// is opened, since opening a FIFO can wait for ever for its other end and opening a device can
// have effects of its own. The open itself never blocks, and the opened file is checked again,
// in case the path was swapped since it was looked at.
//
// Failures throw Zemble::FileNotFoundException when a file that must exist is missing and
// Zemble::IOException otherwise; the text is the reason alone ("is not a regular file"), so
// the caller names the file and what it was opened for.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Zemble {

class OpenFile {
public:
    enum class Access { Read, Write, ReadWrite };
    enum class Create {
        MustExist,  // a missing file is an error
        IfMissing,  // made when missing, kept as it is otherwise
        Truncate,   // made when missing, emptied otherwise
        New,        // made here; an existing path of any kind is an error
    };

    OpenFile() = default;
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    // Writes go to the end when append is set.
    static OpenFile Open(const std::string& path, Access access, Create create, bool append = false);
    // Reading an existing regular file.
    static OpenFile Read(const std::string& path) { return Open(path, Access::Read, Create::MustExist); }

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    // The size when it was opened.
    std::uint64_t Size() const { return size_; }

    // Every byte or an IOException ("could not be written: ...").
    void WriteAll(const void* data, std::size_t size);
    // Bytes read at the current position, 0 at the end.
    std::size_t ReadSome(void* data, std::size_t size);
    // Flushes what was written to the disk.
    void Sync();
    // Closes, reporting a failed close (a write the disk refused late).
    void Close();

    static constexpr const char* NotRegularReason = "is not a regular file";
    static constexpr const char* MissingReason = "does not exist";

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

} // namespace Zemble
