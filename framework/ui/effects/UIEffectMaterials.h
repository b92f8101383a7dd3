#pragma once
// The process-wide cache of effect materials: one material per distinct key, counted by its
// holders and destroyed when the last one gives it back. Main thread only.
#include <cstddef>
#include <unordered_map>

#include "framework/ui/effects/UIEffectMaterialKey.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class UIEffectMaterials {
public:
    class MaterialRef {
    public:
        explicit MaterialRef(Zemble::Material* material) : material(material) {}
        Zemble::Material* Material() const { return material.get(); }
        int RefCount() const { return refcount; }
        void SetRefCount(int value) { refcount = value; }

        Zemble::Ref<Zemble::Material> material;
        int refcount = 1;
    };

    class MaterialKeyComparer {
    public:
        bool Equals(const UIEffectMaterialKey& a, const UIEffectMaterialKey& b) const { return a.Equals(b); }
        int GetHashCode(const UIEffectMaterialKey& key) const { return key.GetHashCode(); }
        bool operator()(const UIEffectMaterialKey& a, const UIEffectMaterialKey& b) const { return Equals(a, b); }
        std::size_t operator()(const UIEffectMaterialKey& key) const {
            return static_cast<std::size_t>(static_cast<unsigned>(GetHashCode(key)));
        }
    };

    // One count of the material for the key (made on first use), or null when the key asks
    // for no effect or the material cannot be made.
    static Zemble::Material* Get(const UIEffectMaterialKey& key);
    // Gives back one count; the last count destroys the material (at once outside play mode).
    static void Free(Zemble::Material* material);
    // The same through a handle, also when the material died meanwhile (its count still goes).
    static void Free(const Zemble::Ref<Zemble::Material>& material);

    // What the cache holds: the number of live materials, and a material's count (0 when unknown).
    static std::size_t Count();
    static int RefCount(const Zemble::Material* material);

private:
    using Materials = std::unordered_map<UIEffectMaterialKey, MaterialRef, MaterialKeyComparer, MaterialKeyComparer>;
    static Materials& materials();
    static void FreeById(int instanceId);
    static Materials::iterator FindEntry(const UIEffectMaterialKey& key, int instanceId);
    // By instance id, so a material that died meanwhile is still found.
    static std::unordered_map<int, UIEffectMaterialKey>& lookup();
};

} // namespace Takrel
