#include "boot/ZipUtils.h"

#include "boot/RuntimeAssetHelper.h"
#include "boot/ZipCrypto.h"
#include "platform/engine/assets/ZipFileIO.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/RelativePath.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bit 11 of the general purpose flags: the entry name is UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;
constexpr std::size_t kUnzipChunk = 2048;
// Made on Unix, so that other tools take the names as they are (UTF-8) rather than as an
// old DOS code page, and the files as plain readable files.
constexpr uLong kMadeByUnix = (3u << 8) | 20u;
constexpr uLong kUnixRegularFile = 0100644u;
// ZipDirectory holds each file whole while it adds it; ZipFile streams its one file.
constexpr std::uint64_t kMaxHeldFileBytes = INT32_MAX;
constexpr std::uint64_t kMaxStreamedFileBytes = std::uint64_t{1} << 40;
// The copy buffer of ZipFile: how reads are cut changes nothing in the archive, so a larger
// block size than this is held to it rather than allocated.
constexpr std::int32_t kMaxBlockSize = 1 << 20;

std::string& PasswordSetting() {
    static std::string password = "qj";
    return password;
}

// A name beside path that no other file has, for writing before the final rename.
std::string TempBeside(const std::string& path) {
    static std::mt19937_64 random{std::random_device{}()};
    static const char hex[] = "0123456789abcdef";
    for (;;) {
        std::string name = path + ".tmp-";
        std::uint64_t bits = random();
        for (int i = 0; i < 12; ++i, bits >>= 4) name += hex[bits & 0xf];
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(name, ec))) return name;
    }
}

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

zip_fileinfo EntryInfoNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    zip_fileinfo info{};
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return info;
}

// An archive being written. It is built under a temporary name and takes its real name only
// once complete, so a failure leaves neither a partial archive nor a damaged earlier one.
class ArchiveOut {
public:
    explicit ArchiveOut(std::string path) : path_(std::move(path)), temp_(TempBeside(path_)) {
        // The finished archive is renamed over the target, which would replace a FIFO or a
        // device as well: only a regular file is replaced.
        std::error_code ec;
        const fs::file_status target = fs::status(path_, ec);
        if (fs::exists(target) && !fs::is_regular_file(target))
            throw Zemble::IOException("Could not create the archive '" + path_ + "': it " + Zemble::OpenFile::NotRegularReason);
        std::string refusal;
        zlib_filefunc64_def functions = Zemble::ZipFileIO::Functions(&refusal);
        zip_ = zipOpen2_64(temp_.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
        if (!zip_)
            throw Zemble::IOException("Could not create the archive '" + path_ + "': " +
                                      (refusal.empty() ? std::string(std::strerror(errno)) : "it " + refusal));
    }
    ~ArchiveOut() {
        if (deflating_) deflateEnd(&stream_);
        if (entryOpen_) zipCloseFileInZip(zip_);
        if (zip_) zipClose(zip_, nullptr);
        if (!committed_) {
            std::error_code ec;
            fs::remove(temp_, ec);
        }
    }
    ArchiveOut(const ArchiveOut&) = delete;
    ArchiveOut& operator=(const ArchiveOut&) = delete;

    void BeginEntry(const std::string& name, int level, std::uint64_t size, uLong crc, const char* password) {
        zip_fileinfo info = EntryInfoNow();
        info.external_fa = kUnixRegularFile << 16;
        int method = level == 0 ? 0 : Z_DEFLATED;
        // The zip library here cannot encrypt, so protected entries are compressed and
        // encrypted on this side and handed over raw.
        bool encrypt = password != nullptr;
        int rc = zipOpenNewFileInZip4_64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                                         encrypt ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix,
                                         kUtf8NameFlag | (encrypt ? 1u : 0u), size >= 0xffffffffull ? 1 : 0);
        if (rc != ZIP_OK) throw Zemble::IOException("Could not add the entry '" + name + "' to '" + path_ + "'");
        entryOpen_ = true;
        entryName_ = name;
        if (!encrypt) return;
        crypto_.emplace(password);
        crc_ = crc;
        uncompressed_ = 0;
        auto header = crypto_->MakeHeader(static_cast<std::uint32_t>(crc));
        WriteRaw(header.data(), header.size());
        if (method == Z_DEFLATED) {
            deflating_ = true;
            stream_ = z_stream{};
            if (deflateInit2(&stream_, level, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
                throw Zemble::IOException("Could not start compressing '" + name + "'");
        }
    }
    void Write(const void* data, std::size_t size) {
        if (!crypto_) {
            WriteRaw(data, size);
            return;
        }
        uncompressed_ += size;
        if (!deflating_) {
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            while (size > 0) {
                std::size_t n = std::min(size, out_.size());
                std::memcpy(out_.data(), bytes, n);
                crypto_->Encrypt(out_.data(), n);
                WriteRaw(out_.data(), n);
                bytes += n;
                size -= n;
            }
            return;
        }
        stream_.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(data));
        stream_.avail_in = static_cast<uInt>(size);
        Deflate(Z_NO_FLUSH);
    }
    void EndEntry() {
        entryOpen_ = false;
        int rc = ZIP_OK;
        if (crypto_) {
            if (deflating_) {
                stream_.next_in = nullptr;
                stream_.avail_in = 0;
                Deflate(Z_FINISH);
                deflateEnd(&stream_);
                deflating_ = false;
            }
            crypto_.reset();
            rc = zipCloseFileInZipRaw64(zip_, uncompressed_, crc_);
        } else {
            rc = zipCloseFileInZip(zip_);
        }
        if (rc != ZIP_OK) throw Zemble::IOException("Could not write the archive '" + path_ + "'");
    }
    void Commit() {
        zipFile zip = zip_;
        zip_ = nullptr;
        if (zipClose(zip, nullptr) != ZIP_OK) throw Zemble::IOException("Could not finish the archive '" + path_ + "'");
        std::error_code ec;
        fs::rename(temp_, path_, ec);
        if (ec) throw Zemble::IOException("Could not create the archive '" + path_ + "': " + ec.message());
        committed_ = true;
    }
    const std::string& temp() const { return temp_; }

private:
    void WriteRaw(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        while (size > 0) {
            auto n = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
            if (zipWriteInFileInZip(zip_, bytes, n) != ZIP_OK)
                throw Zemble::IOException("Could not write the archive '" + path_ + "'");
            bytes += n;
            size -= n;
        }
    }
    void Deflate(int flush) {
        for (;;) {
            stream_.next_out = out_.data();
            stream_.avail_out = static_cast<uInt>(out_.size());
            int rc = deflate(&stream_, flush);
            if (rc == Z_STREAM_ERROR) throw Zemble::IOException("Could not compress '" + entryName_ + "'");
            std::size_t produced = out_.size() - stream_.avail_out;
            crypto_->Encrypt(out_.data(), produced);
            WriteRaw(out_.data(), produced);
            if (flush == Z_FINISH ? rc == Z_STREAM_END : stream_.avail_out != 0) break;
        }
    }

    std::string path_;
    std::string temp_;
    zipFile zip_ = nullptr;
    bool entryOpen_ = false;
    bool committed_ = false;
    std::string entryName_;
    std::optional<ZipCrypto> crypto_;
    bool deflating_ = false;
    z_stream stream_{};
    uLong crc_ = 0;
    std::uint64_t uncompressed_ = 0;
    std::vector<std::uint8_t> out_ = std::vector<std::uint8_t>(16384);
};

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

// A file a script names, opened as a regular file only (without blocking on a FIFO) and read
// with the bound; failures in this file's words.
Zemble::RegularFile OpenRegular(const std::string& path, std::uint64_t maxBytes) {
    try {
        return Zemble::RegularFile::Open(path, maxBytes);
    } catch (const Zemble::FileNotFoundException&) {
        throw Zemble::FileNotFoundException("Could not find file '" + path + "'.");
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not read file '" + path + "': it " + e.what());
    }
}

[[noreturn]] void ThrowReadError(const std::string& path, const Zemble::IOException& e) {
    throw Zemble::IOException("Could not read file '" + path + "': it " + e.what());
}

void ReadChunks(const Zemble::RegularFile& file, const std::string& path, std::size_t chunkSize,
                const std::function<void(const std::uint8_t*, std::size_t)>& sink) {
    try {
        file.ReadChunks(sink, chunkSize);
    } catch (const Zemble::IOException& e) {
        ThrowReadError(path, e);
    }
}

std::vector<std::uint8_t> ReadWhole(const std::string& path) {
    Zemble::RegularFile file = OpenRegular(path, kMaxHeldFileBytes);
    try {
        return file.ReadAll();
    } catch (const Zemble::IOException& e) {
        ThrowReadError(path, e);
    }
}

void AddDirectoryEntries(std::string directory, ArchiveOut& archive, const std::string& prefix,
                         const std::string& archivePath, const char* password) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    std::vector<fs::directory_entry> entries;
    try {
        for (const auto& entry : fs::directory_iterator(directory)) entries.push_back(entry);
    } catch (const fs::filesystem_error& e) {
        throw Zemble::IOException(e.what());
    }
    for (const auto& entry : entries) {
        std::string path = entry.path().string();
        std::string name = entry.path().filename().string();
        std::error_code ec;
        // A linked folder is not entered: a link to a folder above it would be walked until
        // the path is too long. A link to a file is packed as the file.
        const fs::file_status own = entry.symlink_status(ec);
        if (fs::is_directory(own)) {
            AddDirectoryEntries(path, archive, prefix + name + "/", archivePath, password);
            continue;
        }
        const fs::file_status target = entry.status(ec);
        if (fs::is_symlink(own) && fs::is_directory(target)) {
            Zemble::Debug::LogWarning("ZipDirectory: the linked folder '" + path + "' is not packed");
            continue;
        }
        // FIFOs, devices and sockets hold no file to pack (reading a FIFO would wait for a
        // writer). What cannot be looked at (a dangling link) fails the archive when read.
        if (fs::exists(target) && !fs::is_regular_file(target)) {
            Zemble::Debug::LogWarning("ZipDirectory: '" + path + "' is not a regular file and is not packed");
            continue;
        }
        // The archive being written may sit inside the folder it packs.
        if (SameFile(path, archive.temp()) || SameFile(path, archivePath)) continue;
        std::vector<std::uint8_t> data = ReadWhole(path);
        uLong crc = crc32(0L, Z_NULL, 0);
        crc = crc32_z(crc, data.data(), data.size());
        archive.BeginEntry(prefix + name, Z_DEFAULT_COMPRESSION, data.size(), crc, password);
        archive.Write(data.data(), data.size());
        archive.EndEntry();
    }
}

// Whether the file is an archive with no entries: its end record alone (22 bytes and its
// comment), as ZipDirectory writes for an empty folder. The zip library refuses to open one.
bool IsEmptyArchive(const std::string& path) {
    constexpr std::size_t kEndRecord = 22;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Zemble::RegularFile::ReadWhole(path, kEndRecord + 0xffff);
    } catch (const Zemble::IOException&) {
        return false;
    }
    if (bytes.size() < kEndRecord) return false;
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | (bytes[at + 1] << 8)); };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    return u32(0) == 0x06054b50u && u16(4) == 0 && u16(6) == 0 && u16(8) == 0 && u16(10) == 0 && u32(12) == 0 &&
           u32(16) == 0 && u16(20) == bytes.size() - kEndRecord;
}

struct UnzCloser {
    void operator()(void* u) const {
        if (u) unzClose(static_cast<unzFile>(u));
    }
};

std::string CurrentEntryName(unzFile archive, unz_file_info64& info) {
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        throw Zemble::IOException("The archive is damaged: cannot read an entry");
    std::string name(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(archive, &info, name.data(), static_cast<uLong>(name.size() + 1), nullptr, 0, nullptr, 0) !=
        UNZ_OK)
        throw Zemble::IOException("The archive is damaged: cannot read an entry");
    return name;
}

// Whether an entry name, taken below the target folder, stays inside it. The name is judged
// in its plain form ("a/../b.txt" is "b.txt", a folder entry's '/' dropped), which must be a
// safe relative name; symbolic links already in the target are followed.
bool StaysInside(const fs::path& target, const std::string& name) {
    if (name.empty()) return true;
    std::string plain = fs::path(name).lexically_normal().generic_string();
    while (!plain.empty() && plain.back() == '/') plain.pop_back();
    if (plain.empty() || plain == ".") return true;  // the target folder itself
    if (!Zemble::RelativePath::IsSafe(plain)) return false;
    fs::path joined = target / plain;
    std::error_code ec;
    fs::path real = fs::weakly_canonical(joined, ec);
    if (ec) return false;
    fs::path realRelative = real.lexically_relative(target);
    return !realRelative.empty() && *realRelative.begin() != "..";
}

// Reads the current entry raw and decrypts, inflates and checks it here: the zip library
// here cannot decrypt, and one path serves protected and plain entries alike.
void ExtractCurrent(unzFile archive, const std::string& name, const unz_file_info64& info, const std::string& destination,
                    const std::string& password) {
    bool encrypted = (info.flag & 1u) != 0;
    if (encrypted && password.empty()) throw Zemble::IOException("No password available for encrypted entry '" + name + "'");
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK)
        throw Zemble::IOException("Could not read the entry '" + name + "'");
    struct EntryCloser {
        unzFile archive;
        ~EntryCloser() { unzCloseCurrentFile(archive); }
    } closeEntry{archive};
    if (method != 0 && method != Z_DEFLATED)
        throw Zemble::IOException("The entry '" + name + "' uses an unsupported compression method " + std::to_string(method));

    std::optional<ZipCrypto> crypto;
    if (encrypted) {
        crypto.emplace(password);
        std::array<std::uint8_t, ZipCrypto::kHeaderSize> header{};
        std::size_t got = 0;
        while (got < header.size()) {
            int n = unzReadCurrentFile(archive, header.data() + got, static_cast<unsigned>(header.size() - got));
            if (n <= 0) throw Zemble::IOException("The entry '" + name + "' is damaged");
            got += static_cast<std::size_t>(n);
        }
        // With sizes after the data the check byte comes from the DOS time instead of the CRC.
        auto check = (info.flag & 8u) ? static_cast<std::uint8_t>(info.dosDate >> 8) : static_cast<std::uint8_t>(info.crc >> 24);
        if (!crypto->CheckHeader(header, check)) throw Zemble::IOException("Wrong password for the entry '" + name + "'");
    }

    // Written beside the destination and renamed over it once whole and checked, so a bad
    // entry never replaces a good file with a broken one.
    Zemble::FileReplacement out;
    try {
        out = Zemble::FileReplacement::Begin(destination);
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not create file '" + destination + "': it " + e.what());
    }

    z_stream inflater{};
    bool inflating = method == Z_DEFLATED;
    if (inflating && inflateInit2(&inflater, -MAX_WBITS) != Z_OK)
        throw Zemble::IOException("Could not start reading the entry '" + name + "'");
    struct InflateEnder {
        z_stream* stream;
        bool active;
        ~InflateEnder() {
            if (active) inflateEnd(stream);
        }
    } endInflate{&inflater, inflating};

    std::uint8_t in[kUnzipChunk];
    std::uint8_t plain[kUnzipChunk];
    uLong crc = crc32(0L, Z_NULL, 0);
    std::uint64_t size = 0;
    bool streamEnded = !inflating;
    auto emit = [&](const std::uint8_t* data, std::size_t n) {
        if (n == 0) return;
        // More than the entry declares: stop now, before a small entry can fill the disk.
        if (size + n > info.uncompressed_size)
            throw Zemble::IOException("The entry '" + name + "' fails its check (wrong password or damaged archive)");
        try {
            out.Write(data, n);
        } catch (const Zemble::IOException& e) {
            throw Zemble::IOException("Could not write file '" + destination + "': it " + e.what());
        }
        crc = crc32_z(crc, data, n);
        size += n;
    };
    for (;;) {
        int n = unzReadCurrentFile(archive, in, sizeof in);
        if (n < 0) throw Zemble::IOException("Could not read the entry '" + name + "': the archive is damaged");
        if (n == 0) break;
        if (crypto) crypto->Decrypt(in, static_cast<std::size_t>(n));
        if (!inflating) {
            emit(in, static_cast<std::size_t>(n));
            continue;
        }
        inflater.next_in = in;
        inflater.avail_in = static_cast<uInt>(n);
        while (inflater.avail_in > 0 && !streamEnded) {
            inflater.next_out = plain;
            inflater.avail_out = sizeof plain;
            int rc = inflate(&inflater, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                throw Zemble::IOException("The entry '" + name + "' is damaged (wrong password or damaged archive)");
            emit(plain, sizeof plain - inflater.avail_out);
            if (rc == Z_STREAM_END) streamEnded = true;
            if (rc == Z_BUF_ERROR) break;
        }
    }
    while (inflating && !streamEnded) {
        // Output still held back by the inflater.
        inflater.next_out = plain;
        inflater.avail_out = sizeof plain;
        int rc = inflate(&inflater, Z_FINISH);
        emit(plain, sizeof plain - inflater.avail_out);
        if (rc == Z_STREAM_END) streamEnded = true;
        else if (inflater.avail_out != 0) break;
    }
    if (!streamEnded || size != info.uncompressed_size || crc != info.crc)
        throw Zemble::IOException("The entry '" + name + "' fails its check (wrong password or damaged archive)");
    try {
        out.Commit();
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not create file '" + destination + "': it " + e.what());
    }
}

} // namespace

const std::string& ZipUtils::ArchivePassword() { return PasswordSetting(); }
void ZipUtils::SetArchivePassword(std::string password) { PasswordSetting() = std::move(password); }

void ZipUtils::ZipFile(std::string sourceFile, std::string outputDirectory, std::string zipName,
                       const Action& onComplete, std::int32_t compressionLevel, std::int32_t blockSize, bool encrypt) {
    sourceFile = Slashes(std::move(sourceFile));
    outputDirectory = Slashes(std::move(outputDirectory));
    std::error_code ec;
    if (!fs::is_regular_file(sourceFile, ec))
        throw Zemble::FileNotFoundException("指定要压缩的文件: " + sourceFile + " 不存在!");
    std::string entryName = sourceFile.substr(sourceFile.find_last_of('/') + 1);
    if (zipName.empty()) {
        std::size_t dot = entryName.find_last_of('.');
        zipName = (dot == std::string::npos || dot == 0) ? entryName : entryName.substr(0, dot);
    }
    if (compressionLevel < 0 || compressionLevel > 9)
        throw Zemble::ArgumentOutOfRangeException("compressionLevel must be between 0 and 9");
    if (blockSize < 1) throw Zemble::ArgumentOutOfRangeException("blockSize must be positive");
    std::string archivePath = outputDirectory + "/" + zipName + ".zip";
    if (SameFile(archivePath, sourceFile)) throw Zemble::ArgumentException("The archive would replace the file it packs: " + archivePath);

    const std::string password = ArchivePassword();
    const std::size_t chunk = static_cast<std::size_t>(std::min(blockSize, kMaxBlockSize));
    Zemble::RegularFile source = OpenRegular(sourceFile, kMaxStreamedFileBytes);
    const std::uint64_t size = source.Size();
    uLong crc = crc32(0L, Z_NULL, 0);
    if (encrypt) {
        // The traditional encryption header carries a byte of the CRC, so it is known first.
        ReadChunks(source, sourceFile, chunk, [&](const std::uint8_t* bytes, std::size_t n) { crc = crc32_z(crc, bytes, n); });
    }
    ArchiveOut archive(archivePath);
    archive.BeginEntry(entryName, compressionLevel, size, crc, encrypt ? password.c_str() : nullptr);
    ReadChunks(source, sourceFile, chunk, [&](const std::uint8_t* bytes, std::size_t n) { archive.Write(bytes, n); });
    source = Zemble::RegularFile();
    archive.EndEntry();
    archive.Commit();
    if (onComplete) onComplete();
}

void ZipUtils::ZipDirectory(const std::string& sourceDirectory, const std::string& outputDirectory, std::string zipName,
                            const Action& onComplete, bool encrypt) {
    std::error_code ec;
    if (!fs::is_directory(sourceDirectory, ec))
        throw Zemble::FileNotFoundException("指定的目录: " + sourceDirectory + " 不存在!");
    if (zipName.empty()) {
        std::string trimmed = sourceDirectory;
        while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
        zipName = fs::path(trimmed).filename().string();
    }
    std::string archivePath = outputDirectory + "/" + zipName + ".zip";
    const std::string password = ArchivePassword();
    ArchiveOut archive(archivePath);
    AddDirectoryEntries(sourceDirectory, archive, "", archivePath, encrypt ? password.c_str() : nullptr);
    archive.Commit();
    if (onComplete) onComplete();
}

void ZipUtils::UnZip(std::string zipFile, std::string targetDirectory, const Action& onComplete,
                     const std::string& password, bool overwrite) {
    zipFile = Slashes(std::move(zipFile));
    targetDirectory = Slashes(std::move(targetDirectory));
    std::error_code ec;
    if (!fs::is_directory(targetDirectory, ec))
        throw Zemble::FileNotFoundException("指定的目录: " + targetDirectory + " 不存在!");
    if (targetDirectory.back() != '/') targetDirectory += '/';
    if (!fs::is_regular_file(zipFile, ec)) throw Zemble::FileNotFoundException("Could not find file '" + zipFile + "'.");

    std::string refusal;
    zlib_filefunc64_def functions = Zemble::ZipFileIO::Functions(&refusal);
    std::unique_ptr<void, UnzCloser> handle(unzOpen2_64(zipFile.c_str(), &functions));
    if (!handle && refusal.empty() && IsEmptyArchive(zipFile)) {
        // Nothing to unpack: done.
        if (onComplete) onComplete();
        return;
    }
    if (!handle)
        throw Zemble::IOException("Could not open the archive '" + zipFile + "': " +
                                  (refusal.empty() ? std::string("not a readable zip archive") : "it " + refusal));
    auto archive = static_cast<unzFile>(handle.get());
    fs::path target = fs::canonical(targetDirectory, ec);
    if (ec) throw Zemble::IOException("Could not resolve the folder '" + targetDirectory + "': " + ec.message());

    // Every name is checked before anything is written: an archive that would place a file
    // outside the target folder is refused whole.
    struct Entry {
        std::string name;
        unz_file_info64 info;
    };
    std::vector<Entry> entries;
    int walk = unzGoToFirstFile(archive);
    for (; walk == UNZ_OK; walk = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        std::string name = Slashes(CurrentEntryName(archive, info));
        // The file system would see the name only up to a zero byte: a different file from the
        // one checked here (and the temporary name beside it would never be free).
        if (name.find('\0') != std::string::npos)
            throw Zemble::IOException("The archive '" + zipFile + "' is damaged: an entry name holds a zero byte");
        if (!StaysInside(target, name))
            throw Zemble::IOException("The archive entry '" + name + "' would be written outside the folder '" +
                                      targetDirectory + "'");
        // Written under its plain form: "a/../b.txt" is "b.txt", and makes no folder "a".
        std::string plain = name.empty() ? name : fs::path(name).lexically_normal().generic_string();
        if (plain == "." || plain == "./") plain.clear();
        entries.push_back({std::move(plain), info});
    }
    if (walk != UNZ_END_OF_LIST_OF_FILE) throw Zemble::IOException("The archive '" + zipFile + "' is damaged");

    std::size_t index = 0;
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK && index < entries.size(); rc = unzGoToNextFile(archive), ++index) {
        const Entry& entry = entries[index];
        if (entry.name.empty()) continue;
        std::string folder = RuntimeAssetHelper::GetDirectoryName(entry.name);
        std::string filePart = entry.name.substr(entry.name.find_last_of('/') == std::string::npos
                                                     ? 0
                                                     : entry.name.find_last_of('/') + 1);
        fs::create_directories(targetDirectory + folder, ec);
        if (ec) throw Zemble::IOException("Could not create the folder '" + targetDirectory + folder + "': " + ec.message());
        if (filePart.empty()) continue;
        std::string destination = targetDirectory + entry.name;
        if (!overwrite && fs::exists(destination, ec)) continue;
        ExtractCurrent(archive, entry.name, entry.info, destination, password);
    }
    handle.reset();
    if (onComplete) onComplete();
}
