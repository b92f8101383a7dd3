#include "platform/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <exception>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/ClipperRegistry.h"

namespace Zemble::UI {

// One queue in marking order. The slot of an element that left stays null until the queue
// has run, or until nulls make up most of it (an element can leave and come back again and
// again before a frame runs the queues).
struct CanvasUpdateRegistry::List {
    std::vector<ICanvasElement*> elements;
    std::size_t nulls = 0;
    bool layout = false;

    int& Slot(ICanvasElement* element) const { return layout ? element->layoutSlot_ : element->graphicSlot_; }
};

CanvasUpdateRegistry::List& CanvasUpdateRegistry::LayoutList() {
    static List list{{}, 0, true};
    return list;
}

CanvasUpdateRegistry::List& CanvasUpdateRegistry::GraphicList() {
    static List list{{}, 0, false};
    return list;
}

bool CanvasUpdateRegistry::Queue(List& list, ICanvasElement* element) {
    if (!element || list.Slot(element) >= 0) return false;
    // Never while the queue runs (it refuses new elements then), so no index in use moves.
    if (list.nulls > 32 && list.nulls * 2 > list.elements.size()) {
        std::size_t kept = 0;
        for (ICanvasElement* e : list.elements) {
            if (!e) continue;
            list.Slot(e) = static_cast<int>(kept);
            list.elements[kept++] = e;
        }
        list.elements.resize(kept);
        list.nulls = 0;
    }
    list.Slot(element) = static_cast<int>(list.elements.size());
    list.elements.push_back(element);
    return true;
}

void CanvasUpdateRegistry::Drop(List& list, ICanvasElement* element) {
    int& slot = list.Slot(element);
    if (slot < 0) return;
    list.elements[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++list.nulls;
}

void CanvasUpdateRegistry::Clear(List& list) {
    for (ICanvasElement* e : list.elements)
        if (e) list.Slot(e) = -1;
    list.elements.clear();
    list.nulls = 0;
}

namespace {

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
    return Queue(LayoutList(), element);
}

bool CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    if (rebuildingGraphics_) {
        Debug::LogError("Trying to add a graphic for graphic rebuild while already rebuilding the graphics; it waits for the next update.");
        return false;
    }
    return Queue(GraphicList(), element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    if (!element) return;
    Drop(LayoutList(), element);
    Drop(GraphicList(), element);
}

void CanvasUpdateRegistry::PerformUpdate() {
    std::vector<ICanvasElement*>& layout = LayoutList().elements;
    std::vector<ICanvasElement*>& graphic = GraphicList().elements;
    // Elements may leave (be destroyed) while the queue runs; their slots become null.
    rebuildingLayout_ = true;
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (layout[i] && !layout[i]->IsDestroyed()) order.emplace_back(Depth(layout[i]), i);
    std::stable_sort(order.begin(), order.end());
    for (int step = static_cast<int>(CanvasUpdate::Prelayout); step <= static_cast<int>(CanvasUpdate::PostLayout); ++step)
        for (auto& [depth, i] : order)
            if (ICanvasElement* e = layout[i]; e && !e->IsDestroyed()) RunStep(e, static_cast<CanvasUpdate>(step));
    // Every element hears the end, also one whose object died (it may own resources to free);
    // an element may delete itself here.
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (ICanvasElement* e = layout[i]) e->LayoutComplete();
    Clear(LayoutList());
    rebuildingLayout_ = false;

    ClipperRegistry::Cull();

    rebuildingGraphics_ = true;
    for (int step = static_cast<int>(CanvasUpdate::PreRender); step < static_cast<int>(CanvasUpdate::MaxUpdateValue); ++step)
        for (std::size_t i = 0; i < graphic.size(); ++i)
            if (ICanvasElement* e = graphic[i]; e && !e->IsDestroyed()) RunStep(e, static_cast<CanvasUpdate>(step));
    for (ICanvasElement* e : graphic)
        if (e && !e->IsDestroyed()) e->GraphicUpdateComplete();
    Clear(GraphicList());
    rebuildingGraphics_ = false;
}

} // namespace Zemble::UI
