#pragma once
// The Lua state's file loader: script bytes come from text assets inside Lua asset bundles.
// A manifest lists, per bundle, its hash and its scripts; the bootstrap (SetupLuaLookup) maps
// every script key to the path of its bundle, a downloaded (cached) bundle winning over the
// shipped one bundle by bundle. Bundles open on their first read and stay open; remapped
// scripts are read from bundles opened and closed around every read.
//
// Bundle paths must lie below the persistent-data or the streaming-assets folder; others are
// refused with an error (they come from downloaded data). A cached bundle serves only while
// its bytes hash to the manifest's hash; otherwise it is deleted and the shipped one of that
// version serves. When a downloaded manifest names a bundle that neither the cache (sound) nor
// the shipped files hold, the downloaded manifest is deleted and the shipped manifest with its
// bundles serves as a whole. The manifest runs in a sandbox: no libraries, bounded
// instructions and memory, only its table shape is taken.
#include <lua.hpp>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Ref.h"
#include "platform/lua/LuaFileLoader.h"

namespace ZLua {
class LuaState;
}

class LuaBundleLoader : public ZLua::LuaFileLoader {
public:
    // Installs itself as the binding layer's loader, zip mode off.
    LuaBundleLoader();
    ~LuaBundleLoader() override;

    // "lib/startup" and "lib/startup.lua" -> "assets/game/luabundle/lib/startup.lua.bytes".
    static std::string GetBundleKey(const std::string& name);

    // Maps the lower-cased file name to the bundle unless it is mapped already (first wins).
    void AddLuaBundle(const std::string& luaFile, const std::string& bundlePath);
    // Reads the manifest and maps every script (run as Lua under the chunk name "LuaState.cs",
    // with the EncryptMgr, GameRoot and StreamingAssets bindings registered). Lua errors come
    // back as LuaException.
    void SetupLuaLookup(ZLua::LuaState& state);

    std::optional<std::string> ReadFile(const std::string& fileName) override;
    std::optional<std::string> ReadFromBundle(const std::string& name);

    // Points one script at another bundle; both bundles become open-read-close.
    void RemapLuaBundle(const std::string& luaFile, const std::string& bundlePath);
    // Closes every kept bundle (with its objects) and forgets them.
    void UnloadAllBundles();
    bool HasLuaFile(const std::string& name) const;
    std::string GetAliasName(const std::string& path) const;

    // Read-only views (diagnostics and tests).
    const std::map<std::string, std::string>& BundleOfKey() const { return bundleOfKey_; }
    bool IsBundleOpen(const std::string& bundlePath) const { return openBundles_.count(bundlePath) != 0; }
    bool IsUnloadAfterRead(const std::string& bundlePath) const { return unloadAfterRead_.count(bundlePath) != 0; }

    // The developer tools' switch to plain script files (boot's facts useLocalLuaFiles and
    // recordLuaFileTime): when it answers true, reads record the file for the developer reload
    // and go to the base loader's search paths (files under "lib/" through the file
    // encrypter). Off until start-up installs the facts.

    // Bounds of the manifest run (settings; the defaults are far above a real manifest).
    struct ManifestLimits {
        long long instructionBudget = 50'000'000;
        long long memoryBytes = 256LL << 20;
    };
    static ManifestLimits manifestLimits;

private:
    bool IsAllowedBundlePath(const std::string& bundlePath) const;
    bool IsInBundleCache(const std::string& bundlePath) const;
    void MarkUnloadAfterRead(const std::string& bundlePath);
    static int LookupExists(lua_State* L);
    static int LookupReadText(lua_State* L);
    static int LookupIsSafe(lua_State* L);
    static int LookupCheckCached(lua_State* L);
    static int LookupAdd(lua_State* L);
    static int LookupReadManifest(lua_State* L);
    static int LookupDropManifest(lua_State* L);

    std::map<std::string, std::string> bundleOfKey_;
    std::map<std::string, Zemble::Ref<Zemble::AssetBundle>> openBundles_;
    std::map<std::string, std::string> aliases_;
    std::set<std::string> unloadAfterRead_;
    bool useAliases_ = false;
};
