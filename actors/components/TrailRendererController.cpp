/*
 * Collects the trails below the object on the first enable and clears them on each one.
 * RefreshTrailRender then compares each trail's position with the one it stored last.
 */
#include "actors/components/TrailRendererController.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::TrailRendererController, ZEMBLE_FIELD(trails))

namespace Takrel {

void TrailRendererController::OnEnable() {
    if (!collected_) {
        collected_ = true;
        for (Zemble::TrailRenderer* trail : gameObject()->GetComponentsInChildren<Zemble::TrailRenderer>(false)) {
            trails.push_back(TrailRendererItem{Zemble::Ref<Zemble::TrailRenderer>(trail), Zemble::Vector3::zero});
            trail->Clear();
        }
        return;
    }
    // Later enables reuse the list from the first one, so trails added below the object since then
    // are not in it.
    for (TrailRendererItem& item : trails) {
        if (Zemble::TrailRenderer* trail = item.trail.get()) trail->Clear();
        item.lastPosition = Zemble::Vector3::zero;
    }
}

void TrailRendererController::RefreshTrailRender() {
    // Walking backwards keeps the indices still to come valid when an entry is erased.
    for (std::size_t i = trails.size(); i-- > 0;) {
        TrailRendererItem& item = trails[i];
        Zemble::TrailRenderer* trail = item.trail.get();
        if (!trail) {
            trails.erase(trails.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Zemble::Vector3 position = trail->transform()->position();
        // 16 is the square of 4 units, which spares a square root.
        if ((position - item.lastPosition).sqrMagnitude() >= 16.0f) trail->Clear();
        item.lastPosition = position;
    }
}

} // namespace Takrel
