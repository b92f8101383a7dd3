/*
 * Creates a cloud feature on enable, bounds it by this object's transform, registers it for the
 * main camera and hooks up a debug box. Disable takes all of this down again.
 */
#include "render/environment/scene/VolumeCloudCom.h"

#include "platform/engine/core/Transform.h"
#include "platform/engine/render/DebugLines.h"
#include "platform/engine/render/DebugOverlay.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::VolumeCloudCom, ZEMBLE_FIELD(settings))

namespace Vesk::Rendering {

void VolumeCloudCom::OnEnable() {
    if (!feature_) feature_ = std::make_unique<SRP::VolumeCloud>(settings.get());
    feature_->bounds = transform();
    SRP::Features::Instance().AddFeature(feature_.get(), SRP::Cameras::GetMainCamera(),
                                         SRP::PassEvent::BeforeRenderingPostProcessing, "VolumeCloud", true);
    // The callback captures this, so it must be unregistered before the component goes away.
    Zemble::DebugOverlay::Register(this, [this](bool selected) { DrawOverlay(selected); });
}

void VolumeCloudCom::DrawOverlay(bool selected) {
    const Zemble::Color color = selected ? Zemble::Color::green : Zemble::Color::green * 0.1f;
    Zemble::DebugLines::DrawWireCube(transform()->position(), transform()->localScale(), color);
}

void VolumeCloudCom::OnDisable() {
    // Comes before the null check, so the callback is withdrawn even when there is no feature.
    Zemble::DebugOverlay::Unregister(this);
    if (!feature_) return;
    // The material is released while the feature still exists; the reset below destroys it.
    feature_->ReleaseMaterial();
    SRP::Features::Instance().RemoveFeature(feature_.get());
    feature_.reset();
}

void VolumeCloudCom::OnDestroy() { OnDisable(); }

} // namespace Vesk::Rendering
