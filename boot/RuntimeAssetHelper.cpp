#include "boot/RuntimeAssetHelper.h"

#include "framework/core/Scheduler.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/NumberFormatter.h"
#include "platform/engine/web/WebRequest.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

const std::vector<std::uint8_t>& DownloadedBytes(const Zemble::WebRequest& request) {
    auto* handler = request.downloadHandler();
    if (!handler) throw Zemble::NullReferenceException("The web request has no download handler");
    return handler->data();
}

File CreateFile(const std::string& path) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) throw Zemble::IOException("Could not create file '" + path + "': " + std::strerror(errno));
    return file;
}

void WriteAll(std::FILE* file, const std::string& path, const std::uint8_t* data, std::size_t size) {
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        throw Zemble::IOException("Could not write file '" + path + "': " + std::strerror(errno));
}

void CloseFile(File file, const std::string& path) {
    if (std::fclose(file.release()) != 0)
        throw Zemble::IOException("Could not write file '" + path + "': " + std::strerror(errno));
}

} // namespace

void RuntimeAssetHelper::WriteHandle::Stop() {
    if (routine_.valid()) Takrel::Scheduler::StopShcCoroutine(routine_);
}

std::string RuntimeAssetHelper::GetDirectoryName(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    std::size_t root = (!p.empty() && p[0] == '/') ? 1 : 0;
    std::size_t last = p.find_last_of('/');
    // No separator, or the root alone: no folder part.
    if (last == std::string::npos || p.size() <= root) return {};
    std::size_t end = last;
    while (end > root && p[end - 1] == '/') --end;
    return p.substr(0, std::max(end, root));
}

void RuntimeAssetHelper::InsureDirectory(const std::string& path) {
    std::string folder = GetDirectoryName(path);
    if (folder.empty()) return;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    fs::create_directories(folder, ec);
    if (ec) throw Zemble::IOException("Could not create folder '" + folder + "': " + ec.message());
}

void RuntimeAssetHelper::WriteWebRequestData(const std::string& path, const std::shared_ptr<Zemble::WebRequest>& request) {
    InsureDirectory(path);
    if (!request) throw Zemble::ArgumentNullException("zembleWebRequest");
    const auto& bytes = DownloadedBytes(*request);
    File file = CreateFile(path);
    WriteAll(file.get(), path, bytes.data(), bytes.size());
    CloseFile(std::move(file), path);
}

bool RuntimeAssetHelper::TryWriteWebRequestData(const std::string& path, const std::shared_ptr<Zemble::WebRequest>& request) {
    if (!request) return false;
    const auto& bytes = DownloadedBytes(*request);
    if (bytes.empty()) return false;
    try {
        InsureDirectory(path);
        File file = CreateFile(path);
        WriteAll(file.get(), path, bytes.data(), bytes.size());
        CloseFile(std::move(file), path);
        return true;
    } catch (const Zemble::IOException&) {
        return false;
    }
}

RuntimeAssetHelper::WriteHandle RuntimeAssetHelper::TryWriteWebRequestDataByStream(const std::string& path,
                                                                                   std::shared_ptr<Zemble::WebRequest> request,
                                                                                   std::function<void(bool)> cb,
                                                                                   std::int32_t count) {
    return WriteHandle(Takrel::Scheduler::RunCoroutine(WriteByStreamRoutine(path, std::move(request), std::move(cb), count)));
}

Zemble::Coroutine RuntimeAssetHelper::WriteByStreamRoutine(std::string path, std::shared_ptr<Zemble::WebRequest> request,
                                                           std::function<void(bool)> cb, std::int32_t count) {
    if (count < 1) count = kDefaultChunkSize;
    if (!request || DownloadedBytes(*request).empty()) {
        if (cb) cb(false);
        co_return;
    }
    // The request keeps its bytes for as long as the routine holds it.
    const std::vector<std::uint8_t>& sourceData = DownloadedBytes(*request);
    InsureDirectory(path);
    bool succ = true;
    File streamWriter = CreateFile(path);
    std::size_t offset = 0;
    while (offset < sourceData.size()) {
        count = static_cast<std::int32_t>(std::min<std::size_t>(std::size_t(count), sourceData.size() - offset));
        std::size_t n = static_cast<std::size_t>(count);
        if (std::fwrite(sourceData.data() + offset, 1, n, streamWriter.get()) != n || std::fflush(streamWriter.get()) != 0) {
            succ = false;
            break;
        }
        offset += n;
        co_yield nullptr;
    }
    if (std::fclose(streamWriter.release()) != 0) succ = false;
    if (cb) cb(succ);
}

std::string RuntimeAssetHelper::IntToString(std::int32_t value, const std::string& format) {
    return Zemble::NumberFormatter::FormatInt(value, 4, format);
}

void RuntimeAssetHelper::DeleteFile(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return;
    if (!fs::remove(path, ec) && ec) Zemble::Debug::LogError(ec.message());
}

void RuntimeAssetHelper::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    auto status = fs::symlink_status(path, ec);
    if (!fs::is_directory(status)) return;
    std::vector<fs::path> entries;
    try {
        for (const auto& entry : fs::directory_iterator(path)) entries.push_back(entry.path());
    } catch (const fs::filesystem_error& e) {
        throw Zemble::IOException(e.what());
    }
    for (const auto& entry : entries) {
        auto entryStatus = fs::symlink_status(entry, ec);
        if (fs::is_directory(entryStatus)) {
            DeleteDirectory(entry.string());
            continue;
        }
        if (!fs::is_symlink(entryStatus) && (entryStatus.permissions() & fs::perms::owner_write) == fs::perms::none) {
            fs::permissions(entry, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, ec);
            if (ec) throw Zemble::IOException("Could not change the attributes of '" + entry.string() + "': " + ec.message());
        }
        DeleteFile(entry.string());
    }
    if (!fs::remove(path, ec) && ec) Zemble::Debug::LogError(ec.message());
}
