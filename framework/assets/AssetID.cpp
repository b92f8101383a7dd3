/*
 * Turns "bundle:asset" text into the key, prints it back and computes its hash. The name getters
 * read a missing field as empty text, while TextHash works on the raw fields and still tells the
 * two apart.
 */
#include "framework/assets/AssetID.h"

#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {
const std::string kNoText;
}

const AssetID AssetID::Empty{std::string(), std::string()};

AssetID::AssetID(std::string bundleName, std::string assetName)
    : bundleName_(std::move(bundleName)), assetName_(std::move(assetName)), assetGUID_(std::string()) {}

AssetID AssetID::Parse(const char* text) {
    if (!text) return AssetID();
    return Parse(std::string_view(text));
}

AssetID AssetID::Parse(std::string_view text) {
    if (text.empty()) return AssetID();
    // Only the colon is required: "ui:" parses to bundle "ui" with an asset name that is set but
    // empty, so IsEmpty is true for it.
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) throw Zemble::FormatException("Can not parse AssetID.");
    return AssetID(std::string(text.substr(0, colon)), std::string(text.substr(colon + 1)));
}

const std::string& AssetID::BundleName() const { return bundleName_ ? *bundleName_ : kNoText; }
const std::string& AssetID::AssetName() const { return assetName_ ? *assetName_ : kNoText; }

bool AssetID::IsEmpty() const {
    return !bundleName_ || bundleName_->empty() || !assetName_ || assetName_->empty();
}

std::string AssetID::ToString() const { return BundleName() + ": " + AssetName(); }

int32_t AssetID::TextHash(const std::optional<std::string>& text) {
    if (!text) return 0;
    // FNV-1a over the UTF-8 bytes: the same value in every run, unlike std::hash.
    uint32_t h = 2166136261u;
    // The bytes must be unsigned: a negative char would be sign-extended and flip the upper bits
    // of h too.
    for (unsigned char c : *text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

int32_t AssetID::GetHashCode() const {
    // Unsigned arithmetic makes the multiplication wrap, where signed overflow would be undefined.
    uint32_t h = static_cast<uint32_t>(TextHash(bundleName_)) * 397u;
    h ^= static_cast<uint32_t>(TextHash(assetName_));
    return static_cast<int32_t>(h);
}

const AssetIDComparer& AssetIDComparer::Default() {
    static const AssetIDComparer instance;
    return instance;
}

} // namespace Takrel
