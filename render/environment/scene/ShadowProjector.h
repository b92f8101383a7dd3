#pragma once
// The hero's projected shadow: owns a projected-shadow feature on the engine projector of its
// object, registers it for the main camera (the UI camera for a UI projector) while enabled,
// aims the projector along the sun and keeps it over its target every frame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Projector.h"
#include "render/environment/features/ShadowProject.h"

namespace Vesk::Rendering {

class ShadowProjector : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ShadowProjector, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::Transform> target;
    float offset = 0.0f;
    Zemble::Ref<Zemble::Material> shadowCaster;
    Zemble::Ref<Zemble::Material> shadowReceive;
    bool isUIProjector = false;

    void SetTarget(Zemble::Transform* value) { target = value; }
    // Takes effect at the next set-up (next enable or next SetCullingMasks).
    void SetIsReplaceShadow(bool value) { isReplaceShadow_ = value; }
    void SetLightForward(float x, float y, float z);
    void SetCullingMasks(std::vector<std::string> names);
    // None: the default single layer "CastShadow".
    void SetCullingMasks(std::optional<std::vector<std::string>> names);

    // "weath/sun", else "Main/weath/sun", else "Main/Hero light".
    static Zemble::GameObject* FindLightObject();
    // The mask of the layers with those names (unknown names add nothing).
    static int LayerMaskOf(const std::vector<std::string>& names);

    SRP::ShadowProject* shadowProject() const { return shadowProject_.get(); }
    bool isReplaceShadow() const { return isReplaceShadow_; }
    const Zemble::Vector3& lightForward() const { return lightForward_; }
    const std::optional<std::vector<std::string>>& layerNames() const { return layerNames_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void SetupProjector();
    void ApplyLightForward();

    Zemble::Vector3 lightForward_;
    std::optional<std::vector<std::string>> layerNames_;
    bool isReplaceShadow_ = true;
    std::unique_ptr<SRP::ShadowProject> shadowProject_;
    Zemble::Ref<Zemble::Projector> projector_;
};

} // namespace Vesk::Rendering
