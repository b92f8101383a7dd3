/*
 * Packs a source folder of game assets into bundle files, together with manifests, a version text
 * and a file list. Pack starts a Run, whose Go clears the earlier output, packs the Lua scripts,
 * packs the bundles named in bundles.json and finally lists what lies in the output folder. Both
 * packing steps go through WriteBundle, which writes an archive and hashes the finished file; for
 * content bundles the caller then renames the file so that its name carries the hash. Failures
 * travel as exceptions up to Pack, which turns them into a result with a message.
 */
#include "tools/bundle-packer/BundlePacker.h"

#include "platform/engine/assets/AssetBundleIndex.h"
#include "platform/engine/base/AsciiText.h"
#include "platform/engine/base/RelativePath.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/assets/Hash128.h"
#include "platform/engine/assets/ZipWriter.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/base/Errors.h"

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;
using Zemble::AsciiText;
using Zemble::AssetBundleIndex;
using Zemble::AssetBundleManifestData;
using Zemble::FileReplacement;
using Zemble::Hash128;
using Zemble::IOException;
using Zemble::RegularFile;

namespace Packer {

namespace {

// Serves both as the folder searched for scripts and, lower-cased, as the prefix of their keys in
// ScriptKey, so changing it renames the script keys as well.
constexpr const char* kLuaRoot = "Assets/Game/LuaBundle";
constexpr const char* kLuaOut = "AssetBundle/LuaAssetBundle";
constexpr int kCompression = 6;

// Raised inside the packer, caught in Pack: every failure names the file it is about.
struct PackError {
    std::string message;
};


// Turns the reader's IOException into a PackError that carries the path, since Pack has no handler
// for IOException itself.
std::vector<uint8_t> ReadFile(const fs::path& path) {
    try {
        return RegularFile::ReadWhole(path.string(), std::uint64_t{1} << 32);
    } catch (const IOException& e) {
        throw PackError{"cannot read " + path.string() + ": it " + e.what()};
    }
}

void WriteFile(const fs::path& path, const std::string& text) {
    // The parent folders must exist before the write. A failure here is a filesystem_error, which
    // Pack catches separately from PackError.
    fs::create_directories(path.parent_path());
    try {
        FileReplacement::WriteWhole(path.string(), text);
    } catch (const IOException& e) {
        throw PackError{"cannot write " + path.string() + ": it " + e.what()};
    }
}


json ParseJson(const std::vector<uint8_t>& bytes, const std::string& what) {
    // With exceptions switched off, a syntax error gives a discarded value instead of a json
    // exception, so it can be reported as a PackError that names the document.
    json doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) throw PackError{what + " is not valid JSON"};
    return doc;
}

// Asset references inside JSON documents: {"asset": "<path relative to SRC>", ...}.
void CollectReferences(const json& node, std::set<std::string>& out) {
    // Walks the whole tree, so an object holding an "asset" path is still searched for further
    // references inside it. Paths are lower-cased because the lookup in PackBundles uses
    // lower-cased asset names; the set folds repeats into one. An "asset" value that is not a
    // string is not taken as a reference, but is still searched.
    if (node.is_object()) {
        auto it = node.find("asset");
        if (it != node.end() && it->is_string()) out.insert(AsciiText::ToLower(it->get<std::string>()));
        for (const auto& [key, value] : node.items()) CollectReferences(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectReferences(value, out);
    }
}

// Expects a path already in lower case, since the table's keys are. Just the last extension
// counts, so "a.b.png" is a Texture2D. An unknown extension gives an empty string, which ReadAsset
// turns into an error.
std::string KindOf(const std::string& lowerPath) {
    static const std::map<std::string, std::string> kinds = {
        {".txt", "TextAsset"},   {".bytes", "TextAsset"},   {".lua", "TextAsset"},  {".json", "TextAsset"},
        {".xml", "TextAsset"},   {".csv", "TextAsset"},     {".yaml", "TextAsset"}, {".html", "TextAsset"},
        {".png", "Texture2D"},   {".jpg", "Texture2D"},     {".jpeg", "Texture2D"}, {".prefab", "GameObject"},
        {".mat", "Material"},    {".shader", "Shader"}, {".compute", "ComputeShader"},     {".ttf", "Font"},       {".otf", "Font"},
        {".fontsettings", "Font"}, {".asset", "ScriptableObject"}, {".scene", "Scene"},
        {".wav", "AudioClip"},     {".ogg", "AudioClip"},     {".mixergroup", "AudioMixerGroup"},
        {".mesh", "Mesh"},         {".meshes", "Mesh"},        {".controller", "AnimatorController"}, {".playable", "TimelineAsset"},
        {".mp4", "VideoClip"},     {".m4v", "VideoClip"},     {".mov", "VideoClip"},  {".webm", "VideoClip"},
        {".mkv", "VideoClip"},     {".avi", "VideoClip"},
    };
    auto ext = fs::path(lowerPath).extension().string();
    auto it = kinds.find(ext);
    return it == kinds.end() ? std::string() : it->second;
}

// One file listed in bundles.json, filled by ReadAsset. The lower-cased name identifies the asset
// in lookups and references, while sourcePath keeps the original case for opening the file and
// naming its archive entry.
struct SourceAsset {
    std::string name;        // lower-cased path relative to SRC
    std::string sourcePath;  // as written in bundles.json
    std::string kind;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> spriteBytes;  // sidecar of an image that is also a sprite
    // Lower-cased names of other assets this one points to; ReadAsset takes out a reference to
    // itself.
    std::set<std::string> references;
};

struct SourceBundle {
    std::string name;
    std::vector<SourceAsset> assets;
    // Stays empty while bundles.json is read; the second pass of PackBundles fills it once the
    // owner of each asset is known.
    std::set<std::string> dependencies;
};

// Writes a bundle file at `path` and returns its content hash.
Hash128 WriteBundle(const fs::path& path, const AssetBundleIndex& index,
                    const std::map<std::string, std::vector<uint8_t>>& entries) {
    fs::create_directories(path.parent_path());
    std::string error;
    Zemble::ZipWriter zip;
    // Clears a file left at this path; remove does not fail when there is none.
    fs::remove(path);
    std::string indexText = index.ToJson();
    if (!zip.Open(path.string(), error) ||
        !zip.Add(AssetBundleIndex::EntryName,
                 std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(indexText.data()), indexText.size()), kCompression,
                 error))
        throw PackError{error};
    // The index goes in first, then the entries in the map's key order, so the archive's layout
    // does not depend on the order in which the caller gathered them.
    for (const auto& [name, bytes] : entries)
        if (!zip.Add(name, bytes, kCompression, error)) throw PackError{error};
    if (!zip.Close(error)) throw PackError{error};
    // Hashes the file on disk, so it has to come after Close has finished the archive. The hash
    // therefore covers the index as well as the entries.
    auto hash = Hash128::ComputeFile(path.string());
    if (!hash) throw PackError{"cannot read back " + path.string()};
    return *hash;
}

// Builds a Lua string literal for the generated manifest. Quotes and backslashes get a backslash,
// and control bytes become decimal escapes, so a newline turns into \010. Bytes from 128 up pass
// through unchanged, which keeps UTF-8 text intact.
std::string LuaQuote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 32 || c == 127) {
            char buf[8];
            // Lua reads up to three decimal digits after the backslash, so the padding to three
            // keeps a following digit apart: byte 1 followed by "2" becomes \0012, not \12.
            std::snprintf(buf, sizeof(buf), "\\%03d", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// Holds the state of one packing run: the two folders and the growing list of written files. The
// steps in Go depend on their order, and Pack reads the list even after a failure.
class Run {
public:
    Run(fs::path src, fs::path out) : src_(std::move(src)), out_(std::move(out)) {}

    std::vector<std::string> written;

    void Go() {
        if (!fs::is_directory(src_)) throw PackError{"source folder " + src_.string() + " does not exist"};
        std::error_code ec;
        // Aims just at the AssetBundle folder, which also contains the Lua output, and at the old
        // list. Other files in the output folder stay, and WriteFileList will list them.
        fs::remove_all(out_ / "AssetBundle", ec);
        fs::remove(out_ / "file_list.txt", ec);
        fs::create_directories(out_);
        PackLua();
        PackBundles();
        // Has to run last, because it lists the files it finds on disk rather than those recorded.
        WriteFileList();
    }

private:
    void Record(const fs::path& path) { written.push_back(fs::relative(path, out_).generic_string()); }

    // Groups scripts by the first folder under the Lua root. "UI/Main.lua" goes to bundle "lua/ui"
    // under the key "assets/game/luabundle/ui/main.lua.bytes"; a script directly in the root goes
    // to "lua/root". Without a Lua folder nothing is written, whereas an empty one still yields a
    // manifest with no bundles.
    void PackLua() {
        fs::path root = src_ / kLuaRoot;
        if (!fs::is_directory(root)) return;
        // bundle name -> script key -> bytes
        std::map<std::string, std::map<std::string, std::vector<uint8_t>>> bundles;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && AsciiText::ToLower(entry.path().extension().string()) == ".lua") files.push_back(entry.path());
        // Directory iteration has no specified order; sorting makes the files be handled in the
        // same order each time.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::string rel = fs::relative(file, root).generic_string();
            size_t slash = rel.find('/');
            std::string bundle = "lua/" + AsciiText::ToLower(slash == std::string::npos ? std::string("root") : rel.substr(0, slash));
            std::string key = BundlePacker::ScriptKey(rel);
            auto& scripts = bundles[bundle];
            // Keys are lower-cased, so on a case-sensitive file system "A.lua" and "a.lua" in one
            // folder would collide, and one script would silently replace the other.
            if (scripts.count(key)) throw PackError{"two Lua files share the script key " + key};
            scripts[key] = ReadFile(file);
        }
        std::string manifest = "return {\n\tbundleInfos = {\n";
        for (const auto& [bundle, scripts] : bundles) {
            AssetBundleIndex index;
            index.name = bundle;
            for (const auto& [key, bytes] : scripts) index.assets.push_back({key, "TextAsset", key, {}});
            // Hash the content first: the file name carries the hash.
            fs::path temp = out_ / kLuaOut / (bundle + ".tmp");
            Hash128 hash = WriteBundle(temp, index, scripts);
            fs::path final = out_ / kLuaOut / (bundle + "-" + hash.ToString());
            // The temporary file lies in the same folder as its final name, so this is a plain
            // rename that copies no data.
            fs::rename(temp, final);
            Record(final);
            manifest += "\t\t[" + LuaQuote(bundle) + "] = {\n\t\t\thash = " + LuaQuote(hash.ToString()) + ",\n\t\t\tdeps = {\n";
            // The deps list holds the keys of the scripts packed in this bundle, not the names of
            // other bundles.
            for (const auto& [key, bytes] : scripts) manifest += "\t\t\t\t" + LuaQuote(key) + ",\n";
            manifest += "\t\t\t},\n\t\t},\n";
        }
        manifest += "\t},\n}\n";
        fs::path manifestPath = out_ / kLuaOut / "LuaAssetBundle.lua";
        WriteFile(manifestPath, manifest);
        Record(manifestPath);
    }

    // Checks and loads one asset. The path test comes before the path is joined to the source
    // folder, and the kind decides how the content is checked and whether it is searched for
    // references.
    SourceAsset ReadAsset(const std::string& sourcePath) {
        if (!Zemble::RelativePath::IsSafe(sourcePath)) throw PackError{"asset path " + sourcePath + " must be relative to the source folder"};
        SourceAsset asset;
        asset.sourcePath = sourcePath;
        asset.name = AsciiText::ToLower(sourcePath);
        asset.kind = KindOf(asset.name);
        if (asset.kind.empty()) throw PackError{"unknown asset type of " + sourcePath};
        fs::path path = src_ / sourcePath;
        if (!fs::is_regular_file(path)) throw PackError{"asset " + sourcePath + " does not exist"};
        asset.bytes = ReadFile(path);
        if (asset.kind == "Texture2D") {
            int w = 0, h = 0, c = 0;
            // Reads just the image header, enough to reject a file that is no known image; the
            // size and channel count are not used.
            if (!stbi_info_from_memory(asset.bytes.data(), int(asset.bytes.size()), &w, &h, &c))
                throw PackError{"image " + sourcePath + " cannot be decoded"};
            fs::path sidecar = path;
            // The suffix is added to the full file name, so "icon.png" pairs with
            // "icon.png.sprite.json". The sidecar is optional, and its references count as those
            // of the image.
            sidecar += ".sprite.json";
            if (fs::is_regular_file(sidecar)) {
                asset.spriteBytes = ReadFile(sidecar);
                CollectReferences(ParseJson(asset.spriteBytes, sidecar.string()), asset.references);
            }
        } else if (asset.kind == "AudioClip") {
            Zemble::AudioClip::Info info;
            std::string error;
            if (!Zemble::AudioClip::Probe(asset.bytes, info, error)) throw PackError{"sound " + sourcePath + " cannot be decoded: " + error};
        } else if (asset.kind == "VideoClip") {
            // Taken as they are; the clip is checked when a player's module loads it.
        } else if (asset.kind != "TextAsset" && !(asset.kind == "Font" && !AsciiText::EndsWith(asset.name, ".fontsettings"))) {
            // Reached by the kinds stored as JSON documents, such as prefabs, materials and
            // ".fontsettings". Text assets, including ".json" files, and other fonts are packed
            // without being parsed, so references inside them are not followed.
            CollectReferences(ParseJson(asset.bytes, sourcePath), asset.references);
        }
        asset.references.erase(asset.name);
        return asset;
    }

    // Works in two passes. The first loads the bundles and notes which bundle owns each asset; the
    // second resolves references and writes the files. A reference may point to a bundle listed
    // later, so the owner map must be complete before the second pass begins.
    void PackBundles() {
        fs::path config = src_ / "bundles.json";
        if (!fs::exists(config)) return;
        json doc = ParseJson(ReadFile(config), "bundles.json");
        if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_object())
            throw PackError{"bundles.json needs an object \"bundles\""};
        std::string manifestName = doc.value("manifest", std::string("AssetBundle"));
        if (!Zemble::RelativePath::IsSafe(manifestName)) throw PackError{"manifest name " + manifestName + " is not a valid bundle name"};

        std::map<std::string, SourceBundle> bundles;
        std::map<std::string, std::string> bundleOfAsset;
        for (const auto& [rawName, list] : doc["bundles"].items()) {
            std::string name = AsciiText::ToLower(rawName);
            if (!Zemble::RelativePath::IsSafe(name)) throw PackError{"bundle name " + rawName + " is not valid"};
            if (name == AsciiText::ToLower(manifestName)) throw PackError{"bundle " + rawName + " has the manifest bundle's name"};
            // The JSON parser has already merged keys that are exactly equal, so this catches
            // names that differ in case, such as "UI" and "ui".
            if (bundles.count(name)) throw PackError{"bundle " + rawName + " is listed twice"};
            if (!list.is_array()) throw PackError{"bundle " + rawName + " needs an array of asset paths"};
            SourceBundle bundle;
            bundle.name = name;
            for (const auto& item : list) {
                if (!item.is_string()) throw PackError{"bundle " + rawName + " lists a non-text asset path"};
                SourceAsset asset = ReadAsset(item.get<std::string>());
                // When the name is already present, emplace leaves the first owner in place and
                // returns it for the message. This also catches an asset listed twice in the same
                // bundle.
                auto [it, added] = bundleOfAsset.emplace(asset.name, name);
                if (!added) throw PackError{"asset " + asset.sourcePath + " is in bundles " + it->second + " and " + name};
                bundle.assets.push_back(std::move(asset));
            }
            // Makes the order in the index independent of the order in bundles.json.
            std::sort(bundle.assets.begin(), bundle.assets.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
            bundles.emplace(name, std::move(bundle));
        }

        AssetBundleManifestData manifest;
        std::vector<BundlePacker::VersionInput> versionInputs;
        // The map yields bundles in name order, which fixes the order of the manifest and of the
        // version inputs; CalculateVersion gives another result for another order.
        for (auto& [name, bundle] : bundles) {
            AssetBundleIndex index;
            index.name = name;
            std::map<std::string, std::vector<uint8_t>> entries;
            for (const auto& asset : bundle.assets) {
                std::vector<AssetBundleIndex::Reference> refs;
                for (const auto& ref : asset.references) {
                    auto owner = bundleOfAsset.find(ref);
                    if (owner == bundleOfAsset.end())
                        throw PackError{"asset " + asset.sourcePath + " refers to " + ref + ", which is in no bundle"};
                    refs.push_back({owner->second, ref});
                    // References within the bundle are kept in refs but make no dependency. This
                    // runs for scenes too: their index entry carries no refs, yet their bundle
                    // still depends on the owners.
                    if (owner->second != name) bundle.dependencies.insert(owner->second);
                }
                if (asset.kind == "Scene") {
                    // Scenes keep the case of their path: they are loaded by their file name.
                    index.scenes.push_back({asset.sourcePath, asset.sourcePath});
                } else {
                    index.assets.push_back({asset.name, asset.kind, asset.sourcePath, refs});
                }
                // Entries keep the source's case: loaded objects are named after their file.
                entries[asset.sourcePath] = asset.bytes;
                if (!asset.spriteBytes.empty()) {
                    std::string entry = asset.sourcePath + ".sprite.json";
                    // The sprite shares the image's asset name and references, and differs in its
                    // kind and archive entry, so one name leads to both a Texture2D and a Sprite.
                    index.assets.push_back({asset.name, "Sprite", entry, refs});
                    entries[entry] = asset.spriteBytes;
                }
            }
            fs::path temp = out_ / "AssetBundle" / (name + ".tmp");
            Hash128 hash = WriteBundle(temp, index, entries);
            fs::path final = out_ / "AssetBundle" / (name + "-" + hash.ToString());
            fs::rename(temp, final);
            Record(final);
            // A '.' in the last path element separates the variant.
            std::string leaf = fs::path(name).filename().string();
            size_t dot = leaf.rfind('.');
            // "ui/main.hd" has the variant "hd". A leading dot, as in "ui/.main", marks no
            // variant, and a dot in a folder name is ignored because just the last element is
            // examined.
            std::string variant = dot == std::string::npos || dot == 0 ? std::string() : leaf.substr(dot + 1);
            // Lists direct dependencies, in name order because they come from a set; those of the
            // dependencies themselves are not followed.
            manifest.bundles.push_back(
                {name, hash.ToString(), variant, std::vector<std::string>(bundle.dependencies.begin(), bundle.dependencies.end())});
            versionInputs.push_back({hash.ToString(), !variant.empty()});
        }

        AssetBundleIndex manifestIndex;
        manifestIndex.name = manifestName;
        manifestIndex.assets.push_back(
            {AssetBundleManifestData::AssetName, "AssetBundleManifest", AssetBundleManifestData::AssetName, {}});
        std::string manifestText = manifest.ToJson();
        std::map<std::string, std::vector<uint8_t>> manifestEntries{
            {AssetBundleManifestData::AssetName, std::vector<uint8_t>(manifestText.begin(), manifestText.end())}};
        // The manifest bundle keeps its configured name without a hash, and its hash is not among
        // the version inputs.
        fs::path manifestPath = out_ / "AssetBundle" / manifestName;
        WriteBundle(manifestPath, manifestIndex, manifestEntries);
        Record(manifestPath);

        fs::path versionPath = out_ / "AssetBundle" / "version.txt";
        WriteFile(versionPath, BundlePacker::CalculateVersion(versionInputs));
        Record(versionPath);
    }

    void WriteFileList() {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(out_)) {
            if (!entry.is_regular_file()) continue;
            std::string rel = fs::relative(entry.path(), out_).generic_string();
            if (rel != "file_list.txt") files.push_back(rel);
        }
        std::sort(files.begin(), files.end());
        std::string text;
        // Puts the newline before each name but the first, so the text has no trailing newline.
        for (size_t i = 0; i < files.size(); ++i) text += (i ? "\n" : "") + files[i];
        WriteFile(out_ / "file_list.txt", text);
        Record(out_ / "file_list.txt");
    }

    fs::path src_;
    fs::path out_;
};

} // namespace

// Missing suffixes are added before lower-casing, so "UI/Main" and "UI/Main.lua" give the same
// key, "assets/game/luabundle/ui/main.lua.bytes".
std::string BundlePacker::ScriptKey(const std::string& luaFile) {
    std::string name = luaFile;
    if (!AsciiText::EndsWith(name, ".lua")) name += ".lua";
    if (!AsciiText::EndsWith(name, ".bytes")) name += ".bytes";
    return AsciiText::ToLower(std::string(kLuaRoot) + "/" + name);
}

// Folds the bundle hashes into one 32-bit number, in the order given. Each 128-bit hash is first
// reduced to 32 bits by XOR of its four words, and the multiplication wraps modulo 2^32.
std::string BundlePacker::CalculateVersion(const std::vector<VersionInput>& bundlesInOrder) {
    uint32_t h = 397;
    auto fold = [&h](const std::string& hashText) {
        Hash128 hash = Hash128::Parse(hashText);
        uint32_t w = hash.Word(0) ^ hash.Word(1) ^ hash.Word(2) ^ hash.Word(3);
        h = (h * 397u) ^ w;
    };
    for (const auto& b : bundlesInOrder) fold(b.hash);
    // Bundles with a variant are folded a second time after the full pass, so gaining or losing a
    // variant changes the input to the version even if the hashes stay equal.
    for (const auto& b : bundlesInOrder)
        if (b.hasVariant) fold(b.hash);
    char text[16];
    // Four is a minimum width: an empty list leaves 397, printed as "018D", while larger values
    // take up to eight digits.
    std::snprintf(text, sizeof(text), "%04X", h);
    return text;
}

PackResult BundlePacker::Pack(const std::string& sourceDir, const std::string& outputDir) {
    PackResult result;
    Run run{fs::path(sourceDir), fs::path(outputDir)};
    try {
        run.Go();
        result.ok = true;
    } catch (const PackError& e) {
        result.error = e.message;
    } catch (const fs::filesystem_error& e) {
        result.error = e.what();
    }
    // Copied after success and failure alike, so a failed run still reports the files recorded
    // before the error.
    result.written = run.written;
    return result;
}

} // namespace Packer
