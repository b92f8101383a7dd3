/*
 * Prepares the cloud object when it is enabled and keeps it centred on the main camera afterwards.
 * Enabling generates the noise, gives it to the QzCloudObj on the same object and registers a
 * feature that draws from that object. Disabling only unregisters the feature; destruction also
 * frees the feature and the noise.
 */
#include "render/environment/sky/QzCloudCS.h"

#include <chrono>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshFilter.h"
#include "render/environment/sky/QzCSCommon.h"
#include "render/environment/sky/QzProceduralMesh.h"
#include "render/environment/sky/SkyKernels.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzCloudCS, ZEMBLE_FIELD(cpuBaseNoise), ZEMBLE_FIELD(noiseCompute),
                          ZEMBLE_FIELD(testMat))

namespace Vesk::Rendering::Environment {

// Clearing the reference lets this be called again without releasing the same texture twice.
void QzCloudCS::ReleaseNoise() {
    if (!baseNoiseTexture) return;
    baseNoiseTexture->Release();
    Zemble::Object::DestroyImmediate(baseNoiseTexture);
    baseNoiseTexture = {};
}

void QzCloudCS::GenerateBaseNoise() {
    // Checked before the release, so a missing source leaves any earlier noise in place.
    if (!cpuBaseNoise) return;
    // The width serves for both sides, so the noise is square whatever the source's height.
    const int w = cpuBaseNoise->width();
    // A later enable makes fresh noise: the old one goes and the cloud object gets the new one.
    ReleaseNoise();
    Zemble::RenderTextureDescriptor d(w, w, Zemble::RenderTextureFormat::ARGB32, 0);
    d.enableRandomWrite = true;
    baseNoiseTexture = Zemble::Object::Create<Zemble::RenderTexture>(d);
    baseNoiseTexture->SetName("baseNoise");
    // Repeat lets the noise be sampled past its edges as a tile.
    baseNoiseTexture->SetWrapMode(Zemble::TextureWrapMode::Repeat);
    baseNoiseTexture->SetFilterMode(Zemble::FilterMode::Trilinear);
    baseNoiseTexture->Create();
    // The material holds the texture itself, so it can be assigned before the kernel fills it.
    // Without a compute shader the texture still exists, but nothing is written to it here.
    if (testMat) testMat->SetTexture("_MainTex", baseNoiseTexture.get());
    if (!noiseCompute) return;
    SkyKernels::EnsureRegistered();
    const int kernel = noiseCompute->FindKernel("CSBaseNoiseMain");
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The seed is the millisecond part of the clock, 0..999, so the noise can differ from one
    // enable to the next.
    const int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
    noiseCompute->SetFloat(Zemble::PropertyId("_TextureDim").id, float(w));
    noiseCompute->SetFloat(Zemble::PropertyId("_Seed").id, float(ms));
    noiseCompute->SetTexture(kernel, Zemble::PropertyId("_CPUBase").id, cpuBaseNoise.get());
    noiseCompute->SetTexture(kernel, Zemble::PropertyId("_Base").id, baseNoiseTexture.get());
    QzCSCommon::DispatchFullTexture(noiseCompute.get(), kernel, Zemble::Vector2Int(w, w));
}

void QzCloudCS::OnEnable() {
    if (auto* filter = GetComponent<Zemble::MeshFilter>()) filter->sharedMesh = QzProceduralMesh::GetHemisphere();
    GenerateBaseNoise();
    auto* obj = GetComponent<QzCloudObj>();
    if (!obj) {
        Zemble::Debug::LogError("[QzCloudCS] no QzCloudObj on the cloud object; the clouds are not drawn");
        return;
    }
    // Needed on every enable, because GenerateBaseNoise may have destroyed the texture handed over
    // last time.
    obj->_baseNoiseTexture = baseNoiseTexture;
    // Built once and reused on later enables, which keeps its history buffers across a disable.
    if (!cloudFeature) cloudFeature = std::make_unique<SRP::QzCloudFeature>(obj);
    SRP::Features::Instance().AddFeature(cloudFeature.get(), SRP::Cameras::GetMainCamera(),
                                         SRP::PassEvent::AfterRenderingOpaques, true);
}

void QzCloudCS::OnDisable() {
    if (cloudFeature) SRP::Features::Instance().RemoveFeature(cloudFeature.get());
}

void QzCloudCS::OnDestroy() {
    // The feature is registered by raw pointer, so it has to leave the list before reset destroys
    // it.
    if (cloudFeature) SRP::Features::Instance().RemoveFeature(cloudFeature.get());
    cloudFeature.reset();
    ReleaseNoise();
}

void QzCloudCS::Update() {
    // Only the position follows; the clouds do not turn with the view.
    if (Zemble::Camera* camera = Zemble::Camera::main()) transform()->SetPosition(camera->transform()->position());
}

} // namespace Vesk::Rendering::Environment
