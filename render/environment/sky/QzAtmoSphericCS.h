#pragma once
// Computes the atmosphere's density look-up texture on the GPU and publishes it with the
// profile's parameters as global shader values.
#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/environment/sky/QzAtmoSphericProfile.h"

namespace Vesk::Rendering::Environment {

enum class LUTUpdateMode { PrecomputeOnStart = 0, EveryFrame = 1 };

class QzAtmoSphericCS : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QzAtmoSphericCS, Zemble::ScriptBehaviour)
public:
    static constexpr int kMaxLutSize = 4096;

    // Serialised.
    LUTUpdateMode lutUpdateMode = LUTUpdateMode::EveryFrame;
    Zemble::Vector2Int integrateCPDensityLUTSize{512, 512};
    Zemble::Ref<Zemble::ComputeShader> computerShader;
    Zemble::Ref<QzAtmoSphericProfile> qzAtmoSphericProfile;

    Zemble::Ref<Zemble::RenderTexture> densityLut;

    void ComputeDensityLut();
    // The size from scene data, kept within 1..4096 on each side.
    Zemble::Vector2Int LutSize();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Publish(LUTUpdateMode mode);
};

} // namespace Vesk::Rendering::Environment
