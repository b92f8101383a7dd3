// A UI event raised by a widget reaches a listener written in Lua, the widget's value first.
#include <gtest/gtest.h>

#include "RegistryFixture.h"
#include "framework/ui/binding/UIEventBindDropdown.h"
#include "framework/ui/binding/UIEventTable.h"
#include "platform/ui/Dropdown.h"
#include "support/UITestSupport.h"

namespace RegistryTest {
namespace {

class UIEventScriptListener : public RegistryFixture {};

TEST_F(UIEventScriptListener, ADropdownChangeReachesTheLuaListenerAsItsFirstArgument) {
    UITests::UIScene scene;
    auto* table = scene.root->gameObject()->AddComponent<Takrel::UIEventTable>();
    table->events = {"Picked"};
    auto* dropdown = scene.Add<Zemble::UI::Dropdown>("Dropdown", {100, 20});
    dropdown->AddOptions(std::vector<std::string>{"a", "b", "c"});
    dropdown->gameObject()->AddComponent<Takrel::UIEventBindDropdown>()->valueChangedEventName = "Picked";
    auto listener = Takrel::DelegateFactory::CreateDelegate<Takrel::SignalDelegate>(
        Function("function(index, ...) picked = (picked or '') .. tostring(index) .. '/' .. select('#', ...) .. ';' end"));
    auto handle = table->ListenEvent("Picked", listener);
    dropdown->SetValue(2);
    dropdown->SetValue(2); // no change, no event
    dropdown->SetValue(7); // limited to the last option, already selected
    dropdown->SetValue(0);
    EXPECT_EQ(Eval("picked"), "2/0;0/0;");
    handle->Dispose();
    dropdown->SetValue(1);
    EXPECT_EQ(Eval("picked"), "2/0;0/0;");
}

} // namespace
} // namespace RegistryTest
