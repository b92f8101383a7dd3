/*
 * Switches off the engine renderers whose custom boxes all lie outside a camera's planes, and
 * remembers them for switching back on. CullingRenderers and RestoreRenderers must run as a pair
 * for each camera, since the hidden list has to be empty when the next camera starts.
 */
#include "actors/materials/CullingManager.h"

#include "actors/materials/TakrelRenderer.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/math/GeometryUtility.h"
#include "platform/engine/render/Renderer.h"

namespace Takrel {

// The returned list iterator stays valid while other wrappers come and go, so it can be kept and
// given to UnregisterRenderer once.
CullingManager::Node CullingManager::RegisterRenderer(TakrelRenderer* renderer) {
    return renderers_.insert(renderers_.end(), renderer);
}

void CullingManager::UnregisterRenderer(Node node) { renderers_.erase(node); }

void CullingManager::CullingRenderers(const Zemble::Plane* planes) {
    Zemble::Debug::Assert(culling_.empty(), "[CullingManager] renderers of another camera are still hidden");
    for (auto it = renderers_.begin(); it != renderers_.end();) {
        TakrelRenderer* renderer = *it++;  // the next node first: a switched-off renderer may unregister
        const std::vector<Zemble::Bounds>& boxes = renderer->CustomBounds();
        if (boxes.empty()) continue;
        bool seen = false;
        for (const Zemble::Bounds& box : boxes) {
            if (Zemble::GeometryUtility::TestPlanesAABB(planes, 6, box)) {
                seen = true;
                break;
            }
        }
        if (seen) continue;
        if (Zemble::Renderer* engine = renderer->ZembleRenderer()) engine->SetEnabled(false);
        culling_.emplace_back(renderer);
    }
}

void CullingManager::RestoreRenderers() {
    // A wrapper may be gone by now, so each reference is tested before use.
    for (const auto& renderer : culling_)
        if (renderer)
            if (Zemble::Renderer* engine = renderer->ZembleRenderer()) engine->SetEnabled(true);
    culling_.clear();
}

} // namespace Takrel
