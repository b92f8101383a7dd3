#include "boot/SbpAssetBundleManifest.h"

#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Format.h"

#include <algorithm>

namespace SBP {

namespace {

void AddUnique(SbpAssetBundleManifest::DetailsMap& map, const std::string& name, BundleDetails details) {
    bool present = std::any_of(map.begin(), map.end(), [&](const auto& entry) { return entry.first == name; });
    if (present) throw Zemble::ArgumentException("An item with the same key has already been added. Key: " + name);
    map.emplace_back(name, std::move(details));
}

} // namespace

void SbpAssetBundleManifest::Add(const std::string& bundleName, BundleDetails details) {
    if (!m_Details) m_Details.emplace();
    AddUnique(*m_Details, bundleName, std::move(details));
}

void SbpAssetBundleManifest::OnBeforeSerialize() {
    m_Keys = {};
    m_Values = {};
    if (!m_Details) throw Zemble::NullReferenceException("The bundle details of the manifest are not loaded");
    for (const auto& [name, details] : *m_Details) {
        m_Keys.push_back(name);
        m_Values.push_back(details);
    }
}

void SbpAssetBundleManifest::OnAfterDeserialize() {
    m_Details.emplace();
    std::size_t n = std::min(m_Keys.size(), m_Values.size());
    for (std::size_t i = 0; i < n; ++i) AddUnique(*m_Details, m_Keys[i], m_Values[i]);
}

std::string SbpAssetBundleManifest::ToString() const {
    std::string text = "ManifestFileVersion: 1\nSbpAssetBundleManifest:\n";
    if (!m_Details || m_Details->empty()) return text + "  AssetBundleInfos: {}\n";
    text += "  AssetBundleInfos:\n";
    int n = 0;
    for (const auto& [name, details] : *m_Details) {
        text += Zemble::Format("    Info_{0}:\n", n++);
        text += Zemble::Format("      Name: {0}\n", name);
        text += Zemble::Format("      Hash: {0}\n", details.Hash.ToString());
        text += Zemble::Format("      CRC: {0}\n", details.Crc);
        if (!details.Dependencies || details.Dependencies->empty()) {
            text += "      Dependencies: {}\n";
            continue;
        }
        // A non-empty list opens without the empty-list marker.
        text += "      Dependencies:\n";
        int i = 0;
        for (const auto& dependency : *details.Dependencies)
            text += Zemble::Format("        Dependency_{0}: {1}\n", i++, dependency);
    }
    return text;
}

} // namespace SBP
