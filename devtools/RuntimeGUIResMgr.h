#pragma once
// Map scenes and object templates straight from the development build's bundles, for the
// developer scene window: the build's manifest and version list come from the update
// address the login learned; bundles are taken from the shipped ones or the developer cache,
// fetched when missing, and loaded with their dependencies. Fetches block the main thread,
// each at most fetchTimeoutSeconds. Bundles loaded here stay loaded.
#include <functional>
#include <map>
#include <string>

#include "framework/core/Singleton.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

class RuntimeGUIResMgr : public Takrel::Singleton<RuntimeGUIResMgr> {
public:
    void Startup();
    void RequestManifest();
    void RequestMd5();
    std::string GetBundleVersion(const std::string& name) const;
    std::string GetBundlePath(const std::string& name) const;
    void TryDownloadBundle(const std::string& name);
    Zemble::AssetBundle* LoadAssetBundle(const std::string& name);
    Zemble::GameObject* LoadGameObject(const std::string& bundleName, const std::string& assetName);
    void LoadScene(const std::string& sceneName);
    // Fetches url into path (the folder made, the file replaced); an error or time-out
    // writes nothing. True on success.
    bool Fetch(const std::string& url, const std::string& path);
    // Reads a version list: "name md5" lines; unsafe names are logged and skipped.
    static std::map<std::string, std::string> ParseVersionList(const std::string& text);

    void SetUpdateUrl(const std::string& url) { updateUrl_ = url; }
    const std::string& updateUrl() const { return updateUrl_; }
    const std::map<std::string, std::string>& bundleVersions() const { return bundleVersions_; }
    Zemble::AssetBundleManifest* manifest() const { return manifest_.get(); }
    void ResetForTests();

    // A setting: how long one fetch may hold the main thread.
    static inline double fetchTimeoutSeconds = 30;

private:
    std::map<std::string, Zemble::Ref<Zemble::AssetBundle>> loadedBundles_;
    Zemble::Ref<Zemble::AssetBundleManifest> manifest_;
    std::string updateUrl_;
    std::map<std::string, std::string> bundleVersions_;
};
