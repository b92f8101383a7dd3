/*
 * Shrinks a clear area in the mask material from radius 2 onto one UI element and runs the
 * camera's frame through that material. DoChangeEffect starts the Run coroutine in place of a run
 * still going; called before a material is known, it sets a flag that Start acts on. After its
 * wait, Run writes the radius and two centres once a frame and reads the radius back from the
 * material.
 */
#include "ui/GuideMask.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "render/pipeline/frame/Features.h"
#include "ui/GuideMaskPass.h"

namespace {

Zemble::Ref<GuideMask>& Current() {
    static Zemble::Ref<GuideMask> current;
    return current;
}

const Zemble::PropertyId& Radius() {
    static const Zemble::PropertyId id("_Radius");
    return id;
}

void SetCentres(Zemble::Material* m, float x, float y, float xr, float yr) {
    m->SetFloat("_Center_X", x);
    m->SetFloat("_Center_Y", y);
    m->SetFloat("_Center_XR", xr);
    m->SetFloat("_Center_YR", yr);
}

} // namespace

GuideMask* GuideMask::Instance() { return Current().get(); }
void GuideMask::SetInstance(GuideMask* instance) { Current() = instance; }

GuideMask::GuideMask() = default;
GuideMask::~GuideMask() { RemoveImagePass(); }

void GuideMask::Awake() { Current() = this; }

void GuideMask::OnEnable() {
    auto* camera = GetComponent<Zemble::Camera>();
    if (!camera || imagePass_) return;
    imagePass_ = std::make_unique<GuideMaskPass>(this);
    Vesk::Rendering::SRP::Features::Instance().AddFeature(imagePass_.get(), camera,
                                                          Vesk::Rendering::SRP::PassEvent::AfterRenderingPostProcessing, false);
}

void GuideMask::OnDisable() { RemoveImagePass(); }

void GuideMask::OnDestroy() { RemoveImagePass(); }

void GuideMask::RemoveImagePass() {
    if (!imagePass_) return;
    // The pipeline was given a raw pointer, so the feature is taken out before the pass is freed.
    // The null test lets OnDisable, OnDestroy and the destructor all call this.
    Vesk::Rendering::SRP::Features::Instance().RemoveFeature(imagePass_.get());
    imagePass_.reset();
}

void GuideMask::Start() {
    if (!maskMaterial)
        if (auto* image = GetComponent<Zemble::UI::Image>()) maskMaterial = image->material();
    if (!maskMaterial) {
        Zemble::Debug::LogError("Can not find GuideMaskShader!");
        return;
    }
    if (startPending_) {
        startPending_ = false;
        DoChangeEffect();
    }
}

void GuideMask::DoChangeEffect() {
    if (!maskMaterial) {
        startPending_ = true;
        return;
    }
    if (running_) StopCoroutine(running_);
    running_ = StartCoroutine(Run());
}

void GuideMask::OnRenderImage(Zemble::RenderTexture* source, Zemble::RenderTexture* destination) {
    Zemble::Graphics::Blit(source, destination, maskMaterial.get());
}

Zemble::Coroutine GuideMask::Run() {
    // Keeps the whole run on one material, even if a script sets another maskMaterial meanwhile.
    Zemble::Ref<Zemble::Material> material = maskMaterial;
    if (!rootRect || !uiRect || !cam) {
        material->SetFloat(Radius(), kStartRadius);
        co_yield nullptr;
        co_yield nullptr;
        ++finishedRuns_;
        co_return;
    }
    material->SetFloat(Radius(), kStartRadius);
    SetCentres(material.get(), 0.5f, 0.5f, 0.5f, 0.5f);
    Zemble::Rect root = rootRect->rect();
    const float aspect = root.width / root.height;
    co_yield Zemble::WaitForSecondsRealtime(waitTime);

    float speed = ChangeSpeed;
    // The objects may have gone during the wait. A run that returns here or inside the loop is not
    // added to finishedRuns_.
    if (!rootRect || !uiRect || !cam || !material) co_return;
    Zemble::Rect element = uiRect->rect();
    root = rootRect->rect();
    const float w = element.width / root.width;
    const float h = element.height / root.height;
    const bool wide = element.width > element.height;
    const float a = wide ? h : w;
    const float b = wide ? w : h;
    // The second root is sqrt((b - a/2)^2 + (a/2)^2), so its argument is not negative. An element
    // of 400x100 in a root of 1000x500 has a = 0.2 and b = 0.4, giving about 0.458.
    const float minRadius = std::sqrt(a * a * 0.5f) + std::sqrt(a * a * 0.5f + b * b - a * b);
    currentRadius_ = kStartRadius;

    while (material && material->GetFloat(Radius()) > minRadius) {
        if (!rootRect || !uiRect || !cam) co_return;
        root = rootRect->rect();
        element = uiRect->rect();
        Zemble::Vector3 screen3 = cam->WorldToScreenPoint(uiRect->position());
        Zemble::Vector2 local;
        Zemble::RectTransformUtility::ScreenPointToLocalPointInRectangle(rootRect.get(), {screen3.x, screen3.y}, cam.get(), local);
        const Zemble::Vector2 pivot = uiRect->pivot();
        // Adding half the root's width expects the root's pivot in its middle. An element 200 wide
        // with pivot 0 and local.x -100, in a root 1000 wide, gives (-100 + 100 + 500) / 1000 =
        // 0.5.
        const float cx = (local.x + (0.5f - pivot.x) * element.width + root.width * 0.5f) / root.width;
        const float cy = (local.y + (0.5f - pivot.y) * element.height + root.height * 0.5f) / root.height;
        // The centres lie on the longer axis, half the shorter side in from each end. For 400x100
        // in 1000x500, h * 0.5 / aspect is 0.05, so they are at cx - 0.15 and cx + 0.15.
        if (wide)
            SetCentres(material.get(), cx - w * 0.5f + h * 0.5f / aspect, cy, cx + w * 0.5f - h * 0.5f / aspect, cy);
        else
            SetCentres(material.get(), cx, cy - h * 0.5f + aspect * w * 0.5f, cx, cy + h * 0.5f - aspect * w * 0.5f);
        // The floor of 0.05 keeps an Acceleration below 1 from slowing the radius to a standstill
        // before it reaches minRadius.
        if (currentRadius_ - minRadius <= 0.25f) speed = std::max(speed * Acceleration, 0.05f);
        currentRadius_ = material->GetFloat(Radius()) - std::min(Zemble::Time::fixedDeltaTime(), 0.03f) * speed;
        // The clamp makes the last step land on minRadius, which ends the loop.
        material->SetFloat(Radius(), std::max(currentRadius_, minRadius));
        co_yield nullptr;
    }
    co_yield nullptr;
    ++finishedRuns_;
}

ZEMBLE_REGISTER_COMPONENT(GuideMask, ZEMBLE_FIELD(ChangeSpeed), ZEMBLE_FIELD(Acceleration), ZEMBLE_FIELD(waitTime), ZEMBLE_FIELD(uiRect),
                          ZEMBLE_FIELD(cam), ZEMBLE_FIELD(rootRect), ZEMBLE_FIELD(maskMaterial))
