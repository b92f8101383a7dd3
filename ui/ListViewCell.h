#pragma once
// The cell view of the script-filled lists: RefreshCellView redraws it through its callback.
#include "platform/scroller/ReelScroller.h"
#include "ui/GameUIDelegates.h"

class ListViewCell : public Reel::Scrolling::ReelCellView {
    ZEMBLE_COMPONENT(ListViewCell, Reel::Scrolling::ReelCellView)
public:
    using RefreshCell = ListViewCell_RefreshCell;

    // Calls refreshCell (the engine's null-reference error without one).
    void RefreshCellView() override { refreshCell(); }

    RefreshCell refreshCell;
};
