/*
 * Copies the settings, camera matrices and cloud box into a material, then draws the clouds in two
 * passes through one command buffer. Pass 0 renders them into a temporary texture of the
 * configured size, and pass 1 combines that with the camera's picture in the other intermediate
 * target. The material is created on first use and kept until it is explicitly released.
 */
#include "render/environment/features/VolumeCloud.h"

#include "platform/engine/core/Object.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderBufferAction.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"

namespace Vesk::Rendering::SRP {

namespace {
struct Ids {
    int inverseProjection = Zemble::Shader::PropertyToID("_InverseProjectionMatrix");
    int inverseView = Zemble::Shader::PropertyToID("_InverseViewMatrix");
    int boundsMin = Zemble::Shader::PropertyToID("_BoundsMin");
    int boundsMax = Zemble::Shader::PropertyToID("_BoundsMax");
    int cloudColor = Zemble::Shader::PropertyToID("_VolumeCloudColor");
};
// The property ids are looked up on the first call and kept, so frames after that do no lookups by
// name.
const Ids& Id() {
    static const Ids ids;
    return ids;
}
} // namespace

VolumeCloud::VolumeCloud(VolumeCloudSettings* cloudSettings) : settings(cloudSettings), shader(Zemble::Shader::Find(kShaderName)) {}

// Destroys the material that Execute created. Clearing the reference makes the next Execute build
// a new one, so releasing twice is harmless.
void VolumeCloud::ReleaseMaterial() {
    if (material) Zemble::Object::Destroy(material.get());
    material = nullptr;
}

// Needs a non-null material and settings, which Execute ensures. The indices into p follow the
// name order in VolumeCloudSettings::PropertyIds, so a change to that list must be matched here.
void VolumeCloud::ApplySettings(PipelineContext& context) {
    Zemble::Material& m = *material;
    const VolumeCloudSettings& s = *settings;
    const auto& p = VolumeCloudSettings::PropertyIds();
    if (Zemble::Camera* camera = context.camera.get()) {
        // The projection is converted to the graphics API's conventions before it is inverted; the
        // inverse of the view is the camera-to-world matrix, so that one needs no inversion.
        m.SetMatrix(Id().inverseProjection, Zemble::Camera::GetGPUProjectionMatrix(camera->projectionMatrix(), false).inverse());
        m.SetMatrix(Id().inverseView, camera->cameraToWorldMatrix());
    }
    if (Zemble::Transform* box = bounds.get()) {
        // The scale is the box's full edge length around its position: position (0, 100, 0) with
        // scale (200, 40, 200) gives corners (-100, 80, -100) and (100, 120, 100). Rotation plays
        // no part, so the box stays aligned to the world axes.
        const Zemble::Vector3 half = box->localScale() * 0.5f;
        const Zemble::Vector3 min = box->position() - half, max = box->position() + half;
        m.SetVector(Id().boundsMin, Zemble::Vector4(min.x, min.y, min.z, 0.0f));
        m.SetVector(Id().boundsMax, Zemble::Vector4(max.x, max.y, max.z, 0.0f));
    }
    // Textures first, each only when set, with their companions.
    if (s.noiseTex) m.SetTexture(p[0], s.noiseTex.get());
    if (s.noiseMaskTex) m.SetTexture(p[1], s.noiseMaskTex.get());
    if (s.noiseDetailTex) m.SetTexture(p[5], s.noiseDetailTex.get());
    if (s.weatherTex) {
        m.SetTexture(p[9], s.weatherTex.get());
        m.SetVector(p[10], s.weatherTiling);
    }
    if (Zemble::Texture* blue = s.blueNoiseTex.get()) {
        m.SetTexture(p[11], blue);
        // Whole-number division: a noise texture larger than the target gives 0.
        const int bw = std::max(1, blue->width()), bh = std::max(1, blue->height());
        // This is how many times the noise tile fits the target: 1920x1080 with a 128x128 texture
        // gives 15 and 8. The lower bound of 1 on the texture's size prevents a division by zero.
        m.SetVector(p[12], Zemble::Vector4(float(Cameras::renderWidth / bw), float(Cameras::renderHeight / bh), 0.0f, 0.0f));
    }
    m.SetFloat(p[2], s.shapeTiling);
    m.SetVector(p[3], s.noiseSpeed);
    m.SetVector(p[4], s.shapeNoiseWeights);
    m.SetFloat(p[6], s.detailTiling);
    m.SetFloat(p[7], s.detailWeights);
    m.SetFloat(p[8], s.detailNoiseWeight);
    m.SetFloat(p[13], s.step);
    m.SetFloat(p[14], s.rayStep);
    m.SetFloat(p[15], s.rayOffsetStrength);
    m.SetFloat(p[16], s.densityOffset);
    m.SetFloat(p[17], s.densityMultiplier);
    m.SetColor(p[18], s.colorA);
    m.SetColor(p[19], s.colorB);
    m.SetFloat(p[20], s.colorOffset1);
    m.SetFloat(p[21], s.colorOffset2);
    m.SetFloat(p[22], s.darknessThreshold);
    m.SetFloat(p[23], s.lightAbsorptionTowardSun);
    m.SetFloat(p[24], s.lightAbsorptionThroughCloud);
    m.SetVector(p[25], s.phaseParams);
    m.SetFloat(p[26], s.heightWeights);
}

void VolumeCloud::Execute(PassEvent, PipelineContext& context) {
    if (!settings || !shader) return;
    if (!material) material = Zemble::Material::Create(shader.get());
    ApplySettings(context);

    RenderTarget* target = RenderTarget::Instance;
    // The picture is fetched before the push below, since both passes read it and the push makes
    // another texture active.
    Zemble::RenderTexture* source = target ? target->GetActiveColorTexture() : nullptr;
    if (!target || !source || !context.renderContext) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Volume Cloud");
    const Zemble::RenderTextureDescriptor descriptor =
        RenderTextures::CreateDescriptor(context, float(settings->rtDimensionSize), false);
    cmd->GetTemporaryRT(Id().cloudColor, descriptor, Zemble::FilterMode::Trilinear);
    cmd->Blit(source, Id().cloudColor, material.get(), 0);
    Zemble::RenderTexture* composite = target->PushIntermediateColorTarget(context, RenderBufferAction::ColorDontLoad());
    cmd->Blit(source, composite, material.get(), 1);
    cmd->ReleaseTemporaryRT(Id().cloudColor);
    context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
    // The blits changed the bound target, so the frame's current one is bound again for the draws
    // that follow.
    target->SetRenderTarget(context);
}

} // namespace Vesk::Rendering::SRP
