#pragma once
// A textured quad that sets its texture on its own material and keeps itself on the walkable
// ground below it, casting a ray again only after it has moved more than 0.1 units.
#include <array>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/RaycastHit.h"
#include "platform/engine/render/MeshRenderer.h"

namespace Vesk::Rendering {

class DecalTexture : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(DecalTexture, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::Texture> mainTexture;
    bool autoToGronud = true;

    Zemble::Texture* MainTexture() const { return mainTexture.get(); }
    void SetMainTexture(Zemble::Texture* value);

    // The highest hit straight below the point (the object's position for a zero point),
    // minus infinity without one.
    float GetGroundHeight(int layerMask, Zemble::Vector3 point);
    Zemble::Vector3 SnapToGround();

    const Zemble::Vector3& lastGroundPosition() const { return lastGroundPosition_; }
    // Ray casts made so far, by every decal.
    static int castCount() { return castCount_; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    Zemble::MeshRenderer* Renderer();
    void Snap();

    Zemble::Vector3 lastGroundPosition_;
    Zemble::Ref<Zemble::MeshRenderer> meshRenderer_;
    bool lookedUp_ = false;
    static inline std::array<Zemble::RaycastHit, 8> hitBuffer_{};
    static inline int castCount_ = 0;
};

} // namespace Vesk::Rendering
