#pragma once
// The named events of a UI template. Event binders on its widgets raise them; scripts listen
// by name and never touch the widgets' own events.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/Signal.h"
#include "framework/core/SignalHandle.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class UIEventTable : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIEventTable, Zemble::ScriptBehaviour)
public:
    // Appends the callback to the event's signal; for an undeclared event logs a warning and
    // returns an empty handle.
    std::shared_ptr<SignalHandle> ListenEvent(const std::string& eventName, SignalDelegate callback);
    void ClearEvent(const std::string& eventName);
    void ClearAllEvents();
    // Null for an empty or undeclared name.
    std::shared_ptr<Signal> GetEventSignal(const std::string& eventName);

    // The event list; emptied once the map is built (duplicates count once).
    std::vector<std::string> events;

private:
    using Map = std::unordered_map<std::string, std::shared_ptr<Signal>>;
    Map& EventMap();

    std::unique_ptr<Map> eventTable;
};

} // namespace Takrel
