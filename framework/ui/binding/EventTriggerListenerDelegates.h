#pragma once
// The handler types of EventTriggerListener. The script bridges name the same types, so script
// functions made into these handlers subscribe directly.
#include "platform/engine/base/NamedDelegate.h"
#include "platform/ui/EventData.h"

namespace Takrel {

using EventTriggerListener_PointerEventDelegate =
    Zemble::NamedDelegate<struct PointerEventDelegateTag, void(Zemble::EventSystems::PointerEventData* eventData)>;
using EventTriggerListener_BaseEventDelegate =
    Zemble::NamedDelegate<struct BaseEventDelegateTag, void(Zemble::EventSystems::BaseEventData* eventData)>;
using EventTriggerListener_AxisEventDelegate =
    Zemble::NamedDelegate<struct AxisEventDelegateTag, void(Zemble::EventSystems::AxisEventData* eventData)>;

} // namespace Takrel
