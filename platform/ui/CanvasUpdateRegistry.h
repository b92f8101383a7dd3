#pragma once
// The canvas update queues: elements whose layout or graphic must be rebuilt before the canvases
// are drawn. An element is queued once however often it is marked; each queue runs once per
// frame, layout (parents first) before clipping before graphics.
#include <vector>

#include "platform/ui/ICanvasElement.h"

namespace Zemble::UI {

class CanvasUpdateRegistry {
public:
    // False when the element is already queued (or the queue is running and refuses it).
    static bool TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    static bool TryRegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    static void RegisterCanvasElementForLayoutRebuild(ICanvasElement* element) { TryRegisterCanvasElementForLayoutRebuild(element); }
    static void RegisterCanvasElementForGraphicRebuild(ICanvasElement* element) { TryRegisterCanvasElementForGraphicRebuild(element); }
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout() { return rebuildingLayout_; }
    static bool IsRebuildingGraphics() { return rebuildingGraphics_; }
    // Runs the queues: layout, clipping, graphics.
    static void PerformUpdate();

private:
    struct List;
    static List& LayoutList();
    static List& GraphicList();
    static bool Queue(List& list, ICanvasElement* element);
    static void Drop(List& list, ICanvasElement* element);
    // Empties a queue that has run.
    static void Clear(List& list);

    static inline bool rebuildingLayout_ = false;
    static inline bool rebuildingGraphics_ = false;
};

} // namespace Zemble::UI
