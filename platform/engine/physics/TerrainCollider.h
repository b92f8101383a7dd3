#pragma once
// TerrainCollider: the heightfield of a TerrainData, its origin at the collider's position,
// met from either side. Ray casts walk only the grid cells under the ray. Scale is not applied
// (terrains are placed unscaled).
#include "platform/engine/core/Ref.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/TerrainData.h"

namespace Zemble {

class TerrainCollider : public Collider {
    ZEMBLE_COMPONENT(TerrainCollider, Collider)
public:
    TerrainData* terrainData() const { return data_.get(); }
    void SetTerrainData(TerrainData* data) { data_ = data; ShapeChanged(); }

protected:
    bool RayAtPose(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds BoundsAtPose() const override;
    std::unique_ptr<ColliderShape> BuildShape() const override;

private:
    Ref<TerrainData> data_;
};

} // namespace Zemble
