/*
 * Drives a projected-shadow feature from the component's lifecycle. Enabling creates the feature
 * if needed, fetches the projector, runs SetupProjector, registers the feature and aims the object
 * along the scene light. Disabling only unregisters it, so the same feature serves the next
 * enable, and destruction frees it. The setters may be called at other times: they store their
 * values, and those that change the layers run the set-up again. LateUpdate then moves the object
 * with its target.
 */
#include "render/environment/scene/ShadowProjector.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/physics/LayerMask.h"
#include "render/pipeline/settings/CameraTag.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::ShadowProjector, ZEMBLE_FIELD(target), ZEMBLE_FIELD(offset),
                          ZEMBLE_FIELD(shadowCaster), ZEMBLE_FIELD(shadowReceive), ZEMBLE_FIELD(isUIProjector))

namespace Vesk::Rendering {

Zemble::GameObject* ShadowProjector::FindLightObject() {
    for (const char* path : {"weath/sun", "Main/weath/sun", "Main/Hero light"})
        if (Zemble::GameObject* found = Zemble::GameObject::Find(path)) return found;
    return nullptr;
}

int ShadowProjector::LayerMaskOf(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names) {
        const int layer = Zemble::LayerMask::NameToLayer(name);
        // A layer with index 8 adds 1 << 8 = 256 to the mask. An index outside the range is
        // skipped, which also keeps the shift within bounds.
        if (layer >= 0 && layer < Zemble::LayerMask::kLayerCount) mask |= 1 << layer;
    }
    return mask;
}

void ShadowProjector::OnEnable() {
    if (!shadowProject_) shadowProject_ = std::make_unique<SRP::ShadowProject>();
    // Fetched before SetupProjector, which hands this projector to the feature.
    projector_ = GetComponent<Zemble::Projector>();
    shadowProject_->isDrawReceiver = !isUIProjector;
    shadowProject_->isTransparentQueue = isUIProjector;
    if (projector_) projector_->material = shadowReceive;
    SetupProjector();
    SRP::Features::Instance().AddFeature(shadowProject_.get(),
                                         isUIProjector ? SRP::CameraTagFlag::UICamera : SRP::CameraTagFlag::MainCamera,
                                         SRP::PassEvent::BeforeEarlyDrawPass, "SceneShadowProjector", false);
    if (Zemble::GameObject* light = FindLightObject()) transform()->SetForward(light->transform()->forward());
    else Zemble::Debug::LogError("not found Hero light");
}

void ShadowProjector::OnDisable() {
    if (shadowProject_) SRP::Features::Instance().RemoveFeature(shadowProject_.get());
}

void ShadowProjector::OnDestroy() {
    if (shadowProject_) SRP::Features::Instance().RemoveFeature(shadowProject_.get());
    shadowProject_.reset();
}

void ShadowProjector::SetupProjector() {
    // SetCullingMasks can arrive before the first enable; the names are then already stored, and
    // OnEnable runs the set-up with them.
    if (!shadowProject_) return;
    // Only an unset list gets the default. An empty list counts as set and gives mask 0.
    if (!layerNames_) layerNames_ = std::vector<std::string>{"CastShadow"};
    if (projector_) projector_->material = shadowReceive;
    shadowProject_->SetProjector(projector_.get(), LayerMaskOf(*layerNames_), isReplaceShadow_ ? shadowCaster.get() : nullptr,
                                 isUIProjector ? SRP::RtDimensionSize::Full : SRP::RtDimensionSize::Percent50);
}

void ShadowProjector::SetLightForward(float x, float y, float z) {
    lightForward_ = Zemble::Vector3(x, y, z);
    ApplyLightForward();
}

void ShadowProjector::ApplyLightForward() {
    // Zero stands for "no direction given". The light's forward is then stored, so a later call
    // starts from it unless SetLightForward overwrites it.
    if (lightForward_ == Zemble::Vector3::zero) {
        if (Zemble::GameObject* light = FindLightObject()) lightForward_ = light->transform()->forward();
        else Zemble::Debug::LogError("not found Hero light");
    }
    // A zero direction has no rotation: the projector keeps its own.
    if (lightForward_ != Zemble::Vector3::zero) transform()->SetForward(lightForward_);
}

// The explicit std::optional selects the other overload; passing the plain vector on would call
// this one again.
void ShadowProjector::SetCullingMasks(std::vector<std::string> names) { SetCullingMasks(std::optional(std::move(names))); }

void ShadowProjector::SetCullingMasks(std::optional<std::vector<std::string>> names) {
    layerNames_ = std::move(names);
    SetupProjector();
}

void ShadowProjector::LateUpdate() {
    Zemble::Transform* followed = target.get();
    if (!followed) return;
    Zemble::Transform* self = transform();
    const Zemble::Vector3 forward = self->forward();
    // Looking at a point straight ahead keeps the aim and changes only the roll, which follows the
    // target's up.
    self->LookAt(self->position() + forward, followed->up());
    // With the target at (0, 1, 0), forward (0, 0, 1) and offset -5, the object lands at (0, 1,
    // -5), behind the target along its aim.
    self->SetPosition(followed->position() + self->forward() * offset);
}

} // namespace Vesk::Rendering
