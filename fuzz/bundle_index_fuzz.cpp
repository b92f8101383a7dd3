// The documents inside bundles: a bundle's "index.json" and the manifest bundle's asset list.
// The first byte picks which; a manifest that parses is also turned into its asset.
#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/AssetBundleIndex.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/core/Object.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzSupport::Text(data + 1, size - 1);
    std::string error;
    if (data[0] & 1) {
        Zemble::AssetBundleIndex index;
        if (Zemble::AssetBundleIndex::Parse(text, index, error)) index.ToJson();
    } else {
        Zemble::AssetBundleManifestData manifest;
        if (Zemble::AssetBundleManifestData::Parse(text, manifest, error)) {
            if (auto* asset = Zemble::AssetBundleManifest::Create(manifest, error)) {
                asset->GetAllAssetBundles();
                for (const auto& bundle : manifest.bundles) {
                    asset->GetAllDependencies(bundle.name);
                    asset->GetAssetBundleHash(bundle.name);
                }
                Zemble::Object::DestroyImmediate(asset);
            }
        }
    }
    return 0;
}
