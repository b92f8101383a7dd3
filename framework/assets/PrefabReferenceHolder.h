#pragma once
// Sits on a clone of a pooled template and owns the clone's PrefabReference, so the template
// stays loaded for as long as the clone exists.
#include <memory>

#include "framework/assets/PrefabReference.h"
#include "platform/engine/core/Behaviour.h"

namespace Takrel {

class PrefabReferenceHolder : public Zemble::Behaviour {
    ZEMBLE_COMPONENT(PrefabReferenceHolder, Zemble::Behaviour)
public:
    void SetPrefabReference(std::shared_ptr<PrefabReference> reference) { _prefabRef = std::move(reference); }
    const std::shared_ptr<PrefabReference>& PrefabRef() const { return _prefabRef; }

private:
    // Not serialised: a copy of this object gets its own reference.
    std::shared_ptr<PrefabReference> _prefabRef;
};

} // namespace Takrel
