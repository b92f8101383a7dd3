// The UI framework bindings from Lua against real variables, tables, binders and listeners
// under a real canvas, with pointer events through the engine's event system.
#include <gmock/gmock.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "framework/ui/binding/EventTriggerListener.h"
#include "framework/ui/binding/UIEventTable.h"
#include "framework/ui/binding/UINameTable.h"
#include "framework/ui/binding/UIVariable.h"
#include "framework/ui/binding/UIVariableBindSlider.h"
#include "framework/ui/binding/UIVariableTable.h"
#include "actors/render/SortingOrderOverrider.h"
#include "framework/ui/effects/UIGradient.h"
#include "framework/ui/effects/UIImageMirror.h"
#include "framework/ui/views/CircleImage.h"
#include "framework/ui/views/CircleRawImage.h"
#include "framework/ui/views/FlowLayoutGroup.h"
#include "platform/ui/VertexHelper.h"
#include "framework/ui/views/GridView.h"
#include "framework/ui/views/ViewsTestSupport.h"
#include "platform/engine/core/Ref.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/UITestSupport.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using Takrel::UIVariable;
using Takrel::UIVariableType;

// Gives tests two ways to hand an object to Lua, so that a script drives it through a global while
// the C++ side checks the same object through its pointer.
class UIFrameworkBindings : public BindingsFixture {
protected:
    // Pushes the shared_ptr itself rather than a raw pointer, so the traits for shared ownership
    // are the ones that run. lua_setglobal pops the pushed value, which leaves the Lua stack as it
    // was.
    template <class T>
    void SetShared(const char* name, const std::shared_ptr<T>& object) {
        ZLua::StackTraits<std::shared_ptr<T>>::Push(L(), object);
        lua_setglobal(L(), name);
    }
    // The kind is set before the variable reaches Lua because SetValue and InitValue convert by
    // it. One string serves as both the variable's name and the Lua global, and the returned
    // pointer is the object the script sees.
    std::shared_ptr<UIVariable> Variable(UIVariableType type, const char* global) {
        auto v = std::make_shared<UIVariable>();
        v->name = global;
        v->type = type;
        SetShared(global, v);
        return v;
    }
};

// Run gives an empty string when the chunk succeeds and the error text when it fails; Eval gives
// the value of an expression as text. The expectations in these tests lean on that difference.
TEST_F(UIFrameworkBindings, SetValueTakesTheOverloadOfTheValueKind) {
    auto integer = Variable(UIVariableType::Integer, "i");
    // Lua has no +=, so a handler is added in three steps: read the event, combine it with the
    // function, and assign the result back.
    EXPECT_EQ(Run("changed = 0 i.OnValueChanged = i.OnValueChanged + function() changed = changed + 1 end"), "");
    EXPECT_EQ(Run("i:SetValue(3)"), "");
    EXPECT_EQ(Eval("changed .. ' ' .. i:GetInteger()"), "1 3");
    // Setting the value the variable already holds raises no event, so the count below stays at 1.
    EXPECT_EQ(Run("i:SetValue(3)"), "");
    EXPECT_EQ(Eval("changed"), "1");
    // Whole numbers beyond 2^24 keep every bit on an Integer variable.
    EXPECT_EQ(Run("i:SetValue(16777217)"), "");
    // 16777217 is 2^24 + 1, which a float cannot hold; a trip through one would leave 16777216
    // here.
    EXPECT_EQ(integer->integerValue, 16777217);
    // 4294967297 is 2^32 + 1, so it needs more than 32 bits and arrives as an int64 object rather
    // than a plain Lua number.
    EXPECT_EQ(Run("i:SetValue(int64.new('4294967297'))"), "");
    EXPECT_EQ(integer->integerValue, 4294967297LL);
    // GetInteger yields only the low 32 bits: 2^32 + 1 becomes 1. The full value is still there,
    // as ValueObject shows next.
    EXPECT_EQ(Eval("i:GetInteger()"), "1");
    EXPECT_EQ(Eval("tostring(i.ValueObject)"), "4294967297");
    // The 64-bit value comes back as something other than a Lua number, so scripts have to use
    // tostring, as above, to read its digits.
    EXPECT_EQ(Eval("type(i.ValueObject) ~= 'number'"), "true");
    // A fraction still goes the float way (and truncates as the host converts).
    EXPECT_EQ(Run("i:SetValue(7.9)"), "");
    EXPECT_EQ(integer->integerValue, 7);

    // The float path stays for other kinds; booleans and strings convert by the variable's kind.
    auto number = Variable(UIVariableType::Float, "f");
    // The number that survived on the Integer variable is rounded to 16777216 here, which shows
    // that the variable's kind decides the path and not the Lua argument alone.
    EXPECT_EQ(Run("f:SetValue(16777217)"), "");
    EXPECT_FLOAT_EQ(number->floatValue, 16777216.0f);
    EXPECT_EQ(Run("f:SetValue(true)"), "");
    EXPECT_FLOAT_EQ(number->floatValue, 1.0f);
    auto text = Variable(UIVariableType::String, "s");
    // InitValue takes a number on a String variable without an error; the text set straight after
    // it is what remains.
    EXPECT_EQ(Run("s:InitValue(2.5) s:SetValue('x')"), "");
    EXPECT_EQ(text->stringValue, "x");

    // A text that does not parse is a binding error and changes nothing.
    auto flag = Variable(UIVariableType::Boolean, "b");
    // Starts from true so that a failed parse that still wrote false would be noticed.
    flag->booleanValue = true;
    EXPECT_THAT(Run("b:InitValue('maybe')"), HasSubstr("was not recognized as a valid Boolean"));
    EXPECT_TRUE(flag->booleanValue);

    // Wrong type, no value, one value too many, and a nil self passed with the dot call: each
    // fails the choice of overload with the same message.
    for (const char* code : {"i:SetValue({})", "i:SetValue()", "i:SetValue(1, 2)", "UIVariable.SetValue(nil, function() end)"})
        EXPECT_THAT(Run(code), HasSubstr("invalid arguments to method: Takrel.UIVariable.SetValue")) << code;
    EXPECT_THAT(Run("i:InitValue({})"), HasSubstr("invalid arguments to method: Takrel.UIVariable.InitValue"));
    EXPECT_THAT(Run("i:SetAsset()"), HasSubstr("invalid arguments to method: Takrel.UIVariable.SetAsset"));
    EXPECT_THAT(Run("UIVariable.New(1)"), HasSubstr("invalid arguments to ctor method: Takrel.UIVariable.New"));
    // A bare function is not the event object that + or - yields, so a plain assignment is refused
    // instead of replacing the handlers.
    EXPECT_THAT(Run("i.OnValueChanged = function() end"),
                HasSubstr("The event 'Takrel.UIVariable.OnValueChanged' can only appear on the left hand side of += or -= when used "
                          "outside of the type 'Takrel.UIVariable'"));
    // Name belongs to an instance. Read from the class table there is no object behind it, and
    // that is reported as indexing a nil value.
    EXPECT_THAT(Run("x = UIVariable.Name"), HasSubstr("attempt to index Name on a nil value"));
}

TEST_F(UIFrameworkBindings, AssetsNewVariablesAndTheChannels) {
    EXPECT_EQ(Run("a = UIVariable.New() n = 0 a.OnValueChanged = a.OnValueChanged + function() n = n + 1 end"), "");
    // A new variable has no name. Its default kind is compared with that of another new variable,
    // so the test doesn't depend on which kind that is.
    EXPECT_EQ(Eval("tostring(a.Name) .. ' ' .. tostring(a.Type == UIVariable.New().Type)"), "nil true");
    // Names, then an equal AssetID: the second finds the value unchanged.
    EXPECT_EQ(Run("a:SetAsset('bundle', 'asset') a:SetAsset(AssetID.New('bundle', 'asset'))"), "");
    EXPECT_EQ(Eval("n .. ' ' .. a:GetAsset().AssetName"), "1 asset");
    // The empty ID differs from the unset one.
    EXPECT_EQ(Run("b = UIVariable.New() m = 0 b.OnValueChanged = b.OnValueChanged + function() m = m + 1 end b:ResetAsset()"), "");
    EXPECT_EQ(Eval("m"), "1");

    // Initialising raises the other channel; a self-table handler gets its table; -= removes.
    EXPECT_EQ(Run("t = {hits = 0} function t.on(self) self.hits = self.hits + 1 end "
                  "a.OnValueInitialized = a.OnValueInitialized + System.Action(t.on, t) a:InitInteger(5)"),
              "");
    EXPECT_EQ(Eval("t.hits .. ' ' .. n"), "1 1");
    // The delegate removed here is a new one built from the same function and table. Removal
    // therefore goes by that pair and not by the identity of the delegate; if it failed, hits
    // would become 2.
    EXPECT_EQ(Run("a.OnValueInitialized = a.OnValueInitialized - System.Action(t.on, t) a:InitInteger(6)"), "");
    EXPECT_EQ(Eval("t.hits"), "1");
}

TEST_F(UIFrameworkBindings, VariableTablesAndSliderBinders) {
    UITests::UIScene scene;
    auto* root = scene.Add<Zemble::UI::Image>("Panel", {100, 100});
    // Variables are authored before the table wakes.
    Zemble::GameObject* panel = root->gameObject();
    // While the panel is inactive the table does not wake on being added. SetActive(true) below
    // wakes it once its list is filled and the slider with its binder is in place.
    panel->SetActive(false);
    auto* table = panel->AddComponent<Takrel::UIVariableTable>();
    auto speed = std::make_shared<UIVariable>();
    speed->name = "Speed";
    speed->type = UIVariableType::Float;
    table->variables.push_back(speed);
    // The bar is a child of the panel, which lets its binder find the variable table further up
    // the hierarchy; VariableTable is compared with tbl below.
    auto* slider = scene.Add<Zemble::UI::Slider>("Bar", {80, 10}, {0, 0}, panel->transform());
    auto* binder = slider->gameObject()->AddComponent<Takrel::UIVariableBindSlider>();
    panel->SetActive(true);
    Zemble::Ref<Takrel::UIVariableTable> tableRef(table);
    SetGlobal("tbl", table);
    SetGlobal("bar", binder);

    // An unknown name is an ordinary miss and gives nil.
    EXPECT_EQ(Eval("tbl:FindVariable('Speed').Name .. ' ' .. tostring(tbl:FindVariable('Other'))"), "Speed nil");
    // A nil name, unlike an unknown one, is an error whose text starts with the offending
    // parameter.
    EXPECT_THAT(Run("tbl:FindVariable(nil)"), ::testing::StartsWith("key"));
    // The look-up once built answers from the old array.
    EXPECT_EQ(Run("tbl.variables = {UIVariable.New()}"), "");
    EXPECT_EQ(table->variables.size(), 1u);
    EXPECT_EQ(Eval("tbl:FindVariable('Speed') ~= nil"), "true");

    // The binder's base members through the base class.
    EXPECT_EQ(Eval("bar:FindVariable('Speed').Name"), "Speed");
    // The binder is more lenient than the table: a nil or empty name gives nil here, where the
    // table raises an error for nil.
    EXPECT_EQ(Eval("tostring(bar:FindVariable(nil)) .. tostring(bar:FindVariable(''))"), "nilnil");
    // Looking the table up again must end at the same one and leave the binder bound, which the
    // next two checks confirm.
    EXPECT_EQ(Run("bar:RefreshVariableTable()"), "");
    EXPECT_EQ(Eval("bar.VariableTable == tbl"), "true");
    EXPECT_EQ(Eval("bar.binded"), "true");

    // tweenSpeed and TweenSpeed are two spellings over one value. Each is written once and read
    // back through the other.
    EXPECT_EQ(Run("bar.tweenSpeed = 2.5"), "");
    EXPECT_EQ(Eval("bar.TweenSpeed"), "2.5");
    EXPECT_EQ(Run("bar.TweenSpeed = 4"), "");
    EXPECT_EQ(Eval("bar.tweenSpeed"), "4");
    // The host sets the mode first, so the Lua round trip and the two refused writes below all
    // have a known value to preserve.
    binder->tweenType = Takrel::UIVariableBindSlider::TweenType::DoubleWay;
    EXPECT_EQ(Run("mode = bar.tweenType bar.tweenType = mode"), "");
    // The mode accepts only an enum value. Neither nil nor a bare number is converted, and the
    // check that follows makes sure that a refused write leaves DoubleWay in place.
    EXPECT_THAT(Run("bar.tweenType = nil"), ::testing::Not(""));
    EXPECT_THAT(Run("bar.tweenType = 1"), ::testing::Not(""));
    EXPECT_EQ(binder->tweenType, Takrel::UIVariableBindSlider::TweenType::DoubleWay);
    EXPECT_THAT(Run("UIVariableBindSlider.tweenSpeed = 1"), HasSubstr("attempt to index tweenSpeed on a nil value"));
}

TEST_F(UIFrameworkBindings, NameTablesFindAndAdd) {
    auto* go = Zemble::GameObject::Create("Template");
    auto* names = go->AddComponent<Takrel::UINameTable>();
    auto* authored = Zemble::GameObject::Create("Ok");
    // An authored entry pairs a name with an object. It sits in this list until the first look-up
    // or addition moves it into the map.
    names->binds->push_back({"Ok", Zemble::Ref<Zemble::Object>(authored)});
    auto* other = Zemble::GameObject::Create("Close");
    SetGlobal("names", names);
    SetGlobal("authored", authored);
    SetGlobal("other", other);

    EXPECT_EQ(Eval("names.binds ~= nil"), "true");
    // Add builds the map first, so an authored name is already there.
    EXPECT_EQ(Eval("names:Add('Ok', other)"), "false");
    // Building the map drops the authored list, so binds reads nil although it had a value before
    // Add ran.
    EXPECT_EQ(Eval("names.binds"), "nil");
    EXPECT_EQ(Eval("tostring(names:Find('Close'))"), "nil");
    EXPECT_EQ(Eval("names:Add('Close', other)"), "true");
    // A second addition under a taken name gives false and changes nothing: Find('Close') below
    // still gives other, not authored.
    EXPECT_EQ(Eval("names:Add('Close', authored)"), "false");
    EXPECT_EQ(Eval("names:Find('Close') == other and names:Find('Ok') == authored"), "true");
    EXPECT_EQ(Eval("names.Lookup ~= nil"), "true");
    // A nil name is an error in both calls, whereas a name that is merely absent makes Find return
    // nil.
    for (const char* code : {"names:Find(nil)", "names:Add(nil, other)"}) EXPECT_THAT(Run(code), ::testing::StartsWith("key")) << code;
    EXPECT_THAT(Run("x = UINameTable.Lookup"), HasSubstr("attempt to index Lookup on a nil value"));
}

TEST_F(UIFrameworkBindings, EventTablesListenAndDispose) {
    auto* go = Zemble::GameObject::Create("Template");
    auto* events = go->AddComponent<Takrel::UIEventTable>();
    // Only names declared here have a signal. 'Click' can be listened to, while 'Nope' further
    // down cannot.
    events->events = {"Click"};
    SetGlobal("events", events);
    // Captures the log for the rest of the test, since listening to an undeclared event writes a
    // warning.
    LogCapture log;

    // The same function is registered twice and each registration gets its own handle, so either
    // can be disposed of without the other.
    EXPECT_EQ(Run("got = {} f = function(a, b) got[#got + 1] = tostring(a) .. tostring(b) end "
                  "h1 = events:ListenEvent('Click', f) h2 = events:ListenEvent('Click', f)"),
              "");
    // The arguments travel as std::any and are turned into Lua values: "x" and 7 reach f as a and
    // b, which it joins to 'x7'. Two registrations make two entries.
    events->GetEventSignal("Click")->Invoke({std::any(std::string("x")), std::any(7)});
    EXPECT_EQ(Eval("#got .. ' ' .. got[1]"), "2 x7");
    // Disposing of h1 ends one registration only. The next Invoke adds a single entry, 2 + 1 = 3,
    // even though h2 uses the same function.
    EXPECT_EQ(Run("h1:Dispose()"), "");
    events->GetEventSignal("Click")->Invoke({});
    EXPECT_EQ(Eval("#got"), "3");

    // An undeclared event: a warning and a handle that does nothing.
    EXPECT_EQ(Run("h3 = events:ListenEvent('Nope', f) h3:Dispose() events:ClearEvent('Nope')"), "");
    EXPECT_EQ(Eval("h3 ~= nil"), "true");
    // Clearing removes the listeners but not the declaration: the next Invoke adds nothing, and
    // listening to 'Click' again afterwards works and brings the count to 4.
    EXPECT_EQ(Run("events:ClearAllEvents()"), "");
    events->GetEventSignal("Click")->Invoke({});
    EXPECT_EQ(Eval("#got"), "3");
    EXPECT_EQ(Run("events:ListenEvent('Click', f)"), "");
    events->GetEventSignal("Click")->Invoke({});
    EXPECT_EQ(Eval("#got"), "4");
    EXPECT_THAT(Run("events:ListenEvent(nil, f)"), ::testing::StartsWith("key"));
    EXPECT_THAT(Run("events:ClearEvent(nil)"), ::testing::StartsWith("key"));
}

// Sets up one canvas element with a listener and one event data object of each kind, all reachable
// from Lua, so tests can raise events by hand or through the event system.
class EventTriggerListenerBindings : public UIFrameworkBindings {
protected:
    // The order matters. The base SetUp comes first because SetGlobal needs the Lua state, and the
    // event system is added before the three data objects because their constructors take it.
    void SetUp() override {
        UIFrameworkBindings::SetUp();
        image = scene.Add<Zemble::UI::Image>("Target", {100, 40});
        listener = image->gameObject()->AddComponent<Takrel::EventTriggerListener>();
        scene.AddEventSystem();
        pointer = std::make_unique<Zemble::EventSystems::PointerEventData>(scene.eventSystem);
        base = std::make_unique<Zemble::EventSystems::BaseEventData>(scene.eventSystem);
        axis = std::make_unique<Zemble::EventSystems::AxisEventData>(scene.eventSystem);
        SetGlobal("l", listener.get());
        SetGlobal("pdata", pointer.get());
        SetGlobal("bdata", base.get());
        SetGlobal("adata", axis.get());
    }
    UITests::UIScene scene;
    Zemble::UI::Image* image = nullptr;
    Zemble::Ref<Takrel::EventTriggerListener> listener;
    // Lua is handed raw pointers to these three objects, so they are kept as members and outlive
    // the scripts of a test.
    std::unique_ptr<Zemble::EventSystems::PointerEventData> pointer;
    std::unique_ptr<Zemble::EventSystems::BaseEventData> base;
    std::unique_ptr<Zemble::EventSystems::AxisEventData> axis;
};

TEST_F(EventTriggerListenerBindings, EveryEventReachesItsLuaHandlers) {
    // Pairs the stem of an event's name with the Lua global that holds the matching kind of data.
    // The three member names of an event are built from the stem.
    struct Row {
        const char* event;
        const char* data;
    };
    const Row rows[] = {{"BeginDrag", "pdata"}, {"Drag", "pdata"},        {"Drop", "pdata"},   {"EndDrag", "pdata"},
                        {"PointerClick", "pdata"}, {"PointerDown", "pdata"}, {"PointerEnter", "pdata"}, {"PointerExit", "pdata"},
                        {"PointerUp", "pdata"}, {"Cancel", "bdata"},      {"Select", "bdata"}, {"Deselect", "bdata"},
                        {"UpdateSelected", "bdata"}, {"Move", "adata"}};
    for (const Row& r : rows) {
        // For the row {"Move", "adata"} this gives "MoveEvent", and raise becomes
        // "l:OnMove(adata)".
        const std::string ev = std::string(r.event) + "Event";
        const std::string raise = std::string("l:On") + r.event + "(" + r.data + ")";
        SCOPED_TRACE(ev);
        // += twice runs twice with the event data; -= once leaves one.
        ASSERT_EQ(Run("n = 0 seen = nil f = function(d) n = n + 1 seen = d end l." + ev + " = l." + ev + " + f l." + ev + " = l." + ev + " + f"), "");
        ASSERT_EQ(Run(raise), "");
        EXPECT_EQ(Eval(std::string("n .. ' ' .. tostring(seen == ") + r.data + ")"), "2 true");
        // One of the two registrations goes, so raising the event adds one call: 2 + 1 = 3.
        ASSERT_EQ(Run("l." + ev + " = l." + ev + " - f " + raise), "");
        EXPECT_EQ(Eval("n"), "3");
        // The first removal takes the last registration away; the second finds nothing to remove
        // and must be harmless. The event then has no handlers, and n stays at 3.
        ASSERT_EQ(Run("l." + ev + " = l." + ev + " - f l." + ev + " = l." + ev + " - f " + raise), "");
        EXPECT_EQ(Eval("n"), "3");
        // The add function adds the same way.
        ASSERT_EQ(Run(std::string("l:Add") + r.event + "Listener(f) l:Add" + r.event + "Listener(nil) " + raise), "");
        EXPECT_EQ(Eval("n"), "4");
        ASSERT_EQ(Run("l." + ev + " = l." + ev + " - f"), "");
        // Assigning anything but an event object is refused with the member's full name.
        EXPECT_THAT(Run("l." + ev + " = f"), HasSubstr("The event 'Takrel.EventTriggerListener." + ev +
                                                          "' can only appear on the left hand side of += or -= when used outside of "
                                                          "the type 'Takrel.EventTriggerListener'"));
    }
    // OnMove needs axis data, so pointer data is refused.
    EXPECT_THAT(Run("l:OnMove(pdata)"), ::testing::Not(""));
    // These two take base event data, and both pointer and axis data are accepted as kinds of it.
    EXPECT_EQ(Run("l:OnSelect(pdata) l:OnCancel(adata)"), "");
    // The reported count includes self: no argument is '1', and pdata with an extra 1 is '3'.
    EXPECT_THAT(Run("l:OnPointerClick()"), HasSubstr("'1' arguments"));
    EXPECT_THAT(Run("l:OnPointerClick(pdata, 1)"), HasSubstr("'3' arguments"));
}

TEST_F(EventTriggerListenerBindings, SelfTableDelegatesAndEngineDelivery) {
    // The delegate binds t as self, which the handler needs to count the hits and keep the data.
    ASSERT_EQ(Run("t = {hits = 0} function t.f(self, d) self.hits = self.hits + 1 self.data = d end "
                  "d = EventTriggerListener.PointerEventDelegate(t.f, t) l.PointerClickEvent = l.PointerClickEvent + d"),
              "");
    // A real click through the event system reaches the Lua handler with its pointer data.
    const Zemble::Vector2 at = UITests::UIScene::ScreenCenter(image->rectTransform());
    scene.Click(at);
    EXPECT_EQ(Eval("t.hits .. ' ' .. tostring(t.data ~= nil)"), "1 true");
    // The bare function does not remove it; a delegate from the same function and table does.
    ASSERT_EQ(Run("l.PointerClickEvent = l.PointerClickEvent - t.f l:OnPointerClick(pdata)"), "");
    EXPECT_EQ(Eval("t.hits"), "2");
    // Built anew from the same function and table, this delegate matches the one added, so hits
    // stays at 2. It also shows the constructor being reached through the Takrel module.
    ASSERT_EQ(Run("l.PointerClickEvent = l.PointerClickEvent - Takrel.EventTriggerListener.PointerEventDelegate(t.f, t) "
                  "l:OnPointerClick(pdata)"),
              "");
    EXPECT_EQ(Eval("t.hits"), "2");
    // Nil data reaches the handlers as nil; an unchanged event object changes nothing.
    ASSERT_EQ(Run("got = 'unset' l:AddPointerClickListener(function(x) got = x end) l.PointerClickEvent = l.PointerClickEvent "
                  "l:OnPointerClick(nil)"),
              "");
    EXPECT_EQ(Eval("tostring(got)"), "nil");
    EXPECT_THAT(Run("EventTriggerListener.PointerEventDelegate()"), HasSubstr("function"));
    EXPECT_THAT(Run("EventTriggerListener.PointerEventDelegate(t.f, 1)"), HasSubstr("table"));
}

// A column of 100 x 100 cells in a 300 x 300 view, its data source in Lua.
class ListViewBindings : public UIFrameworkBindings {
protected:
    // The cell store is made current before the Lua data source is installed, because TakeCell and
    // GiveCell are plain Lua functions without a fixture pointer of their own.
    void SetUp() override {
        UIFrameworkBindings::SetUp();
        ViewsTests::CellStore::Current() = &store;
        lua_register(L(), "TakeCell", &ViewsTests::TakeCell);
        lua_register(L(), "GiveCell", &ViewsTests::GiveCell);
        grid = scroll.Add<Takrel::GridView>();
        grid->scrollDirection = Takrel::GridView::ScrollDirectionEnum::Vertical;
        grid->cellSize = {100, 100};
        // Exposed as its ListView base, the type whose binding the scripts use.
        SetGlobal("list", static_cast<Takrel::ListView*>(grid.get()));
        // Ten cells of 100 make a column of 1000 in a view of 300, which leaves room for the jumps
        // tested below to scroll.
        ASSERT_EQ(Run("list.CellCountDel = function() return 10 end list.GetCellDel = function(i) return TakeCell(i) end "
                      "list.RecycleCellDel = function(i, go) GiveCell(go) end"),
                  "");
    }
    // The base teardown runs while the store is still current, so a cell given back during it
    // finds its store. The pointer is cleared afterwards because it would otherwise outlive this
    // fixture.
    void TearDown() override {
        UIFrameworkBindings::TearDown();
        ViewsTests::CellStore::Current() = nullptr;
    }
    // Declared before the scroll view and so destroyed after it, since members go in reverse
    // order.
    ViewsTests::CellStore store;
    ViewsTests::ScrollView scroll;
    Zemble::Ref<Takrel::GridView> grid;
};

TEST_F(ListViewBindings, ReloadAndJumpByCount) {
    EXPECT_EQ(Run("done = 0 list:Reload(function() done = done + 1 end)"), "");
    // Reload completes with a frame, so the callback is counted only after this step.
    scroll.ui.frames.Step();
    // The visible range is compared with what the host reports and not with fixed numbers, so the
    // check covers the binding and not the grid's layout.
    EXPECT_EQ(Eval("done .. ' ' .. list.ActiveCellsStartIndex .. ' ' .. list.ActiveCells.Length"),
              "1 " + std::to_string(grid->ActiveCellsStartIndex()) + " " + std::to_string(grid->ActiveCells().size()));
    // Both nil and a missing argument mean no callback. The earlier callback is not kept either,
    // so done stays at 1.
    EXPECT_EQ(Run("list:Reload(nil) list:Reload()"), "");
    scroll.ui.frames.Step();
    EXPECT_EQ(Eval("done"), "1");
    EXPECT_THAT(Run("list:Reload(nil, 1)"), HasSubstr("invalid arguments to method: Takrel.ListView.Reload"));

    // 2.9 jumps to cell 2, at once (speed -1): where the host's own jump to 2 lands.
    auto landing = [&](int index) {
        grid->JumpToIndex(index, 0, 0);
        scroll.ui.frames.Step(2);
        return grid->ActiveCellsStartIndex();
    };
    const int atTwo = landing(2);
    // Moves the list away from cell 2 and proves it is elsewhere; otherwise the Lua jump could
    // pass without moving anything.
    ASSERT_NE(landing(6), atTwo);
    // The index is cut and not rounded, since rounding 2.9 would aim at cell 3.
    EXPECT_EQ(Run("list:JumpToIndex(2.9)"), "");
    EXPECT_EQ(Eval("list.IsJumping"), "true");
    scroll.ui.frames.Step(2);
    EXPECT_EQ(Eval("tostring(list.IsJumping) .. ' ' .. list.ActiveCellsStartIndex"), "false " + std::to_string(atTwo));
    // One, two and three arguments are all accepted; none or four, tried below, match no overload.
    EXPECT_EQ(Run("list:JumpToIndex(0, 0) list:JumpToIndex(1, 0, 0)"), "");
    for (const char* code : {"list:JumpToIndex()", "list:JumpToIndex(1, 2, 3, 4)"})
        EXPECT_THAT(Run(code), HasSubstr("invalid arguments to method: Takrel.ListView.JumpToIndex")) << code;
    // The count is right here but the type is wrong, so the error names the expected number
    // instead of the missing overload.
    EXPECT_THAT(Run("list:JumpToIndex(true)"), HasSubstr("number"));
    EXPECT_THAT(Run("Takrel.ListView.Reload(nil)"), HasSubstr("Object reference not set"));
}

TEST_F(ListViewBindings, AGridViewHandedOutAsAComponentIsAListView) {
    // The grid has no binding of its own: as a plain component it is the list's handle.
    SetGlobal("asComponent", static_cast<Zemble::Component*>(grid.get()));
    // rawequal skips any equality metamethod, so this proves that both globals hold the very same
    // Lua object.
    EXPECT_EQ(Eval("tostring(rawequal(asComponent, list)) .. ' ' .. type(asComponent.Reload)"), "true function");
}

TEST_F(ListViewBindings, DelegateConstructorsKeepTheModuleTreeBehaviour) {
    // With a table as self the function gets the table first.
    EXPECT_EQ(Run("src = {n = 4} function src.count(self) return self.n end "
                  "list.CellCountDel = Takrel.ListView.CellCountDelegate(src.count, src) list:Reload()"),
              "");
    scroll.ui.frames.Step();
    EXPECT_EQ(grid->CellCount(), 4);
    EXPECT_THAT(Run("Takrel.ListView.GetCellDelegate()"), HasSubstr("function"));
    EXPECT_THAT(Run("Takrel.ListView.GetCellDelegate(function() end, 1)"), HasSubstr("table"));
    // The data sources need a function: nil is the argument error.
    for (const char* name : {"GetCellDelegate", "CellCountDelegate", "GetCellSizeDelegate", "RecycleCellDelegate"}) {
        const std::string call = std::string("Takrel.ListView.") + name + "(nil)";
        EXPECT_THAT(Run(call), HasSubstr("function expected, got nil")) << call;
    }
    // Giving a table for self does not make up for the missing function.
    EXPECT_THAT(Run("Takrel.ListView.GetCellDelegate(nil, {})"), HasSubstr("function expected, got nil"));
    // The property is looser than the delegate constructors: assigning nil is allowed and reads
    // back as nil.
    EXPECT_EQ(Run("list.GetCellSizeDel = nil"), "");
    EXPECT_EQ(Eval("tostring(list.GetCellSizeDel)"), "nil");
    EXPECT_THAT(Run("x = Takrel.ListView.GetCellDel"), HasSubstr("attempt to index GetCellDel on a nil value"));
}

TEST_F(UIFrameworkBindings, FlowLayoutMembers) {
    UITests::UIScene scene;
    auto* flow = scene.Add<Takrel::FlowLayoutGroup>("Flow", {200, 100});
    SetGlobal("flow", flow);
    EXPECT_EQ(Run("flow.LastRowWidth = 12.5 flow:UpdateLayoutHorizontal()"), "");
    EXPECT_EQ(Eval("type(flow.WorkingRowWidth) .. ' ' .. tostring(flow.Spacing ~= nil)"), "number true");
    EXPECT_THAT(Run("flow.LastRowWidth = true"), HasSubstr("number"));
    // The colon passes the class table as an argument, which makes one too many for a function
    // that takes none. The dot calls on the next line are the valid form.
    EXPECT_THAT(Run("RichTextGroup:ClearPool()"), HasSubstr("no overload for method takes '1' arguments"));
    EXPECT_EQ(Run("RichTextGroup.ClearPool() RichTextGroup2.ClearPool()"), "");
}

TEST_F(UIFrameworkBindings, EffectsAndCircleImages) {
    // Each name is registered in one place only: CircleImage inside Takrel and CircleRawImage as a
    // global. The four results joined without spaces give the expected text.
    EXPECT_EQ(Eval("tostring(Takrel.CircleImage ~= nil) .. tostring(CircleImage) .. tostring(CircleRawImage ~= nil) .. "
                   "tostring(Takrel.CircleRawImage)"),
              "trueniltruenil");
    UITests::UIScene scene;
    auto* circle = scene.Add<Takrel::CircleImage>("Circle", {10, 10});
    auto* raw = scene.Add<Takrel::CircleRawImage>("Raw", {10, 10});
    SetGlobal("circle", circle);
    SetGlobal("raw", raw);
    // Fractions are cut toward zero, so 12.7 is stored as 12 and -3.5 as -3, not -4. The stored
    // fields are checked below.
    EXPECT_EQ(Run("circle.SegmentCount = 12.7 raw.SegmentCount = -3.5"), "");
    // The property is compared with the host's own getter, apart from the stored field, so the
    // test makes no claim about how the getter derives its result.
    EXPECT_EQ(Eval("circle.SegmentCount .. ' ' .. raw.SegmentCount"), std::to_string(circle->SegmentCount()) + " " + std::to_string(raw->SegmentCount()));
    EXPECT_EQ(circle->segmentCount, 12);
    EXPECT_EQ(raw->segmentCount, -3);
    EXPECT_THAT(Run("circle.SegmentCount = 'x'"), HasSubstr("number"));

    auto* image = scene.Add<Zemble::UI::Image>("Gradients", {10, 10});
    auto* first = image->gameObject()->AddComponent<Takrel::UIGradient>();
    auto* second = scene.Add<Zemble::UI::Image>("Other", {10, 10})->gameObject()->AddComponent<Takrel::UIGradient>();
    // The second gradient starts in another mode than the first, so copying the mode across in Lua
    // makes a visible change.
    second->SetGradientMode(Takrel::UIGradient::GradientModeEnum::GlobalFullRect);
    SetGlobal("g1", first);
    SetGlobal("g2", second);
    EXPECT_EQ(Run("g2.GradientMode = g1.GradientMode"), "");
    EXPECT_EQ(second->GradientMode(), Takrel::UIGradient::GradientModeEnum::Local);
    // A number is not taken for a mode, and the refused write leaves Local in place.
    EXPECT_THAT(Run("g2.GradientMode = 2"), ::testing::Not(""));
    EXPECT_EQ(second->GradientMode(), Takrel::UIGradient::GradientModeEnum::Local);
    // ModifyMesh: a vertex helper first; anything else is the dispatch error.
    Zemble::VertexHelper vh;
    SetGlobal("vh", &vh);
    EXPECT_EQ(Run("g1:ModifyMesh(vh)"), "");
    for (const char* code : {"g1:ModifyMesh()", "g1:ModifyMesh(vh, 1)", "g1:ModifyMesh('x')"})
        EXPECT_THAT(Run(code), HasSubstr("invalid arguments to method: Takrel.UIGradient.ModifyMesh")) << code;
    auto* mirror = image->gameObject()->AddComponent<Takrel::UIImageMirror>();
    SetGlobal("mirror", mirror);
    EXPECT_THAT(Run("mirror:ModifyMesh(1)"), HasSubstr("invalid arguments to method: Takrel.UIImageMirror.ModifyMesh"));
    EXPECT_EQ(Eval("mirror.flexibleWidth .. ' ' .. mirror.layoutPriority"), "-1 0");
    // Self counts as an argument, so one extra value is reported as '2'.
    EXPECT_THAT(Run("mirror:CalculateLayoutInputHorizontal(1)"), HasSubstr("no overload for method takes '2' arguments"));

    auto* overrider = Zemble::GameObject::Create("Effect")->AddComponent<Takrel::SortingOrderOverrider>();
    SetGlobal("overrider", overrider);
    EXPECT_EQ(Run("overrider.SortingOrder = 7"), "");
    EXPECT_EQ(Eval("overrider.SortingOrder"), "7");
    // The component is gone once the frame has stepped. Lua still holds its handle, and reading
    // through it then raises the nil value error instead of reaching the destroyed object.
    Zemble::Object::Destroy(overrider);
    scene.frames.Step();
    EXPECT_THAT(Run("x = overrider.SortingOrder"), HasSubstr("attempt to index SortingOrder on a nil value"));
}

} // namespace
} // namespace BindingsTest
