#pragma once
// The results of an asset-bundle build: each bundle's record by bundle name, stored as two
// parallel lists and turned into a plain-text manifest for people to read. Nothing reads
// the text back; the asset pipeline uses the engine's own bundle manifest.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/assets/Hash128.h"

namespace SBP {

// The build pipeline's record of one built bundle.
struct BundleDetails {
    std::string FileName;
    std::uint32_t Crc = 0;
    Zemble::Hash128 Hash;
    // Absent or empty for a bundle without dependencies.
    std::optional<std::vector<std::string>> Dependencies;

    friend bool operator==(const BundleDetails&, const BundleDetails&) = default;
};

class SbpAssetBundleManifest {
public:
    // Bundle name to record, in insertion order (the order the map enumerates in).
    using DetailsMap = std::vector<std::pair<std::string, BundleDetails>>;

    SbpAssetBundleManifest() = default;

    // Before saving: both lists rebuilt from the map. Raises NullReferenceException when the
    // map is absent (the manifest was never loaded or filled).
    void OnBeforeSerialize();
    // After loading: the map rebuilt from the lists, as far as the shorter list reaches.
    // A name met twice raises ArgumentException; the entries before it stay.
    void OnAfterDeserialize();
    std::string ToString() const;

    // The working map; absent until loaded or until the first record is added.
    const std::optional<DetailsMap>& Details() const { return m_Details; }
    // Adds a bundle's record (the build fills the manifest this way); a name met twice
    // raises ArgumentException.
    void Add(const std::string& bundleName, BundleDetails details);

    // The stored form.
    std::vector<std::string> m_Keys;
    std::vector<BundleDetails> m_Values;

private:
    std::optional<DetailsMap> m_Details;
};

} // namespace SBP
