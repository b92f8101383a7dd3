#pragma once
// MeshFilter: the mesh a MeshRenderer on the same object draws.
#include <cstdint>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {

class MeshFilter : public Component {
    ZEMBLE_COMPONENT(MeshFilter, Component)
public:
    MeshFilter() { ++epoch_; }
    Ref<Mesh> sharedMesh;

    // Counts mesh filters made and destroyed anywhere, so that a renderer can keep the filter it
    // found until one comes or goes.
    static uint64_t Epoch() { return epoch_; }

protected:
    void OnDestroyObject() override {
        ++epoch_;
        Component::OnDestroyObject();
    }

private:
    static inline uint64_t epoch_ = 0;
};

} // namespace Zemble
