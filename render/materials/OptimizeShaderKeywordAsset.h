#pragma once
// The post-effect keyword table: instead of one shader keyword per effect, a material switches
// on "ENABLE_POST_EFFECT" and carries the active effects as bits of its int property
// "_PostEffectType". The data asset maps effect names to those bits; the last one enabled
// (loaded) is Instance, and the by-name operations go through it. Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/ScriptableObject.h"

class OptimizeShaderKeywordAsset : public Zemble::ScriptableObject {
public:
    static constexpr const char* kDataType = "OptimizeShaderKeywordAsset";
    static constexpr const char* kPostEffectKeyword = "ENABLE_POST_EFFECT";
    static constexpr const char* kPostEffectProperty = "_PostEffectType";

    struct Keyword {
        int mask = 0;
        std::string key;
    };

    // Registers the data type (done once at start; safe to call again).
    static void RegisterDataType();
    // A new enabled asset of the given table (tools and tests; bundles load theirs).
    static OptimizeShaderKeywordAsset* Create(std::vector<Keyword> keywords);

    // A new asset with an empty table that leaves the shared one in place (what scripts make).
    static OptimizeShaderKeywordAsset* CreateUnshared();

    static OptimizeShaderKeywordAsset* Instance() { return instance_.get(); }
    // Scripts may replace the shared asset, or clear it with null.
    static void SetInstance(OptimizeShaderKeywordAsset* asset) { instance_ = asset; }

    // Switches the keyword on and ors the mask into "_PostEffectType" (exclusive: writes the
    // mask alone). Nothing for a null material.
    static void EnableKeyword(Zemble::Material* material, int mask, bool exclusive = false);
    static void EnableKeyword(Zemble::Material* material, const std::string& name, bool exclusive = false);
    // Switches the keyword off when no bit outside the mask is left; the property keeps its bits.
    static void DisableKeyword(Zemble::Material* material, int mask);
    static void DisableKeyword(Zemble::Material* material, const std::string& name);

    // The name of a mask ("" when unknown) and the mask of a name (0 when unknown).
    std::string GetKeyword(int mask) const;
    int GetKeywordMask(const std::string& name) const;

    // Serialised table.
    std::vector<Keyword> keywords;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unordered_map<std::string, int> key2IndexMap_;
    std::unordered_map<int, std::string> index2Keymap_;
    static inline Zemble::Ref<OptimizeShaderKeywordAsset> instance_;
};
