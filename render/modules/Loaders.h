#pragma once
// The registry of module asset loaders: which loader the streaming modules use (the
// asset-bundle loader in asset-bundle mode, else the editor loader), and the request ids that
// all loaders share. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "render/modules/AssetEditorLoader.h"
#include "render/modules/IAssetLoader.h"

namespace Vesk::Rendering::SRP::Modules {

class Loaders {
public:
    // Told the current loader (possibly none) each time it is applied.
    using LoaderListener = std::function<void(IAssetLoader*)>;

    // Made on first use, and marked initialised then.
    static Loaders& Instance();
    // A fresh registry (tests, restart).
    static void Reset();

    void Initialize() { isInitialized_ = true; }
    void Dispose() { isInitialized_ = false; }
    bool isInitialized() const { return isInitialized_; }

    void SetIsABMode(bool mode);
    bool isABMode() const { return isABMode_; }
    // The registry shares ownership; none clears it.
    void SetAssetBundleLoader(std::shared_ptr<IAssetLoader> loader);
    IAssetLoader* assetBundleLoader() const { return assetBundleLoader_.get(); }
    AssetEditorLoader& editorLoader() { return editorLoader_; }

    // The asset-bundle loader in asset-bundle mode, else the editor loader.
    IAssetLoader* CurrentLoader();
    // Hands the current loader to every listener.
    void ApplyLoader();
    // The LOD module subscribes in its Initialize and takes CurrentLoader at once; a listener
    // added later than the constructor's apply thereby still gets the loader.
    int AddLoaderListener(LoaderListener listener);
    void RemoveLoaderListener(int handle);

    int32_t NextRequestId() { return ++requestCounter_; }

private:
    Loaders();

    bool isABMode_ = true;
    bool isInitialized_ = false;
    AssetEditorLoader editorLoader_;
    std::shared_ptr<IAssetLoader> assetBundleLoader_;
    int32_t requestCounter_ = 0;
    int nextListener_ = 1;
    std::map<int, LoaderListener> listeners_;
};

} // namespace Vesk::Rendering::SRP::Modules
