/*
 * Gathers the renderers once in Awake and writes the sorting order to those still present on each
 * update, so renderers added later are not touched.
 */
#include "actors/render/SortingOrderOverrider.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Renderer.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::SortingOrderOverrider, ZEMBLE_FIELD(sortingOrder))

namespace Takrel {

void SortingOrderOverrider::Awake() {
    for (auto* renderer : gameObject()->GetComponentsInChildren<Zemble::Renderer>(true)) renderers_.emplace_back(renderer);
    collected_ = true;
    UpdateSortingOrder();
}

void SortingOrderOverrider::UpdateSortingOrder() {
    // An order set before Awake is just stored; Awake applies it once the list is filled.
    if (!collected_) return;
    for (auto& r : renderers_)
        if (auto* renderer = r.get()) renderer->sortingOrder = sortingOrder;
}

} // namespace Takrel
