#include "boot/RuntimeAssetHelper.h"

#include "framework/core/Scheduler.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/base/NumberFormatter.h"
#include "platform/engine/web/WebRequest.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t>& DownloadedBytes(const Zemble::WebRequest& request) {
    auto* handler = request.downloadHandler();
    if (!handler) throw Zemble::NullReferenceException("The web request has no download handler");
    return handler->data();
}

// The file is replaced whole once written; a target that is not a regular file (a FIFO, a
// device, a folder) is refused at once. Failures in this file's words.
Zemble::FileReplacement CreateFile(const std::string& path) {
    try {
        return Zemble::FileReplacement::Begin(path);
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not create file '" + path + "': it " + e.what());
    }
}

void WriteAll(Zemble::FileReplacement& file, const std::uint8_t* data, std::size_t size) {
    try {
        file.Write(data, size);
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not write file '" + file.Path() + "': it " + e.what());
    }
}

void CloseFile(Zemble::FileReplacement& file) {
    try {
        file.Commit();
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not write file '" + file.Path() + "': it " + e.what());
    }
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
    Zemble::FileReplacement file = CreateFile(path);
    WriteAll(file, bytes.data(), bytes.size());
    CloseFile(file);
}

bool RuntimeAssetHelper::TryWriteWebRequestData(const std::string& path, const std::shared_ptr<Zemble::WebRequest>& request) {
    if (!request) return false;
    const auto& bytes = DownloadedBytes(*request);
    if (bytes.empty()) return false;
    try {
        InsureDirectory(path);
        Zemble::FileReplacement file = CreateFile(path);
        WriteAll(file, bytes.data(), bytes.size());
        CloseFile(file);
        return true;
    } catch (const Zemble::IOException& e) {
        Zemble::Debug::LogError(std::string("[RuntimeAssetHelper] ") + e.what());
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
    // The old file stays whole until the last slice is written; a failure anywhere answers
    // false with one log line.
    Zemble::FileReplacement streamWriter;
    std::string failure;
    try {
        InsureDirectory(path);
        streamWriter = CreateFile(path);
    } catch (const Zemble::IOException& e) {
        failure = e.what();
    }
    std::size_t offset = 0;
    while (failure.empty() && offset < sourceData.size()) {
        count = static_cast<std::int32_t>(std::min<std::size_t>(std::size_t(count), sourceData.size() - offset));
        std::size_t n = static_cast<std::size_t>(count);
        try {
            WriteAll(streamWriter, sourceData.data() + offset, n);
        } catch (const Zemble::IOException& e) {
            failure = e.what();
            break;
        }
        offset += n;
        co_yield nullptr;
    }
    if (failure.empty()) {
        try {
            CloseFile(streamWriter);
        } catch (const Zemble::IOException& e) {
            failure = e.what();
        }
    }
    if (!failure.empty()) {
        streamWriter.Abandon();
        Zemble::Debug::LogError("[RuntimeAssetHelper] " + failure);
    }
    if (cb) cb(failure.empty());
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
