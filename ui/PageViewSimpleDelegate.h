#pragma once
// Placed beside the UI framework's list view: spawns page cells from the object pool through
// script callbacks, and on a fast fling of a paging view turns one page.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/EventInterfaces.h"
#include "ui/GameUIDelegates.h"

namespace Zemble::UI {
class ScrollRect;
}
namespace Takrel {
class ListView;
}

class PageViewSimpleDelegate : public Zemble::ScriptBehaviour, public Zemble::EventSystems::IEndDragHandler {
    ZEMBLE_COMPONENT(PageViewSimpleDelegate, Zemble::ScriptBehaviour)
public:
    using NumberOfCellsDelegate = PageViewSimpleDelegate_NumberOfCellsDelegate;
    using CellRefreshDelegate = PageViewSimpleDelegate_CellRefreshDelegate;
    using CellRecycleDelegate = PageViewSimpleDelegate_CellRecycleDelegate;
    // Horizontal speeds up to this many units per second keep the page.
    static constexpr float kFlingSpeed = 5;

    void OnEndDrag(Zemble::EventSystems::PointerEventData& eventData) override;

    // The list view's three callbacks. A missing NumberOfCellsDel raises the engine's
    // null-reference error.
    int CellCount();
    Zemble::GameObject* GetCell(int index);
    void RecycleCell(int index, Zemble::GameObject* cell);

    Zemble::Ref<Zemble::GameObject> cellPrefab;
    bool highSensitivity = false;
    NumberOfCellsDelegate NumberOfCellsDel;
    CellRefreshDelegate CellRefreshDel;
    CellRecycleDelegate CellRecycleDel;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Zemble::UI::ScrollRect* scrollRect();
    Zemble::Ref<Zemble::UI::ScrollRect> scrollRect_;
    Zemble::Ref<Takrel::ListView> listView_;
};
