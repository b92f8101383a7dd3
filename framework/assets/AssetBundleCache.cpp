/*
 * Turns a bundle name, with or without a hash, into a file path and opens the bundle found there.
 * The constructor reads the shipped-file list into a sorted set, and lookups of shipped bundles
 * are answered from that set, not from the disk. GetCachePath builds the cache path; GetLocalPath
 * tests whether that file exists and otherwise falls back to the set. The version check and the
 * loading methods build on these lookups, with an empty path standing for "not found" or "name
 * refused".
 */
#include "framework/assets/AssetBundleCache.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "framework/assets/StreamingAssets.h"
#include "framework/core/LogSystem.h"
#include "platform/engine/base/Files.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/base/RelativePath.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/base/Errors.h"

namespace fs = std::filesystem;

namespace Takrel {

namespace {

std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}


// The cache's version file is one short line; anything else reads as no version.
std::string ReadWhole(const std::string& path) {
    try {
        return Zemble::RegularFile::ReadText(path, 1 << 20);
    } catch (const Zemble::IOException&) {
        return {};
    }
}

// The cast to unsigned char matters: isxdigit is undefined for negative values, which a plain char
// above 127 can have. Hex digits of either case pass; 31 or 33 characters do not.
bool IsHashText(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

} // namespace

AssetBundleCache::AssetBundleCache() {
    // The list is split at line feeds; a carriage return left at a line's end is dropped so that
    // a list written with CRLF line ends still matches.
    std::string text = StreamingAssets::ReadAllText("file_list.txt");
    // The piece after the last line feed is stored too: "a\nb\n" gives "a", "b" and an empty
    // entry, so the set can hold an empty string.
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        std::string entry = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!entry.empty() && entry.back() == '\r') entry.pop_back();
        streamingFiles_.insert(std::move(entry));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

bool AssetBundleCache::IsSafeBundleName(const std::string& name) { return Zemble::RelativePath::IsSafe(name); }

const std::string& AssetBundleCache::CachePath() {
    // The folder is created only by the call that fills cachePath_. Later calls return the stored
    // text without touching the disk, even if ClearCache has removed the folder in between.
    if (cachePath_.empty()) {
        cachePath_ = Zemble::Application::persistentDataPath() + "/AssetCache";
        std::error_code ec;
        fs::create_directories(cachePath_, ec);
    }
    return cachePath_;
}

std::string AssetBundleCache::LoadVersion() {
    std::string cached = CachePath() + "/version.txt";
    // Once a cached version file exists it decides alone: if it cannot be read the result is
    // empty, and the shipped version is not consulted.
    if (Zemble::Files::Exists(cached)) return ReadWhole(cached);
    return StreamingAssets::ReadAllText("AssetBundle/version.txt");
}

bool AssetBundleCache::SaveVersion(const std::string& version) {
    std::string path = CachePath() + "/version.txt";
    std::error_code ec;
    // Needed although CachePath() creates the folder, because it does so only once and ClearCache
    // may have removed it since.
    fs::create_directories(CachePath(), ec);
    try {
        Zemble::FileReplacement::WriteWhole(path, version, ".tmp");
    } catch (const Zemble::IOException& e) {
        LogSystem::GetLogger("AssetBundleCache")
            .LogError("[AssetBundleCache] the cache version cannot be saved to {0}: {1}", path, std::string("it ") + e.what());
        return false;
    }
    return true;
}

void AssetBundleCache::ClearCache() {
    // The path is put together here when it is not known yet, since calling CachePath() would
    // create the folder just to delete it.
    std::string path = cachePath_.empty() ? Zemble::Application::persistentDataPath() + "/AssetCache" : cachePath_;
    std::error_code ec;
    fs::remove_all(path, ec);
}

void AssetBundleCache::DeleteCache(const std::string& name) {
    std::string path = GetCachePath(name);
    std::error_code ec;
    // Only the cached copy goes. A shipped file of the same name stays, and the next GetLocalPath
    // finds that one.
    if (Zemble::Files::Exists(path)) fs::remove(path, ec);
}

void AssetBundleCache::DeleteCache(const std::string& name, const Zemble::Hash128& hash) {
    std::string path = GetCachePath(name, hash);
    std::error_code ec;
    if (Zemble::Files::Exists(path)) fs::remove(path, ec);
}

std::string AssetBundleCache::GetCachePath(const std::string& name) {
    if (!IsSafeBundleName(name)) return {};
    return CachePath() + "/" + name;
}

std::string AssetBundleCache::GetCachePath(const std::string& name, const Zemble::Hash128& hash) {
    if (!IsSafeBundleName(name)) return {};
    // The hash is added to the last element of the name, so "ui/panel" is stored as
    // "ui/panel-<hash text>" and all versions of a bundle lie side by side in one folder.
    // GetLocalPathIgnoreHash relies on this.
    return CachePath() + "/" + name + "-" + hash.ToString();
}

std::string AssetBundleCache::StreamingPath(const std::string& relative) const {
    return Zemble::Application::streamingAssetsPath() + "/" + relative;
}

std::string AssetBundleCache::GetLocalPath(const std::string& name) {
    if (!IsSafeBundleName(name)) return {};
    std::string cached = GetCachePath(name);
    if (Zemble::Files::Exists(cached)) return cached;
    // List entries are relative to the streaming-assets folder, so the same text serves as the key
    // in the set and as the tail of the full path. The match is exact, including case.
    std::string shipped = "AssetBundle/" + name;
    if (streamingFiles_.count(shipped)) return StreamingPath(shipped);
    return {};
}

std::string AssetBundleCache::GetLocalPath(const std::string& name, const Zemble::Hash128& hash) {
    if (!IsSafeBundleName(name)) return {};
    std::string cached = GetCachePath(name, hash);
    if (Zemble::Files::Exists(cached)) return cached;
    std::string shipped = "AssetBundle/" + name + "-" + hash.ToString();
    if (streamingFiles_.count(shipped)) return StreamingPath(shipped);
    return {};
}

std::string AssetBundleCache::GetLocalPathIgnoreHash(const std::string& name, const Zemble::Hash128& hash) {
    std::string exact = GetLocalPath(name, hash);
    // A refused name also gives an empty result above. Returning here keeps the empty path that
    // GetCachePath gives for it from being scanned as a folder below.
    if (!exact.empty() || !IsSafeBundleName(name)) return exact;
    // Only "<name>-<32 hex digits>" counts as a version of this bundle: "ui-" must not pick up
    // the files of a bundle named "ui-panel".
    fs::path plain(GetCachePath(name));
    // The name may contain folders: for "ui/panel" the folder "ui" inside the cache is scanned,
    // without its subfolders, for files that start with "panel-".
    std::string prefix = plain.filename().string() + "-";
    std::error_code ec;
    if (fs::is_directory(plain.parent_path(), ec)) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(plain.parent_path(), ec)) {
            std::string file = entry.path().filename().string();
            // The order of the tests matters: substr throws when the file name is shorter than the
            // prefix, and the prefix test before it rules that out.
            if (entry.is_regular_file(ec) && file.rfind(prefix, 0) == 0 && IsHashText(std::string_view(file).substr(prefix.size())))
                found.push_back(entry.path().string());
        }
        // A directory is listed in no fixed order, so the smallest path is taken to make the
        // choice repeatable. That is the lowest hash text, not the newest file.
        if (!found.empty()) return *std::min_element(found.begin(), found.end());
    }
    std::string shippedPrefix = "AssetBundle/" + name + "-";
    // The set is sorted, so the first match is again the lowest hash text. Entries carry their
    // folders, which is why the prefix here is the whole relative name.
    for (const auto& entry : streamingFiles_)
        if (entry.rfind(shippedPrefix, 0) == 0 && IsHashText(std::string_view(entry).substr(shippedPrefix.size())))
            return StreamingPath(entry);
    return {};
}

bool AssetBundleCache::IsVersionCached(const std::string& name, const Zemble::Hash128& hash) {
    // Also true for a shipped copy, since GetLocalPath covers both places.
    return !GetLocalPath(name, hash).empty();
}

// A cached copy that does not open is deleted and the shipped copy of the same name (and
// hash) opens instead: a damaged download must not shadow a sound shipped file on every start.
Zemble::AssetBundle* AssetBundleCache::OpenLocal(const std::string& path, const std::string& cachedPath,
                                                 const std::function<std::string()>& again) {
    if (path.empty()) return nullptr;
    Zemble::AssetBundle* bundle = Zemble::AssetBundle::LoadFromFile(path);
    // A shipped file that does not open gives null here and is never deleted.
    if (bundle || path != cachedPath) return bundle;
    Zemble::Debug::LogError(Zemble::Format("[AssetBundleCache] the cached bundle cannot be opened and is deleted: {0}", path));
    std::error_code ec;
    fs::remove(path, ec);
    std::string next = again();
    // Getting the same path again means the file could not be removed, and opening it once more
    // would be pointless. There is a single second attempt; if that fails too, the result is null
    // and its file stays.
    return next.empty() || next == path ? nullptr : Zemble::AssetBundle::LoadFromFile(next);
}

Zemble::AssetBundle* AssetBundleCache::LoadFromCacheSync(const std::string& name) {
    return OpenLocal(GetLocalPath(name), GetCachePath(name), [&] { return GetLocalPath(name); });
}

Zemble::AssetBundle* AssetBundleCache::LoadFromCacheSync(const std::string& name, const Zemble::Hash128& hash,
                                                         bool ignoreHashCheck) {
    // Used for the first lookup and for the one after a deletion, so both follow the same hash
    // rule. Capturing by reference is fine because OpenLocal calls it before it returns.
    auto lookup = [&] { return ignoreHashCheck ? GetLocalPathIgnoreHash(name, hash) : GetLocalPath(name, hash); };
    std::string path = lookup();
    // Without hash checks any cached version may have been chosen.
    std::string cached = ignoreHashCheck && path.rfind(CachePath() + "/", 0) == 0 ? path : GetCachePath(name, hash);
    return OpenLocal(path, cached, lookup);
}

std::shared_ptr<Zemble::AssetBundleCreateRequest> AssetBundleCache::LoadFromCache(const std::string& name) {
    std::string path = GetLocalPath(name);
    // The open has not finished when this returns, so a damaged cached copy is not replaced here
    // as in LoadFromCacheSync. AssetBundleLoadTask::UpdateOpen deletes it when the request ends
    // without a bundle.
    return path.empty() ? nullptr : Zemble::AssetBundle::LoadFromFileAsync(path);
}

std::shared_ptr<Zemble::AssetBundleCreateRequest> AssetBundleCache::LoadFromCache(const std::string& name,
                                                                                 const Zemble::Hash128& hash,
                                                                                 bool ignoreHashCheck) {
    std::string path = ignoreHashCheck ? GetLocalPathIgnoreHash(name, hash) : GetLocalPath(name, hash);
    return path.empty() ? nullptr : Zemble::AssetBundle::LoadFromFileAsync(path);
}

bool AssetBundleCache::ExistedInStreaming(const std::string& filePath) const {
    return streamingFiles_.count(Slashed(filePath)) > 0;
}

std::string AssetBundleCache::FindStreamingFileStartWith(const std::string& prefix) const {
    std::string p = Slashed(prefix);
    for (const auto& entry : streamingFiles_)
        if (entry.rfind(p, 0) == 0) return entry;
    return {};
}

} // namespace Takrel
