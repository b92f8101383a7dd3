/*
 * Opens zip archives as asset bundles and turns their entries into live engine objects on demand.
 * Opening reads the index, sizes one slot per asset and registers the bundled scenes. A load finds
 * index entries by name and type, then LoadEntry returns the object in the slot or has MakeAsset
 * build one from the archive's bytes. Assets reach one another through ResolveReference, which
 * calls LoadAsset again here or on another open bundle, so loading is re-entrant. The list of
 * tracked assets outlives the bundles and lets unused assets be found by counting handles.
 */
#include "platform/engine/assets/AssetBundle.h"

#include <map>

#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/base/AsciiText.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/MeshJson.h"
#include "platform/engine/core/NextFrameQueue.h"
#include "platform/engine/core/ObjectTemplate.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderJson.h"
#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/ComputeShaderJson.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioMixerGroup.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/assets/ZipReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace Zemble {

using nlohmann::json;

namespace {

std::string FileName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Drops the folders and the last extension only: "a/b.tar.gz" gives "b.tar". A file whose sole dot
// comes first, such as ".cfg", keeps its whole name.
std::string Stem(const std::string& path) {
    std::string file = FileName(path);
    size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// The open bundles in the order they were opened. Open adds to the list and OnDestroyObject
// removes from it, so code that closes bundles while walking it needs a copy.
std::vector<AssetBundle*>& Loaded() {
    static std::vector<AssetBundle*> loaded;
    return loaded;
}

// Assets made from bundles, with the number of handles the engine itself keeps on them, so
// that an unused asset can be told apart from one something still refers to.
struct Tracked {
    // Weak, so that tracking an asset adds nothing to the handle count it is judged by.
    std::weak_ptr<ObjectLife> life;
    // The count taken in LoadEntry before the bundle stores its own handle; UnloadUnusedPass adds
    // that one when the bundle still has it.
    long engineHandles;
    // The bundle is kept by name, not by pointer, because the asset can outlive it.
    std::string bundle;
    size_t entry;
};
std::vector<Tracked>& TrackedAssets() {
    static std::vector<Tracked> tracked;
    return tracked;
}

void Schedule(std::function<void()> job) { NextFrameQueue::Post(std::move(job)); }

// Missing components are 0, except that an array of exactly three gets a fourth of 1: [0.5, 0, 0]
// reads as (0.5, 0, 0, 1), while [3, 4] reads as (3, 4, 0, 0). Elements past the fourth are
// ignored.
Vector4 ReadVector4(const json& v) {
    std::array<float, 4> f{0, 0, 0, v.size() == 3 ? 1.0f : 0.0f};
    for (size_t i = 0; i < v.size() && i < 4; ++i) f[i] = v[i].get<float>();
    return Vector4(f[0], f[1], f[2], f[3]);
}

} // namespace

AssetBundle* AssetBundleCreateRequest::assetBundle() const { return static_cast<AssetBundle*>(bundle_.get()); }

// The result is stored before Complete, so that a request seen as done already has it. A failed
// open completes too, with a null bundle.
void AssetBundleCreateRequest::Finish(AssetBundle* bundle) {
    bundle_ = Ref<Object>(bundle);
    Complete();
}

// Asking for the result early runs a deferred load on the spot. For a request without one, this
// gives null until its queued job has finished.
Object* AssetBundleRequest::asset() const {
    FinishNow();
    return assets_.empty() ? nullptr : assets_.front().get();
}

void AssetBundleRequest::FinishNow() const {
    if (isDone() || !pending_) return;
    auto self = const_cast<AssetBundleRequest*>(this);
    // The loader is taken out and cleared before it runs, so a call that comes back here during
    // the load, or the queued job arriving later, finds nothing left to do.
    auto load = std::move(self->pending_);
    self->pending_ = nullptr;
    self->Finish(load());
}

std::vector<Object*> AssetBundleRequest::allAssets() const {
    FinishNow();
    std::vector<Object*> out;
    // The request holds handles, not bare pointers; one that now yields null is left out, so the
    // list can be shorter than what was loaded.
    for (const auto& a : assets_)
        if (a) out.push_back(a.get());
    return out;
}

void AssetBundleRequest::Finish(std::vector<Object*> assets) {
    for (Object* a : assets) assets_.emplace_back(a);
    Complete();
}

AssetBundle::AssetBundle() = default;
AssetBundle::~AssetBundle() = default;

// An empty type and "Object" accept everything. Otherwise names must be equal, save that asking
// for a Texture accepts a stored Texture2D; the reverse does not hold.
bool AssetBundle::TypeMatches(std::string_view stored, std::string_view requested) {
    if (requested.empty() || requested == "Object" || requested == stored) return true;
    if (requested == Texture::kAssetType) return stored == Texture2D::kAssetType;
    return false;
}

AssetBundle* AssetBundle::Open(std::unique_ptr<ZipReader> zip, const std::string& source) {
    std::string error;
    std::vector<uint8_t> indexBytes;
    AssetBundleIndex index;
    // The index is read first and with a size limit, since everything else in the bundle is
    // located through it.
    if (!zip->Read(AssetBundleIndex::EntryName, indexBytes, error, AssetBundleIndex::maxBytes) ||
        !AssetBundleIndex::Parse(std::string(indexBytes.begin(), indexBytes.end()), index, error)) {
        Debug::LogError("Failed to read data for the AssetBundle '" + source + "': " + error);
        return nullptr;
    }
    // Bundles are told apart by the name in their index, not by path. The check comes before the
    // object is created, so a refused bundle leaves nothing to undo.
    if (FindLoaded(index.name)) {
        Debug::LogError("The AssetBundle '" + source + "' can't be loaded because another AssetBundle with the same files is already loaded.");
        return nullptr;
    }
    auto* bundle = Object::Create<AssetBundle>();
    bundle->SetName(index.name);
    bundle->zip_ = std::move(zip);
    bundle->index_ = std::move(index);
    // These lists run parallel to index_.assets: the same position in each belongs to the same
    // asset. Their sizes are fixed here and LoadEntry indexes them without checking.
    bundle->loaded_.resize(bundle->index_.assets.size());
    bundle->subAssets_.resize(bundle->index_.assets.size());
    bundle->making_.resize(bundle->index_.assets.size());
    for (const auto& a : bundle->index_.assets) bundle->lowerNames_.push_back(AsciiText::ToLower(a.name));
    Loaded().push_back(bundle);
    // Bundled scenes load by their file name while the bundle is open.
    for (size_t i = 0; i < bundle->index_.scenes.size(); ++i) {
        std::string name = Stem(bundle->index_.scenes[i].path);
        bundle->sceneNames_.push_back(name);
        std::string bundleName = bundle->name();
        // The callback captures the bundle's name and looks it up when the scene loads, so it
        // holds no pointer that could outlast the bundle. If the bundle is no longer open, it
        // builds nothing.
        SceneManager::RegisterScene(name, [bundleName, i](Scene scene) {
            if (AssetBundle* owner = FindLoaded(bundleName)) owner->BuildScene(i, scene.handle());
        });
    }
    return bundle;
}

AssetBundle* AssetBundle::LoadFromFile(const std::string& path) {
    std::string error;
    auto zip = ZipReader::OpenFile(path, error);
    if (!zip) {
        Debug::LogError("Unable to open archive file: " + path);
        return nullptr;
    }
    return Open(std::move(zip), path);
}

AssetBundle* AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes) {
    std::string error;
    auto zip = ZipReader::OpenMemory(std::move(bytes), error);
    if (!zip) {
        Debug::LogError("Unable to open archive from memory: " + error);
        return nullptr;
    }
    return Open(std::move(zip), "<memory>");
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    // The job holds the request, which therefore completes even if the caller has dropped it.
    Schedule([request, path] { request->Finish(LoadFromFile(path)); });
    return request;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> bytes) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    // The bytes sit behind a shared pointer so that copying the job does not copy them, and so
    // that the job can move them out when it runs.
    auto shared = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    Schedule([request, shared] { request->Finish(LoadFromMemory(std::move(*shared))); });
    return request;
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

AssetBundle* AssetBundle::FindLoaded(std::string_view bundleName) {
    for (AssetBundle* b : Loaded())
        if (b->name() == bundleName) return b;
    return nullptr;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // Works on a copy, because closing a bundle removes it from Loaded().
    auto all = Loaded();
    for (AssetBundle* b : all) b->Unload(unloadAllObjects);
}

// Several entries may share a name, as a sprite and its texture do, so each name is given once, at
// the place where it first appears.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& a : index_.assets)
        if (std::find(names.begin(), names.end(), a.name) == names.end()) names.push_back(a.name);
    return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> paths;
    for (const auto& s : index_.scenes) paths.push_back(s.path);
    return paths;
}

// Finds entries by full name, file name or stem, ignoring ASCII case. An asset stored as
// "assets/ui/Icon.png" answers to that path, to "icon.png" and to "ICON". The result is in index
// order, which decides the asset LoadAsset tries first.
std::vector<size_t> AssetBundle::Matches(std::string_view name, std::string_view type) const {
    std::string wanted = AsciiText::ToLower(name);
    std::vector<size_t> out;
    for (size_t i = 0; i < index_.assets.size(); ++i) {
        const auto& a = index_.assets[i];
        const std::string& stored = lowerNames_[i];
        if (stored != wanted && FileName(stored) != wanted && Stem(stored) != wanted) continue;
        // Data assets are stored under the base type; their own type is checked once made.
        bool dataType = a.type == ScriptableObject::kAssetType && ScriptableObject::FindType(type);
        // For data assets this lets through every entry once the requested type is a known data
        // type, so a match here is only a candidate.
        if (TypeMatches(a.type, type) || dataType) out.push_back(i);
    }
    return out;
}

// Looks at the index alone and makes nothing, so true does not promise that the asset will load.
bool AssetBundle::Contains(std::string_view name) const { return !Matches(name, {}).empty(); }

// Gives the first candidate that both loads and fits. One that fails to load is logged by
// LoadEntry and passed over, so a later entry of the same name can still answer.
Object* AssetBundle::LoadAsset(std::string_view name, std::string_view type) {
    if (closed_) return nullptr;
    for (size_t i : Matches(name, type)) {
        Object* asset = LoadEntry(i);
        if (!asset) continue;
        if (auto* data = dynamic_cast<ScriptableObject*>(asset); data && !type.empty() && type != "Object") {
            // Matches could not tell one data type from another, so the made object is asked. An
            // object of another type stays loaded in its slot and the search goes on.
            if (!data->dataType() || !data->dataType()->IsA(type)) continue;
        }
        return asset;
    }
    return nullptr;
}

std::vector<Object*> AssetBundle::LoadAllAssets(std::string_view type) {
    std::vector<Object*> out;
    if (closed_) return out;
    for (size_t i = 0; i < index_.assets.size(); ++i) {
        if (!TypeMatches(index_.assets[i].type, type)) continue;
        if (Object* asset = LoadEntry(i)) out.push_back(asset);
    }
    return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, std::string_view type) {
    auto request = std::make_shared<AssetBundleRequest>();
    // The handle lets the job find out whether the bundle is still there. If it was closed in the
    // meantime, the request completes with an empty result instead of staying unfinished.
    Ref<Object> self(this);
    Schedule([request, self, n = std::string(name), t = std::string(type)] {
        auto* bundle = static_cast<AssetBundle*>(self.get());
        Object* asset = bundle ? bundle->LoadAsset(n, t) : nullptr;
        request->Finish(asset ? std::vector<Object*>{asset} : std::vector<Object*>{});
    });
    return request;
}

std::vector<Object*> AssetBundle::LoadAssetWithSubAssets(std::string_view name, std::string_view type) {
    std::vector<Object*> out;
    if (closed_) return out;
    // Unlike LoadAsset, this gathers every match. Each asset is followed directly by its own
    // sub-assets, so for one mesh set the main mesh comes first.
    for (size_t i : Matches(name, type)) {
        Object* asset = LoadEntry(i);
        if (!asset) continue;
        out.push_back(asset);
        for (const auto& sub : subAssets_[i])
            if (sub) out.push_back(sub.get());
    }
    return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetWithSubAssetsAsync(std::string_view name, std::string_view type) {
    auto request = std::make_shared<AssetBundleRequest>();
    Ref<Object> self(this);
    // The load is kept in the request instead of in the job, so that reading the result before the
    // job has run can perform it at once.
    request->pending_ = [self, n = std::string(name), t = std::string(type)] {
        auto* bundle = static_cast<AssetBundle*>(self.get());
        return bundle ? bundle->LoadAssetWithSubAssets(n, t) : std::vector<Object*>{};
    };
    // The job holds the request weakly: if the caller drops it before the job runs, the load is
    // skipped.
    std::weak_ptr<AssetBundleRequest> weak = request;
    Schedule([weak] {
        if (auto r = weak.lock()) r->FinishNow();
    });
    return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(std::string_view type) {
    auto request = std::make_shared<AssetBundleRequest>();
    Ref<Object> self(this);
    Schedule([request, self, t = std::string(type)] {
        auto* bundle = static_cast<AssetBundle*>(self.get());
        request->Finish(bundle ? bundle->LoadAllAssets(t) : std::vector<Object*>{});
    });
    return request;
}

Object* AssetBundle::LoadEntry(size_t entry) {
    // Repeated loads share one object. A slot that yields null goes on to making the asset again.
    if (Object* existing = loaded_[entry].get()) return existing;
    std::string error;
    const auto& asset = index_.assets[entry];
    // Assets that refer to each other in a ring would otherwise make each other for ever.
    if (making_[entry]) {
        Debug::LogError("Failed to load asset " + asset.name + " from AssetBundle " + name() +
                        ": it refers back to itself through other assets");
        return nullptr;
    }
    // Set for as long as MakeAsset runs, because it can come back here for the assets this one
    // refers to. If A needs B and B needs A, the second call for A finds the mark and fails,
    // instead of recursing without end.
    making_[entry] = true;
    madeSubAssets_.clear();
    Object* made = MakeAsset(asset, error);
    // madeSubAssets_ is a single member shared by nested loads, so its contents are taken right
    // after MakeAsset returns and it is left empty for the load around this one.
    std::vector<Object*> subs = std::move(madeSubAssets_);
    madeSubAssets_.clear();
    making_[entry] = false;
    if (!made) {
        Debug::LogError("Failed to load asset " + asset.name + " (" + asset.type + ") from AssetBundle " + name() + ": " + error);
        return nullptr;
    }
    // The handle count is taken before the slot below adds its own. Taking it later would count
    // the bundle's handle twice in UnloadUnusedPass.
    TrackedAssets().push_back({made->life(), long(made->life().use_count()), name(), entry});
    // Closing a bundle clears subAssets_, so there is no slot to write to afterwards; the asset is
    // still returned.
    if (!closed_) {
        loaded_[entry] = Ref<Object>(made);
        subAssets_[entry].clear();
        for (Object* sub : subs) subAssets_[entry].emplace_back(sub);
    }
    return made;
}

// The index entry's references say which bundle holds an asset. A name not listed there is looked
// for in this bundle. If the holder is not open, the result is null and the caller decides whether
// that is an error.
Object* AssetBundle::ResolveReference(const AssetBundleIndex::Asset& from, const std::string& asset, const std::string& type) {
    std::string holder = name();
    for (const auto& r : from.references)
        if (r.asset == asset) holder = r.bundle;
    AssetBundle* bundle = holder == name() ? this : FindLoaded(holder);
    return bundle ? bundle->LoadAsset(asset, type) : nullptr;
}

namespace {
std::map<std::string, AssetBundle::AssetReader, std::less<>>& AssetReaders() {
    // Allocated once and never destroyed, so readers can be registered during static
    // initialisation and found during shutdown, whatever the order between source files.
    static auto& readers = *new std::map<std::string, AssetBundle::AssetReader, std::less<>>;
    return readers;
}
} // namespace

void AssetBundle::RegisterAssetReader(std::string type, AssetReader reader) {
    // Registering a type again replaces its reader; an empty reader is ignored.
    if (reader) AssetReaders()[std::move(type)] = std::move(reader);
}

// The pointer stays good while other types are registered, since map nodes do not move.
const AssetBundle::AssetReader* AssetBundle::FindAssetReader(std::string_view type) {
    auto it = AssetReaders().find(type);
    return it == AssetReaders().end() ? nullptr : &it->second;
}

// Reads the entry's bytes and builds the object for its type. Failure is a null result with the
// reason in `error`, which LoadEntry logs. Most types are named after the stem of the archive
// entry, not the asset name callers search by.
Object* AssetBundle::MakeAsset(const AssetBundleIndex::Asset& entry, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!zip_->Read(entry.entry, bytes, error)) return nullptr;
    auto resolve = [this, &entry](const std::string& asset, const std::string& type) {
        return ResolveReference(entry, asset, type);
    };
    auto parse = [&](json& doc) {
        // Parsing is told not to throw, so bad JSON shows up as a discarded value. Fields of the
        // wrong kind throw later and are caught at the end of this method.
        doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (doc.is_discarded()) error = "not valid JSON";
        return !doc.is_discarded();
    };
    json doc;
    try {
        if (entry.type == TextAsset::kAssetType) {
            auto* text = Object::Create<TextAsset>(std::move(bytes));
            text->SetName(Stem(entry.entry));
            return text;
        }
        if (entry.type == Texture2D::kAssetType) {
            // The texture stays in a unique_ptr until it is decoded, so a failed image is freed on
            // return. Adopt then passes it to the object system.
            auto texture = std::make_unique<Texture2D>(0, 0);
            if (!texture->LoadImage(bytes)) {
                error = "the image cannot be decoded";
                return nullptr;
            }
            texture->SetName(Stem(entry.entry));
            Texture2D* raw = texture.get();
            Object::Adopt(std::move(texture));
            return raw;
        }
        if (entry.type == Sprite::kAssetType) {
            if (!parse(doc)) return nullptr;
            // The sprite's document does not name its image: the texture is the Texture2D found
            // under the sprite's own asset name. It goes through LoadAsset, so sprites of one
            // image share one texture.
            auto* texture = dynamic_cast<Texture2D*>(LoadAsset(entry.name, Texture2D::kAssetType));
            if (!texture) {
                error = "the sprite's texture cannot be loaded";
                return nullptr;
            }
            // Without a "rect" the sprite covers the whole texture. A given one is [x, y, width,
            // height].
            Rect rect(0, 0, float(texture->width()), float(texture->height()));
            if (doc.contains("rect")) {
                Vector4 r = ReadVector4(doc["rect"]);
                rect = Rect(r.x, r.y, r.z, r.w);
            }
            Vector2 pivot(0.5f, 0.5f);
            if (doc.contains("pivot")) pivot = Vector2(doc["pivot"][0].get<float>(), doc["pivot"][1].get<float>());
            Vector4 border = doc.contains("border") ? ReadVector4(doc["border"]) : Vector4();
            Sprite* sprite = Sprite::Create(texture, rect, pivot, doc.value("pixelsPerUnit", 100.0f), border);
            sprite->SetName(texture->name());
            return sprite;
        }
        if (entry.type == "GameObject") {
            if (!parse(doc)) return nullptr;
            return ObjectTemplate::Build(doc, resolve, error, entry.name);
        }
        if (entry.type == Material::kAssetType) {
            if (!parse(doc)) return nullptr;
            std::string shaderName = doc.value("shader", std::string());
            Shader* shader = shaderName.empty() ? nullptr : Shader::Find(shaderName);
            // A shader of this bundle not loaded yet: load it, so the material gets its passes.
            for (size_t i = 0; !shader && !shaderName.empty() && i < index_.assets.size(); ++i) {
                // The index does not hold the name a shader gives itself, so shaders are loaded in
                // index order until one has it. Those already being made are skipped, as loading
                // them would be refused as a ring.
                if (index_.assets[i].type != Shader::kAssetType || making_[i]) continue;
                auto* candidate = dynamic_cast<Shader*>(LoadEntry(i));
                if (candidate && candidate->name() == shaderName) shader = candidate;
            }
            // When no loaded or bundled shader has the name, one is created from the name alone.
            if (!shader && !shaderName.empty()) shader = Shader::Create(shaderName);
            Material* material = Material::Create(shader);
            material->SetName(Stem(entry.entry));
            if (doc.contains("properties")) {
                for (const auto& [prop, value] : doc["properties"].items()) {
                    // The kind of JSON value picks the setter: a number is a float, an array a
                    // vector, and an object with "asset" a texture.
                    if (value.is_number()) {
                        material->SetFloat(prop, value.get<float>());
                    } else if (value.is_array()) {
                        material->SetVector(prop, ReadVector4(value));
                    } else if (value.is_object() && value.contains("asset")) {
                        // The name is lowered first because ResolveReference compares it exactly
                        // with the names in the index entry. A missing texture only logs a warning
                        // and sets null, so the material still loads.
                        auto* texture = dynamic_cast<Texture*>(resolve(AsciiText::ToLower(value["asset"].get<std::string>()), Texture::kAssetType));
                        if (!texture) Debug::LogWarning("Material " + entry.name + ": texture " + prop + " is missing");
                        material->SetTexture(prop, texture);
                    } else {
                        // The material is already a live object here, so it has to be destroyed
                        // before the load is given up.
                        Object::DestroyImmediate(material);
                        error = "material property " + prop + " has an unsupported value";
                        return nullptr;
                    }
                }
            }
            if (doc.contains("keywords"))
                for (const auto& k : doc["keywords"]) material->EnableKeyword(k.get<std::string>());
            if (auto q = doc.find("renderQueue"); q != doc.end() && q->is_number_integer()) material->SetRenderQueue(q->get<int>());
            if (auto i = doc.find("enableInstancing"); i != doc.end() && i->is_boolean()) material->SetEnableInstancing(i->get<bool>());
            return material;
        }
        if (entry.type == Shader::kAssetType) {
            Shader* shader = ShaderJson::Read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), Stem(entry.entry), error);
            if (!shader) return nullptr;
            return shader;
        }
        if (entry.type == ComputeShader::kAssetType)
            return ComputeShaderJson::Read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), Stem(entry.entry), error);
        if (entry.type == Mesh::kAssetType)
        {
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            const std::string lower = AsciiText::ToLower(entry.entry);
            // The ending of the archive entry tells a set from a single mesh; ".meshes" is 7
            // characters long.
            const bool isSet = lower.size() > 7 && lower.compare(lower.size() - 7, 7, ".meshes") == 0;
            if (!isSet) return MeshJson::Read(text, Stem(entry.entry), error);
            std::vector<Mesh*> meshes = MeshJson::ReadSet(text, error);
            if (meshes.empty()) return nullptr;
            // A set of three meshes returns the first as the asset and leaves the other two here,
            // where LoadEntry picks them up as sub-assets.
            madeSubAssets_.assign(meshes.begin() + 1, meshes.end());
            return meshes.front();
        }
        if (entry.type == Font::kAssetType) {
            // ".fontsettings" is 13 characters long. Such an entry is a JSON document, of which
            // only the name is used, and the font gets no font data.
            if (entry.name.size() > 13 && entry.name.rfind(".fontsettings") == entry.name.size() - 13) {
                if (!parse(doc)) return nullptr;
                return Object::Create<Font>(doc.value("name", Stem(entry.entry)), std::vector<uint8_t>{});
            }
            return Object::Create<Font>(Stem(entry.entry), std::move(bytes));
        }
        if (entry.type == ScriptableObject::kAssetType) {
            if (!parse(doc)) return nullptr;
            SerializeContext context;
            // Called for object references in the data. A value that is not an object with "asset"
            // reads as null, and one without "type" accepts an asset of any type.
            context.readObject = [&resolve](const json& value) -> Object* {
                if (!value.is_object() || !value.contains("asset")) return nullptr;
                return resolve(AsciiText::ToLower(value["asset"].get<std::string>()), value.value("type", std::string()));
            };
            // The entry's stem replaces any name written in the document before the fields are
            // read.
            if (doc.is_object()) doc["name"] = Stem(entry.entry);
            ScriptableObject* data = ScriptableObject::CreateFromJson(doc, context, error);
            if (data) data->SetName(Stem(entry.entry));
            return data;
        }
        if (entry.type == AudioClip::kAssetType) return AudioClip::Decode(Stem(entry.entry), bytes, error);
        if (entry.type == AudioMixerGroup::kAssetType) {
            if (!parse(doc)) return nullptr;
            return AudioMixerGroup::Create(doc.value("name", Stem(entry.entry)));
        }
        if (entry.type == AssetBundleManifest::kAssetType) {
            AssetBundleManifestData data;
            if (!AssetBundleManifestData::Parse(std::string(bytes.begin(), bytes.end()), data, error)) return nullptr;
            return AssetBundleManifest::Create(data, error);
        }
        // Registered readers come last, so one registered under a built-in type name is not
        // reached.
        if (const AssetReader* reader = FindAssetReader(entry.type)) {
            Object* made = (*reader)(bytes, error);
            if (made) made->SetName(Stem(entry.entry));
            return made;
        }
    } catch (const json::exception& e) {
        error = std::string("malformed document: ") + e.what();
        return nullptr;
    } catch (const Exception& e) {
        error = e.what();
        return nullptr;
    }
    error = "unknown asset type " + entry.type;
    return nullptr;
}

// Builds each root object of the scene document and moves it into the scene with the given handle.
// An unreadable document builds nothing.
void AssetBundle::BuildScene(size_t scene, int sceneHandle) {
    std::string error;
    std::vector<uint8_t> bytes;
    const auto& entry = index_.scenes[scene];
    if (!zip_->Read(entry.entry, bytes, error)) {
        Debug::LogError("Failed to load scene " + entry.path + " from AssetBundle " + name() + ": " + error);
        return;
    }
    json doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("roots") || !doc["roots"].is_array()) {
        Debug::LogError("Failed to load scene " + entry.path + " from AssetBundle " + name() + ": not a scene document");
        return;
    }
    for (const auto& root : doc["roots"]) {
        GameObject* go = ObjectTemplate::Build(
            root,
            // Scene objects refer to assets of any open bundle by name.
            [](const std::string& asset, const std::string& type) -> Object* {
                // Bundles are asked in the order they were opened and the first that can load the
                // asset wins, so the same name in two bundles gives the one from the earlier.
                for (AssetBundle* b : Loaded())
                    if (Object* found = b->LoadAsset(asset, type)) return found;
                return nullptr;
            },
            error, entry.path);
        if (!go) {
            Debug::LogError("Failed to load scene " + entry.path + " from AssetBundle " + name() + ": " + error);
            // A root that cannot be built is logged and skipped; the others still go into the
            // scene.
            continue;
        }
        go->MoveToScene(sceneHandle);
    }
}

// With false, loaded assets live on without the bundle, and opening it again makes new objects for
// them. With true they are destroyed too, which has to happen first, because closing empties the
// slots they are found through.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (closed_) return;
    if (unloadAllLoadedObjects) {
        for (auto& ref : loaded_)
            if (Object* o = ref.get()) Object::DestroyImmediate(o);
        for (auto& subs : subAssets_)
            for (auto& ref : subs)
                if (Object* o = ref.get()) Object::DestroyImmediate(o);
    }
    Object::DestroyImmediate(this);
}

void AssetBundle::OnDestroyObject() {
    // Set first, so that loads asked for from here on return null instead of reaching for the
    // archive released below.
    closed_ = true;
    auto& loaded = Loaded();
    // Leaving the list also frees the name, so the same bundle can be opened again.
    loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
    for (const auto& scene : sceneNames_) SceneManager::UnregisterScene(scene);
    // Only the bundle's own handles are dropped; the assets themselves are not destroyed here.
    for (auto& ref : loaded_) ref.Reset();
    subAssets_.clear();
    zip_.reset();
}

int AssetBundle::UnloadUnusedLoadedAssets() {
    // An asset freed in one pass may have been the last holder of another (a sprite of its
    // texture), so repeat until a pass frees nothing.
    int total = 0;
    // Loading a sprite tracks its texture first. If nothing else uses either, the first pass keeps
    // the texture and frees the sprite, the second frees the texture and the third finds nothing,
    // so the total is 2.
    for (int freed = UnloadUnusedPass(); freed > 0; freed = UnloadUnusedPass()) total += freed;
    return total;
}

int AssetBundle::UnloadUnusedPass() {
    auto& tracked = TrackedAssets();
    int count = 0;
    std::vector<Tracked> keep;
    for (auto& t : tracked) {
        auto life = t.life.lock();
        // Assets already destroyed drop out of the list here and are not counted as freed.
        if (!life || !life->object) continue;
        long handles = long(life.use_count()) - 1;  // not counting the one just taken
        AssetBundle* owner = FindLoaded(t.bundle);
        // The slot counts only if it holds this very object. A bundle opened again under the same
        // name may have fewer entries or a newer object in that place.
        bool ownerHolds = owner && t.entry < owner->loaded_.size() && owner->loaded_[t.entry].life() == life;
        long engineHandles = t.engineHandles + (ownerHolds ? 1 : 0);
        // With a starting count of 1 and the bundle's slot, up to 2 handles mean that nobody else
        // uses the asset; a third keeps it. Once the bundle is closed the limit is 1.
        if (handles <= engineHandles) {
            Object* object = life->object;
            // Gives up the handle taken for the check, so that it does not keep the life record
            // alive through the destruction.
            life.reset();
            Object::DestroyImmediate(object);
            ++count;
        } else {
            keep.push_back(t);
        }
    }
    tracked.swap(keep);
    return count;
}

} // namespace Zemble
