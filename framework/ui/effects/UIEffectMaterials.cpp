/*
 * Keeps two maps in step: one from key to material and count, the other from the material's
 * instance id back to its key. Get fills both when it makes a material, and later calls with an
 * equal key just raise the count. Releasing starts from an instance id, goes through the second
 * map to the key and from there to the counted entry. An entry leaves both maps together, when its
 * count runs out or when Get finds its material dead.
 */
#include "framework/ui/effects/UIEffectMaterials.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Object.h"

namespace Takrel {

UIEffectMaterials::Materials& UIEffectMaterials::materials() {
    static Materials map;
    return map;
}

std::unordered_map<int, UIEffectMaterialKey>& UIEffectMaterials::lookup() {
    static std::unordered_map<int, UIEffectMaterialKey> map;
    return map;
}

Zemble::Material* UIEffectMaterials::Get(const UIEffectMaterialKey& key) {
    auto found = materials().find(key);
    if (found != materials().end()) {
        if (found->second.material) {
            found->second.refcount += 1;
            // The id is read from the entry, so this must run before the entry itself is erased.
            return found->second.material.get();
        }
        // Destroyed behind the cache's back (an engine reset): make it again.
        lookup().erase(found->second.material.instanceId());
        materials().erase(found);
    }
    // A null result is not stored, so the next Get with the same key tries again.
    Zemble::Material* material = key.CreateMaterial();
    if (!material) return nullptr;
    // The new entry starts with a count of 1, which belongs to this caller.
    materials().emplace(key, MaterialRef(material));
    lookup().insert_or_assign(material->GetInstanceID(), key);
    return material;
}

void UIEffectMaterials::Free(Zemble::Material* material) { FreeById(material ? material->GetInstanceID() : 0); }

void UIEffectMaterials::Free(const Zemble::Ref<Zemble::Material>& material) { FreeById(material.instanceId()); }

UIEffectMaterials::Materials::iterator UIEffectMaterials::FindEntry(const UIEffectMaterialKey& key, int instanceId) {
    auto it = materials().find(key);
    if (it != materials().end() && it->second.material.instanceId() == instanceId) return it;
    // Keys within the colour tolerance of each other may have found different entries.
    for (it = materials().begin(); it != materials().end(); ++it)
        if (it->second.material.instanceId() == instanceId) return it;
    return it;
}

// Id 0 stands for no material and ends in the logged error without a search.
void UIEffectMaterials::FreeById(int instanceId) {
    auto keyIt = instanceId != 0 ? lookup().find(instanceId) : lookup().end();
    if (keyIt == lookup().end()) {
        Zemble::Debug::LogError("Can not find the material key.");
        return;
    }
    auto refIt = FindEntry(keyIt->second, instanceId);
    if (refIt == materials().end()) {
        Zemble::Debug::LogError("Can not find the material reference.");
        return;
    }
    refIt->second.refcount -= 1;
    if (refIt->second.refcount > 0) return;
    // Null when the material has already died; the two map entries are still removed below.
    if (Zemble::Material* live = refIt->second.material.get()) {
        if (Zemble::Application::isPlaying()) Zemble::Object::Destroy(live);
        else Zemble::Object::DestroyImmediate(live);
    }
    materials().erase(refIt);
    lookup().erase(keyIt);
}

std::size_t UIEffectMaterials::Count() {
    std::size_t live = 0;
    // Entries whose material has died stay in the map until they are freed or asked for again, so
    // they are skipped here.
    for (const auto& [key, ref] : materials()) live += ref.material ? 1 : 0;
    return live;
}

int UIEffectMaterials::RefCount(const Zemble::Material* material) {
    if (!material) return 0;
    auto keyIt = lookup().find(material->GetInstanceID());
    if (keyIt == lookup().end()) return 0;
    auto refIt = FindEntry(keyIt->second, material->GetInstanceID());
    return refIt == materials().end() ? 0 : refIt->second.refcount;
}

} // namespace Takrel
