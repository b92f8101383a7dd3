#pragma once
// A reflective water surface: while enabled and seen by some camera it registers a planar
// reflection about its own plane, a colour grab and itself (for the per-camera texture) with
// main cameras. Each camera render gets a temporary reflection texture that the water material
// samples. At most five may live at once; a water that fails its checks stays inert.
#include <memory>
#include <string>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/environment/features/Grab.h"
#include "render/environment/features/Reflection.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering {

class WaterReflection : public Zemble::ScriptBehaviour, public SRP::IFeature {
    ZEMBLE_COMPONENT(WaterReflection, Zemble::ScriptBehaviour)
public:
    static inline int instanceCount = 0;
    static int textureId();

    std::unique_ptr<SRP::Reflection> reflection;
    std::unique_ptr<SRP::Grab> grab;
    Zemble::Ref<Zemble::Material> waterMaterial;
    Zemble::Ref<Zemble::RenderTexture> reflectionTexture;
    std::string textureName;
    bool isValid = true;
    bool isRegistered = false;

    void SetRegistered(bool registered);

    void Execute(SRP::ProcessStep step, SRP::PipelineContext& context) override;
    void Execute(SRP::PassEvent, SRP::PipelineContext&) override {}
    SRP::AttributeFlag GetAttributeFlag(SRP::PipelineContext&) override { return SRP::AttributeFlag::DepthMap; }

protected:
    void Awake() override;
    void OnEnable() override { SetRegistered(true); }
    void OnDisable() override { SetRegistered(false); }
    void OnDestroy() override;

public:
    // Off-screen water costs nothing.
    void OnBecameVisible() override { SetRegistered(true); }
    void OnBecameInvisible() override { SetRegistered(false); }

private:
    bool awoken_ = false;
};

} // namespace Vesk::Rendering
