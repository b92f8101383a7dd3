/*
 * Passes each question of the scroller on to a callback and keeps no list data or cached answers
 * itself. All three callbacks must be assigned before a scroller first asks.
 */
#pragma once
// A recycling scroller's data source whose three answers are script callbacks.
#include <memory>

#include "platform/scroller/ReelScroller.h"
#include "ui/GameUIDelegates.h"

class ListViewDelegate : public Reel::Scrolling::IReelScrollerDelegate {
public:
    using NumberOfCellsDelegate = ListViewDelegate_NumberOfCellsDelegate;
    using CellViewSizeDelegate = ListViewDelegate_CellViewSizeDelegate;
    using CellViewDelegate = ListViewDelegate_CellViewDelegate;

    static std::shared_ptr<ListViewDelegate> New() { return std::make_shared<ListViewDelegate>(); }

    // A missing callback raises the engine's null-reference error.
    int GetNumberOfCells(Reel::Scrolling::ReelScroller* /*scroller*/) override { return numberOfCellsDel(); }
    float GetCellViewSize(Reel::Scrolling::ReelScroller* /*scroller*/, int dataIndex) override {
        // The callback's number is narrowed to the float the scroller works with.
        return static_cast<float>(cellViewSizeDel(dataIndex));
    }
    // The scroller is handed on too, so the callback can get its cell view from it.
    Reel::Scrolling::ReelCellView* GetCellView(Reel::Scrolling::ReelScroller* scroller, int dataIndex, int cellIndex) override {
        return cellViewDel(scroller, dataIndex, cellIndex);
    }

    // Read afresh on each call, so a replaced callback answers from the next question on.
    NumberOfCellsDelegate numberOfCellsDel;
    CellViewSizeDelegate cellViewSizeDel;
    CellViewDelegate cellViewDel;
};
