#pragma once
// The delegate types of the game UI's classes that the scripts can supply. Declared in one
// header-only place so that the classes and the script delegate bridges share each type; the
// classes name them as nested aliases.
#include <any>

#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/RaycastHit.h"
#include "platform/scroller/ReelScroller.h"

using ClickManager_ClickGroundDelegate = Zemble::NamedDelegate<struct ClickGroundDelegateTag, void(const Zemble::RaycastHit& hit)>;
using UIDrag_DropCallBackAction = Zemble::NamedDelegate<struct DropCallBackActionTag, void(const std::any& data, Zemble::GameObject* target)>;
using ListViewDelegate_NumberOfCellsDelegate = Zemble::NamedDelegate<struct LVDNumberOfCellsTag, int()>;
using ListViewDelegate_CellViewSizeDelegate = Zemble::NamedDelegate<struct LVDCellViewSizeTag, int(int dataIndex)>;
using ListViewDelegate_CellViewDelegate = Zemble::NamedDelegate<struct LVDCellViewTag,
                                                                Reel::Scrolling::ReelCellView*(Reel::Scrolling::ReelScroller* scroller, int dataIndex, int cellIndex)>;
using ListViewCell_RefreshCell = Zemble::NamedDelegate<struct RefreshCellTag, void()>;
using ListViewSimpleDelegate_NumberOfCellsDelegate = Zemble::NamedDelegate<struct LVSNumberOfCellsTag, int()>;
using ListViewSimpleDelegate_CellSizeDelegate = Zemble::NamedDelegate<struct LVSCellSizeTag, int(int dataIndex)>;
// The cell is the list's cell view (ListViewCell is one).
using ListViewSimpleDelegate_CellRefreshDelegate =
    Zemble::NamedDelegate<struct LVSCellRefreshTag, void(Reel::Scrolling::ReelCellView* cell, int dataIndex, int cellIndex)>;
using PageViewSimpleDelegate_NumberOfCellsDelegate = Zemble::NamedDelegate<struct PVSNumberOfCellsTag, int()>;
using PageViewSimpleDelegate_CellRefreshDelegate = Zemble::NamedDelegate<struct PVSCellRefreshTag, void(int index, Zemble::GameObject* cell)>;
using PageViewSimpleDelegate_CellRecycleDelegate = Zemble::NamedDelegate<struct PVSCellRecycleTag, void(int index, Zemble::GameObject* cell)>;
