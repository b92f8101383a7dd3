#pragma once
// The data-source delegate types of the virtualised list. Declared here, below both the list
// and the script delegate bridges, so that the two share one type for each: the list names
// them as nested aliases and the bridges' declarations name these.
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector2.h"
#include "platform/lua/DelegateConstructorPolicy.h"

namespace Takrel {

using ListView_GetCellDelegate = Zemble::NamedDelegate<struct GetCellDelegateTag, Zemble::GameObject*(int index)>;
using ListView_CellCountDelegate = Zemble::NamedDelegate<struct CellCountDelegateTag, int()>;
using ListView_GetCellSizeDelegate = Zemble::NamedDelegate<struct GetCellSizeDelegateTag, Zemble::Vector2(int index)>;
using ListView_RecycleCellDelegate = Zemble::NamedDelegate<struct RecycleCellDelegateTag, void(int index, Zemble::GameObject* go)>;

} // namespace Takrel

// The list's data sources: their script constructors need a function.
template <>
inline constexpr bool ZLua::kConstructorNeedsFunction<Takrel::ListView_GetCellDelegate> = true;
template <>
inline constexpr bool ZLua::kConstructorNeedsFunction<Takrel::ListView_CellCountDelegate> = true;
template <>
inline constexpr bool ZLua::kConstructorNeedsFunction<Takrel::ListView_GetCellSizeDelegate> = true;
template <>
inline constexpr bool ZLua::kConstructorNeedsFunction<Takrel::ListView_RecycleCellDelegate> = true;
