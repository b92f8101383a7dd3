/*
 * Serves files and folder listings from a single root folder. Names first go through Resolve,
 * which refuses them or joins them to the root, and only then is the disk touched. Open hands out
 * a stream that counts down the bytes left, and ReadAll drains that same kind of stream.
 */
#include "platform/engine/assets/StreamingAssetManager.h"

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/RelativePath.h"
#include "platform/engine/core/Application.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace fs = std::filesystem;

namespace Zemble {

StreamingAssetManager::InputStream::~InputStream() { close(); }

int StreamingAssetManager::InputStream::available() const {
    // The 64-bit remainder is capped to fit an int, so with 3 GiB left this reports 2147483647.
    return file_.IsOpen() ? int(std::min<int64_t>(left_, INT_MAX)) : 0;
}

int StreamingAssetManager::InputStream::read(std::span<uint8_t> buffer) {
    if (!file_.IsOpen() || left_ <= 0) return -1;
    size_t n = 0;
    try {
        n = file_.ReadSome(buffer.data(), std::min<size_t>(buffer.size(), size_t(std::min<int64_t>(left_, INT_MAX))));
    } catch (const IOException&) {
        return -1;
    }
    // A read that yields nothing counts as the end even while left_ is positive, as when the file
    // shrank after its size was taken.
    if (n == 0) return -1;
    left_ -= int64_t(n);
    return int(n);
}

void StreamingAssetManager::InputStream::close() {
    // left_ keeps its value here, which is why available and read test the handle first.
    file_ = OpenFile();
}

StreamingAssetManager::StreamingAssetManager(std::string root)
    : root_(root.empty() ? Application::streamingAssetsPath() : std::move(root)) {}

bool StreamingAssetManager::Resolve(const std::string& path, std::string& full) const {
    // Package assets are named relative to the package root; nothing outside it is served.
    // The empty name is the root itself.
    if (!path.empty() && !RelativePath::IsSafe(path)) return false;
    full = path.empty() ? root_ : root_ + "/" + path;
    return true;
}

std::unique_ptr<StreamingAssetManager::InputStream> StreamingAssetManager::Open(const std::string& path, std::string& error) const {
    std::string full;
    std::error_code ec;
    if (!Resolve(path, full) || !fs::is_regular_file(full, ec)) {
        error = path;  // the asset manager's FileNotFoundException names the asset
        return nullptr;
    }
    OpenFile file;
    try {
        file = OpenFile::Read(full);
    } catch (const IOException&) {
        error = path;
        return nullptr;
    }
    const auto size = int64_t(file.Size());
    return std::unique_ptr<InputStream>(new InputStream(std::move(file), size));
}

std::vector<std::string> StreamingAssetManager::List(const std::string& folder) const {
    std::vector<std::string> names;
    std::string full;
    std::error_code ec;
    // With trailing slashes dropped, "maps/" lists the same folder as "maps", and "/" becomes the
    // empty name, the root.
    std::string trimmed = folder;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    if (!Resolve(trimmed, full) || !fs::is_directory(full, ec)) return names;
    for (const auto& entry : fs::directory_iterator(full, ec)) names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so sorting keeps the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool StreamingAssetManager::ReadAll(const std::string& path, std::vector<uint8_t>& out) const {
    std::string error;
    auto stream = Open(path, error);
    if (!stream) return false;
    out.assign(size_t(stream->available()), 0);
    size_t filled = 0;
    while (filled < out.size()) {
        // A read may return fewer bytes than asked for, so each pass continues at filled.
        int n = stream->read(std::span<uint8_t>(out.data() + filled, out.size() - filled));
        if (n <= 0) break;
        filled += size_t(n);
    }
    out.resize(filled);
    return true;
}

} // namespace Zemble
