// The input widget, list data source, page scroll, layout, guide, loader, display and
// localisation bindings from Lua against real components under a real canvas.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BindingsFixture.h"
#include "framework/ui/display/I18N.h"
#include "framework/ui/display/I18NCatalog.h"
#include "framework/ui/display/LoadRawImageURL.h"
#include "framework/ui/display/UI3DDisplay.h"
#include "framework/ui/display/UIFollowTarget.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "support/UITestSupport.h"
#include "ui/CircleLayoutGroup.h"
#include "ui/EmojiTableObject.h"
#include "ui/EmojiText.h"
#include "ui/EmojiTextUtil.h"
#include "ui/ListViewPageScroll2.h"
#include "ui/ClickManager.h"
#include "ui/FixButtonComponent.h"
#include "framework/core/GameLayers.h"
#include "ui/GuideMask.h"
#include "ui/ListViewCell.h"
#include "ui/ListViewDelegate.h"
#include "ui/ListViewSimpleDelegate.h"
#include "ui/ShrinkButton.h"
#include "ui/UIDrag.h"
#include "ui/UIJoystick.h"
#include "ui/UIPrefabLoader.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using List = std::vector<std::string>;

class UIWidgetBindings : public BindingsFixture {
protected:
    // Language and catalog are static state of I18N, so they are reset after each test; otherwise
    // the next one would start with what this one chose. The base teardown goes first.
    void TearDown() override {
        BindingsFixture::TearDown();
        Takrel::I18N::Reset();
    }
    template <class C>
    C* Make(const char* global) {
        auto* go = Zemble::GameObject::Create(global);
        C* c = go->AddComponent<C>();
        SetGlobal(global, c);
        return c;
    }
    UITests::UIScene scene;
};

TEST_F(UIWidgetBindings, LiveTablesMatchTheGoldenLists) {
    // Pairs the Lua path of a table with the members it must have, no more and no fewer.
    struct Golden {
        const char* path;
        List members;
    };
    // A name followed by () is a function, [r] marks a member that can only be read, and a bare
    // name can be read and written.
    const std::vector<Golden> tables = {
        {"UIDrag", {"DropCallBackAction()", "GetDragData()", "ListenBeginDragCallback()", "ListenDropCallback()", "ListenEndDragCallback()",
                    "OnBeginDrag()", "OnDrag()", "OnDrop()", "OnEndDrag()", "Resume()", "SetDragData()", "SetIsCanDrag()", "SetIsCanDrop()",
                    "UnListenBeginDragCallback()", "UnListenDropCallback()", "UnListenEndDragCallback()"}},
        {"UIJoystick", {"AddDragBeginListener()", "AddDragEndListener()", "AddDragUpdateListener()", "AddIsTouchedListener()", "OnDragBegin",
                        "OnDragEnd", "OnDragUpdate", "OnIsTouched", "SetDynamicRange()"}},
        {"UIJoystick.JoystickMode", {"Dynamic [r]", "Fixed [r]", "IntToEnum()", "LocalDynamic [r]"}},
        {"ClickManager", {"ClickGroundDelegate()", "Instance [r]", "ListenClickGround()", "SetResearveArea()", "UnlistenClickGround()"}},
        {"ShrinkButton", {"CheckRedPoint()", "ClearTween()", "GetRedPoint()"}},
        {"UIPrefabLoader", {"Wait()"}},
        {"UIPrefabLoaderAsync", {"Prefab", "Wait()"}},
        {"ListViewSimpleDelegate", {"CellPrefab", "CellRefreshDel", "CellRefreshDelegate()", "CellSizeDel", "CellSizeDelegate()", "CreateCell()",
                                    "GetCellView()", "GetCellViewSize()", "GetNumberOfCells()", "NumberOfCellsDel", "NumberOfCellsDelegate()"}},
        {"ListViewDelegate", {"CellViewDelegate()", "CellViewSizeDelegate()", "GetCellView()", "GetCellViewSize()", "GetNumberOfCells()", "New()",
                              "NumberOfCellsDelegate()", "cellViewDel", "cellViewSizeDel", "numberOfCellsDel"}},
        {"PageViewSimpleDelegate", {"CellRecycleDel", "CellRecycleDelegate()", "CellRefreshDel", "CellRefreshDelegate()", "NumberOfCellsDel",
                                    "NumberOfCellsDelegate()"}},
        {"ListViewCell", {"RefreshCell()", "RefreshCellView()", "refreshCell"}},
        {"ListViewPageScroll", {"GetCurrentPage()", "GetNowPage()", "JumpToPage()", "JumpToPageEvent", "JumpToPageImmidate()", "OnBeginDrag()",
                                "OnEndDrag()", "SetChangeAction()", "SetPageCellNumBer()", "SetPageCount()"}},
        {"ListViewPageScroll2", {"GetNowPage()", "JumpToPage()", "JumpToPageEvent", "JumpToPageImmidate()", "JumpToPageImmidateWithoutToggle()",
                                 "OnBeginDrag()", "OnEndDrag()", "SetPageCellNumBer()", "SetPageCount()"}},
        {"CircleLayoutGroup", {"CalculateLayoutInputHorizontal()", "CalculateLayoutInputVertical()", "SetInitAngle()", "SetLayoutHorizontal()",
                               "SetLayoutVertical()", "initAngle", "keepRadLen", "keepRadLenVal", "mode", "radius", "sectorAlignCenter",
                               "sectorAngle", "sectorClockwise"}},
        {"GuideMask", {"Acceleration", "ChangeSpeed", "DoChangeEffect()", "Instance", "cam", "rootRect", "uiRect", "waitTime"}},
        {"FixButtonComponent", {"Destory()", "Hide()", "Instance", "IsMessageBoxOpen()", "OnLuaClickFix()", "OnLuaCloseFix()", "SetOffset()",
                                "Show()", "image", "prefab", "rect"}},
        {"UI3DDisplay", {"ClearDisplay()", "Display()", "DisplayCamera", "DisplayOrthographic()", "DisplayOrthographicSimple()",
                         "DisplayPerspective()", "DisplayPerspectiveSimple()", "DisplayPerspectiveWithOffset()", "FitScaleRoot [r]", "OnDrag()",
                         "ResetRotation()", "SetDragSpeed()", "SetRotation()", "SetScale()"}},
        {"Takrel.LoadRawImageURL", {"AutoDisable", "AutoFitNativeSize", "AutoUpdateAspectRatio", "URL", "autoDisable", "autoFitNativeSize",
                                    "autoUpdateAspectRatio", "url"}},
        {"EmojiText", {"AddClickListener()", "AutoPadding", "BigIconScale", "BuildEmojiLookUp()", "ButtonScale", "Clear()", "EnableGray",
                       "GetFirstLineHeight()", "GetRectSize()", "IconScale", "LongIconScale", "Padding", "RemoveClickListener()", "drawRect",
                       "lineMode", "lineOffset", "lineScale", "minRowWidth [r]", "preferredHeight [r]", "preferredWidth [r]", "text",
                       "workingRowWidth [r]"}},
        {"EmojiTableObject", {"New()", "emojiCount", "emojiInfoTabs"}},
        {"I18N", {"Catalog", "GetParticularPluralString()", "GetParticularString()", "GetPluralString()", "GetString()", "Language",
                  "ListenLanguageChanged()", "LoadMO()", "UnlistenLanguageChanged()"}},
    };
    for (const Golden& g : tables) {
        // Sorted on a copy, because the comparison is of whole vectors and depends on order. The
        // sort goes by byte value, which puts upper-case names before lower-case ones, so the
        // lists above may be written in a different order.
        List expected = g.members;
        std::sort(expected.begin(), expected.end());
        // Equality of the full lists makes an unexpected extra member fail just as a missing one
        // does.
        EXPECT_EQ(Members(g.path), expected) << g.path;
    }
    EXPECT_EQ(Eval("LoadRawImageURL"), "nil");  // only in the framework module
    // The framework's follower keeps its own table; the global name is the game UI's.
    auto* go = Zemble::GameObject::Create("follow");
    SetGlobal("follow", go->AddComponent<Takrel::UIFollowTarget>());
    // Camera and Target are both unset on a new follower, so nil is the value expected here.
    EXPECT_EQ(Eval("follow.Camera"), "nil");
    EXPECT_EQ(Eval("follow.Target"), "nil");
    // The trailing nils count as arguments, so this call is reported with all '5'.
    EXPECT_EQ(EvalFirstLine("follow.CalculateScreenPosition(Vector3.zero, nil, nil, nil, nil)"),
              "error: no overload for method takes '5' arguments");
}

TEST_F(UIWidgetBindings, DragDataJoystickListsAndTheModeEnum) {
    auto* drag = scene.Add<UIDrag>("Drag", {20, 20});
    SetGlobal("drag", drag);
    EXPECT_EQ(Eval("drag:GetDragData()"), "nil");
    // The data is held as the Lua value itself. Tables compare by identity, so the check below
    // would fail if a copy came back.
    ASSERT_EQ(Run("t = {} drag:SetDragData(t)"), "");
    EXPECT_EQ(Eval("drag:GetDragData() == t"), "true");
    // The data may be any kind of value: a number replaces the table, and nil afterwards clears
    // it.
    ASSERT_EQ(Run("drag:SetDragData(3)"), "");
    EXPECT_EQ(Eval("drag:GetDragData()"), "3");
    ASSERT_EQ(Run("drag:SetDragData(nil)"), "");
    EXPECT_EQ(Eval("drag:GetDragData()"), "nil");

    // Begin and end by hand with nil: only while dragging is allowed.
    ASSERT_EQ(Run("begins, ends = 0, 0 drag:ListenBeginDragCallback(function() begins = begins + 1 end) "
                  "drag:ListenEndDragCallback(function() ends = ends + 1 end) drag:OnBeginDrag(nil)"),
              "");
    EXPECT_EQ(Eval("begins"), "0");
    ASSERT_EQ(Run("drag:SetIsCanDrag(true) drag:OnBeginDrag(nil)"), "");
    EXPECT_EQ(Eval("begins"), "1");
    // Beginning a drag raises the sorting order of the element's own canvas to the drag value.
    EXPECT_EQ(drag->GetComponent<Zemble::Canvas>()->sortingOrder(), UIDrag::kDragSortingOrder);
    ASSERT_EQ(Run("drag:OnEndDrag(nil)"), "");
    EXPECT_EQ(Eval("ends"), "1");
    // Dragging is allowed at this point, so OnDrag goes on to use the event data and nil becomes a
    // null reference.
    EXPECT_THAT(Eval("drag:OnDrag(nil)"), HasSubstr("Object reference not set"));
    EXPECT_THAT(Eval("drag:OnDrop(nil)"), HasSubstr("Object reference not set"));
    // With dragging switched off, OnDrag returns before it touches the data, so the same nil
    // passes. A nil drop callback is accepted too.
    ASSERT_EQ(Run("drag:SetIsCanDrag(false) drag:OnDrag(nil) drag:ListenDropCallback(nil)"), "");
    // The switch wants a real boolean, so nil is not read as false. The argument is number 2
    // because self is number 1.
    EXPECT_EQ(Eval("drag:SetIsCanDrag(nil)"), "error: bad argument #2 to 'SetIsCanDrag' (boolean expected, got nil)");

    auto* stick = Make<UIJoystick>("stick");
    // Assigning a function to OnDragBegin replaces what AddDragBeginListener had put there. Only
    // the second handler runs, and its 'g' joined with 1 and 2 gives 'g12' without an 'f'.
    ASSERT_EQ(Run("calls = {} stick:AddDragBeginListener(function() calls[#calls + 1] = 'f' end) "
                  "stick.OnDragBegin = function(x, y) calls[#calls + 1] = 'g' .. x .. y end"),
              "");
    stick->OnDragBegin.Invoke(1, 2);
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "g12");
    // Assigning nil empties the list, and both sides must agree on it: Lua reads nil and the host
    // sees no listeners.
    ASSERT_EQ(Run("stick.OnDragBegin = nil"), "");
    EXPECT_EQ(Eval("stick.OnDragBegin"), "nil");
    EXPECT_TRUE(stick->OnDragBegin.Empty());
    ASSERT_EQ(Run("stick:SetDynamicRange(400.3) stick:AddIsTouchedListener(nil)"), "");
    // Lua's number is narrowed to a float on the way in, so it is compared with the float literal
    // 400.3f and not with the double.
    EXPECT_EQ(stick->dynamicRange, 400.3f);
    // Lua keeps its handle after the object is destroyed, and reading an event through it is an
    // error.
    Zemble::Object::DestroyImmediate(stick->gameObject());
    EXPECT_EQ(Eval("stick.OnIsTouched"), "error: attempt to index OnIsTouched on a nil value");

    struct Case {
        const char* code;
        const char* expected;
    };
    // A fraction is cut, so 2.7 becomes 2, LocalDynamic. Text falls back to Fixed, and 7, which
    // has no name, is kept and prints as its number. The values themselves are userdata, not Lua
    // numbers.
    const Case cases[] = {
        {"UIJoystick.JoystickMode.IntToEnum(2.7) == UIJoystick.JoystickMode.LocalDynamic", "true"},
        {"UIJoystick.JoystickMode.IntToEnum('x') == UIJoystick.JoystickMode.Fixed", "true"},
        {"UIJoystick.JoystickMode.Dynamic == UIJoystick.JoystickMode.IntToEnum(1)", "true"},
        {"tostring(UIJoystick.JoystickMode.IntToEnum(7))", "7"},
        {"type(UIJoystick.JoystickMode.Dynamic)", "userdata"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.code), c.expected) << c.code;

    // The tap dispatcher's instance and reserved area; the red points of an empty button.
    EXPECT_EQ(Eval("ClickManager.Instance"), "nil");
    // Creating the component is enough to make it the shared instance, and destroying its object
    // below makes the instance nil again.
    auto* manager = Make<ClickManager>("clicks");
    EXPECT_EQ(Eval("ClickManager.Instance == clicks"), "true");
    EXPECT_THAT(Eval("clicks:SetResearveArea(nil)"), HasSubstr("Object reference not set"));
    // What ListenClickGround returns can be handed to UnlistenClickGround, and listening with nil
    // passes without an error. The effect on real taps is tested in
    // GroundTapsAndDropsReachLuaListeners.
    ASSERT_EQ(Run("f = function() end local all = clicks:ListenClickGround(f) clicks:UnlistenClickGround(all) clicks:ListenClickGround(nil)"), "");
    Zemble::Object::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(Eval("ClickManager.Instance"), "nil");
    Make<ShrinkButton>("shrink");
    EXPECT_EQ(Eval("shrink:GetRedPoint()"), "0");
    ASSERT_EQ(Run("shrink:CheckRedPoint() shrink:ClearTween()"), "");
}

TEST_F(UIWidgetBindings, ListDataSourcesCellsAndLayouts) {
    Make<ListViewSimpleDelegate>("source");
    // No count function: 0; no size function and no template: the fallback 10.
    EXPECT_EQ(Eval("source:GetNumberOfCells(nil)"), "0");
    EXPECT_EQ(Eval("source:GetCellViewSize(nil, 0)"), "10");
    struct Case {
        const char* size;
        const char* expected;
    };
    // Sizes are cut toward zero: 12.9 gives 12, and -3.7 gives -3 where rounding down would give
    // -4.
    for (const Case& c : {Case{"12.9", "12"}, Case{"-3.7", "-3"}}) {
        ASSERT_EQ(Run(std::string("source.CellSizeDel = function(i) return ") + c.size + " end"), "");
        EXPECT_EQ(Eval("source:GetCellViewSize(nil, 4)"), c.expected) << c.size;
    }
    {
        // An error in the size function does not reach the caller of GetCellViewSize. The capture
        // is limited to this block so that it holds only the output of this failure.
        LogCapture log;
        ASSERT_EQ(Run("source.CellSizeDel = function(i) error('boom') end"), "");
        EXPECT_EQ(Eval("source:GetCellViewSize(nil, 4)"), "10");  // logged, and the fallback
        EXPECT_FALSE(log.Lines().empty());
    }
    // The count is cut like the size, 7.8 to 7. Here the function goes through the delegate
    // constructor, while the size function above was assigned directly.
    ASSERT_EQ(Run("source.NumberOfCellsDel = ListViewSimpleDelegate.NumberOfCellsDelegate(function() return 7.8 end)"), "");
    EXPECT_EQ(Eval("source:GetNumberOfCells(nil)"), "7");
    // No template was given, so there is nothing to create a cell from and the call ends in a null
    // reference.
    EXPECT_THAT(Eval("source:CreateCell()"), HasSubstr("Object reference not set"));
    EXPECT_EQ(Eval("source.CellPrefab"), "nil");

    // The plain data source fails without its functions; made from Lua only without values.
    ASSERT_EQ(Run("plain = ListViewDelegate.New()"), "");
    EXPECT_THAT(Eval("plain:GetNumberOfCells(nil)"), ::testing::StartsWith("error:"));
    ASSERT_EQ(Run("plain.numberOfCellsDel = function() return 3 end plain.cellViewSizeDel = function(i) return i * 2 end"), "");
    EXPECT_EQ(Eval("plain:GetNumberOfCells(nil)"), "3");
    // This 10 is computed by the script as 5 * 2; it is not the simple delegate's fallback.
    EXPECT_EQ(Eval("plain:GetCellViewSize(nil, 5)"), "10");
    EXPECT_EQ(EvalFirstLine("ListViewDelegate.New(1)"), "error: invalid arguments to ctor method: ListViewDelegate.New");

    // A cell refreshes through its callback; without one it is a null reference.
    auto* cell = Make<ListViewCell>("cell");
    EXPECT_THAT(Eval("cell:RefreshCellView()"), HasSubstr("Object reference not set"));
    // The callback is wrapped in the RefreshCell delegate of the class table, then called once
    // through RefreshCellView.
    ASSERT_EQ(Run("refreshed = 0 cell.refreshCell = ListViewCell.RefreshCell(function() refreshed = refreshed + 1 end) cell:RefreshCellView()"), "");
    EXPECT_EQ(Eval("refreshed"), "1");
    (void)cell;

    // Circle layout: fields in place, floats as floats, the mode as its enum value.
    auto* circle = scene.Add<CircleLayoutGroup>("Circle", {100, 100});
    SetGlobal("circle", circle);
    ASSERT_EQ(Run("circle.radius = 0.3 circle.sectorClockwise = false circle:SetInitAngle(45)"), "");
    // Seventeen digits tell a float from a double: 0.3 stored as a float prints as
    // 0.30000001192092896, whereas a double would print 0.29999999999999999.
    EXPECT_EQ(Eval("string.format('%.17g', circle.radius)"), "0.30000001192092896");
    EXPECT_EQ(circle->initAngle, 45.0f);
    EXPECT_FALSE(circle->sectorClockwise);
    EXPECT_EQ(Eval("type(circle.mode)"), "userdata");
    // A mode read from Lua must be accepted when written back, so the getter and setter have to
    // agree on its representation.
    ASSERT_EQ(Run("local m = circle.mode circle.mode = m"), "");

    // Guide mask and fix button: shared instances that scripts may replace.
    Make<GuideMask>("guide");
    EXPECT_EQ(Eval("GuideMask.Instance == guide"), "true");
    // Clearing the shared instance does not touch the component, so guide can still be read on the
    // next line.
    ASSERT_EQ(Run("guide.ChangeSpeed = 0.3 GuideMask.Instance = nil"), "");
    EXPECT_EQ(Eval("string.format('%.17g', guide.ChangeSpeed)"), "0.30000001192092896");
    EXPECT_EQ(GuideMask::Instance(), nullptr);
    auto* fix = Make<FixButtonComponent>("fix");
    // SetOffset writes the button's rectangle: x becomes 3.5 and y becomes 4, with the fraction
    // kept.
    ASSERT_EQ(Run("fix:Hide() fix:SetOffset(3.5, 4)"), "");
    EXPECT_FALSE(fix->visible);
    EXPECT_EQ(fix->rect.x, 3.5f);
    EXPECT_EQ(Eval("fix.rect.y"), "4");
    EXPECT_EQ(Eval("fix:IsMessageBoxOpen()"), "false");
    EXPECT_EQ(Eval("FixButtonComponent.Instance == fix"), "true");
    ASSERT_EQ(Run("FixButtonComponent.Instance = nil"), "");
    EXPECT_EQ(FixButtonComponent::Instance(), nullptr);
}

TEST_F(UIWidgetBindings, LoadersDisplaysAndLookups) {
    // The loader's template id is a value: a changed copy changes nothing.
    auto* go = Zemble::GameObject::Create("loader");
    // The loader is added to an inactive object and is still waiting for its template when the
    // Wait calls below are made.
    go->SetActive(false);
    auto* loader = go->AddComponent<UIPrefabLoaderAsync>();
    SetGlobal("loader", loader);
    // Reading Prefab gives a copy, so p.AssetName = 'Other' alters only p. To change the template,
    // a script has to assign a whole AssetID.
    ASSERT_EQ(Run("loader.Prefab = AssetID.New('ui/bag', 'BagView') local p = loader.Prefab p.AssetName = 'Other'"), "");
    EXPECT_EQ(Eval("loader.Prefab.AssetName"), "BagView");
    EXPECT_EQ(loader->Prefab().BundleName(), "ui/bag");
    // Still loading: the latest callback waits; self only is the count error.
    ASSERT_EQ(Run("loader:Wait(function() end) loader:Wait(nil) UIPrefabLoader.Wait(loader, nil)"), "");
    EXPECT_FALSE(loader->hasPending());
    EXPECT_EQ(Eval("loader:Wait()"), "error: no overload for method takes '1' arguments");

    // The 3D display's counts and the integer drag speed.
    auto* display = scene.Add<Takrel::UI3DDisplay>("Display", {64, 64});
    SetGlobal("display", display);
    // The speed is taken as an integer, so 2.7 becomes 2 even though the field it lands in is a
    // float.
    ASSERT_EQ(Run("display:SetDragSpeed(2.7)"), "");
    EXPECT_EQ(display->dragSpeed, 2.0f);
    // Five values and self make the six reported arguments.
    EXPECT_EQ(Eval("display:DisplayPerspective(nil, Vector3.zero, Vector3.zero, 40, 0.3)"), "error: no overload for method takes '6' arguments");
    EXPECT_EQ(Eval("display.FitScaleRoot"), "nil");
    EXPECT_THAT(Eval("display:OnDrag(nil)"), HasSubstr("Object reference not set"));

    // url only stores; an empty URL stores and loads nothing.
    auto* raw = Make<Takrel::LoadRawImageURL>("raw");
    // Assigning url only records the text, so no request starts for the first value. URL is the
    // member that loads, and it is given an empty text.
    ASSERT_EQ(Run("raw.url = 'http://127.0.0.1:1/a.png' raw.URL = ''"), "");
    EXPECT_EQ(raw->url, "");
    // Written through url and read through URL below: both names share one stored text, as
    // AutoDisable and autoDisable share one flag.
    ASSERT_EQ(Run("raw.url = 'x' raw.AutoDisable = false"), "");
    EXPECT_EQ(Eval("raw.URL"), "x");
    EXPECT_EQ(Eval("raw.autoDisable"), "false");

    // A picture file set twice by URL loads once; a missing file is the host's error.
    auto* picture = scene.Add<Zemble::UI::RawImage>("Picture", {32, 32});
    auto* byUrl = picture->gameObject()->AddComponent<Takrel::LoadRawImageURL>();
    SetGlobal("byUrl", byUrl);
    // The texture exists only to produce valid PNG bytes for the file and is destroyed as soon as
    // they are encoded.
    auto* t = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    std::vector<uint8_t> png = t->EncodeToPNG();
    Zemble::Object::DestroyImmediate(t);
    // The process id in the name keeps test processes that run at the same time from writing to
    // the same file.
    const auto file = std::filesystem::temp_directory_path() / ("url_binding_" + std::to_string(::getpid()) + ".png");
    // The stream is a temporary, so it is closed and its contents are written out at the end of
    // this statement, before the loader reads the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The path is handed over as a Lua global instead of being pasted into the script, so its
    // characters need no escaping.
    lua_pushstring(L(), file.string().c_str());
    lua_setglobal(L(), "file");
    ASSERT_EQ(Run("byUrl.URL = file"), "");
    // A local file is read off the main thread and shown a later frame.
    for (int i = 0; i < 5000 && (!picture->texture() || Takrel::LoadRawImageURL::ReadsRunning() > 0); ++i) {
        scene.frames.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Keeps the first texture for comparison. A second load of the same file would have made
    // another object, which the pointer check would catch.
    Zemble::Ref<Zemble::Texture> first(picture->texture());
    ASSERT_TRUE(first);
    ASSERT_EQ(Run("byUrl.URL = file"), "");
    EXPECT_EQ(picture->texture(), first.get()) << "the same text loads nothing";
    // An assignment is a statement and Eval takes an expression, so it is wrapped in a function
    // that is called on the spot.
    EXPECT_THAT(Eval("(function() byUrl.URL = file .. '.missing' end)()"), HasSubstr("Could not read the image file"));
    // The failed assignment did not store its text, so the earlier path is still there.
    EXPECT_EQ(Eval("byUrl.url == file"), "true");
    std::filesystem::remove(file);

    // Look-ups without a catalog: the text, formatted only when extra values come.
    struct Case {
        const char* code;
        const char* expected;
    };
    // Without a catalog the plural look-ups give the first text whatever the count, so 2 still
    // yields 'one'. The count itself is not a format value: with 'x' added, {0} becomes x.
    // Booleans are formatted the host's way, as True. The last three cases have too few arguments
    // or a boolean for the count.
    const Case cases[] = {
        {"I18N.GetString('Hello {0}')", "Hello {0}"},
        {"I18N.GetString('Hello {0}', 5)", "Hello 5"},
        {"I18N.GetString('{0}-{1}', 'a', true)", "a-True"},
        {"I18N.GetPluralString('one {0}', 'many {0}', 2)", "one {0}"},
        {"I18N.GetPluralString('one {0}', 'many {0}', 2, 'x')", "one x"},
        {"I18N.GetParticularString('menu', 'Open')", "Open"},
        {"I18N.GetParticularPluralString('menu', 'a {0}', 'b {0}', 1, 9)", "a 9"},
        {"I18N.GetString()", "error: invalid arguments to method: Takrel.I18N.GetString"},
        {"I18N.GetPluralString('a', 'b', true)", "error: invalid arguments to method: Takrel.I18N.GetPluralString"},
        {"I18N.GetParticularString('a')", "error: invalid arguments to method: Takrel.I18N.GetParticularString"},
    };
    // Only the first line is compared, so further lines in an error message do not matter.
    for (const Case& c : cases) EXPECT_EQ(EvalFirstLine(c.code), c.expected) << c.code;

    // A listener handle unlistens once; a second time is the host's error.
    ASSERT_EQ(Run("h = I18N.ListenLanguageChanged(function() end) I18N.UnlistenLanguageChanged(h)"), "");
    EXPECT_THAT(Eval("I18N.UnlistenLanguageChanged(h)"), ::testing::StartsWith("error:"));
    // The setter takes a language value and does not convert a bare number.
    EXPECT_THAT(Eval("(function() I18N.Language = 1 end)()"), ::testing::StartsWith("error:"));
    ASSERT_EQ(Run("I18N.Language = I18N.Language"), "");

    // Scripts pick a language from the engine's enumeration and hand over a catalog table that
    // reached them as a plain object (a template's name table gives it so): both pass the setters.
    Zemble::Ref<Takrel::I18NCatalog> catalog(Zemble::ScriptableObject::Create<Takrel::I18NCatalog>());
    // The catalog gets an entry for German, the language that the script picks below.
    catalog->entries.push_back({Zemble::SystemLanguage::German, Takrel::AssetID()});
    // Pushed as the base Object type on purpose, so the Catalog setter has to recognise the object
    // by what it really is and not by the type it was pushed as.
    ZLua::StackTraits<Zemble::Object*>::Push(L(), catalog.get());
    lua_setglobal(L(), "catalog");
    ASSERT_EQ(Run("I18N.Catalog = catalog I18N.Language = Zemble.SystemLanguage.German"), "");
    EXPECT_EQ(Takrel::I18N::Catalog(), catalog.get());
    EXPECT_EQ(Takrel::I18N::Language(), Zemble::SystemLanguage::German);
    EXPECT_EQ(Eval("I18N.Catalog == catalog"), "true");
    EXPECT_EQ(Eval("I18N.Language == Zemble.SystemLanguage.German and I18N.Language ~= Zemble.SystemLanguage.English"), "true");
    Zemble::Object::DestroyImmediate(catalog.get());
}

TEST_F(UIWidgetBindings, EmojiTextTablesAndPageJumps) {
    using EmojiTextSpace::EmojiTextUtil;
    // The emoji table is static and shared by all texts, so it is emptied here and again after the
    // emoji part of the test.
    EmojiTextUtil::ResetTable();
    auto* text = scene.Add<EmojiTextSpace::EmojiText>("Emoji", {200, 40});
    SetGlobal("emoji", text);
    // No argument, two strings and a table each match no overload, so they share one message.
    const char* errors[] = {"EmojiText.BuildEmojiLookUp()", "EmojiText.BuildEmojiLookUp('a', 'b')", "EmojiText.BuildEmojiLookUp({})"};
    for (const char* code : errors)
        EXPECT_EQ(EvalFirstLine(code), "error: invalid arguments to method: EmojiTextSpace.EmojiText.BuildEmojiLookUp") << code;
    // A row is separated by tabs, and its second column is the key that FindEmoji looks up. The
    // doubled backslash leaves the escape for Lua to turn into a tab.
    ASSERT_EQ(Run("EmojiText.BuildEmojiLookUp('0\\ta\\t1\\t0\\t0\\t0.25\\t0.25\\t1')"), "");
    EXPECT_NE(EmojiTextUtil::FindEmoji("a"), nullptr);
    EXPECT_THAT(Eval("EmojiText.BuildEmojiLookUp('0\\ta\\t1\\t0\\t0\\t0.25\\t0.25\\t1\\n0\\ta\\t1\\t0\\t0\\t0.25\\t0.25\\t1')"),
                ::testing::StartsWith("error:"));  // a repeated key

    // Rows from a table asset: a new asset is empty.
    ASSERT_EQ(Run("asset = EmojiTableObject.New()"), "");
    EXPECT_EQ(Eval("asset.emojiCount"), "0");
    EXPECT_EQ(Eval("asset.emojiInfoTabs"), "nil");
    EXPECT_EQ(EvalFirstLine("EmojiTableObject.New(1)"), "error: invalid arguments to ctor method: EmojiTableObject.New");

    ASSERT_EQ(Run("emoji.text = 'hi [a]'"), "");
    EXPECT_EQ(Eval("emoji.text"), "hi [a]");
    // Nil is stored as an empty text and reads back as one. With nothing to lay out, the first
    // line then has a height of 0.
    ASSERT_EQ(Run("emoji.text = nil"), "");
    EXPECT_EQ(Eval("emoji.text"), "");
    EXPECT_EQ(Eval("emoji:GetFirstLineHeight()"), "0");
    // A negative icon scale is raised to 0. drawRect is set on the class because it is static and
    // applies to all emoji texts.
    ASSERT_EQ(Run("emoji.IconScale = -2 emoji.ButtonScale = Vector2.New(2, 3) EmojiText.drawRect = true"), "");
    EXPECT_EQ(Eval("emoji.IconScale"), "0");
    EXPECT_EQ(text->ButtonScale(), Zemble::Vector2(2, 3));
    EXPECT_TRUE(EmojiTextSpace::EmojiText::drawRect);
    // Put back by hand, since the static flag would otherwise stay on for the tests that run after
    // this one.
    EmojiTextSpace::EmojiText::drawRect = false;
    EXPECT_EQ(Eval("type(emoji.lineMode)"), "userdata");
    EXPECT_THAT(Eval("(function() emoji.lineMode = nil end)()"), ::testing::StartsWith("error:"));
    ASSERT_EQ(Run("emoji:AddClickListener(function() end, 1) emoji:RemoveClickListener(7) emoji:Clear()"), "");
    EmojiTextUtil::ResetTable();

    // Page jumps tell their event at once; the event wants an event object.
    auto* pages = Make<ListViewPageScroll2>("pages");
    ASSERT_EQ(Run("jumps = 0 f = function() jumps = jumps + 1 end pages.JumpToPageEvent = pages.JumpToPageEvent + f"), "");
    pages->JumpToPageEvent.Invoke();
    // Removing the same function stops the calls, so the second Invoke below leaves jumps at 1.
    ASSERT_EQ(Run("pages.JumpToPageEvent = pages.JumpToPageEvent - f"), "");
    pages->JumpToPageEvent.Invoke();
    EXPECT_EQ(Eval("jumps"), "1");
    EXPECT_EQ(EvalFirstLine("(function() pages.JumpToPageEvent = f end)()"),
              "error: The event 'ListViewPageScroll2.JumpToPageEvent' can only appear on the left hand side of += or -= when used outside "
              "of the type 'ListViewPageScroll2'");
    EXPECT_THAT(Eval("pages:OnBeginDrag(nil)"), HasSubstr("Object reference not set"));
}

TEST_F(UIWidgetBindings, GroundTapsAndDropsReachLuaListeners) {
    // Fixes the screen at 800 x 600 so that a tap at (400, 300) is exactly its centre, wherever
    // the test runs.
    Zemble::Screen::SetResolution(800, 600);
    auto* cam = Zemble::GameObject::Create("SceneCamera");
    cam->AddComponent<Zemble::Camera>();
    // From z = -10 the camera looks along the z axis straight at the ground placed at z = 5.
    cam->transform()->SetPosition({0, 0, -10});
    Zemble::Ref<ClickManager> manager(cam->AddComponent<ClickManager>());
    auto* ground = Zemble::GameObject::Create("Ground");
    // The ground is put on the walkable layer so that the manager's tap counts it as ground.
    ground->SetLayer(GameLayers::Walkable());
    ground->transform()->SetPosition({0, 0, 5});
    // The box is 1 thick around z = 5, so its near face lies at 5 - 0.5 = 4.5. That is the hit
    // depth expected below.
    ground->AddComponent<Zemble::BoxCollider>()->SetSize({20, 20, 1});
    SetGlobal("clicks", manager.get());

    ASSERT_EQ(Run("taps = 0 f = function(hit) taps = taps + 1 lastZ = hit.point.z end "
                  "clicks:ListenClickGround(f) clicks:ListenClickGround(f)"),
              "");
    manager->Tap({400, 300});
    EXPECT_EQ(Eval("taps"), "2");  // the same function twice is called twice
    EXPECT_EQ(Eval("math.abs(lastZ - 4.5) < 1e-4"), "true");
    // Removes one of the two registrations of f, so the next tap counts 1 and not 0.
    ASSERT_EQ(Run("taps = 0 clicks:UnlistenClickGround(f)"), "");
    manager->Tap({400, 300});
    EXPECT_EQ(Eval("taps"), "1");
    // The value ListenClickGround returns removes what it combines.
    ASSERT_EQ(Run("taps = 0 clicks:UnlistenClickGround(f) all = clicks:ListenClickGround(function() taps = taps + 10 end) "
                  "clicks:UnlistenClickGround(all)"),
              "");
    manager->Tap({400, 300});
    EXPECT_EQ(Eval("taps"), "0");
    // The resolution is global state, so it is restored for later tests.
    Zemble::Screen::Reset();

    // A drop hands the dragged element's data (the very table) and object to the listeners.
    auto* source = scene.Add<UIDrag>("Source", {20, 20});
    auto* target = scene.Add<UIDrag>("Target", {20, 20});
    SetGlobal("source", source);
    SetGlobal("target", target);
    // The target has to allow drops before its listener is called. dropped becomes true only if
    // data is the same table as payload and go is the source's own object.
    ASSERT_EQ(Run("payload = {id = 7} source:SetDragData(payload) target:SetIsCanDrop(true) "
                  "target:ListenDropCallback(function(data, go) dropped = (data == payload) and go == source.gameObject end)"),
              "");
    // The event data is filled in by hand: pointerDrag names the dragged object, and OnDrop gets
    // the source element and its payload from there.
    Zemble::EventSystems::PointerEventData data;
    data.pointerDrag = source->gameObject();
    ZLua::StackTraits<Zemble::EventSystems::PointerEventData*>::Push(L(), &data);
    lua_setglobal(L(), "pointer");
    ASSERT_EQ(Run("target:OnDrop(pointer)"), "");
    EXPECT_EQ(Eval("dropped"), "true");
    // Drops Lua's reference and runs a collection while data is still alive, because data is a
    // local that ends with this test, before the Lua state is torn down.
    ASSERT_EQ(Run("pointer = nil collectgarbage()"), "");
}

} // namespace
} // namespace BindingsTest
