/*
 * Lends a water surface a temporary render texture for its planar reflection, one camera render at
 * a time. Awake builds the reflection and grab features and settles whether this water is usable;
 * SetRegistered then adds or removes both of them, and this object, as pipeline features. Execute
 * takes a texture when a camera render begins, points the reflection and the water material at it,
 * and gives it back when that render ends. The static instanceCount is shared by the waters and
 * limits how many are accepted.
 */
#include "render/environment/scene/WaterReflection.h"

#include "platform/engine/assets/Shader.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/Renderer.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/QzFeaturesSettings.h"
#include "render/pipeline/frame/RenderTextures.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::WaterReflection)

namespace Vesk::Rendering {

namespace {
constexpr const char* kTextureProperty = "_WaterRefelctionTexture";
}

int WaterReflection::textureId() {
    static const int id = Zemble::Shader::PropertyToID(kTextureProperty);
    return id;
}

void WaterReflection::Awake() {
    // A repeated call must not raise instanceCount again, because OnDestroy lowers it just once.
    if (awoken_) return;
    awoken_ = true;
    reflection = std::make_unique<SRP::Reflection>();
    reflection->SetReflectionPlane(transform(), 0.07f);
    reflection->SetShaderTag("BaseOnly");
    grab = std::make_unique<SRP::Grab>();
    if (auto* renderer = GetComponent<Zemble::Renderer>()) waterMaterial = renderer->material();

    if (!waterMaterial) {
        Zemble::Debug::LogWarning("[WaterReflection] 请提供材质球");
        isValid = false;
    } else if (!waterMaterial->HasProperty(textureId())) {
        Zemble::Debug::LogWarning("[WaterReflection] 请在水的shader提供_WaterRefelctionTexture贴图属性");
        isValid = false;
    }
    // The test runs before the increment, so counts 0 to 4 pass and the sixth water alive at once
    // is the first refused. A refused water is still counted until it is destroyed.
    if (instanceCount > 4) {
        Zemble::Debug::LogWarning("[WaterReflection] 请不要在一个场景里使用多个反射水");
        isValid = false;
    }
    // The suffix is the count so far, so the first water's texture is named
    // _WaterRefelctionTexture0. The shader property itself is looked up without a suffix.
    textureName = kTextureProperty + std::to_string(instanceCount);
    ++instanceCount;
}

void WaterReflection::SetRegistered(bool registered) {
    // Enabling and becoming visible both ask for registration, so a request for the current state
    // is dropped; otherwise the features would be added twice. An invalid water never gets past
    // this line.
    if (registered == isRegistered || !isValid) return;
    isRegistered = registered;
    auto& features = SRP::Features::Instance();
    if (registered) {
        auto* camera = SRP::Cameras::GetMainCamera();
        features.AddFeature(this, camera, SRP::PassEvent::BeforeEarlyDrawPass, "WaterReflection", true);
        features.AddFeature(reflection.get(), camera, SRP::PassEvent::BeforeEarlyDrawPass, true);
        features.AddFeature(grab.get(), camera, SRP::PassEvent::AfterRenderingOpaques, true);
    } else {
        features.RemoveFeature(this);
        features.RemoveFeature(reflection.get());
        features.RemoveFeature(grab.get());
    }
}

void WaterReflection::Execute(SRP::ProcessStep step, SRP::PipelineContext& context) {
    if (step == SRP::ProcessStep::CameraRenderBegin) {
        if (!isValid) return;
        auto* settings = dynamic_cast<SRP::QzFeaturesSettings*>(context.featuresSetting.get());
        SRP::WaterReflectionSetting defaults;
        // Without settings of the expected type, the default-constructed values supply the
        // reflection and grab sizes.
        const SRP::WaterReflectionSetting& setting = settings ? *settings->waterReflection : defaults;
        if (!reflectionTexture) {
            auto format = SRP::RenderTextures::SupportsRenderTextureFormat(Zemble::RenderTextureFormat::RGB565)
                              ? Zemble::RenderTextureFormat::RGB565
                              : Zemble::RenderTextureFormat::Default;
            reflectionTexture = SRP::RenderTextures::GetTemporary(float(int32_t(setting.reflectionSize)), 16, format);
            // When no texture could be had, the reflection and material bindings are left alone
            // and the next camera begin tries again.
            if (reflectionTexture) {
                reflectionTexture->SetName(textureName);
                reflection->renderTarget = Zemble::RenderTargetIdentifier(reflectionTexture.get());
                waterMaterial->SetTexture(textureId(), reflectionTexture.get());
            }
        }
        grab->rtDimensionSize = setting.grabSize;
    } else if (step == SRP::ProcessStep::CamerRenderEnd) {
        if (reflectionTexture) SRP::RenderTextures::ReleaseTemporary(reflectionTexture.get());
        // Clearing the reference makes the next camera render take a fresh texture, and keeps
        // OnDestroy from releasing this one a second time.
        reflectionTexture = nullptr;
    }
}

void WaterReflection::OnDestroy() {
    // The pipeline was given raw pointers to this object and its two features, so they are
    // withdrawn before anything is torn down.
    SetRegistered(false);
    if (reflectionTexture) SRP::RenderTextures::ReleaseTemporary(reflectionTexture.get());
    reflectionTexture = nullptr;
    if (waterMaterial) Zemble::Object::DestroyImmediate(waterMaterial.get());
    waterMaterial = nullptr;
    if (awoken_) --instanceCount;
}

} // namespace Vesk::Rendering
