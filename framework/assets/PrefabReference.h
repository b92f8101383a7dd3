#pragma once
// The template reference of one clone: holds one reference in PrefabPool on the template it
// points at, given back when it points elsewhere or when it is destroyed (then only queued, to
// be freed by ReferenceDict::Update on the main thread).
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class PrefabReference {
public:
    PrefabReference() = default;
    ~PrefabReference() { TryRelease(true); }
    PrefabReference(const PrefabReference&) = delete;
    PrefabReference& operator=(const PrefabReference&) = delete;

    void SetPrefab(Zemble::GameObject* prefab);
    Zemble::GameObject* Prefab() const { return prefab_.get(); }
    bool IsRetained() const { return isRetained_; }

private:
    void TryRetain();
    void TryRelease(bool finalized);

    Zemble::Ref<Zemble::GameObject> prefab_;
    bool isRetained_ = false;
};

} // namespace Takrel
