/*
 * Turns each row of the shared list into a method body, matching the declaration the header makes
 * from the same row.
 */
#include "ui/EventTriggerListenerExtensions.h"

#define EVENT_TRIGGER_ROW(Name, Event, Handler)                                                      \
    void EventTriggerListenerExtensions::Name(Listener* listener, const Listener::Handler& callback) { \
        if (listener) listener->Event.Add(callback);                                                  \
    }
#include "ui/EventTriggerListenerRows.inc"
#undef EVENT_TRIGGER_ROW
