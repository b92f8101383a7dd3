/*
 * Builds a manifest asset from its parsed document and answers lookups by bundle name. Create does
 * the work in passes: it collects the entries, checks that every dependency is listed, then works
 * out each bundle's full dependency list. The lookups only copy those stored results, and an
 * unlisted name gives an empty one.
 */
#include "platform/engine/assets/AssetBundleManifest.h"

#include <algorithm>
#include <deque>
#include <set>

namespace Zemble {

AssetBundleManifest* AssetBundleManifest::Create(const AssetBundleManifestData& data, std::string& error) {
    std::vector<std::string> names;
    std::map<std::string, Entry> entries;
    for (const auto& b : data.bundles) {
        Entry entry;
        entry.hash = Hash128::Parse(b.hash);
        if (!entry.hash.isValid()) {
            error = "manifest lists bundle " + b.name + " with a malformed hash " + b.hash;
            return nullptr;
        }
        entry.hasVariant = !b.variant.empty();
        entry.direct = b.dependencies;
        // emplace refuses a name already present, which is how repeats are found. The map sorts by
        // name, so the document's order is kept separately in names.
        if (!entries.emplace(b.name, std::move(entry)).second) {
            error = "manifest lists bundle " + b.name + " twice";
            return nullptr;
        }
        names.push_back(b.name);
    }
    // Needs the complete map, since a bundle may depend on one listed after it. It also ensures
    // that entries[next] below finds an existing entry and never inserts one during the iteration.
    for (auto& [name, entry] : entries) {
        for (const auto& dep : entry.direct) {
            if (!entries.count(dep)) {
                error = "manifest names bundle " + dep + " as a dependency of " + name + " but does not list it";
                return nullptr;
            }
        }
    }
    // Breadth-first walk. With A needing B and C, and B needing D and C, the queue runs B, C, D, C
    // and A gets B, C, D. Starting seen with the bundle's own name keeps it out of its list and
    // lets cycles end.
    for (auto& [name, entry] : entries) {
        std::set<std::string> seen{name};
        std::deque<std::string> queue(entry.direct.begin(), entry.direct.end());
        while (!queue.empty()) {
            std::string next = queue.front();
            queue.pop_front();
            if (!seen.insert(next).second) continue;
            entry.all.push_back(next);
            for (const auto& dep : entries[next].direct) queue.push_back(dep);
        }
    }
    // Created after the last check, so no error return leaves an object behind.
    auto* manifest = Object::Create<AssetBundleManifest>();
    manifest->SetName(AssetBundleManifestData::AssetName);
    manifest->names_ = std::move(names);
    manifest->entries_ = std::move(entries);
    return manifest;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> out;
    for (const auto& name : names_)
        if (entries_.at(name).hasVariant) out.push_back(name);
    return out;
}

Hash128 AssetBundleManifest::GetAssetBundleHash(const std::string& bundle) const {
    auto it = entries_.find(bundle);
    return it == entries_.end() ? Hash128() : it->second.hash;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundle) const {
    auto it = entries_.find(bundle);
    return it == entries_.end() ? std::vector<std::string>() : it->second.direct;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
    auto it = entries_.find(bundle);
    return it == entries_.end() ? std::vector<std::string>() : it->second.all;
}

} // namespace Zemble
