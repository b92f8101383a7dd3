#pragma once
// One call per pointer or selection event of the UI framework's event-trigger listener: each
// appends the callback to that event's chain (nothing is replaced). A null listener does
// nothing.
#include "framework/ui/binding/EventTriggerListener.h"

class EventTriggerListenerExtensions {
public:
    using Listener = Takrel::EventTriggerListener;
#define EVENT_TRIGGER_ROW(Name, Event, Handler) static void Name(Listener* listener, const Listener::Handler& callback);
#include "ui/EventTriggerListenerRows.inc"
#undef EVENT_TRIGGER_ROW
};
