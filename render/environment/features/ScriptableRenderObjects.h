#pragma once
// An asset-defined draw of a filtered set of scene objects (engine layers and rendering
// layers), opaque then optionally the sky then transparent, with optional override materials,
// into the current targets or into a named texture.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/ShaderTagId.h"
#include "platform/engine/core/Ref.h"
#include "render/environment/features/BaseScriptableRender.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Vesk::Rendering::SRP {

class ScriptableRenderObjects : public BaseScriptableRender {
public:
    int32_t layer = 1;
    RenderingLayerMask renderingLayerMask = RenderingLayerMask::Default;
    // Draw the sky between the opaque and the transparent objects.
    bool isDrawkybox = false;
    Zemble::Ref<Zemble::Material> overrideOpaqueMaterial;
    std::string overrideOpaquePassName = "Forward";
    Zemble::Ref<Zemble::Material> overrideTransparentMaterial;
    std::string overrideTransparentPassName = "Forward";
    std::string cmdName = "ScriptableRenderObjects";
    bool isOffPerObjectData = false;
    bool isRenderToRT = false;
    std::string renderTextureName = "ScriptableRenderFeatureRT";
    RtDimensionSize rtDimensionSize = RtDimensionSize::Full;
    ColorRtForamt colorRtForamt = ColorRtForamt::RGB565;
    std::vector<Zemble::ShaderTagId> shaderTagIdList;
    RenderTargetHandle rtHandle;
    int32_t opaquePassIndex = 0;
    int32_t transparentPassIndex = 0;

    // Only while dirty: the tag list (never empty), the texture id and the override passes.
    void Setup() override;

    using BaseScriptableRender::Execute;
    void Execute(PassEvent passEvent, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) override {
        return isRenderToRT ? attributeFlag | AttributeFlag::Intermediate : attributeFlag;
    }

    virtual void DrawObjects(PipelineContext& context);
    virtual void DrawOpaque(PipelineContext& context);
    virtual void DrawSkybox(PipelineContext& context);
    virtual void DrawTransparent(PipelineContext& context);
    void DrawToRenderTexture(PipelineContext& context);

private:
    void DrawRange(PipelineContext& context, bool opaque);
};

} // namespace Vesk::Rendering::SRP
