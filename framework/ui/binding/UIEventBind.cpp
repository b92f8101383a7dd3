#include "framework/ui/binding/UIEventBind.h"

#include "framework/core/ComponentExtensions.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIEventBind, ZEMBLE_FIELD(eventTable))

namespace Takrel {

void UIEventBind::RefreshEventTable() {
    if (!eventTable) eventTable = Zemble::Ref<UIEventTable>(ComponentExtensions::GetComponentInParentHard<UIEventTable>(this));
    eventTableInUse = eventTable;
}

std::shared_ptr<Signal> UIEventBind::FindEvent(const std::string& eventName) const {
    UIEventTable* table = eventTableInUse.get();
    return table ? table->GetEventSignal(eventName) : nullptr;
}

std::shared_ptr<Signal>& UIEventBind::Resolve(std::shared_ptr<Signal>& kept, const std::string& eventName) const {
    if (!kept) kept = FindEvent(eventName);
    return kept;
}

void UIEventBind::Raise(std::shared_ptr<Signal>& kept, const std::string& eventName) const {
    static const SignalArgs none;
    if (std::shared_ptr<Signal> signal = Resolve(kept, eventName)) signal->Invoke(none);
}

void UIEventBind::Raise(std::shared_ptr<Signal>& kept, const std::string& eventName, std::any argument) const {
    if (std::shared_ptr<Signal> signal = Resolve(kept, eventName)) signal->Invoke(SignalArgs{std::move(argument)});
}

} // namespace Takrel
