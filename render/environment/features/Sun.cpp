/*
 * Passes the sun object's direction, light colour and tint to its material, then draws its mesh at
 * its transform through a pooled command buffer. Nothing is drawn unless the object, material,
 * mesh and render context are all present.
 */
#include "render/environment/features/Sun.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP {

void Sun::Execute(PassEvent, PipelineContext& context) {
    Environment::QzSunObject* sun = sunObject.get();
    if (!sun || !sun->material || !sun->meshFilter() || !sun->meshFilter()->sharedMesh || !context.renderContext) return;
    Zemble::Material* m = sun->material.get();
    Zemble::Transform* t = sun->transform();
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("DrawSun");
    const Zemble::Matrix4x4 matrix = Zemble::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    const Zemble::Vector3 f = t->forward();
    m->SetVector("_WeatherMakerSunDirectionDown", Zemble::Vector4(f.x, f.y, f.z, 0));
    // The light is optional: without one this property is not written and the material keeps the
    // value it had.
    if (Zemble::Light* light = sun->light.get())
        m->SetVector("_WeatherMakerSunColor", Zemble::Vector4(light->color.r, light->color.g, light->color.b, light->intensity));
    const Zemble::Color& tint = sun->TintColor;
    // The intensity scales only the alpha, so a tint alpha of 0.5 with intensity 2 is sent as 1.0
    // while the colour stays unchanged.
    m->SetVector("_WeatherMakerSunTintColor", Zemble::Vector4(tint.r, tint.g, tint.b, tint.a * sun->TintIntensity));
    cmd->DrawMesh(sun->meshFilter()->sharedMesh.get(), matrix, m, 0, 0);
    context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

} // namespace Vesk::Rendering::SRP
