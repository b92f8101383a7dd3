/*
 * Answers asset queries with constants and does no work: loads give null or false, and the mapping
 * calls are empty.
 */
#pragma once
// The editor-only resource loader: on the device every member gives its fixed answer.
#include <string>

namespace Zemble {
class GameObject;
class Object;
} // namespace Zemble

class EditorResourceMgr {
public:
    // True here does not mean the asset can be loaded: LoadGameObject and LoadObject return null
    // for the same names, so test the pointer they give.
    static bool IsExistsAsset(const std::string&, const std::string&) { return true; }
    static Zemble::GameObject* LoadGameObject(const std::string&, const std::string&) { return nullptr; }
    static Zemble::Object* LoadObject(const std::string&, const std::string&) { return nullptr; }
    static bool LoadLevelSync(const std::string&, const std::string&) { return false; }
    static void CacheOrginalInstanceMapping(Zemble::GameObject*, Zemble::GameObject*) {}
    static void SweepOriginalInstanceIdMap() {}
    static std::string GetAssetPath(Zemble::Object*) { return {}; }
    static void OutputAssetPathMap() {}
    static bool IsCanLoadAssetInGameObj(Zemble::GameObject*, const std::string&, const std::string&) { return true; }
};
