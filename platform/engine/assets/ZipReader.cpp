/*
 * Opens a zip archive through minizip, lists its entry names once, and then extracts entries by
 * name into memory. File archives use the callbacks from ZipFileIO; memory archives use the Mem
 * callbacks here, which work on a Memory block owned by the reader. Both ways of opening end in
 * Init, and a reader that fails there is destroyed, which closes its handle. Read moves the
 * handle's current entry, so calls on one reader must not overlap.
 */
#include "platform/engine/assets/ZipReader.h"

#include <minizip/unzip.h>

#include "platform/engine/assets/ZipFileIO.h"

#include <algorithm>
#include <cstring>

namespace Zemble {

// Backing store and read position of an archive opened from memory.
struct ZipReader::Memory {
    std::vector<uint8_t> data;
    // Stays within 0 to data.size(): MemSeek refuses targets past the end, and MemRead advances
    // only by what it copied.
    uint64_t position = 0;
};

namespace {

// The Memory passed as opaque serves as the stream itself, so name and mode play no part.
voidpf MemOpen(voidpf opaque, const void*, int) { return opaque; }

uLong MemRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* mem = static_cast<ZipReader::Memory*>(stream);
    uint64_t left = mem->position < mem->data.size() ? mem->data.size() - mem->position : 0;
    // With 10 bytes of data, position 8 and a request for 4, left is 2 and 2 bytes are returned.
    uLong n = static_cast<uLong>(std::min<uint64_t>(left, size));
    if (n > 0) std::memcpy(buf, mem->data.data() + mem->position, n);
    mem->position += n;
    return n;
}

uLong MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T MemTell(voidpf, voidpf stream) { return static_cast<ZipReader::Memory*>(stream)->position; }

long MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* mem = static_cast<ZipReader::Memory*>(stream);
    uint64_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_CUR: base = mem->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = mem->data.size(); break;
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    default: return -1;
    }
    uint64_t target = base + offset;
    if (target > mem->data.size()) return -1;
    mem->position = target;
    return 0;
}

// Frees nothing, because the ZipReader owns the Memory.
int MemClose(voidpf, voidpf) { return 0; }
int MemError(voidpf, voidpf) { return 0; }

std::string UnzipErrorText(int code) {
    switch (code) {
    case UNZ_CRCERROR: return "checksum mismatch";
    case UNZ_BADZIPFILE: return "damaged archive";
    case UNZ_ERRNO: return "read error";
    case UNZ_INTERNALERROR: return "internal error";
    default: return "error " + std::to_string(code);
    }
}

} // namespace

ZipReader::~ZipReader() {
    // The destructor body runs before memory_ is destroyed, so the callbacks still have their data
    // while minizip closes. The handle is null when opening failed.
    if (handle_) unzClose(static_cast<unzFile>(handle_));
}

std::unique_ptr<ZipReader> ZipReader::OpenFile(const std::string& path, std::string& error) {
    std::unique_ptr<ZipReader> reader(new ZipReader());
    // The open handle keeps a pointer to this local after the function returns; that works because
    // only the Open callback writes through it.
    std::string refusal;
    zlib_filefunc64_def functions = ZipFileIO::Functions(&refusal);
    reader->handle_ = unzOpen2_64(path.c_str(), &functions);
    if (!reader->handle_) {
        error = refusal.empty() ? "not a zip archive or cannot be read: " + path : path + " " + refusal;
        return nullptr;
    }
    if (!reader->Init(error)) return nullptr;
    return reader;
}

std::unique_ptr<ZipReader> ZipReader::OpenMemory(std::vector<uint8_t> data, std::string& error) {
    std::unique_ptr<ZipReader> reader(new ZipReader());
    reader->memory_ = std::make_unique<Memory>();
    reader->memory_->data = std::move(data);
    zlib_filefunc64_def funcs{};
    funcs.zopen64_file = MemOpen;
    funcs.zread_file = MemRead;
    funcs.zwrite_file = MemWrite;
    funcs.ztell64_file = MemTell;
    funcs.zseek64_file = MemSeek;
    funcs.zclose_file = MemClose;
    funcs.zerror_file = MemError;
    funcs.opaque = reader->memory_.get();
    reader->handle_ = unzOpen2_64("memory", &funcs);
    if (!reader->handle_) {
        error = "not a zip archive";
        return nullptr;
    }
    if (!reader->Init(error)) return nullptr;
    return reader;
}

bool ZipReader::Init(std::string& error) {
    auto zip = static_cast<unzFile>(handle_);
    int rc = unzGoToFirstFile(zip);
    // The walk ends with UNZ_END_OF_LIST_OF_FILE after the last entry; another code means the
    // directory could not be read through.
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        char name[1024];
        rc = unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0);
        if (rc != UNZ_OK) break;
        names_.emplace_back(name);
        rc = unzGoToNextFile(zip);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE && !(rc == UNZ_OK)) {
        error = "damaged archive directory (" + UnzipErrorText(rc) + ")";
        return false;
    }
    return true;
}

bool ZipReader::HasEntry(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

bool ZipReader::Read(const std::string& name, std::vector<uint8_t>& out, std::string& error, uint64_t limit) {
    auto zip = static_cast<unzFile>(handle_);
    out.clear();
    // The 1 asks for a case-sensitive match, so names compare here as they do in HasEntry.
    if (unzLocateFile(zip, name.c_str(), 1) != UNZ_OK) {
        error = "no entry " + name;
        return false;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK) {
        error = "cannot open entry " + name;
        return false;
    }
    // A nonzero limit replaces maxEntryBytes, even with a higher value.
    const uint64_t bound = limit ? limit : maxEntryBytes;
    if (info.uncompressed_size > bound) {
        unzCloseCurrentFile(zip);
        error = "entry " + name + " is too large (" + std::to_string(info.uncompressed_size) + " bytes, the limit is " +
                std::to_string(bound) + ")";
        return false;
    }
    // The directory's size is only a hint for a damaged archive; the CRC check decides.
    out.reserve(static_cast<size_t>(std::min<uint64_t>(info.uncompressed_size, 64u << 20)));
    char chunk[16384];
    int n = 0;
    bool overran = false;
    while ((n = unzReadCurrentFile(zip, chunk, sizeof(chunk))) > 0) {
        // With 20000 bytes declared, 16384 held and 5000 more arriving, 21384 is over and this
        // chunk is not kept.
        if (out.size() + static_cast<size_t>(n) > info.uncompressed_size) {
            overran = true;  // more than declared: stop here, not at the end of the stream
            break;
        }
        out.insert(out.end(), chunk, chunk + n);
    }
    // minizip reports a CRC mismatch from this close, and only once the entry was read to its end,
    // so an early stop needs its own error code.
    int closeRc = unzCloseCurrentFile(zip);
    if (overran) closeRc = UNZ_BADZIPFILE;
    // An entry shorter than declared counts as damaged too, even when reading and closing
    // succeeded. Clearing out means that no failure returns partial data.
    if (n < 0 || closeRc != UNZ_OK || out.size() != info.uncompressed_size) {
        error = "damaged entry " + name + " (" + UnzipErrorText(n < 0 ? n : closeRc != UNZ_OK ? closeRc : UNZ_BADZIPFILE) + ")";
        out.clear();
        return false;
    }
    return true;
}

} // namespace Zemble
