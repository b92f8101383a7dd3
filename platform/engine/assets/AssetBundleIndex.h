#pragma once
// The index stored in every bundle file (entry "index.json"): which assets the bundle holds,
// of which type, in which zip entry, and which assets of other bundles each one refers to.
// The packer writes it, AssetBundle reads it.
#include <cstdint>
#include <string>
#include <vector>

namespace Zemble {

struct AssetBundleIndex {
    static constexpr const char* EntryName = "index.json";
    // The bound of the index read from a bundle (a setting): it is parsed whole, in memory.
    static inline std::uint64_t maxBytes = 16ull << 20;
    static constexpr int FormatVersion = 1;

    struct Reference {
        std::string bundle;  // the bundle that holds the asset (this bundle's own name for local ones)
        std::string asset;   // full asset name
        bool operator==(const Reference&) const = default;
    };
    struct Asset {
        std::string name;  // full asset name: the lower-cased source path ("assets/ui/icon.png")
        std::string type;  // "TextAsset", "Texture2D", "Sprite", "GameObject", "Material", ...
        std::string entry; // zip entry holding the asset's data (the source path, in its case)
        std::vector<Reference> references;
    };
    struct Scene {
        std::string path;  // full asset path ("assets/scenes/town.scene")
        std::string entry;
    };

    std::string name;
    std::vector<Asset> assets;
    std::vector<Scene> scenes;

    std::string ToJson() const;
    // False with the reason when the text is not an index of this format.
    static bool Parse(const std::string& text, AssetBundleIndex& out, std::string& error);
};

// The document behind an AssetBundleManifest asset (in the manifest bundle, asset
// "AssetBundleManifest"): every bundle in the manifest's order with its hash text and its
// direct dependencies; the full dependency lists are derived when the manifest is read.
struct AssetBundleManifestData {
    static constexpr const char* AssetName = "AssetBundleManifest";
    struct Bundle {
        std::string name;     // with its variant suffix, "name.variant"
        std::string hash;     // 32 hex digits
        std::string variant;  // empty for bundles without a variant
        std::vector<std::string> dependencies;
    };
    std::vector<Bundle> bundles;

    std::string ToJson() const;
    static bool Parse(const std::string& text, AssetBundleManifestData& out, std::string& error);
};

} // namespace Zemble
