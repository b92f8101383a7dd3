#pragma once
// The on-device asset store: the cache folder "AssetCache" under the persistent folder (bundles
// named "<name>-<hash text>", the manifest bundle under its plain name, and "version.txt"), and
// the shipped files listed in the streaming-assets "file_list.txt" (bundles under
// "AssetBundle/"). Lookups prefer the cache to the shipped files. Main thread only.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/assets/AssetBundleRequest.h"
#include "platform/engine/assets/Hash128.h"

namespace Zemble {
class AssetBundle;
}

namespace Takrel {

class AssetBundleCache {
public:
    // Reads the shipped-file list.
    AssetBundleCache();

    // Whether a bundle name stays inside the cache folder: relative, '/'-separated, without
    // empty, "." or ".." elements. Names that fail are never turned into paths.
    static bool IsSafeBundleName(const std::string& name);

    // The cache folder, created when first asked for.
    const std::string& CachePath();
    std::string LoadVersion();
    // False (and logged) when the file could not be written or put in place.
    bool SaveVersion(const std::string& version);
    void ClearCache();
    void DeleteCache(const std::string& name);
    void DeleteCache(const std::string& name, const Zemble::Hash128& hash);

    // Where the bundle is (or would be) cached; empty for an unsafe name.
    std::string GetCachePath(const std::string& name);
    std::string GetCachePath(const std::string& name, const Zemble::Hash128& hash);
    // The cached file, else the shipped one, else empty.
    std::string GetLocalPath(const std::string& name);
    std::string GetLocalPath(const std::string& name, const Zemble::Hash128& hash);
    // As GetLocalPath with the hash; failing that any cached, then any shipped version.
    std::string GetLocalPathIgnoreHash(const std::string& name, const Zemble::Hash128& hash);
    bool IsVersionCached(const std::string& name, const Zemble::Hash128& hash);

    // A cached copy that does not open is deleted (logged) and the next local copy is opened.
    Zemble::AssetBundle* LoadFromCacheSync(const std::string& name);
    Zemble::AssetBundle* LoadFromCacheSync(const std::string& name, const Zemble::Hash128& hash, bool ignoreHashCheck);
    std::shared_ptr<Zemble::AssetBundleCreateRequest> LoadFromCache(const std::string& name);
    std::shared_ptr<Zemble::AssetBundleCreateRequest> LoadFromCache(const std::string& name, const Zemble::Hash128& hash,
                                                                   bool ignoreHashCheck);

    bool ExistedInStreaming(const std::string& filePath) const;
    std::string FindStreamingFileStartWith(const std::string& prefix) const;
    const std::set<std::string>& StreamingFiles() const { return streamingFiles_; }

private:
    std::string StreamingPath(const std::string& relative) const;
    Zemble::AssetBundle* OpenLocal(const std::string& path, const std::string& cachedPath,
                                   const std::function<std::string()>& again);

    std::string cachePath_;
    std::set<std::string> streamingFiles_;
};

} // namespace Takrel
