#pragma once
// An asset bundle: a zip archive with an index of its assets (see AssetBundleIndex). Opened
// from a file or from memory; assets are made on their first load and handed out again on
// later loads until unloaded. Scenes in a bundle can be loaded by name while it is open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/assets/AssetBundleIndex.h"
#include "platform/engine/assets/AssetBundleRequest.h"
#include "platform/engine/core/Object.h"

namespace Zemble {

class GameObject;
class ZipReader;

class AssetBundle : public Object {
public:
    static constexpr const char* kAssetType = "AssetBundle";
    AssetBundle();
    ~AssetBundle() override;
    std::string TypeName() const override { return kAssetType; }

    // Null, with an error logged, when the data is not a readable bundle or a bundle of the
    // same name is already open.
    static AssetBundle* LoadFromFile(const std::string& path);
    static AssetBundle* LoadFromMemory(std::vector<uint8_t> bytes);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<uint8_t> bytes);

    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    static AssetBundle* FindLoaded(std::string_view bundleName);

    // Readers of asset types that modules above this one define (a module registers its
    // reader at start-up): the entry's bytes to a new object, or null with `error` set.
    using AssetReader = std::function<Object*(const std::vector<uint8_t>& bytes, std::string& error)>;
    static void RegisterAssetReader(std::string type, AssetReader reader);
    static const AssetReader* FindAssetReader(std::string_view type);
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    bool isStreamedSceneAssetBundle() const { return !index_.scenes.empty(); }
    // Asset names as stored (lower-cased paths), each once, in index order.
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    bool Contains(std::string_view name) const;

    // By full name, file name or file name without extension (any case); type is an asset
    // type name ("Texture2D", "Sprite", a data type ...) and empty or "Object" takes any.
    // A missing asset gives null; an asset that cannot be made logs an error and gives null.
    Object* LoadAsset(std::string_view name, std::string_view type = {});
    template <class T>
    T* LoadAsset(std::string_view name) { return dynamic_cast<T*>(LoadAsset(name, TypeNameOf<T>())); }
    std::vector<Object*> LoadAllAssets(std::string_view type = {});
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, std::string_view type = {});
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(std::string_view type = {});
    // The named asset with the objects it is made of (matching the type), the asset first: a
    // mesh set's first mesh, then its other meshes.
    std::vector<Object*> LoadAssetWithSubAssets(std::string_view name, std::string_view type = {});
    std::shared_ptr<AssetBundleRequest> LoadAssetWithSubAssetsAsync(std::string_view name, std::string_view type = {});

    // Closes the bundle (the object is destroyed at once); with true, every asset loaded from
    // it is destroyed too, else they stay usable.
    void Unload(bool unloadAllLoadedObjects);

    // The asset type name a C++ type stands for in loads.
    template <class T>
    static constexpr const char* TypeNameOf() {
        if constexpr (std::is_same_v<T, Object>) return "";
        else if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
        else return T::kAssetType;
    }
    // Whether an asset stored as `stored` satisfies a request for `requested`.
    static bool TypeMatches(std::string_view stored, std::string_view requested);

    // Engine use: destroys every bundle-made asset that nothing refers to any more.
    static int UnloadUnusedLoadedAssets();
    static int UnloadUnusedPass();

protected:
    void OnDestroyObject() override;

private:
    static AssetBundle* Open(std::unique_ptr<ZipReader> zip, const std::string& source);
    Object* LoadEntry(size_t entry);
    Object* MakeAsset(const AssetBundleIndex::Asset& entry, std::string& error);
    Object* ResolveReference(const AssetBundleIndex::Asset& from, const std::string& asset, const std::string& type);
    std::vector<size_t> Matches(std::string_view name, std::string_view type) const;
    void BuildScene(size_t scene, int sceneHandle);

    std::unique_ptr<ZipReader> zip_;
    AssetBundleIndex index_;
    std::vector<Ref<Object>> loaded_;  // per index entry, once made
    std::vector<std::vector<Ref<Object>>> subAssets_;  // per index entry: what else it was made into
    std::vector<Object*> madeSubAssets_;  // MakeAsset's extra objects, for LoadEntry
    std::vector<std::string> lowerNames_;
    std::vector<bool> making_;  // per index entry, while its asset is being made  // per index entry, for lookups in any case
    std::vector<std::string> sceneNames_;
    bool closed_ = false;
};

} // namespace Zemble
