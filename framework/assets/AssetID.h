#pragma once
// The key of every asset request: a bundle name and an asset name. A third text, the asset's
// GUID, travels along but is neither compared nor hashed. A field can be missing (the default
// value and Parse of an empty text), which is not the same as empty.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Takrel {

class AssetID {
public:
    // All three fields missing.
    AssetID() = default;
    // Both names set, the GUID empty.
    AssetID(std::string bundleName, std::string assetName);

    // Three empty texts.
    static const AssetID Empty;

    // Empty or missing text: all fields missing. Otherwise split at the first ':' (later colons
    // stay in the asset name, nothing is trimmed); without ':' raises FormatException
    // "Can not parse AssetID.".
    static AssetID Parse(std::string_view text);
    // A null text (the scripts' nil) counts as missing.
    static AssetID Parse(const char* text);
    static AssetID Parse(const std::string& text) { return Parse(std::string_view(text)); }

    // The names; a missing one reads as the empty text.
    const std::string& BundleName() const;
    const std::string& AssetName() const;
    void SetBundleName(std::optional<std::string> name) { bundleName_ = std::move(name); }
    void SetAssetName(std::optional<std::string> name) { assetName_ = std::move(name); }
    void SetAssetGUID(std::optional<std::string> guid) { assetGUID_ = std::move(guid); }
    const std::optional<std::string>& BundleNameField() const { return bundleName_; }
    const std::optional<std::string>& AssetNameField() const { return assetName_; }
    const std::optional<std::string>& AssetGUIDField() const { return assetGUID_; }

    // True when either name is missing or empty.
    bool IsEmpty() const;
    // Always the empty text.
    std::string GetAssetPath() const { return {}; }
    // "bundle: asset".
    std::string ToString() const;

    // Ordinal equality of both names (two missing names are equal, missing and empty are not).
    bool Equals(const AssetID& other) const { return bundleName_ == other.bundleName_ && assetName_ == other.assetName_; }
    friend bool operator==(const AssetID& a, const AssetID& b) { return a.Equals(b); }
    // TextHash(bundle) * 397 ^ TextHash(asset), wrapping 32-bit.
    int32_t GetHashCode() const;
    // A stable 32-bit hash of a text (0 for a missing one).
    static int32_t TextHash(const std::optional<std::string>& text);

private:
    std::optional<std::string> bundleName_;
    std::optional<std::string> assetName_;
    std::optional<std::string> assetGUID_;
};

// Equality comparer over AssetID, with one shared instance.
class AssetIDComparer {
public:
    static const AssetIDComparer& Default();
    bool Equals(const AssetID& a, const AssetID& b) const { return a.Equals(b); }
    int32_t GetHashCode(const AssetID& id) const { return id.GetHashCode(); }
    bool operator()(const AssetID& a, const AssetID& b) const { return a.Equals(b); }
    size_t operator()(const AssetID& id) const { return static_cast<uint32_t>(id.GetHashCode()); }
};

// Marks which asset type an AssetID field refers to; no behaviour of its own.
struct AssetTypeAttribute {
    explicit AssetTypeAttribute(std::string assetType) : AssetType(std::move(assetType)) {}
    std::string AssetType;
};

} // namespace Takrel

template <>
struct std::hash<Takrel::AssetID> {
    size_t operator()(const Takrel::AssetID& id) const noexcept { return static_cast<uint32_t>(id.GetHashCode()); }
};
