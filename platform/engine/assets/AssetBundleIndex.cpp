/*
 * Turns the bundle index and the manifest document into JSON text and back. Each ToJson builds a
 * document whose keys its Parse reads, so a key changed on one side must change on the other. Both
 * Parse functions work alike: the text is parsed without exceptions, the fields are then read
 * inside one try block, and any JSON error becomes a false return with a message. Nothing is
 * shared between calls.
 */
#include "platform/engine/assets/AssetBundleIndex.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Zemble {

using nlohmann::json;

std::string AssetBundleIndex::ToJson() const {
    json doc;
    doc["format"] = FormatVersion;
    doc["name"] = name;
    // Set as an array up front, so a bundle with no assets writes [] and the key still exists;
    // Parse reads it through at, which throws when it is absent.
    doc["assets"] = json::array();
    for (const auto& a : assets) {
        json refs = json::array();
        for (const auto& r : a.references) refs.push_back({{"bundle", r.bundle}, {"asset", r.asset}});
        doc["assets"].push_back({{"name", a.name}, {"type", a.type}, {"entry", a.entry}, {"references", refs}});
    }
    doc["scenes"] = json::array();
    for (const auto& s : scenes) doc["scenes"].push_back({{"path", s.path}, {"entry", s.entry}});
    return doc.dump(1);
}

bool AssetBundleIndex::Parse(const std::string& text, AssetBundleIndex& out, std::string& error) {
    // The false argument turns off parse exceptions: broken text comes back as a discarded value,
    // tested on the next line.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "bundle index is not valid JSON";
        return false;
    }
    try {
        // Compared as written: a fractional or huge number is some other format, not one
        // to be cut down to an int.
        const auto format = doc.find("format");
        // Read as 64 bits because 4294967297 cut to 32 bits would become 1 and pass for this
        // version; 1.0 is stored as a float and fails the integer test.
        if (format == doc.end() || !format->is_number_integer() || format->get<std::int64_t>() != FormatVersion) {
            error = "unsupported bundle index format";
            return false;
        }
        // Filled locally and moved to out at the end, so a failure halfway leaves the caller's
        // index as it was.
        AssetBundleIndex index;
        index.name = doc.at("name").get<std::string>();
        for (const auto& a : doc.at("assets")) {
            Asset asset;
            asset.name = a.at("name").get<std::string>();
            asset.type = a.at("type").get<std::string>();
            asset.entry = a.at("entry").get<std::string>();
            // An asset may omit its references, but name, type and entry are required: at throws
            // on an absent key and get on a wrong type, and both errors end in the catch below.
            if (a.contains("references")) {
                for (const auto& r : a.at("references"))
                    asset.references.push_back({r.at("bundle").get<std::string>(), r.at("asset").get<std::string>()});
            }
            index.assets.push_back(std::move(asset));
        }
        if (doc.contains("scenes")) {
            for (const auto& s : doc.at("scenes"))
                index.scenes.push_back({s.at("path").get<std::string>(), s.at("entry").get<std::string>()});
        }
        out = std::move(index);
        return true;
    } catch (const json::exception& e) {
        error = std::string("bundle index is malformed: ") + e.what();
        return false;
    }
}

std::string AssetBundleManifestData::ToJson() const {
    json doc;
    doc["format"] = AssetBundleIndex::FormatVersion;
    doc["bundles"] = json::array();
    for (const auto& b : bundles)
        doc["bundles"].push_back({{"name", b.name}, {"hash", b.hash}, {"variant", b.variant}, {"dependencies", b.dependencies}});
    return doc.dump(1);
}

bool AssetBundleManifestData::Parse(const std::string& text, AssetBundleManifestData& out, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "manifest is not valid JSON";
        return false;
    }
    try {
        AssetBundleManifestData data;
        for (const auto& b : doc.at("bundles")) {
            Bundle bundle;
            bundle.name = b.at("name").get<std::string>();
            bundle.hash = b.at("hash").get<std::string>();
            // value falls back to the default only when the key is absent; a key holding the wrong
            // type still throws and fails the whole parse.
            bundle.variant = b.value("variant", std::string());
            bundle.dependencies = b.value("dependencies", std::vector<std::string>());
            data.bundles.push_back(std::move(bundle));
        }
        out = std::move(data);
        return true;
    } catch (const json::exception& e) {
        error = std::string("manifest is malformed: ") + e.what();
        return false;
    }
}

} // namespace Zemble
