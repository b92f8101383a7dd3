#include "render/materials/MaterialMgr.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"

using Zemble::Material;
using Zemble::Ref;
using Zemble::Renderer;

Material* MaterialMgr::GetClonedMaterial(Renderer* renderer) {
    if (!renderer) return nullptr;
    if (useSharedMaterials) return renderer->sharedMaterial();
    const Zemble::ObjectLife* life = renderer->life().get();
    if (singles_.find(life) == singles_.end()) {
        Ref<Material> shared(renderer->sharedMaterial());
        // A whole-array record made earlier holds the true shared material of slot 0: the
        // renderer's current one may already be a copy.
        auto array = arrays_.find(life);
        if (array != arrays_.end() && !array->second.empty()) shared = array->second[0];
        singles_.emplace(Ref<Renderer>(renderer), std::move(shared));
    }
    return renderer->material();
}

MaterialMgr::MaterialArray MaterialMgr::GetClonedMaterials(Renderer* renderer) {
    if (!renderer) return {};
    if (useSharedMaterials) return renderer->sharedMaterials();
    const Zemble::ObjectLife* life = renderer->life().get();
    if (arrays_.find(life) == arrays_.end()) {
        MaterialArray shared = renderer->sharedMaterials();
        auto single = singles_.find(life);
        if (single != singles_.end() && !shared.empty()) shared[0] = single->second;
        arrays_.emplace(Ref<Renderer>(renderer), std::move(shared));
    }
    return renderer->materials();
}

Material* MaterialMgr::GetSharedMaterial(Renderer* renderer) const {
    if (!renderer) return nullptr;
    auto single = singles_.find(renderer->life().get());
    if (single != singles_.end()) return single->second.get();
    return renderer->sharedMaterial();
}

MaterialMgr::MaterialArray MaterialMgr::GetSharedMaterials(Renderer* renderer) const {
    if (!renderer) return {};
    auto array = arrays_.find(renderer->life().get());
    if (array != arrays_.end()) return array->second;
    return renderer->sharedMaterials();
}

void MaterialMgr::RestoreMaterialArray(Renderer* renderer, const MaterialArray& materials) {
    if (!renderer) return;
    Ref<Renderer> key(renderer);
    auto array = arrays_.find(key);
    bool recorded = array != arrays_.end() || singles_.count(key) != 0;
    if (array != arrays_.end()) arrays_.erase(array);
    // The copies go before the new array replaces them: a copy made for a single record would
    // otherwise be dropped from the renderer without being destroyed.
    if (recorded) {
        const MaterialArray& slots = renderer->sharedMaterials();
        for (size_t i = 0; i < slots.size(); ++i)
            if (renderer->ownsMaterial(i) && slots[i]) Zemble::Object::Destroy(slots[i].get());
    }
    renderer->SetSharedMaterials(materials);
}

void MaterialMgr::RestoreSingleMaterial(Renderer* renderer, Material* material) {
    if (!renderer) return;
    auto single = singles_.find(renderer->life().get());
    if (single != singles_.end()) {
        singles_.erase(single);
        if (renderer->ownsMaterial(0) && renderer->sharedMaterial()) Zemble::Object::Destroy(renderer->sharedMaterial());
    }
    renderer->SetSharedMaterial(material);
}

void MaterialMgr::ResumeSharedMaterials(Renderer* renderer) {
    if (!renderer) return;
    Ref<Renderer> key(renderer);
    auto array = arrays_.find(key);
    if (array != arrays_.end()) {
        MaterialArray recorded = array->second;  // the restore erases the record
        RestoreMaterialArray(renderer, recorded);
    }
    auto single = singles_.find(key);
    if (single != singles_.end()) {
        Ref<Material> recorded = single->second;
        RestoreSingleMaterial(renderer, recorded.get());
    }
}

void MaterialMgr::SetSharedMaterial(Renderer* renderer, Material* material) {
    if (!material) return;
    scratch_[0] = material;
    RestoreMaterialArray(renderer, scratch_);
    scratch_[0].Reset();
    RestoreSingleMaterial(renderer, material);
}

void MaterialMgr::SetSharedMaterials(Renderer* renderer, const MaterialArray& materials) {
    if (materials.empty()) return;
    MaterialArray copy = materials;  // the caller may pass one of our own records
    RestoreMaterialArray(renderer, copy);
    RestoreSingleMaterial(renderer, copy[0].get());
}

void MaterialMgr::ResumeMaterialsKeywordsAndRenderQueue(Renderer* renderer) {
    if (!renderer) return;
    auto array = arrays_.find(renderer->life().get());
    if (array == arrays_.end()) return;
    const MaterialArray& recorded = array->second;
    const MaterialArray& own = renderer->materials();
    for (size_t i = 0; i < own.size(); ++i) {
        if (i >= recorded.size() || !own[i] || !recorded[i]) continue;
        own[i]->SetRenderQueue(recorded[i]->renderQueue());
        own[i]->SetShaderKeywords(recorded[i]->shaderKeywords());
    }
}

void MaterialMgr::RegisterSyncMaterials(Renderer* renderer, const std::vector<std::string>& namesA,
                                        const std::vector<std::string>& namesB) {
    if (!needSyncMaterial || !renderer) return;
    auto array = arrays_.find(renderer->life().get());
    if (array == arrays_.end()) return;
    const MaterialArray& recorded = array->second;
    const MaterialArray& own = renderer->materials();
    if (recorded.size() != own.size()) {
        Zemble::Debug::LogError("[MaterialMgr] RegisterSyncMaterials error");
        return;
    }
    for (size_t i = 0; i < own.size(); ++i) {
        if (!recorded[i] || !own[i] || recorded[i] == own[i]) continue;
        auto& entries = sync_[recorded[i]];
        bool known = std::any_of(entries.begin(), entries.end(), [&](const SyncEntry& e) { return e.material == own[i]; });
        if (!known) entries.push_back(SyncEntry{own[i], namesA, namesB});
    }
}

void MaterialMgr::UnRegisterSyncMaterials(Renderer* renderer) {
    if (!needSyncMaterial || !renderer) return;
    auto array = arrays_.find(renderer->life().get());
    if (array == arrays_.end()) return;
    const MaterialArray& recorded = array->second;
    const MaterialArray& own = renderer->materials();
    if (recorded.size() != own.size()) {
        Zemble::Debug::LogError("[MaterialMgr] UnRegisterSyncMaterials error");
        return;
    }
    for (size_t i = 0; i < own.size(); ++i) {
        if (!recorded[i]) continue;
        auto set = sync_.find(recorded[i]);
        if (set == sync_.end() || !own[i]) continue;
        auto& entries = set->second;
        auto hit = std::find_if(entries.begin(), entries.end(), [&](const SyncEntry& e) { return e.material == own[i]; });
        if (hit != entries.end()) entries.erase(hit);
    }
}

template <class Map>
void MaterialMgr::RemoveFirstDestroyed(Map& map) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->first == nullptr) {
            map.erase(it);
            return;
        }
    }
}

void MaterialMgr::Update() {
    RemoveFirstDestroyed(arrays_);
    RemoveFirstDestroyed(singles_);
}

void MaterialMgr::OnGameStop() {
    sync_.clear();
    arrays_.clear();
    singles_.clear();
}
