#include "boot/ZipUtils.h"

#include "boot/RuntimeAssetHelper.h"
#include "platform/engine/Errors.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bit 11 of the general purpose flags: the entry name is UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;
constexpr std::size_t kUnzipChunk = 2048;

std::string& PasswordSetting() {
    static std::string password = "qj";
    return password;
}

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenForReading(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) throw Zemble::IOException("Could not open file '" + path + "': " + std::strerror(errno));
    return file;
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
    explicit ArchiveOut(std::string path) : path_(std::move(path)), temp_(path_ + ".part") {
        zip_ = zipOpen64(temp_.c_str(), APPEND_STATUS_CREATE);
        if (!zip_) throw Zemble::IOException("Could not create the archive '" + path_ + "': " + std::strerror(errno));
    }
    ~ArchiveOut() {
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
        int method = level == 0 ? 0 : Z_DEFLATED;
        int rc = zipOpenNewFileInZip4_64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 0,
                                         -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, password, crc, 0, kUtf8NameFlag,
                                         size >= 0xffffffffull ? 1 : 0);
        if (rc != ZIP_OK) throw Zemble::IOException("Could not add the entry '" + name + "' to '" + path_ + "'");
        entryOpen_ = true;
    }
    void Write(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        while (size > 0) {
            auto n = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
            if (zipWriteInFileInZip(zip_, bytes, n) != ZIP_OK)
                throw Zemble::IOException("Could not write the archive '" + path_ + "'");
            bytes += n;
            size -= n;
        }
    }
    void EndEntry() {
        entryOpen_ = false;
        if (zipCloseFileInZip(zip_) != ZIP_OK) throw Zemble::IOException("Could not write the archive '" + path_ + "'");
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
    std::string path_;
    std::string temp_;
    zipFile zip_ = nullptr;
    bool entryOpen_ = false;
    bool committed_ = false;
};

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

std::vector<std::uint8_t> ReadWhole(const std::string& path) {
    File file = OpenForReading(path);
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) data.insert(data.end(), chunk, chunk + n);
    if (std::ferror(file.get())) throw Zemble::IOException("Could not read file '" + path + "': " + std::strerror(errno));
    return data;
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
        if (entry.is_directory(ec)) {
            AddDirectoryEntries(path, archive, prefix + name + "/", archivePath, password);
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

// Whether an entry name, taken below the target folder, stays inside it (symbolic links
// already in the target are followed).
bool StaysInside(const fs::path& target, const std::string& name) {
    if (name.empty()) return true;
    if (name[0] == '/' || (name.size() >= 2 && name[1] == ':')) return false;
    fs::path joined = (target / name).lexically_normal();
    fs::path relative = joined.lexically_relative(target);
    if (relative.empty() || *relative.begin() == "..") return false;
    std::error_code ec;
    fs::path real = fs::weakly_canonical(joined, ec);
    if (ec) return false;
    fs::path realRelative = real.lexically_relative(target);
    return !realRelative.empty() && *realRelative.begin() != "..";
}

void ExtractCurrent(unzFile archive, const std::string& name, const std::string& destination, const std::string& password,
                    bool encrypted) {
    if (encrypted && password.empty()) throw Zemble::IOException("No password available for encrypted entry '" + name + "'");
    if (unzOpenCurrentFilePassword(archive, password.empty() ? nullptr : password.c_str()) != UNZ_OK)
        throw Zemble::IOException("Could not read the entry '" + name + "'");
    // Written beside the destination and renamed over it once whole, so a bad entry (a wrong
    // password, a damaged archive) never replaces a good file with a broken one.
    std::string temp = destination + ".part";
    File out(std::fopen(temp.c_str(), "wb"));
    if (!out) {
        unzCloseCurrentFile(archive);
        throw Zemble::IOException("Could not create file '" + destination + "': " + std::strerror(errno));
    }
    auto fail = [&](const std::string& why) {
        out.reset();
        unzCloseCurrentFile(archive);
        std::error_code ec;
        fs::remove(temp, ec);
        throw Zemble::IOException(why);
    };
    std::uint8_t chunk[kUnzipChunk];
    for (;;) {
        int n = unzReadCurrentFile(archive, chunk, sizeof chunk);
        if (n < 0) fail("Could not read the entry '" + name + "' (wrong password or damaged archive)");
        if (n == 0) break;
        if (std::fwrite(chunk, 1, static_cast<std::size_t>(n), out.get()) != static_cast<std::size_t>(n))
            fail("Could not write file '" + destination + "': " + std::strerror(errno));
    }
    if (std::fclose(out.release()) != 0) fail("Could not write file '" + destination + "': " + std::strerror(errno));
    if (unzCloseCurrentFile(archive) != UNZ_OK) {
        std::error_code ec;
        fs::remove(temp, ec);
        throw Zemble::IOException("The entry '" + name + "' fails its CRC check (wrong password or damaged archive)");
    }
    std::error_code ec;
    fs::rename(temp, destination, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw Zemble::IOException("Could not create file '" + destination + "': " + ec.message());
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
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(blockSize));
    File source = OpenForReading(sourceFile);
    std::uint64_t size = fs::file_size(sourceFile, ec);
    uLong crc = crc32(0L, Z_NULL, 0);
    if (encrypt) {
        // The traditional encryption header carries a byte of the CRC, so it is known first.
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), source.get())) > 0) crc = crc32_z(crc, buffer.data(), n);
        if (std::ferror(source.get())) throw Zemble::IOException("Could not read file '" + sourceFile + "'");
        std::rewind(source.get());
    }
    ArchiveOut archive(archivePath);
    archive.BeginEntry(entryName, compressionLevel, size, crc, encrypt ? password.c_str() : nullptr);
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), source.get())) > 0) archive.Write(buffer.data(), n);
    if (std::ferror(source.get())) throw Zemble::IOException("Could not read file '" + sourceFile + "'");
    source.reset();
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

    std::unique_ptr<void, UnzCloser> handle(unzOpen64(zipFile.c_str()));
    if (!handle) throw Zemble::IOException("Could not open the archive '" + zipFile + "': not a readable zip archive");
    auto archive = static_cast<unzFile>(handle.get());
    fs::path target = fs::canonical(targetDirectory, ec);
    if (ec) throw Zemble::IOException("Could not resolve the folder '" + targetDirectory + "': " + ec.message());

    // Every name is checked before anything is written: an archive that would place a file
    // outside the target folder is refused whole.
    struct Entry {
        std::string name;
        bool encrypted;
    };
    std::vector<Entry> entries;
    int walk = unzGoToFirstFile(archive);
    for (; walk == UNZ_OK; walk = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        std::string name = Slashes(CurrentEntryName(archive, info));
        if (!StaysInside(target, name))
            throw Zemble::IOException("The archive entry '" + name + "' would be written outside the folder '" +
                                      targetDirectory + "'");
        entries.push_back({std::move(name), (info.flag & 1u) != 0});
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
        ExtractCurrent(archive, entry.name, destination, password, entry.encrypted);
    }
    handle.reset();
    if (onComplete) onComplete();
}
