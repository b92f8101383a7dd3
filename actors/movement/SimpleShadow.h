#pragma once
// SimpleShadow: a cheap blob shadow, a textured quad laid on the ground under its object that
// shrinks as the object rises. It finds the ground by a downward ray cast, tests the quad
// against the main camera's view and registers with the batch mesh of its material. When
// real-time shadows are cast for the object it steps aside.
#include <array>

#include "actors/movement/SimpleShadowManager.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Plane.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/RaycastHit.h"

namespace Zemble {
class Camera;
class Renderer;
} // namespace Zemble

namespace Takrel {

class SimpleShadow : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SimpleShadow, Zemble::ScriptBehaviour)
public:
    // Serialised settings.
    Zemble::Vector2 shadowSize{0.5f, 0.5f};
    int groundMask = -1;
    float offset = 0.01f;
    float scaleDistance = 1.0f;
    bool staticEnvironment = false;
    bool checkRealtimeShadow = true;
    Zemble::Ref<Zemble::Renderer> relativeRenderer;

    Zemble::Material* ShadowMaterial() const { return shadowMaterial_.get(); }
    void SetShadowMaterial(Zemble::Material* material);
    void RawSetShadowMaterial(Zemble::Material* material) { shadowMaterial_ = material; }
    const Zemble::Vector2& ShadowSize() const { return shadowSize; }
    void SetShadowSize(const Zemble::Vector2& value) { shadowSize = value; }
    int GroundMask() const { return groundMask; }
    void SetGroundMask(int value) { groundMask = value; }
    float Offset() const { return offset; }
    void SetOffset(float value) { offset = value; }
    float ScaleDistance() const { return scaleDistance; }
    void SetScaleDistance(float value) { scaleDistance = value; }

    bool Dirty = false;
    bool Visible = false;
    const Zemble::Vector3& groundPos() const { return groundPos_; }
    bool IsRegistered() const { return shadowID_.IsValid(); }

    // Writes this shadow's quad as quad `index` of the batch.
    void UpdateShadowMesh(std::vector<Zemble::Vector3>& vertices, std::vector<Zemble::Vector2>& uvs, int index) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void AddToShadowMesh();
    void RemoveFromShadowMesh();
    void CheckGround(const Zemble::Vector3& position, const Zemble::Camera& camera);

    Zemble::Ref<Zemble::Material> shadowMaterial_;
    SimpleShadowManager::ShadowID shadowID_;
    Zemble::Vector3 groundPos_;
    Zemble::Vector3 lastPosition_;
    Zemble::Quaternion lastRotation_{0, 0, 0, 0};

    static inline std::array<Zemble::RaycastHit, 8> hits_{};
    static inline std::array<Zemble::Plane, 6> planes_{};
};

} // namespace Takrel
