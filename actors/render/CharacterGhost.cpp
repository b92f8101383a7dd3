/*
 * Runs one series of ghosts at a time. ShowGhost picks the pool of a type and sets the end time,
 * and LateUpdate then shows the next ghost when its interval has passed, fades those shown and
 * ends the series. Ending only hides the objects, so the pool can serve the next series; they are
 * destroyed when the renderer is replaced or the component goes. All times are real time since
 * startup.
 */
#include "actors/render/CharacterGhost.h"

#include <algorithm>
#include <string>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

ZEMBLE_REGISTER_COMPONENT(CharacterGhost)

CharacterGhost* CharacterGhost::Bind(Zemble::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* ghost = obj->GetComponent<CharacterGhost>()) return ghost;
    return obj->AddComponent<CharacterGhost>();
}

void CharacterGhost::Start() {
    // A renderer found here replaces one set earlier; when none is found, the earlier one stays.
    if (auto* skinned = gameObject()->GetComponentInChildren<Zemble::SkinnedMeshRenderer>(false)) {
        skinnedRenderer = skinned;
        skinnedTransform = skinned->transform();
    }
    alphaPropertyId = Zemble::Shader::PropertyToID("_Alpha");
}

void CharacterGhost::ShowGhost(int type, int count, int third, float seconds) {
    if (type > maxGhostTypeNum) {
        Zemble::Debug::LogErrorFormat("error ghost type, max:{0} type:{1}", maxGhostTypeNum, type);
        return;
    }
    HideActiveGhosts();
    // The pool is created on first use. Map elements do not move when others are added, so
    // activeGhosts stays valid until the pools are cleared.
    std::vector<GhostItem>& list = ghostPools[type];
    shownCount = 0;
    ghostCount = count;
    third_ = third;
    currentType = type;
    // Zero makes the first ghost due on the next LateUpdate, provided the program has run for at
    // least one interval. Three ghosts 0.2 apart, started at 10 s, show at about 10.0, 10.2 and
    // 10.4 and are hidden at 10.6.
    lastShowTime = 0.0f;
    interval = seconds;
    activeGhosts = &list;
    // Room for all `count` ghosts: the end test comes before the show test each frame.
    endTime = static_cast<float>(count) * seconds + Zemble::Time::realtimeSinceStartup();
}

void CharacterGhost::Stop(float delay) {
    if (currentType == -1 || !activeGhosts) return;
    // The minimum means that a stop can shorten a series but never prolong it.
    endTime = std::min(endTime, Zemble::Time::realtimeSinceStartup() + delay);
}

void CharacterGhost::HideActiveGhosts() {
    if (activeGhosts)
        for (GhostItem& item : *activeGhosts)
            if (item.gameObject) item.gameObject->SetActive(false);
    activeGhosts = nullptr;
}

void CharacterGhost::LateUpdate() {
    if (currentType == -1 || !activeGhosts) return;
    const float now = Zemble::Time::realtimeSinceStartup();
    if (now >= endTime) {
        currentType = -1;
        HideActiveGhosts();
        return;
    }
    std::vector<GhostItem>& list = *activeGhosts;
    Zemble::Transform* at = skinnedTransform.get();
    if (shownCount < ghostCount && now - lastShowTime >= interval) {
        lastShowTime = now;
        const size_t index = static_cast<size_t>(shownCount);
        // Ghosts are shown in index order and a new one is appended at once, so the index is at
        // most the list's size and push_back lands exactly on it.
        if (index < list.size()) {
            GhostItem& item = list[index];
            if (item.material) item.material->SetFloat(alphaPropertyId, 1.0f);
            item.showTime = now;
            if (item.gameObject) {
                item.gameObject->SetActive(true);
                if (at) item.gameObject->transform()->SetPositionAndRotation(at->position(), at->rotation());
            }
        } else {
            auto* go = Zemble::GameObject::Create("ghost" + std::to_string(shownCount));
            if (root_) go->transform()->SetParent(root_.get(), false);
            auto* filter = go->AddComponent<Zemble::MeshFilter>();
            auto* renderer = go->AddComponent<Zemble::MeshRenderer>();
            renderer->shadowCastingMode = Zemble::ShadowCastingMode::Off;
            renderer->receiveShadows = false;
            auto* mesh = Zemble::Object::Create<Zemble::Mesh>();
            if (skinnedRenderer) skinnedRenderer->BakeMesh(*mesh);
            filter->sharedMesh = mesh;
            // Each ghost fades on its own copy; with a shared material, one alpha would apply to
            // all.
            Zemble::Material* copy = material_ ? Zemble::Material::Create(*material_) : nullptr;
            if (copy) renderer->SetSharedMaterial(copy);
            if (at) go->transform()->SetPositionAndRotation(at->position(), at->rotation());
            list.push_back(GhostItem{Zemble::Ref<Zemble::GameObject>(go), Zemble::Ref<Zemble::Material>(copy), now});
        }
        ++shownCount;
    }
    for (int i = 0; i < shownCount && static_cast<size_t>(i) < list.size(); ++i) {
        GhostItem& item = list[static_cast<size_t>(i)];
        // At the default factor of 2.5 a ghost is at 0.5 after 0.2 s and invisible after 0.4 s;
        // the clamp holds it at 0 until the series ends.
        if (item.material) item.material->SetFloat(alphaPropertyId, std::clamp(1.0f - (now - item.showTime) * speedFactor, 0.0f, 1.0f));
    }
}

void CharacterGhost::SetSkinnedMeshRenderer(Zemble::SkinnedMeshRenderer* renderer) {
    skinnedRenderer = renderer;
    skinnedTransform = renderer ? renderer->transform() : nullptr;
    // The running series' objects go with the pools.
    currentType = -1;
    activeGhosts = nullptr;
    // The pooled meshes were baked from the previous renderer and would otherwise be shown again.
    DestroyAllGhosts();
}

void CharacterGhost::DestroyAllGhosts() {
    for (auto& [type, list] : ghostPools) {
        for (GhostItem& item : list) {
            if (!item.gameObject) continue;
            // The mesh was created for this ghost alone, so it is destroyed explicitly, while the
            // filter can still be reached through the object.
            if (auto* filter = item.gameObject->GetComponent<Zemble::MeshFilter>())
                if (filter->sharedMesh) Zemble::Object::Destroy(filter->sharedMesh.get());
            Zemble::Object::Destroy(item.gameObject.get());
        }
    }
    // This points into the map, so it is cleared together with the pools.
    activeGhosts = nullptr;
    ghostPools.clear();
}
