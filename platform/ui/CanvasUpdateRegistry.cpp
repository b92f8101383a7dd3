#include "platform/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <exception>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/ClipperRegistry.h"

namespace Zemble::UI {

namespace {

struct Queues {
    std::vector<ICanvasElement*> layout;
    std::vector<ICanvasElement*> graphic;
};

Queues& queues() {
    static Queues q;
    return q;
}

bool Queue(std::vector<ICanvasElement*>& list, ICanvasElement* element) {
    if (!element || std::find(list.begin(), list.end(), element) != list.end()) return false;
    list.push_back(element);
    return true;
}

void Drop(std::vector<ICanvasElement*>& list, ICanvasElement* element) {
    std::replace(list.begin(), list.end(), element, static_cast<ICanvasElement*>(nullptr));
}

int Depth(const ICanvasElement* element) {
    int depth = 0;
    for (Transform* t = element->GetTransform(); t && t->parent(); t = t->parent()) ++depth;
    return depth;
}

void RunStep(ICanvasElement* element, CanvasUpdate step) {
    try {
        element->Rebuild(step);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

} // namespace

ICanvasElement::~ICanvasElement() { CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this); }

bool CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    if (rebuildingLayout_) return false;
    return Queue(queues().layout, element);
}

bool CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    if (rebuildingGraphics_) {
        Debug::LogError("Trying to add a graphic for graphic rebuild while already rebuilding the graphics; it waits for the next update.");
        return false;
    }
    return Queue(queues().graphic, element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    Drop(queues().layout, element);
    Drop(queues().graphic, element);
}

void CanvasUpdateRegistry::PerformUpdate() {
    Queues& q = queues();
    // Elements may leave (be destroyed) while the queue runs; their slots become null.
    rebuildingLayout_ = true;
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t i = 0; i < q.layout.size(); ++i)
        if (q.layout[i] && !q.layout[i]->IsDestroyed()) order.emplace_back(Depth(q.layout[i]), i);
    std::stable_sort(order.begin(), order.end());
    for (int step = static_cast<int>(CanvasUpdate::Prelayout); step <= static_cast<int>(CanvasUpdate::PostLayout); ++step)
        for (auto& [depth, i] : order)
            if (ICanvasElement* e = q.layout[i]; e && !e->IsDestroyed()) RunStep(e, static_cast<CanvasUpdate>(step));
    // Every element hears the end, also one whose object died (it may own resources to free);
    // an element may delete itself here.
    for (std::size_t i = 0; i < q.layout.size(); ++i)
        if (ICanvasElement* e = q.layout[i]) e->LayoutComplete();
    q.layout.clear();
    rebuildingLayout_ = false;

    ClipperRegistry::Cull();

    rebuildingGraphics_ = true;
    for (int step = static_cast<int>(CanvasUpdate::PreRender); step < static_cast<int>(CanvasUpdate::MaxUpdateValue); ++step)
        for (std::size_t i = 0; i < q.graphic.size(); ++i)
            if (ICanvasElement* e = q.graphic[i]; e && !e->IsDestroyed()) RunStep(e, static_cast<CanvasUpdate>(step));
    for (ICanvasElement* e : q.graphic)
        if (e && !e->IsDestroyed()) e->GraphicUpdateComplete();
    q.graphic.clear();
    rebuildingGraphics_ = false;
}

} // namespace Zemble::UI
