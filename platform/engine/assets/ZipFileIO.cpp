/*
 * Gives minizip a table of C callbacks that do its file access through OpenFile. Open allocates a
 * Stream, the library hands that pointer back to the other callbacks, and Close frees it. An
 * IOException becomes a return code, since the library's C code cannot handle exceptions; a
 * refused open also leaves its text in the string passed to Functions.
 */
#include "platform/engine/assets/ZipFileIO.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/OpenFile.h"

namespace Zemble {

namespace {

struct Stream {
    OpenFile file;
    int error = 0;
};

voidpf Open(voidpf opaque, const void* name, int mode) {
    const std::string path = name ? static_cast<const char*>(name) : "";
    OpenFile::Access access = OpenFile::Access::Read;
    OpenFile::Create create = OpenFile::Create::MustExist;
    if (mode & ZLIB_FILEFUNC_MODE_CREATE) {
        access = OpenFile::Access::ReadWrite;
        create = OpenFile::Create::Truncate;
    } else if (mode & ZLIB_FILEFUNC_MODE_EXISTING) {
        access = OpenFile::Access::ReadWrite;
    }
    try {
        auto* stream = new Stream();
        try {
            stream->file = OpenFile::Open(path, access, create);
        } catch (...) {
            // Frees the Stream for any exception type; only an IOException is then turned into a
            // null handle.
            delete stream;
            throw;
        }
        return stream;
    } catch (const IOException& e) {
        if (opaque) *static_cast<std::string*>(opaque) = e.what();
        return nullptr;
    }
}

// One read call may return less than asked, so this loops until size is reached or the file ends.
// With 60 bytes left, a request for 100 returns 60 and leaves error unchanged.
uLong Read(voidpf, voidpf handle, void* buf, uLong size) {
    auto* stream = static_cast<Stream*>(handle);
    uLong done = 0;
    while (done < size) {
        const ssize_t n = ::read(stream->file.Descriptor(), static_cast<char*>(buf) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) stream->error = errno;
        if (n <= 0) break;
        done += static_cast<uLong>(n);
    }
    return done;
}

uLong Write(voidpf, voidpf handle, const void* buf, uLong size) {
    auto* stream = static_cast<Stream*>(handle);
    try {
        stream->file.WriteAll(buf, size);
        return size;
    } catch (const IOException&) {
        stream->error = EIO;
        return 0;
    }
}

ZPOS64_T Tell(voidpf, voidpf handle) {
    const off_t at = ::lseek(static_cast<Stream*>(handle)->file.Descriptor(), 0, SEEK_CUR);
    return at < 0 ? static_cast<ZPOS64_T>(-1) : static_cast<ZPOS64_T>(at);
}

long Seek(voidpf, voidpf handle, ZPOS64_T offset, int origin) {
    int whence = SEEK_SET;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_CUR: whence = SEEK_CUR; break;
    case ZLIB_FILEFUNC_SEEK_END: whence = SEEK_END; break;
    case ZLIB_FILEFUNC_SEEK_SET: whence = SEEK_SET; break;
    default: return -1;
    }
    // off_t is signed, so a larger offset would turn negative in the cast.
    if (offset > static_cast<ZPOS64_T>(INT64_MAX)) return -1;
    return ::lseek(static_cast<Stream*>(handle)->file.Descriptor(), static_cast<off_t>(offset), whence) < 0 ? -1 : 0;
}

int Close(voidpf, voidpf handle) {
    auto* stream = static_cast<Stream*>(handle);
    int rc = 0;
    try {
        stream->file.Close();
    } catch (const IOException&) {
        rc = -1;
    }
    // Freed even when closing failed, so the handle is dead after this call either way.
    delete stream;
    return rc;
}

// Nothing clears error, so a failed read or write keeps being reported until the stream is closed.
int Error(voidpf, voidpf handle) { return static_cast<Stream*>(handle)->error; }

} // namespace

zlib_filefunc64_def ZipFileIO::Functions(std::string* lastError) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = Open;
    functions.zread_file = Read;
    functions.zwrite_file = Write;
    functions.ztell64_file = Tell;
    functions.zseek64_file = Seek;
    functions.zclose_file = Close;
    functions.zerror_file = Error;
    // Kept as a plain pointer: the string must live until the open call has returned.
    functions.opaque = lastError;
    return functions;
}

} // namespace Zemble
