#pragma once
// The one way to give a renderer its own copies of its materials and, later, to give it back
// the shared materials the copies replaced (destroying the copies). Records are made lazily by
// the two clone getters, one per renderer and kind (first material alone, or the whole array),
// and dropped by the restore calls, by Update once their renderer is destroyed (one per map
// per frame), and all at once by OnGameStop. Main thread only.
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Renderer.h"

class MaterialMgr : public Takrel::Singleton<MaterialMgr> {
public:
    using MaterialArray = std::vector<Zemble::Ref<Zemble::Material>>;

    // Maps keyed by object identity that are searched with an object's own life record, so a
    // per-frame look-up makes no handle.
    struct LifeHash {
        using is_transparent = void;
        std::size_t operator()(const Zemble::ObjectLife* life) const { return std::hash<const void*>()(life); }
        template <class T>
        std::size_t operator()(const Zemble::Ref<T>& r) const { return (*this)(r.life().get()); }
    };
    struct LifeEqual {
        using is_transparent = void;
        static const Zemble::ObjectLife* Of(const Zemble::ObjectLife* life) { return life; }
        template <class T>
        static const Zemble::ObjectLife* Of(const Zemble::Ref<T>& r) { return r.life().get(); }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const { return Of(a) == Of(b); }
    };
    template <class K, class V>
    using RefMap = std::unordered_map<Zemble::Ref<K>, V, LifeHash, LifeEqual>;

    // A clone with the two name lists its registrant passed (kept as given, not interpreted).
    struct SyncEntry {
        Zemble::Ref<Zemble::Material> material;
        std::vector<std::string> namesA;
        std::vector<std::string> namesB;
        friend bool operator==(const SyncEntry&, const SyncEntry&) = default;
    };

    // The renderer's own copy of its first material (null for a null renderer); the first
    // call records the shared material it replaced.
    Zemble::Material* GetClonedMaterial(Zemble::Renderer* renderer);
    // The renderer's own copies of all its materials; the first call records the shared ones.
    MaterialArray GetClonedMaterials(Zemble::Renderer* renderer);
    // The recorded shared material(s), else the renderer's current shared material(s).
    Zemble::Material* GetSharedMaterial(Zemble::Renderer* renderer) const;
    MaterialArray GetSharedMaterials(Zemble::Renderer* renderer) const;
    // Give the renderer these shared materials, dropping its records and destroying its
    // copies; a null material or an empty array changes nothing.
    void SetSharedMaterial(Zemble::Renderer* renderer, Zemble::Material* material);
    void SetSharedMaterials(Zemble::Renderer* renderer, const MaterialArray& materials);
    // Back to the recorded shared materials (array record first), destroying the copies.
    void ResumeSharedMaterials(Zemble::Renderer* renderer);
    // Copies render queue and keyword list from each recorded shared material to the copy in
    // the same slot.
    void ResumeMaterialsKeywordsAndRenderQueue(Zemble::Renderer* renderer);
    void RegisterSyncMaterials(Zemble::Renderer* renderer, const std::vector<std::string>& namesA,
                               const std::vector<std::string>& namesB);
    void UnRegisterSyncMaterials(Zemble::Renderer* renderer);
    bool IsNeedSyncMaterial() const { return needSyncMaterial; }
    bool IsArtEdit() const { return artEdit; }

    // Per frame: forgets at most one record of a destroyed renderer in each map.
    void Update();
    void OnGameStartup() {}
    // Forgets every record (restart); restores and destroys nothing.
    void OnGameStop();

    // Switches that nothing in the host sets; the scripts and tools may.
    bool needSyncMaterial = false;
    bool useSharedMaterials = false;
    bool artEdit = false;

    // Read access for tools and tests.
    const RefMap<Zemble::Renderer, MaterialArray>& sharedMaterialArrays() const { return arrays_; }
    const RefMap<Zemble::Renderer, Zemble::Ref<Zemble::Material>>& sharedMaterialSingles() const { return singles_; }
    const std::unordered_map<Zemble::Ref<Zemble::Material>, std::vector<SyncEntry>>& syncMaterials() const { return sync_; }

private:
    void RestoreMaterialArray(Zemble::Renderer* renderer, const MaterialArray& materials);
    void RestoreSingleMaterial(Zemble::Renderer* renderer, Zemble::Material* material);
    template <class Map>
    static void RemoveFirstDestroyed(Map& map);

    std::unordered_map<Zemble::Ref<Zemble::Material>, std::vector<SyncEntry>> sync_;
    RefMap<Zemble::Renderer, MaterialArray> arrays_;
    RefMap<Zemble::Renderer, Zemble::Ref<Zemble::Material>> singles_;
    MaterialArray scratch_ = MaterialArray(1);
};
