/*
 * Publishes global shader vectors in two phases: the frame-wide time and colours once the
 * monitor's rendering begins, then the position and pixel size of each camera as it renders. The
 * constructor turns the property names into ids, so Execute does no lookups by string. Both phases
 * write globals, so a camera's values stay in force until the next camera overwrites them.
 */
#include "render/pipeline/passes/ShaderConstants.h"

#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderSettings.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP {

ShaderConstants::ShaderConstants()
    : timeId_(Zemble::Shader::PropertyToID("_Time")),
      glossyEnvironmentColorId_(Zemble::Shader::PropertyToID("_GlossyEnvironmentColor")),
      subtractiveShadowColorId_(Zemble::Shader::PropertyToID("_SubtractiveShadowColor")),
      worldSpaceCameraPosId_(Zemble::Shader::PropertyToID("_WorldSpaceCameraPos")),
      screenParamsId_(Zemble::Shader::PropertyToID("_ScreenParams")) {}

void ShaderConstants::Execute(ProcessStep step, PipelineContext& context) {
    using Zemble::Vector4;
    if (step == ProcessStep::MonitorRenderBegin) {
        const float t = Zemble::Time::time();
        // At t = 40 seconds this holds (2, 40, 80, 120).
        Zemble::Shader::SetGlobalVector(timeId_, Vector4(t / 20.0f, t, 2.0f * t, 3.0f * t));
        const bool linear = Zemble::QualitySettings::activeColorSpace() == Zemble::ColorSpace::Linear;
        const auto& probe = Zemble::RenderSettings::ambientProbe;
        const float k = Zemble::RenderSettings::reflectionIntensity;
        // Takes just coefficient 0 of each colour channel, so the result has no direction.
        Zemble::Color glossy(probe(0, 0) * k, probe(1, 0) * k, probe(2, 0) * k, 1.0f);
        // The two colours convert in opposite directions: this one is encoded when the project is
        // not linear, while the shadow colour below is decoded when it is.
        if (!linear) glossy = glossy.gamma();
        Zemble::Shader::SetGlobalVector(glossyEnvironmentColorId_, Vector4(glossy.r, glossy.g, glossy.b, glossy.a));
        Zemble::Color shadow = Zemble::RenderSettings::subtractiveShadowColor;
        if (linear) shadow = shadow.linear();
        Zemble::Shader::SetGlobalVector(subtractiveShadowColorId_, Vector4(shadow.r, shadow.g, shadow.b, shadow.a));
    } else if (step == ProcessStep::CamerRender && context.camera.get()) {
        const Zemble::Vector3 p = Cameras::GetCameraPosition(context.camera.get());
        Zemble::Shader::SetGlobalVector(worldSpaceCameraPosId_, Vector4(p.x, p.y, p.z, 0.0f));
        const Zemble::Rect r = context.camera->pixelRect();
        const float w = r.width, h = r.height;
        // z and w carry 1 + 1/size, so a width of 1920 gives about 1.00052. A zero size gives 1
        // instead of dividing by zero.
        Zemble::Shader::SetGlobalVector(screenParamsId_,
                                        Vector4(w, h, w > 0 ? 1.0f + 1.0f / w : 1.0f, h > 0 ? 1.0f + 1.0f / h : 1.0f));
    }
}

} // namespace Vesk::Rendering::SRP
