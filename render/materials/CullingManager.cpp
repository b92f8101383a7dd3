/*
 * Switches off registered renderers whose boxes all fail a camera's six-plane test, and switches
 * them on again afterwards. Registering only edits the list and sets dirty_; the next
 * CullingRenderers flattens the boxes through Rebuild, tests them in one call and notes what it
 * hid in culling_. RestoreRenderers must empty that list before another camera culls.
 */
#include "render/materials/CullingManager.h"

#include "render/materials/TakrelRenderer.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/math/GeometryUtility.h"
#include "platform/engine/render/Renderer.h"

namespace Takrel {

CullingManager::Node CullingManager::RegisterRenderer(TakrelRenderer* renderer) {
    dirty_ = true;
    // The returned position is the key UnregisterRenderer erases by, so it may be handed back only
    // once.
    return renderers_.insert(renderers_.end(), renderer);
}

void CullingManager::UnregisterRenderer(Node node) {
    dirty_ = true;
    renderers_.erase(node);
}

void CullingManager::Rebuild() {
    dirty_ = false;
    ranges_.clear();
    owners_.clear();
    boxes_.clear();
    for (TakrelRenderer* renderer : renderers_) {
        const std::vector<Zemble::Bounds>& boxes = renderer->CustomBounds();
        if (boxes.empty()) continue;  // never hidden
        // Start is read before the boxes are appended: after a renderer with 3 boxes, one with 2
        // gets {3, 2}.
        ranges_.push_back(Range{static_cast<uint32_t>(boxes_.size()), static_cast<uint32_t>(boxes.size())});
        owners_.emplace_back(renderer);
        boxes_.insert(boxes_.end(), boxes.begin(), boxes.end());
    }
    // One result per box, at the same index as in boxes_.
    visible_.resize(boxes_.size());
}

void CullingManager::CullingRenderers(const Zemble::Plane* planes) {
    Zemble::Debug::Assert(culling_.empty(), "[CullingManager] renderers of another camera are still hidden");
    if (dirty_) Rebuild();
    Zemble::GeometryUtility::TestPlanesAABB(planes, 6, boxes_.data(), boxes_.size(), visible_.data());
    const uint8_t* visible = visible_.data();
    for (size_t i = 0; i < ranges_.size(); ++i) {
        const Range r = ranges_[i];
        bool seen = false;
        // A single visible box keeps the renderer on, so the scan stops there.
        for (uint32_t b = 0; b < r.count && !seen; ++b) seen = visible[r.start + b] != 0;
        if (seen) continue;
        // Through the handle: switching a renderer off may have destroyed a later wrapper.
        TakrelRenderer* renderer = owners_[i].get();
        if (!renderer) continue;
        if (Zemble::Renderer* engine = renderer->ZembleRenderer()) engine->SetEnabled(false);
        culling_.push_back(owners_[i]);
    }
}

void CullingManager::RestoreRenderers() {
    for (const auto& renderer : culling_)
        if (renderer)
            if (Zemble::Renderer* engine = renderer->ZembleRenderer()) engine->SetEnabled(true);
    culling_.clear();
}

} // namespace Takrel
