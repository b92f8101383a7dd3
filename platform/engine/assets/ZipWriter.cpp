/*
 * Writes a zip archive through one minizip handle. Open creates the handle, Add writes one whole
 * entry at a time, and Close finishes the archive and clears it. Failures come back as false with
 * the reason in `error`.
 */
#include "platform/engine/assets/ZipWriter.h"

#include <minizip/zip.h>

#include "platform/engine/assets/ZipFileIO.h"

#include <algorithm>

namespace Zemble {

ZipWriter::~ZipWriter() {
    // Runs only when Close did not; the result is dropped here, so call Close to learn whether the
    // archive was finished.
    if (handle_) zipClose(static_cast<zipFile>(handle_), nullptr);
}

bool ZipWriter::Open(const std::string& path, std::string& error) {
    std::string refusal;
    zlib_filefunc64_def functions = ZipFileIO::Functions(&refusal);
    handle_ = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
    if (!handle_) {
        error = "cannot create " + path + (refusal.empty() ? "" : ": it " + refusal);
        return false;
    }
    return true;
}

bool ZipWriter::Add(const std::string& name, std::span<const uint8_t> data, int level, std::string& error) {
    if (!handle_) {
        error = "archive is not open";
        return false;
    }
    zip_fileinfo info{};
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    auto zip = static_cast<zipFile>(handle_);
    int method = level == 0 ? 0 : Z_DEFLATED;
    // Sizes beyond zip's 32-bit fields need the zip64 form, which has to be chosen before the
    // first byte is written.
    if (zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                              data.size() >= 0xffffffffu) != ZIP_OK) {
        error = "cannot add entry " + name;
        return false;
    }
    int rc = ZIP_OK;
    size_t offset = 0;
    while (rc == ZIP_OK && offset < data.size()) {
        // The length parameter is an unsigned int, so data goes out in pieces of at most 1 GiB:
        // 2.5 GiB takes three calls.
        size_t n = std::min<size_t>(data.size() - offset, 1u << 30);
        rc = zipWriteInFileInZip(zip, data.data() + offset, static_cast<unsigned>(n));
        offset += n;
    }
    // The entry is closed even after a failed write.
    if (zipCloseFileInZip(zip) != ZIP_OK || rc != ZIP_OK) {
        error = "cannot write entry " + name;
        return false;
    }
    return true;
}

bool ZipWriter::Close(std::string& error) {
    if (!handle_) return true;
    int rc = zipClose(static_cast<zipFile>(handle_), nullptr);
    handle_ = nullptr;
    if (rc != ZIP_OK) {
        error = "cannot finish archive";
        return false;
    }
    return true;
}

} // namespace Zemble
