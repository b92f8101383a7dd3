#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "RegistryFixture.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "scripting/registry/DelegateFactory.h"
#include "scripting/registry/DelegateTypes.h"
#include "scripting/registry/LuaBinder.h"

namespace RegistryTest {
namespace {

using ::testing::HasSubstr;

// Stand-ins for binding classes of the layers above, registered the way theirs are.
struct ListViewStandIn {};
struct ClickManagerStandIn {};
struct NetClientStandIn {};
struct EventTriggerListenerStandIn {};
struct JoystickModeStandIn {};

// Creates the Takrel.ListView table to which the delegate constructors of the module with that
// name, such as GetCellDelegate, are later added.
struct Takrel_ListViewWrap {
    static void Register(ZLua::LuaState& L) { ZLua::ClassBuilder<ListViewStandIn>(L, "Takrel.ListView").End(); }
};
// A class without a namespace: its Lua name is also the module name of the ClickGroundDelegate
// row, so both must end up in one global table.
struct ClickManagerWrap {
    static void Register(ZLua::LuaState& L) { ZLua::ClassBuilder<ClickManagerStandIn>(L, "ClickManager").End(); }
};
// The full name is given here, yet scripts reach the class as the global NetClient. The snapshot
// test relies on that difference.
struct Vesk_Rendering_SRP_Modules_NetClientWrap {
    static void Register(ZLua::LuaState& L) { ZLua::ClassBuilder<NetClientStandIn>(L, "Vesk.Rendering.SRP.Modules.NetClient").End(); }
};
struct Takrel_EventTriggerListenerWrap {
    static void Register(ZLua::LuaState& L) { ZLua::ClassBuilder<EventTriggerListenerStandIn>(L, "Takrel.EventTriggerListener").End(); }
};
// A static library instead of a class: it has no instances, just the constant Fixed with the value
// 0.
struct UIJoystick_JoystickModeWrap {
    static void Register(ZLua::LuaState& L) { ZLua::StaticLibraryBuilder(L, "UIJoystick.JoystickMode", "JoystickMode").Constant("Fixed", 0).End(); }
};
// The wraps must be hooked in before a test binds, because LuaBinder::Bind gets nothing but the
// state and has to find them by itself.
HOST_LUA_BINDING(Takrel_ListViewWrap);
HOST_LUA_BINDING(ClickManagerWrap);
HOST_LUA_BINDING(Vesk_Rendering_SRP_Modules_NetClientWrap);
HOST_LUA_BINDING(Takrel_EventTriggerListenerWrap);
HOST_LUA_BINDING(UIJoystick_JoystickModeWrap);

// Binding is a separate call and not part of the set-up, so a test can first start a log capture
// or put something in the binder's way.
class Binder : public RegistryFixture {
protected:
    void Bind() {
        Takrel::LuaBinder::Bind(*state);
        Takrel::DelegateFactory::Init();
    }
};

TEST_F(Binder, ModuleTreeSnapshot) {
    // Started before Bind so that the time line, which is logged during binding, is caught.
    LogCapture log;
    Bind();
    EXPECT_EQ(log.Count("Register lua type cost time: "), 1);
    // Classes of a namespace registered in the global module are reached by their short name;
    // their delegate constructors stay under the namespace path, in a table that is not the class.
    EXPECT_EQ(Eval("type(NetClient)"), "table");
    // rawequal compares the tables themselves and ignores any __eq metamethod. False means that
    // the short name and the namespace path lead to two different tables.
    EXPECT_EQ(Eval("rawequal(NetClient, Vesk.Rendering.SRP.Modules.NetClient)"), "false");
    EXPECT_EQ(Eval("type(Vesk.Rendering.SRP.Modules.NetClient.ConnectDelegate)"), "function");
    EXPECT_EQ(Eval("rawequal(EventTriggerListener, Takrel.EventTriggerListener)"), "false");
    // A module named after a class registered before in the same parent adds to its table.
    EXPECT_EQ(Eval("type(rawget(ClickManager, 'ClickGroundDelegate'))"), "function");
    EXPECT_EQ(Eval("type(rawget(Takrel.ListView, 'GetCellDelegate'))"), "function");
    EXPECT_EQ(Eval("UIJoystick.JoystickMode.Fixed"), "0");
    // Modules with nothing of their own still exist.
    EXPECT_EQ(Eval("type(Vesk) .. type(Vesk.Rendering) .. type(Reel) .. type(Fingertip) .. type(Twine)"), "tabletabletabletabletable");
    EXPECT_EQ(Eval("type(NetClientExtensions.ReceiveMessageDelegate)"), "function");
    EXPECT_EQ(Eval("rawget(_G, 'ListViewDelegate') ~= nil"), "true");
    // Engine classes with their base chain.
    EXPECT_EQ(Eval("type(Zemble.GameObject) .. type(Zemble.Transform) .. type(Zemble.UI.Button) .. type(Zemble.Events.UIEvent_bool)"),
              "tabletabletabletable");
    // The two members differ in kind: a delegate type appears as a constructor function, a nested
    // class as a table.
    EXPECT_EQ(Eval("type(Zemble.UI.InputField.OnValidateInput) .. type(Zemble.UI.InputField.SubmitEvent)"), "functiontable");
    EXPECT_EQ(Eval("type(TouchDriver.SwipeDirection) .. type(Gesture)"), "tabletable");
    EXPECT_EQ(Eval("type(Debugger.Log)"), "function") << "the layer's debug log keeps its functions";

    // Every delegate constructor stands in its module under its name.
    for (const auto& row : Takrel::DelegateFactory::Rows()) {
        // Row 24, for example, gives "Takrel.ListView.GetCellDelegate". Evaluating the dotted path
        // also proves that each table on the way exists.
        std::string path = std::string(row.module) + "." + row.luaName;
        EXPECT_EQ(Eval("type(" + path + ")"), "function") << path;
    }
}

// A constructor takes a function and optionally a self table. These tests make the delegate in
// Lua, fetch it from a global and call it from C++, so a value crosses the border in both
// directions.
TEST_F(Binder, DelegateConstructorsFromLua) {
    Bind();
    ASSERT_EQ(Run("d = Takrel.ListView.GetCellSizeDelegate(function(i) return Vector2.New(i, i * 2) end)"), "");
    lua_getglobal(L(), "d");
    auto d = ZLua::StackTraits<Takrel::ListView_GetCellSizeDelegate>::Check(L(), -1);
    lua_pop(L(), 1);
    // The script returns Vector2.New(3, 6) for index 3, so y is 6.
    EXPECT_EQ(d(3).y, 6.0f);
    // With a self table, the function receives it as its first argument: t.k is 4 although the
    // delegate itself takes no arguments.
    ASSERT_EQ(Run("self = {k = 4}; s = Takrel.ListView.CellCountDelegate(function(t) return t.k end, self)"), "");
    lua_getglobal(L(), "s");
    EXPECT_EQ(ZLua::StackTraits<Takrel::ListView_CellCountDelegate>::Check(L(), -1)(), 4);
    lua_pop(L(), 1);
    // The list's data sources need a function; other constructors give the shared do-nothing
    // delegate for nil.
    EXPECT_THAT(Eval("Takrel.ListView.CellCountDelegate(nil)"), HasSubstr("function expected, got nil"));
    EXPECT_EQ(Eval("Takrel.SignalDelegate(nil) ~= nil"), "true") << "the shared do-nothing delegate";
    // Passes an explicit nil for self and a surplus third value. Neither is an error, whereas a
    // number in the place of self is refused further down.
    ASSERT_EQ(Run("n = Takrel.ListView.CellCountDelegate(function(t, x) return t == nil and 1 or 2 end, nil, 'ignored')"), "");
    lua_getglobal(L(), "n");
    EXPECT_EQ(ZLua::StackTraits<Takrel::ListView_CellCountDelegate>::Check(L(), -1)(), 1) << "two values: the self form, with nil first";
    lua_pop(L(), 1);
    // An absent argument and a nil one are told apart: this message says "no value", the earlier
    // one "nil".
    EXPECT_THAT(Eval("Takrel.ListView.CellCountDelegate()"), HasSubstr("function expected, got no value"));
    // print is a valid function, so the first argument passes and the error is about self.
    EXPECT_THAT(Eval("Takrel.ListView.CellCountDelegate(print, 1)"), HasSubstr("table expected, got number"));
    EXPECT_THAT(Eval("Takrel.ListView.CellCountDelegate(5)"), HasSubstr("function expected, got number"));
}

TEST_F(Binder, PreloadedClassesRegisterOnFirstRequireOnly) {
    Bind();
    // rawget matters here: an ordinary Zemble.BoxCollider would go through the module's lookup,
    // which can open the preloaded class and spoil the check.
    EXPECT_EQ(Eval("rawget(Zemble, 'BoxCollider')"), "nil");
    // Wraps the preload entry in a counter before the first require. The second require finds the
    // result in package.loaded and does not run the opener again, so opened stays at 1.
    ASSERT_EQ(Run(R"(
        opened = 0
        local opener = package.preload["Zemble.BoxCollider"]
        package.preload["Zemble.BoxCollider"] = function(...) opened = opened + 1 return opener(...) end
        first = require "Zemble.BoxCollider"
        second = require "Zemble.BoxCollider"
    )"), "");
    EXPECT_EQ(Eval("opened"), "1");
    // The expression gives "table" only if both results are the same object; otherwise it gives
    // "false".
    EXPECT_EQ(Eval("rawequal(first, second) and type(first)"), "table");
    EXPECT_EQ(Eval("rawequal(first, rawget(Zemble, 'BoxCollider'))"), "true");
    // A lookup in the engine module reaches the entry too.
    EXPECT_EQ(Eval("type(Zemble.Rigidbody)"), "table");
    // MeshRenderer has not been asked for yet, so its opener is still waiting as a function.
    EXPECT_EQ(Eval("type(package.preload['Zemble.MeshRenderer'])"), "function");
}

// Binding does not roll back. A failing step throws, the later ones do not run, and the tables
// made so far stay in the state.
TEST_F(Binder, AFailingStepEndsTheRunWithoutTheTimeLine) {
    LogCapture log;
    // Puts a number where the binder needs a module table, which makes the step for
    // NetClientExtensions fail.
    state->SetGlobal("NetClientExtensions", 1.0);
    try {
        Takrel::LuaBinder::Bind(*state);
        FAIL();
    } catch (const ZLua::LuaException& e) {
        EXPECT_STREQ(e.what(), "create table NetClientExtensions fail");
    }
    // The time line is written at the end of a complete run, so its absence shows that the run was
    // cut short.
    EXPECT_EQ(log.Count("Register lua type cost time"), 0);
    EXPECT_EQ(Eval("type(Zemble.GameObject)"), "table") << "what was made before stays";
}

class EngineMembers : public Binder {
protected:
    // Drives frames by hand, so time and deferred work move on only when a test calls Step. As a
    // member of the derived fixture it is destroyed before the members of the base.
    Zemble::FrameStepper stepper;
};

TEST_F(EngineMembers, EverydayEngineWorkFromLua) {
    Bind();
    ASSERT_EQ(Run(R"(
        local GameObject = Zemble.GameObject
        root = GameObject.New("Root")
        child = GameObject.New("Child")
        child.transform:SetParent(root.transform)
        child.transform.localPosition = Vector3.New(1, 2, 3)
        root.transform.position = Vector3.New(10, 0, 0)
        cam = root:AddComponent("Camera")
        cam.fieldOfView = 45
        child:SetActive(false)
        copy = Zemble.Object.Instantiate(root)
    )"), "");
    // The child keeps its local position when the root moves: 10 + 1 = 11.
    EXPECT_EQ(Eval("child.transform.position.x"), "11");
    // The number of children and the child's name run together: 1 and "Child".
    EXPECT_EQ(Eval("root.transform.childCount .. root.transform:GetChild(0).gameObject.name"), "1Child");
    EXPECT_EQ(Eval("child.transform.parent == root.transform"), "true");
    EXPECT_EQ(Eval("root:GetComponent('Camera').fieldOfView"), "45");
    EXPECT_EQ(Eval("child.activeSelf"), "false");
    EXPECT_EQ(Eval("copy.name"), "Root(Clone)");
    // The copy has its own name, "Root(Clone)", so looking up "Root" still finds the original.
    EXPECT_EQ(Eval("Zemble.GameObject.Find('Root') == root"), "true");
    ASSERT_EQ(Run("Zemble.Object.Destroy(copy)"), "");
    // The destruction is checked after a frame step, as the Destroy call alone is not relied on to
    // have finished the job.
    stepper.Step();
    EXPECT_EQ(Eval("tostring(copy)"), "nil") << "a destroyed object reads as nil";
    EXPECT_EQ(Eval("Zemble.GameObject.Find('Root(Clone)') == nil"), "true");
    // Three more frames of a quarter second; with the step above, at least four have run. 0.25 is
    // exact in binary, so it prints without rounding digits.
    stepper.Step(3, 0.25);
    EXPECT_EQ(Eval("Zemble.Time.frameCount >= 4"), "true");
    EXPECT_EQ(Eval("Zemble.Time.deltaTime"), "0.25");
    ASSERT_EQ(Run("Zemble.PlayerPrefs.SetInt('k', 3)"), "");
    // The stored 3 and the fallback 7 for a key that was never set join to "37".
    EXPECT_EQ(Eval("Zemble.PlayerPrefs.GetInt('k') .. Zemble.PlayerPrefs.GetInt('missing', 7)"), "37");
    // Clears the stored values so that they cannot reach another test.
    Zemble::PlayerPrefs::DeleteAll();
}

// Scripts name a component type by its registered name, by the full name of the class they see,
// or by that class's table; all three reach the same type, base types included.
TEST_F(EngineMembers, AComponentTypeIsNamedByItsRegisteredNameItsClassNameOrItsClass) {
    Bind();
    // Starts after Bind, so the counts below cover only messages from the script calls.
    LogCapture log;
    ASSERT_EQ(Run(R"(
        go = Zemble.GameObject.New("Named")
        go:AddComponent("RectTransform")
        image = go:AddComponent("Zemble.UI.Image")
        text = Zemble.GameObject.New("Label"):AddComponent(Zemble.UI.Text)
        cam = Zemble.GameObject.New("Eye"):AddComponent("Camera")
    )"), "");
    EXPECT_EQ(Eval("image ~= nil and go:GetComponent('Image') == image"), "true");
    // The lookup by class table returns the component that was added by full name, so the ways of
    // naming a type can be mixed freely.
    EXPECT_EQ(Eval("go:GetComponent(Zemble.UI.Image) == image"), "true");
    EXPECT_EQ(Eval("go:GetComponent('Zemble.UI.Graphic') == image"), "true") << "a base class finds the derived one";
    EXPECT_EQ(Eval("go.transform:GetComponent(Zemble.UI.Image) == image"), "true");
    EXPECT_EQ(Eval("text ~= nil and text.gameObject:GetComponent('Text') == text"), "true");
    EXPECT_EQ(Eval("cam.gameObject:GetComponent(Zemble.Camera) == cam"), "true");
    EXPECT_EQ(Eval("go:GetComponent(Zemble.Camera) == nil"), "true");
    // A class that is not a component type adds nothing, as an unknown name does.
    EXPECT_EQ(Eval("go:AddComponent(Zemble.GameObject) == nil"), "true");
    // The script passed a class table, yet the message gives the class's full name, so a table is
    // turned into a name before the type is looked up.
    EXPECT_EQ(log.Count("no component type named 'Zemble.GameObject'"), 1);
    EXPECT_EQ(Eval("go:AddComponent('NoSuchThing') == nil"), "true");
    EXPECT_EQ(log.Count("no component type named 'NoSuchThing'"), 1);
    // A table that is no registered class is a wrong argument and raises an error, unlike an
    // unknown name, which logs a message and returns nil.
    EXPECT_THAT(Run("go:AddComponent({})"), ::testing::HasSubstr("string expected, got table"));
}

// Adding a RectTransform replaces the object's transform instead of standing beside it, so later
// uses of .transform reach the rect members.
TEST_F(EngineMembers, RectTransformIsTheObjectsTransformInLua) {
    Bind();
    // The anchors are set before anchoredPosition, because that position is measured from them.
    ASSERT_EQ(Run(R"(
        panel = Zemble.GameObject.New("Panel")
        rt = panel:AddComponent("RectTransform")
        rt.sizeDelta = Vector2.New(400, 300)
        label = Zemble.GameObject.New("Label")
        label:AddComponent("RectTransform")
        label.transform:SetParent(panel.transform, false)
        label.transform.anchorMin = Vector2.New(0, 0)
        label.transform.anchorMax = Vector2.New(0, 0)
        label.transform.anchoredPosition = Vector2.New(10, 20)
    )"), "");
    EXPECT_EQ(Eval("panel.transform == rt"), "true");
    // Writing the anchored position moves the transform it is.
    EXPECT_EQ(Eval("label.transform.localPosition.x .. ',' .. label.transform.localPosition.y"), "-190,-130");
    // Reads the untouched defaults, a width of 100 and a pivot of 0.5, joined to "1000.5".
    EXPECT_EQ(Eval("label.transform.sizeDelta.x .. label.transform.pivot.y"), "1000.5");
}

// The enumerations the scripts index by value are tables of values with IntToEnum, in their
// places of the tree; the preloaded one once it is required.
TEST_F(Binder, EnumerationsHaveTheirValuesAndIntToEnum) {
    Bind();
    // SkinWeights is the preloaded enumeration; without this line its row in the list below would
    // depend on a lookup hook.
    ASSERT_EQ(Run("require 'Zemble.SkinWeights'"), "");
    struct Case {
        const char* table;
        const char* name;
        int number;
    };
    const Case cases[] = {
        {"Zemble.RectTransform.Edge", "Bottom", 3},
        {"Zemble.UI.Selectable.Transition", "ColorTint", 1},
        {"Zemble.UI.Image.Type", "Filled", 3},
        {"Zemble.Networking.WebRequest.Result", "ProtocolError", 3},
        {"Twine.Tweening.PathMode", "TopDown2D", 2},
        {"Twine.Tweening.PathType", "CatmullRom", 1},
        {"Twine.Tweening.RotateMode", "FastBeyond360", 1},
        {"AnimatorCullingMode", "CullUpdateTransforms", 1},
        {"Zemble.SkinWeights", "FourBones", 4},
        {"Zemble.CameraClearFlags", "SolidColor", 2},
        {"Zemble.LightType", "Directional", 1},
        {"Zemble.KeyCode", "Escape", 27},
        {"Zemble.KeyCode", "F12", 293},
        {"Zemble.KeyCode", "Z", 122},
        {"Zemble.TextAnchor", "MiddleCenter", 4},
        {"Zemble.RenderTextureFormat", "R16", 28},
        {"Zemble.WrapMode", "PingPong", 4},
        {"Zemble.QueueMode", "PlayNow", 2},
        {"Zemble.ThreadPriority", "High", 4},
        {"Zemble.PrimitiveType", "Quad", 5},
        {"System.IO.SearchOption", "AllDirectories", 1},
    };
    for (const auto& c : cases) {
        const std::string value = std::string(c.table) + "." + c.name;
        const std::string fromNumber = std::string(c.table) + ".IntToEnum(" + std::to_string(c.number) + ")";
        // For Escape this compares Zemble.KeyCode.Escape with Zemble.KeyCode.IntToEnum(27).
        // rawequal demands the same object, so scripts can use these values as table keys
        // whichever way they got them.
        EXPECT_EQ(Eval("rawequal(" + value + ", " + fromNumber + ")"), "true") << value;
        EXPECT_EQ(Eval("tostring(" + fromNumber + ")"), c.name) << value;
    }
    // A value read twice is the same value; one of another enumeration is not equal to it.
    EXPECT_EQ(Eval("rawequal(Zemble.UI.Image.Type.Sliced, Zemble.UI.Image.Type.Sliced)"), "true");
    EXPECT_EQ(Eval("Zemble.RectTransform.Edge.Top == Zemble.UI.Image.Type.Tiled"), "false");
    // Two names of one number: the first is its text.
    EXPECT_EQ(Eval("tostring(Zemble.WrapMode.Clamp)"), "Once");
    // This one is a plain number and not an enumeration value, so it reads as "-1" and not as a
    // name.
    EXPECT_EQ(Eval("Zemble.SleepTimeout.NeverSleep"), "-1");
}

} // namespace
} // namespace RegistryTest

namespace RegistryTest {
namespace {

// Every delegate type combines and subtracts in Lua, whatever its signature.
TEST_F(RegistryFixture, EveryDelegateRowCombinesAndSubtracts) {
    // The binder has not run here; each row's constructor is put into the global Make by hand. The
    // two functions are separate closures, so subtracting b from a + b leaves a, and the result
    // must not be nil.
    for (const auto& row : Takrel::DelegateFactory::Rows()) {
        lua_pushcfunction(L(), row.constructor);
        lua_setglobal(L(), "Make");
        EXPECT_EQ(Eval("(function() local a, b = Make(function() end), Make(function() end);"
                       " local s = a + b; local d = s - b; return tostring(s ~= nil and d ~= nil) end)()"),
                  "true")
            << row.fullName;
    }
}

TEST_F(RegistryFixture, CombinedSignalDelegatesCallEachOnceAndSubtractOne) {
    const Takrel::DelegateFactory::Row* signal = nullptr;
    for (const auto& row : Takrel::DelegateFactory::Rows())
        if (row.number == 20) signal = &row;
    // The row is searched by its number; this fatal check stops the test before a null pointer is
    // used below.
    ASSERT_NE(signal, nullptr);
    lua_pushcfunction(L(), signal->constructor);
    lua_setglobal(L(), "Make");
    ASSERT_EQ(Run("calls = ''; a = Make(function() calls = calls .. 'a' end); b = Make(function() calls = calls .. 'b' end);"
                  " both = a + b; one = both - b"),
              "");
    // The order matters for the expected text: both adds "ab", then one, which has lost b, adds
    // "a", giving "aba".
    for (const char* name : {"both", "one"}) {
        lua_getglobal(L(), name);
        auto d = ZLua::StackTraits<Takrel::SignalDelegate>::Check(L(), -1);
        lua_pop(L(), 1);
        // Calls from C++ with an empty argument list; the Lua functions only record that they ran.
        d(Takrel::SignalArgs{});
    }
    EXPECT_EQ(Eval("calls"), "aba");
}

} // namespace
} // namespace RegistryTest
