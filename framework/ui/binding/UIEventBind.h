#pragma once
// The base of the components that raise named events of the nearest event table.
#include <memory>
#include <string>

#include "framework/core/Signal.h"
#include "framework/ui/binding/UIEventTable.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class UIEventBind : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIEventBind, Zemble::ScriptBehaviour)
public:
    // The assigned table, else the first one from this object up (inactive objects included).
    void RefreshEventTable();
    // Null without a table.
    std::shared_ptr<Signal> FindEvent(const std::string& eventName) const;
    UIEventTable* EventTable() const { return eventTableInUse.get(); }

    Zemble::Ref<UIEventTable> eventTable;

protected:
    void Awake() override { RefreshEventTable(); }
    // The kept signal of `eventName`, looked up (and kept) when missing; null drops the event.
    std::shared_ptr<Signal>& Resolve(std::shared_ptr<Signal>& kept, const std::string& eventName) const;
    // Raises with no arguments / one argument; a missing event is dropped silently.
    void Raise(std::shared_ptr<Signal>& kept, const std::string& eventName) const;
    void Raise(std::shared_ptr<Signal>& kept, const std::string& eventName, std::any argument) const;

private:
    Zemble::Ref<UIEventTable> eventTableInUse;
};

} // namespace Takrel
