#include "boot/LuaBundleLoader.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>

#include "boot/BootServices.h"
#include "boot/EncryptMgr.h"
#include "boot/SafePath.h"
#include "framework/assets/Encrypter.h"
#include "platform/engine/base/RegularFile.h"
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

#include <luajit.h>

namespace fs = std::filesystem;
using Zemble::AsciiText;
using Zemble::AssetBundle;
using Zemble::Files;
using Zemble::Debug;
using Zemble::Format;

namespace {
// The Lua manifest is a list of bundle names and hashes: far below this.
constexpr std::uint64_t kMaxManifestBytes = std::uint64_t{64} << 20;

// The bootstrap: the same bindings as the scripts, plus the loader's own helpers in the
// hidden global below (taken and cleared on the first line).
constexpr const char* kBootstrap = R"LUA(
local host = __LuaBundleLookup
__LuaBundleLookup = nil
local cacheDir = EncryptMgr.GetEncryptPath("BundleCache")
local cachePath = host.persistentDataPath .. "/" .. cacheDir
local manifestPath = cachePath .. "/" .. EncryptMgr.GetEncryptPath("LuaAssetBundle/LuaAssetBundle.lua")

local function shippedManifestText()
    local aliasPath = GameRoot.GetAliasResPath("AssetBundle/LuaAssetBundle/LuaAssetBundle.lua")
    if EncryptMgr.IsEncryptAsset() then
        return EncryptMgr.ReadEncryptFile(host.streamingAssetsPath .. "/" .. aliasPath)
    end
    return StreamingAssets.ReadAllText(aliasPath)
end

local function shippedPath(name, hash)
    return host.streamingAssetsPath .. "/" ..
        GameRoot.GetAliasResPath(string.format("AssetBundle/LuaAssetBundle/%s-%s", name, hash))
end

-- Chooses a file for every bundle of the manifest. For a downloaded manifest, a bundle with
-- neither a sound cached copy nor a shipped file of that very version makes the whole
-- manifest unusable: the answer is then nil and the bundle's name.
-- Bundles go in name order, so a key two bundles list always goes to the same one (table
-- order differs between Lua states and runs).
local function plan(bundleInfos, downloaded)
    local mappings = {}
    local names = {}
    for name in pairs(bundleInfos) do
        if type(name) == "string" then names[#names + 1] = name end
    end
    table.sort(names)
    for _, name in ipairs(names) do
        local info = bundleInfos[name]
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
                    local damaged = false
                    if host.Exists(cached) then
                        if host.CheckCached(cached, info.hash) then
                            bundlePath = cached
                        else
                            damaged = true
                        end
                    end
                    if not bundlePath then
                        local shipped = shippedPath(name, info.hash)
                        if downloaded and not host.Exists(shipped) then
                            return nil, name, damaged
                        end
                        if damaged then
                            host.Refuse("[LuaBundleLoader] cached bundle does not match its hash, deleted: " .. cached .. " " .. info.hash)
                        end
                        bundlePath = shipped
                    end
                    mappings[#mappings + 1] = { deps = info.deps, path = bundlePath }
                end
            end
        end
    end
    return mappings
end

local mappings
if host.Exists(manifestPath) then
    local manifest, problem = host.ReadManifest(host.ReadText(manifestPath), "LuaAssetBundle.lua")
    local broken, damaged
    if manifest then
        mappings, broken, damaged = plan(manifest.bundleInfos, true)
        if not mappings then
            problem = "its bundle " .. broken .. (damaged and " does not match its hash" or " is missing")
        end
    end
    if not mappings then
        -- Never a mix of two versions: the shipped scripts serve as a whole, and without the
        -- downloaded manifest the next update downloads again.
        host.DropManifest(manifestPath)
        host.Refuse("[LuaBundleLoader] the downloaded Lua scripts cannot be used, " .. problem ..
            "; the downloaded manifest is deleted and the shipped scripts serve")
    end
end
if not mappings then
    local manifest, problem = host.ReadManifest(shippedManifestText(), "LuaAssetBundle.lua")
    if not manifest then error(problem) end
    mappings = plan(manifest.bundleInfos, false)
end
for _, mapping in ipairs(mappings) do
    for _, key in ipairs(mapping.deps) do
        host.Add(tostring(key), mapping.path)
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
        {"ReadManifest", &LookupReadManifest}, {"DropManifest", &LookupDropManifest},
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
        // The manifest's text: a regular file only, opened without blocking, and up to a bound;
        // anything else reads as no text (a missing file as before, quietly).
        std::vector<std::uint8_t> text;
        try {
            text = Zemble::RegularFile::Open(path, kMaxManifestBytes).ReadAll();
        } catch (const Zemble::FileNotFoundException&) {
        } catch (const std::exception& e) {
            Debug::LogError(Format("[LuaBundleLoader] cannot read {0}: it {1}", std::string(path), std::string(e.what())));
        }
        lua_pushlstring(L, reinterpret_cast<const char*>(text.data()), text.size());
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
// broken one is deleted so that it is downloaded again. The bootstrap reports it: it alone
// knows whether the shipped bundle or the shipped manifest takes over.
int LuaBundleLoader::LookupCheckCached(lua_State* L) {
    std::string path = luaL_checkstring(L, 1);
    std::string expected = luaL_checkstring(L, 2);
    bool valid = false;
    {
        auto actual = Zemble::Hash128::ComputeFile(path);
        Zemble::Hash128 wanted = Zemble::Hash128::Parse(expected);
        valid = actual && wanted.isValid() && *actual == wanted;
        if (!valid) {
            std::error_code ec;
            fs::remove(path, ec);
        }
    }
    lua_pushboolean(L, valid);
    return 1;
}

LuaBundleLoader::ManifestLimits LuaBundleLoader::manifestLimits;

namespace {
// The manifest comes from downloaded data: it runs in a state of its own with no libraries,
// the compiler off (so that the count hook sees every instruction), within an instruction
// budget and a memory bound.
struct ManifestRun {
    long long instructions = 0;
    long long budget = 0;
    int memoryKB = 0;
};
ManifestRun* currentRun = nullptr;

void ManifestHook(lua_State* L, lua_Debug*) {
    ManifestRun* run = currentRun;
    if (!run) return;
    if (++run->instructions > run->budget) luaL_error(L, "the Lua bundle manifest runs too long");
    if (lua_gc(L, LUA_GCCOUNT, 0) > run->memoryKB) luaL_error(L, "the Lua bundle manifest uses too much memory");
}

struct StateCloser {
    void operator()(lua_State* L) const { lua_close(L); }
};

// Copies the one accepted shape, { bundleInfos = { [name] = { hash = "...", deps = { "key", ... } } } },
// from the sandbox (table on its top) into `to`; entries of another shape arrive as false, so
// that the bootstrap refuses them by name.
void CopyBundleInfos(lua_State* from, lua_State* to) {
    lua_newtable(to);
    lua_pushnil(from);
    while (lua_next(from, -2) != 0) {
        if (lua_type(from, -2) == LUA_TSTRING) {
            size_t n = 0;
            const char* name = lua_tolstring(from, -2, &n);
            lua_pushlstring(to, name, n);
            if (lua_type(from, -1) != LUA_TTABLE) {
                lua_pushboolean(to, 0);
            } else {
                lua_newtable(to);
                lua_getfield(from, -1, "hash");
                if (lua_type(from, -1) == LUA_TSTRING) {
                    size_t hn = 0;
                    const char* hash = lua_tolstring(from, -1, &hn);
                    lua_pushlstring(to, hash, hn);
                    lua_setfield(to, -2, "hash");
                }
                lua_pop(from, 1);
                lua_getfield(from, -1, "deps");
                if (lua_type(from, -1) == LUA_TTABLE) {
                    lua_newtable(to);
                    for (int i = 1;; ++i) {
                        lua_rawgeti(from, -1, i);
                        int type = lua_type(from, -1);
                        if (type == LUA_TNIL) {
                            lua_pop(from, 1);
                            break;
                        }
                        if (type == LUA_TSTRING || type == LUA_TNUMBER) {
                            lua_pushvalue(from, -1);  // converting a copy keeps the table intact
                            size_t kn = 0;
                            const char* key = lua_tolstring(from, -1, &kn);
                            lua_pushlstring(to, key, kn);
                            lua_rawseti(to, -2, static_cast<int>(lua_objlen(to, -2)) + 1);
                            lua_pop(from, 1);
                        }
                        lua_pop(from, 1);
                    }
                    lua_setfield(to, -2, "deps");
                }
                lua_pop(from, 1);
            }
            lua_rawset(to, -3);
        }
        lua_pop(from, 1);
    }
}
} // namespace

// (text, chunk name) -> a table { bundleInfos = ... } copied out of the sandbox, or nil and
// the reason.
int LuaBundleLoader::LookupReadManifest(lua_State* L) {
    size_t n = 0;
    const char* text = luaL_checklstring(L, 1, &n);
    const char* chunk = luaL_optstring(L, 2, "LuaAssetBundle.lua");
    std::unique_ptr<lua_State, StateCloser> sandbox(luaL_newstate());
    if (!sandbox) return luaL_error(L, "no memory for the Lua bundle manifest");
    lua_State* S = sandbox.get();
    luaJIT_setmode(S, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    std::string problem;
    if (n > 0 && text[0] == LUA_SIGNATURE[0]) {
        problem = "the Lua bundle manifest is not Lua source";  // bytecode is never checked by the loader
    } else if (luaL_loadbuffer(S, text, n, chunk) != 0) {
        problem = lua_tostring(S, -1) ? lua_tostring(S, -1) : "the Lua bundle manifest does not load";
    } else {
        lua_newtable(S);  // an empty environment: the manifest can only build a table
        lua_setfenv(S, -2);
        ManifestRun run{0, manifestLimits.instructionBudget,
                        static_cast<int>(std::min<long long>(manifestLimits.memoryBytes / 1024, 1LL << 30))};
        ManifestRun* outer = currentRun;
        currentRun = &run;
        lua_sethook(S, &ManifestHook, LUA_MASKCOUNT, 1);
        int status = lua_pcall(S, 0, 1, 0);
        lua_sethook(S, nullptr, 0, 0);
        currentRun = outer;
        if (status != 0) {
            problem = lua_tostring(S, -1) ? lua_tostring(S, -1) : "the Lua bundle manifest failed";
        } else if (lua_type(S, -1) != LUA_TTABLE) {
            problem = "the Lua bundle manifest has no bundleInfos table";
        } else {
            lua_getfield(S, -1, "bundleInfos");
            if (lua_type(S, -1) != LUA_TTABLE) problem = "the Lua bundle manifest has no bundleInfos table";
        }
    }
    if (!problem.empty()) {
        lua_pushnil(L);
        lua_pushlstring(L, problem.data(), problem.size());
        return 2;
    }
    luaL_checkstack(L, 8, "the Lua bundle manifest");
    lua_newtable(L);
    CopyBundleInfos(S, L);
    lua_setfield(L, -2, "bundleInfos");
    return 1;
}

// Deletes the downloaded Lua manifest (only a file inside the bundle cache).
int LuaBundleLoader::LookupDropManifest(lua_State* L) {
    std::string path = luaL_checkstring(L, 1);
    if (Self(L)->IsInBundleCache(path)) {
        std::error_code ec;
        fs::remove(path, ec);
        if (ec) Debug::LogError(Format("[LuaBundleLoader] the downloaded Lua manifest cannot be deleted: {0} {1}", path, ec.message()));
    }
    return 0;
}

int LuaBundleLoader::LookupAdd(lua_State* L) {
    std::string key = luaL_checkstring(L, 1);
    std::string path = luaL_checkstring(L, 2);
    Self(L)->AddLuaBundle(key, path);
    return 0;
}

std::optional<std::string> LuaBundleLoader::ReadFile(const std::string& fileName) {
    const GameLifecycle::Facts& dev = BootServices::Get().facts;
    if (dev.useLocalLuaFiles && dev.useLocalLuaFiles()) {
        if (const auto record = dev.recordLuaFileTime) record(fileName);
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
