#pragma once
// One batch of blob shadows sharing a material: a single mesh holding the quads of all its
// visible shadows, rebuilt in the late step of a frame in which one of them changed.
// Vertices are world positions, so the object stays at the origin.
#include <vector>

#include "actors/movement/SimpleShadowManager.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class SimpleShadowMesh : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SimpleShadowMesh, Zemble::ScriptBehaviour)
public:
    Zemble::Material* ShadowMaterial() const { return shadowMaterial_.get(); }
    void SetShadowMaterial(Zemble::Material* material);

    SimpleShadowManager::ShadowList::iterator AddShadow(SimpleShadow* shadow);
    void RemoveShadow(SimpleShadowManager::ShadowList::iterator node);

    Zemble::Mesh* mesh() const { return mesh_.get(); }
    int shadowCapacity() const { return shadowCapacity_; }
    int shadowCount() const { return static_cast<int>(shadows_.size()); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Reserve(int count);

    Zemble::Ref<Zemble::Material> shadowMaterial_;
    Zemble::Ref<Zemble::Mesh> mesh_;
    std::vector<Zemble::Vector3> vertices_;
    std::vector<Zemble::Vector2> uvs_;
    std::vector<int> triangles_;
    SimpleShadowManager::ShadowList shadows_;
    int shadowCapacity_ = 0;
    bool dirty_ = false;
};

} // namespace Takrel
