#include "boot/LuaBundleLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "boot/EncryptMgr.h"
#include "boot/SafePath.h"
#include "framework/assets/Encrypter.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/AsciiText.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Files.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/assets/Hash128.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/lua/LuaDebug.h"
#include "platform/lua/LuaState.h"

namespace fs = std::filesystem;
using Zemble::AsciiText;
using Zemble::AssetBundle;
using Zemble::Files;
using Zemble::Debug;
using Zemble::Format;

namespace {
LuaBundleLoader::DeveloperFiles& developerFiles() {
    static LuaBundleLoader::DeveloperFiles hooks;
    return hooks;
}

// The bootstrap: the same bindings as the scripts, plus the loader's own helpers in the
// hidden global below (taken and cleared on the first line).
constexpr const char* kBootstrap = R"LUA(
local host = __LuaBundleLookup
__LuaBundleLookup = nil
local cacheDir = EncryptMgr.GetEncryptPath("BundleCache")
local cachePath = host.persistentDataPath .. "/" .. cacheDir
local manifestPath = cachePath .. "/" .. EncryptMgr.GetEncryptPath("LuaAssetBundle/LuaAssetBundle.lua")
local text
if host.Exists(manifestPath) then
    text = host.ReadText(manifestPath)
else
    local aliasPath = GameRoot.GetAliasResPath("AssetBundle/LuaAssetBundle/LuaAssetBundle.lua")
    if EncryptMgr.IsEncryptAsset() then
        text = EncryptMgr.ReadEncryptFile(host.streamingAssetsPath .. "/" .. aliasPath)
    else
        text = StreamingAssets.ReadAllText(aliasPath)
    end
end
local manifest = assert(loadstring(text, "LuaAssetBundle.lua"))()
if type(manifest) ~= "table" or type(manifest.bundleInfos) ~= "table" then
    error("the Lua bundle manifest has no bundleInfos table")
end
for name, info in pairs(manifest.bundleInfos) do
    if type(name) == "string" and string.match(name, "lua/.+") then
        if type(info) ~= "table" or type(info.hash) ~= "string" or type(info.deps) ~= "table" then
            host.Refuse("[LuaBundleLoader] manifest entry without hash or deps: " .. name)
        else
            local relative = string.format("LuaAssetBundle/%s-%s", name, info.hash)
            if not host.IsSafe(relative) then
                host.Refuse("[LuaBundleLoader] manifest bundle leaves the bundle folder: " .. relative)
            else
                local cached = cachePath .. "/" .. EncryptMgr.GetEncryptPath(relative)
                local bundlePath
                if host.Exists(cached) and host.CheckCached(cached, info.hash) then
                    bundlePath = cached
                else
                    bundlePath = host.streamingAssetsPath .. "/" ..
                        GameRoot.GetAliasResPath(string.format("AssetBundle/LuaAssetBundle/%s-%s", name, info.hash))
                end
                for _, key in ipairs(info.deps) do
                    host.Add(tostring(key), bundlePath)
                end
            end
        end
    end
end
AddLuaBundle = nil
)LUA";

// `require` passes module names ("game.main"); paths ("lib/startup", "x.lua") pass as they are.
std::string ModulePath(const std::string& name) {
    if (name.find('/') != std::string::npos || AsciiText::EndsWith(name, ".lua")) return name;
    std::string path = name;
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}

LuaBundleLoader* Self(lua_State* L) { return static_cast<LuaBundleLoader*>(lua_touserdata(L, lua_upvalueindex(1))); }
} // namespace

LuaBundleLoader::LuaBundleLoader() { SetZipMode(false); }

LuaBundleLoader::~LuaBundleLoader() {
    for (auto& [path, bundle] : openBundles_)
        if (bundle) bundle->Unload(true);
}

void LuaBundleLoader::SetDeveloperFiles(DeveloperFiles hooks) { developerFiles() = std::move(hooks); }

std::string LuaBundleLoader::GetBundleKey(const std::string& name) {
    std::string key = name;
    if (!AsciiText::EndsWith(key, ".lua")) key += ".lua";
    if (!AsciiText::EndsWith(key, ".bytes")) key += ".bytes";
    return AsciiText::ToLower("Assets/Game/LuaBundle/" + key);
}

bool LuaBundleLoader::IsAllowedBundlePath(const std::string& bundlePath) const {
    return SafePath::IsInsideFolder(bundlePath, Zemble::Application::persistentDataPath()) ||
           SafePath::IsInsideFolder(bundlePath, Zemble::Application::streamingAssetsPath());
}

bool LuaBundleLoader::IsInBundleCache(const std::string& bundlePath) const {
    std::string cache = Zemble::Application::persistentDataPath() + "/" + EncryptMgr::GetEncryptPath("BundleCache");
    return SafePath::IsInsideFolder(bundlePath, cache);
}

void LuaBundleLoader::AddLuaBundle(const std::string& luaFile, const std::string& bundlePath) {
    if (!IsAllowedBundlePath(bundlePath)) {
        Debug::LogError(Format("[LuaBundleLoader] bundle path refused, it is not below the cache or streaming folders: {0}", bundlePath));
        return;
    }
    bundleOfKey_.try_emplace(AsciiText::ToLower(luaFile), bundlePath);
}

void LuaBundleLoader::SetupLuaLookup(ZLua::LuaState& state) {
    ZLua::LuaDebug::Log("Start setup lua lookup");
    lua_State* L = state.L();
    lua_newtable(L);
    const std::pair<const char*, lua_CFunction> helpers[] = {
        {"Exists", &LookupExists}, {"ReadText", &LookupReadText}, {"IsSafe", &LookupIsSafe},
        {"CheckCached", &LookupCheckCached}, {"Add", &LookupAdd},
        {"Refuse", [](lua_State* L) -> int {
             Debug::LogError(luaL_checkstring(L, 1));
             return 0;
         }},
    };
    for (const auto& [name, fn] : helpers) {
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, fn, 1);
        lua_setfield(L, -2, name);
    }
    std::string persistent = Zemble::Application::persistentDataPath();
    std::string streaming = Zemble::Application::streamingAssetsPath();
    lua_pushlstring(L, persistent.data(), persistent.size());
    lua_setfield(L, -2, "persistentDataPath");
    lua_pushlstring(L, streaming.data(), streaming.size());
    lua_setfield(L, -2, "streamingAssetsPath");
    lua_setglobal(L, "__LuaBundleLookup");
    state.DoString(kBootstrap, "LuaState.cs");
    ZLua::LuaDebug::Log("setup lua lookup complete, lua count:{0}", std::to_string(bundleOfKey_.size()));
}

int LuaBundleLoader::LookupExists(lua_State* L) {
    lua_pushboolean(L, Files::Exists(luaL_checkstring(L, 1)));
    return 1;
}

int LuaBundleLoader::LookupReadText(lua_State* L) {
    const char* path = luaL_checkstring(L, 1);
    {
        std::ifstream in(path, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        lua_pushlstring(L, text.data(), text.size());
    }
    return 1;
}

int LuaBundleLoader::LookupIsSafe(lua_State* L) {
    size_t n = 0;
    const char* text = luaL_checklstring(L, 1, &n);
    lua_pushboolean(L, SafePath::IsRelativeInside(std::string_view(text, n)));
    return 1;
}

// A cached bundle is trusted only while its bytes hash to the manifest's hash; a stale or
// broken one is deleted so that it is downloaded again, and the shipped bundle serves.
int LuaBundleLoader::LookupCheckCached(lua_State* L) {
    std::string path = luaL_checkstring(L, 1);
    std::string expected = luaL_checkstring(L, 2);
    bool valid = false;
    {
        auto actual = Zemble::Hash128::ComputeFile(path);
        Zemble::Hash128 wanted = Zemble::Hash128::Parse(expected);
        valid = actual && wanted.isValid() && *actual == wanted;
        if (!valid) {
            Debug::LogError(Format("[LuaBundleLoader] cached bundle does not match its hash, deleted: {0} {1}", path, expected));
            std::error_code ec;
            fs::remove(path, ec);
        }
    }
    lua_pushboolean(L, valid);
    return 1;
}

int LuaBundleLoader::LookupAdd(lua_State* L) {
    std::string key = luaL_checkstring(L, 1);
    std::string path = luaL_checkstring(L, 2);
    Self(L)->AddLuaBundle(key, path);
    return 0;
}

std::optional<std::string> LuaBundleLoader::ReadFile(const std::string& fileName) {
    auto& dev = developerFiles();
    if (dev.useLocalFiles && dev.useLocalFiles()) {
        if (dev.recordFileTime) dev.recordFileTime(fileName);
        std::optional<std::string> bytes = ZLua::LuaFileLoader::ReadFile(fileName);
        if (bytes && fileName.rfind("lib/", 0) == 0) {
            auto plain = Takrel::Encrypter::Decrypt(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
            return std::string(plain.begin(), plain.end());
        }
        return bytes;
    }
    return ReadFromBundle(ModulePath(fileName));
}

std::optional<std::string> LuaBundleLoader::ReadFromBundle(const std::string& name) {
    std::string key = GetBundleKey(name);
    auto mapped = bundleOfKey_.find(key);
    if (mapped == bundleOfKey_.end()) {
        Debug::LogError(Format("Load lua file failed: {0}, bundle is not existed.", key));
        return std::nullopt;
    }
    const std::string path = mapped->second;
    bool closeAfter = unloadAfterRead_.count(path) != 0;

    AssetBundle* bundle = nullptr;
    auto open = openBundles_.find(path);
    if (open == openBundles_.end()) {
        std::string file = path;
        if (EncryptMgr::IsEncryptAsset() && path.find(EncryptMgr::GetEncryptPath("/BundleCache/")) == std::string::npos) {
            std::string streaming = Zemble::Application::streamingAssetsPath();
            std::string rest = path.rfind(streaming, 0) == 0 ? path.substr(streaming.size()) : path;
            std::string copy = Zemble::Application::persistentDataPath() + "/" + EncryptMgr::GetEncryptPath("DecryptLuaCache/" + rest);
            if (EncryptMgr::DecryptAssetBundle(path, copy)) file = copy;
        }
        bundle = AssetBundle::LoadFromFile(file);
        if (!bundle) {
            Debug::LogError(Format("[LuaBundleLoader] AssetBundle.LoadFromFile is failed! {0}, {1}, {2}", path, name, file));
            // Only a downloaded copy is deleted (the next start downloads it again); shipped
            // bundles and their descrambled copies stay.
            if (file == path && IsInBundleCache(path) && Files::Exists(file)) {
                std::error_code ec;
                fs::remove(file, ec);
            }
            return std::nullopt;
        }
        if (!closeAfter) openBundles_[path] = bundle;
    } else {
        bundle = open->second.get();
        if (!bundle) {
            Debug::LogError(Format("[LuaBundleLoader] bundle is failed! {0}, {1}", path, name));
            return std::nullopt;
        }
    }

    auto* asset = bundle->LoadAsset<Zemble::TextAsset>(key);
    if (!asset) {
        if (closeAfter) bundle->Unload(true);
        Debug::LogError(Format("Load lua file failed: {0}, can not load asset fomr bundle.", name));
        return std::nullopt;
    }
    std::string bytes(asset->bytes().begin(), asset->bytes().end());
    Zemble::Resources::UnloadAsset(asset);
    if (closeAfter) bundle->Unload(true);
    return bytes;
}

void LuaBundleLoader::MarkUnloadAfterRead(const std::string& bundlePath) {
    if (!unloadAfterRead_.insert(bundlePath).second) return;
    auto open = openBundles_.find(bundlePath);
    if (open == openBundles_.end()) return;
    Zemble::Ref<AssetBundle> bundle = open->second;
    openBundles_.erase(open);
    if (bundle) bundle->Unload(true);
}

void LuaBundleLoader::RemapLuaBundle(const std::string& luaFile, const std::string& bundlePath) {
    if (!IsAllowedBundlePath(bundlePath)) {
        Debug::LogError(Format("[LuaBundleLoader] bundle path refused, it is not below the cache or streaming folders: {0}", bundlePath));
        return;
    }
    std::string key = GetBundleKey(luaFile);
    auto mapped = bundleOfKey_.find(key);
    if (mapped != bundleOfKey_.end()) {
        std::string old = mapped->second;
        mapped->second = bundlePath;
        MarkUnloadAfterRead(old);
    } else {
        bundleOfKey_[key] = bundlePath;
    }
    MarkUnloadAfterRead(bundlePath);
}

void LuaBundleLoader::UnloadAllBundles() {
    auto bundles = std::move(openBundles_);
    openBundles_.clear();
    for (auto& [path, bundle] : bundles)
        if (bundle) bundle->Unload(true);
}

bool LuaBundleLoader::HasLuaFile(const std::string& name) const { return bundleOfKey_.count(GetBundleKey(name)) != 0; }

std::string LuaBundleLoader::GetAliasName(const std::string& path) const {
    if (useAliases_) {
        if (auto it = aliases_.find(path); it != aliases_.end()) return it->second;
    }
    return path;
}
