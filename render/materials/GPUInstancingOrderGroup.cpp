#include "render/materials/GPUInstancingOrderGroup.h"

#include <algorithm>

#include "framework/core/IntRange.h"
#include "platform/engine/core/GameObject.h"
#include "render/ordering/ObjectNameMgr.h"

void GPUInstancingOrderGroup::RefreshRenderOrder(Zemble::GameObject* obj, const std::vector<Zemble::MeshRenderer*>* renderers) {
    if (!renderers || !obj) return;
    const std::string& name = ObjectNameMgr::Instance().GetObjectName(obj);
    bool created = false;
    int offset = 0;
    if (auto it = groupOrders_.find(name); it != groupOrders_.end()) {
        offset = it->second;
    } else {
        offset = nextOrder_;
        groupOrders_.emplace(name, offset);
        created = true;
    }
    for (Zemble::MeshRenderer* renderer : *renderers) {
        if (!renderer) continue;
        auto it = baseOrders_.find(renderer->life().get());
        if (it == baseOrders_.end())
            it = baseOrders_.emplace(Zemble::Ref<Zemble::Renderer>(renderer), Orders{renderer->sortingOrder, renderer->sortingOrder}).first;
        // Changed by someone else since the last refresh: that is the renderer's order now.
        else if (renderer->sortingOrder != it->second.applied) it->second.base = renderer->sortingOrder;
        // A stored order at the int range's end stays there instead of wrapping.
        it->second.applied = Takrel::SaturatingAdd(it->second.base, offset);
        renderer->sortingOrder = it->second.applied;
    }
    if (created) {
        nextOrder_ += kStep;
        if (nextOrder_ >= kWrapAt) nextOrder_ = -kWrapAt;
    }
    if (baseOrders_.size() >= sweepAt_) ForgetDestroyed();
}

void GPUInstancingOrderGroup::ForgetDestroyed() {
    for (auto it = baseOrders_.begin(); it != baseOrders_.end();) {
        if (it->first == nullptr) it = baseOrders_.erase(it);
        else ++it;
    }
    // The next sweep waits until the live records have doubled, so sweeps stay rare.
    sweepAt_ = std::max<size_t>(256, baseOrders_.size() * 2);
}

void GPUInstancingOrderGroup::OnGameStop() {
    nextOrder_ = 0;
    groupOrders_.clear();
    baseOrders_.clear();
    sweepAt_ = 256;
}
