/*
 * Moves one PrefabPool reference from template to template, with isRetained_ recording whether the
 * pool granted it, so only a granted reference is given back.
 */
#include "framework/assets/PrefabReference.h"

#include "framework/assets/PrefabPool.h"
#include "framework/assets/ReferenceDict.h"

namespace Takrel {

void PrefabReference::SetPrefab(Zemble::GameObject* prefab) {
    if (prefab_.get() == prefab) return;
    if (prefab_.get()) TryRelease(false);
    prefab_ = prefab;
    TryRetain();
}

void PrefabReference::TryRetain() {
    if (prefab_.get() && !isRetained_) isRetained_ = PrefabPool::Instance().Retain(prefab_.get());
}

void PrefabReference::TryRelease(bool finalized) {
    if (!isRetained_ || !prefab_.get()) return;
    // Cleared before the release, so a repeated call returns early and one Retain is matched by
    // one release.
    isRetained_ = false;
    if (finalized) ReferenceDict::ReleasePrefab(prefab_.get());
    else PrefabPool::Instance().Free(prefab_.get(), false);
    prefab_ = nullptr;
}

} // namespace Takrel
