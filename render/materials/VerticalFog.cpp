/*
 * Blends the fog values towards those of the latest registered area and publishes them as shader
 * globals when its own camera starts rendering. Adding or removing an area runs Retarget, which
 * fixes the start, goal and length of a transition, and Update moves the serialised values along
 * it. The begin and end callbacks switch the keyword on and off around that camera's rendering.
 */
#include "render/materials/VerticalFog.h"

#include <optional>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/RenderLoop.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::VerticalFog, ZEMBLE_FIELD(color), ZEMBLE_FIELD(density), ZEMBLE_FIELD(top),
                          ZEMBLE_FIELD(bottom))

namespace Takrel {

namespace {

int ColorKey() {
    static std::optional<int> key;
    if (!key) key = Zemble::Shader::PropertyToID("_VerticalFogColor");
    return *key;
}

int ParamKey() {
    static std::optional<int> key;
    if (!key) key = Zemble::Shader::PropertyToID("_VerticalFogParam");
    return *key;
}

} // namespace

void VerticalFog::Awake() { camera_ = GetComponent<Zemble::Camera>(); }

void VerticalFog::OnEnable() {
    beginHandle_ = Zemble::RenderLoop::AddBeginCameraRendering([this](Zemble::RenderContext&, Zemble::Camera* camera) {
        if (camera && camera == camera_.get() && isActiveAndEnabled()) ApplyGlobalFog();
    });
    endHandle_ = Zemble::RenderLoop::AddEndCameraRendering([this](Zemble::RenderContext&, Zemble::Camera* camera) {
        if (camera && camera == camera_.get()) OnPostRender();
    });
}

void VerticalFog::OnDisable() {
    Zemble::RenderLoop::RemoveListener(beginHandle_);
    Zemble::RenderLoop::RemoveListener(endHandle_);
    beginHandle_ = endHandle_ = -1;
}

VerticalFog::AreaNode VerticalFog::AddAreaAtmosphere(IVerticalFogArea* area) {
    AreaNode node = areas_.insert(areas_.end(), area);
    Retarget();
    return node;
}

void VerticalFog::RemoveAreaAtmosphere(AreaNode node) {
    // List iterators stay valid while other areas come and go, so a node can be kept until its own
    // removal.
    areas_.erase(node);
    Retarget();
}

void VerticalFog::Retarget() {
    if (areas_.size() == 1) base_ = Current();
    // Starting from the current values lets a new goal take over in the middle of a blend without
    // a jump.
    from_ = Current();
    if (!areas_.empty()) {
        const IVerticalFogArea* area = areas_.back();
        target_ = {area->vfogColor(), area->vfogDensity(), area->vfogStartHeight(), area->vfogEndHeight()};
        remaining_ = duration_ = area->transmitTime();
    } else {
        target_ = base_;
        // The way back has no area to ask, so it takes the duration set last.
        remaining_ = duration_;
    }
}

void VerticalFog::Update() {
    // Below zero means no transition is running. With a duration of 2 and 0.5 remaining, t is
    // 0.75.
    if (remaining_ < 0.0f) return;
    remaining_ -= Zemble::Time::deltaTime();
    // A transition without length lands on its target at once (no 0 / 0).
    float t = duration_ > 0.0f ? 1.0f - remaining_ / duration_ : 1.0f;
    // While a transition runs, these four lines overwrite whatever the setters stored.
    color = Zemble::Color::Lerp(from_.color, target_.color, t);
    density = Zemble::Mathf::Lerp(from_.density, target_.density, t);
    top = Zemble::Mathf::Lerp(from_.top, target_.top, t);
    bottom = Zemble::Mathf::Lerp(from_.bottom, target_.bottom, t);
}

void VerticalFog::ApplyGlobalFog() {
    Zemble::Shader::EnableKeyword(kKeyword);
    Zemble::Shader::SetGlobalColor(ColorKey(), color);
    Zemble::Shader::SetGlobalVector(ParamKey(), Zemble::Vector4(density, top, bottom, 0.0f));
}

void VerticalFog::OnPostRender() { Zemble::Shader::DisableKeyword(kKeyword); }

} // namespace Takrel
