/*
 * Creates and registers a feature for the camera on the same object at enable, then unregisters
 * and frees it at disable.
 */
#include "render/environment/scene/SnapshotCom.h"

#include "platform/engine/render/Camera.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::SnapshotCom)

namespace Vesk::Rendering {

void SnapshotCom::OnEnable() {
    auto* camera = GetComponent<Zemble::Camera>();
    if (!camera) return;
    if (!feature_) feature_ = std::make_unique<SRP::Snapshot>();
    SRP::Features::Instance().AddFeature(feature_.get(), camera, SRP::PassEvent::AfterRenderingTransparents, "Snapshot", false);
}

void SnapshotCom::OnDisable() {
    if (!feature_) return;
    // Unregistering comes first, since Features was handed a raw pointer to the object freed next.
    SRP::Features::Instance().RemoveFeature(feature_.get());
    feature_.reset();
}

void SnapshotCom::OnDestroy() { OnDisable(); }

} // namespace Vesk::Rendering
