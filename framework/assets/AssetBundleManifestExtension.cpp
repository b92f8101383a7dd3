/*
 * Condenses a manifest's bundle hashes into a short version text that depends on bundle order as
 * well as content.
 */
#include "framework/assets/AssetBundleManifestExtension.h"

#include <cstdint>
#include <cstdio>

#include "platform/engine/assets/AssetBundleManifest.h"

namespace Takrel {

std::string AssetBundleManifestExtension::CalculateVersion(const Zemble::AssetBundleManifest& manifest) {
    uint32_t h = 397;
    auto fold = [&](const std::string& name) {
        Zemble::Hash128 hash = manifest.GetAssetBundleHash(name);
        uint32_t w = hash.Word(0) ^ hash.Word(1) ^ hash.Word(2) ^ hash.Word(3);
        h = (h * 397u) ^ w;
    };
    for (const auto& name : manifest.GetAllAssetBundles()) fold(name);
    for (const auto& name : manifest.GetAllAssetBundlesWithVariant()) fold(name);
    char text[16];
    // A 32-bit value needs at most eight digits, so the buffer suffices. A manifest without
    // bundles leaves 397, printed as "018D".
    std::snprintf(text, sizeof(text), "%04X", static_cast<unsigned>(h));
    return text;
}

} // namespace Takrel
