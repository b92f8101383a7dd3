#pragma once
// The compute clouds' scene component: makes the base noise, puts the inward hemisphere on
// its object, follows the main camera and registers the cloud feature for it.
#include <memory>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/environment/sky/QzCloudFeature.h"

namespace Vesk::Rendering::Environment {

class QzCloudCS : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QzCloudCS, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::Texture2D> cpuBaseNoise;
    Zemble::Ref<Zemble::ComputeShader> noiseCompute;
    Zemble::Ref<Zemble::Material> testMat;

    Zemble::Ref<Zemble::RenderTexture> baseNoiseTexture;
    std::unique_ptr<SRP::QzCloudFeature> cloudFeature;

    void GenerateBaseNoise();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ReleaseNoise();
};

} // namespace Vesk::Rendering::Environment
