// Script callbacks that destroy the object that raised them, "fade the character out, then
// remove it" and the like, in the real client: each case is a small packed game whose Lua does
// it once at the end of the frame and once at once (and for notifications that go round, an
// earlier handler removes a later one's object). In the sanitizer build a component that went
// on with its members after the call, or a handler called on its destroyed object, is an
// AddressSanitizer report and fails the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ClientRun.h"

namespace {

// A list view over a scroll rect, a paging view with its simple delegate, and a bag whose
// "Empty" variable drives a toggle (which raises "Emptied" through the bag's event table) and
// a label.
const char* kListPrefab = R"json({"name": "List", "components": [
  {"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 300}}},
  {"type": "ScrollRect", "fields": {"m_Content": {"path": "Viewport/Content", "component": "RectTransform"},
                                     "m_Viewport": {"path": "Viewport", "component": "RectTransform"}}},
  {"type": "GridView", "fields": {"cellSize": {"x": 100, "y": 100}}}],
 "children": [{"name": "Viewport", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 300}}}],
   "children": [{"name": "Content", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 300}}}]}]}]})json";
// The "page delegate goes" script fetches the PageView under the name Takrel.ListView and destroys
// just the PageViewSimpleDelegate component, so the rest of the object stays for the Reload that
// follows. That script sets no CellCountDel of its own, unlike the two list cases, so with the
// delegate gone there is nothing to give a cell count. The m_Content and m_Viewport paths are
// resolved by child name and must follow the names in the children below.
const char* kPagesPrefab = R"json({"name": "Pages", "components": [
  {"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 300}}},
  {"type": "ScrollRect", "fields": {"m_Content": {"path": "Viewport/Content", "component": "RectTransform"},
                                     "m_Viewport": {"path": "Viewport", "component": "RectTransform"}}},
  {"type": "PageView", "fields": {"pageSize": {"x": 300, "y": 300}}},
  {"type": "PageViewSimpleDelegate"}],
 "children": [{"name": "Viewport", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 300}}}],
   "children": [{"name": "Content", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 300, "y": 300}}}]}]}]})json";
// Setting Empty to true starts a chain: the bound toggle on Switch changes, its event binding
// raises Emptied, and the script's handler destroys the whole bag, Switch and Label included.
// Label is bound to the same variable, so the bag has a second reader of the value that is being
// passed on when it goes. The script looks up Empty and Emptied by these exact names, and the
// bindings refer to them too, so a rename has to be made in every place.
const char* kBagPrefab = R"json({"name": "Bag", "components": [
  {"type": "RectTransform"},
  {"type": "UIVariableTable", "fields": {"variables": [{"name": "Empty", "type": 0}]}},
  {"type": "UIEventTable", "fields": {"events": ["Emptied"]}}],
 "children": [
  {"name": "Switch", "components": [{"type": "RectTransform"}, {"type": "Toggle"},
     {"type": "UIVariableBindToggle", "fields": {"variables": [{"variableName": "Empty"}]}},
     {"type": "UIEventBindToggle", "fields": {"eventName": "Emptied"}}]},
  {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"},
     {"type": "UIVariableBindText", "fields": {"format": "{0}", "paramBinds": ["Empty"]}}]}]})json";

// DESTROY_CASE names the case; it runs at the end of the frame first, then at once.
const char* kGameLua = R"lua(GameObject = Zemble.GameObject
Object = Zemble.Object

local function note(text) print_log("[destroy] " .. text) end

-- A rich text group with two of the scripts' objects in it, whose pool hands them to `back`.
local function pooledGroup(back)
    local panel = GameObject.New("Rich panel")
    panel:AddComponent("RectTransform")
    panel:AddComponent("Takrel.FlowLayoutGroup")
    local group = panel:AddComponent("Takrel.RichTextGroup")
    RichTextGroup.SetPool(GameObject.New("Pool").transform, function(go) back(group, panel, go) end)
    for i = 1, 2 do
        local piece = GameObject.New("Piece " .. i)
        piece:AddComponent("RectTransform")
        group:AddObject(piece)
    end
    return group
end

-- Each case makes what it needs and hands `kill` the object a callback of it destroys.
local cases = {
    ["fade out"] = function(kill)
        local go = GameObject.New("Hero")
        go:AddComponent("ActorRender"):PlayFadeEffect(false, 0.05, function() note("faded out") kill(go) end)
    end,
    ["fade in"] = function(kill)
        local go = GameObject.New("Hero")
        go:AddComponent("ActorRender"):PlayFadeEffect(true, 0.05, function() note("faded in") kill(go) end)
    end,
    ["walker arrives"] = function(kill)
        local go = GameObject.New("Walker")
        local walker = go:AddComponent("MoveableObject")
        walker:SetMoveCallback(function(code) if code == 1 then note("arrived") kill(go) end end)
        walker:MoveTo(Vector3.New(0.2, 0, 0), 100)
    end,
    ["walker turns"] = function(kill)
        local go = GameObject.New("Walker")
        local walker = go:AddComponent("MoveableObject")
        walker:SetRotateCallback(function(code) if code == 1 then note("turned") kill(go) end end)
        walker:RotateTo(Vector3.New(5, 0, 0), 1000)
    end,
    ["walker's party goes"] = function(kill)
        local party = GameObject.New("Party")
        local go = GameObject.New("Walker")
        go.transform:SetParent(party.transform)
        local walker = go:AddComponent("MoveableObject")
        walker:SetMoveCallback(function(code) if code == 1 then note("arrived") kill(party) end end)
        walker:MoveTo(Vector3.New(0.2, 0, 0), 100)
    end,
    ["curve move"] = function(kill)
        local go = GameObject.New("Mover")
        go:AddComponent("CurveMove"):MoveTo(Vector3.New(0, 1, 0), 0.05, function() note("moved") kill(go) end)
    end,
    ["list reload"] = function(kill)
        LoadTemplate("game/ui", "list.prefab", function(list)
            local view = list:GetComponent("Takrel.ListView")
            view.CellCountDel = function() return 0 end
            view:Reload(function() note("reloaded") kill(list) end)
        end)
    end,
    ["list cell"] = function(kill)
        LoadTemplate("game/ui", "list.prefab", function(list)
            local view = list:GetComponent("Takrel.ListView")
            view.CellCountDel = function() return 5 end
            view.GetCellDel = function(i) note("cell asked") kill(list) return GameObject.New("Cell") end
            view:Reload(nil)
        end)
    end,
    ["page delegate goes"] = function(kill)
        LoadTemplate("game/ui", "pages.prefab", function(pages)
            local view = pages:GetComponent("Takrel.ListView")
            kill(pages:GetComponent("PageViewSimpleDelegate"))
            view:Reload(function() note("reloaded without its delegate") end)
        end)
    end,
    ["pool callback clears the pool"] = function(kill)
        pooledGroup(function(group, panel, go)
            note("given back " .. go.name)
            RichTextGroup.ClearPool()
            kill(go)
        end):Clear()
    end,
    ["pool callback closes the panel"] = function(kill)
        pooledGroup(function(group, panel, go)
            note("given back " .. go.name)
            kill(panel)
        end):Clear()
        RichTextGroup.ClearPool()
    end,
    ["pool callback adds to the group"] = function(kill)
        local added = 0
        local group = pooledGroup(function(group, panel, go)
            note("given back " .. go.name)
            added = added + 1
            local more = GameObject.New("More " .. added)
            more:AddComponent("RectTransform")
            group:AddObject(more)
            kill(go)
        end)
        group:Clear()
        note("pieces handed back: " .. added)
        RichTextGroup.ClearPool()
        kill(group.gameObject)
    end,
    ["loader released by its release delegate"] = function(kill)
        local manager = Vesk.Rendering.SRP.SRPManager.Instance
        local made = manager:CreateAssetBundleLoader(function(name, isLoad) end, function(name)
            note("bundle given back: " .. name)
            manager:ReleaseAssetBundleLoader()
        end)
        if not made then note("no loader made") return end
        manager:OnAssetBundleLoaded("nobody/waits", nil)
        note("loader made again: " .. tostring(manager:CreateAssetBundleLoader(function() end, function() end)))
        manager:ReleaseAssetBundleLoader()
    end,
    ["quality listener takes a later one's owner"] = function(kill)
        local config = QualityConfig
        local panel = GameObject.New("Quality panel")
        local node
        node = config.ListenQualityChanged(function()
            note("quality heard")
            config.UnlistenQualtiy(node)
            kill(panel)
        end)
        -- Its own listener joins after the script's.
        panel:AddComponent("QualityControlActive")
        config.QualityLevel = (config.QualityLevel + 1) % 3
    end,
    ["bag empties"] = function(kill)
        LoadTemplate("game/ui", "bag.prefab", function(bag)
            bag:GetComponent("Takrel.UIEventTable"):ListenEvent("Emptied", function() note("emptied") kill(bag) end)
            bag:GetComponent("Takrel.UIVariableTable"):FindVariable("Empty"):SetBoolean(true)
        end)
    end,
}

local name = os.getenv("DESTROY_CASE") or ""
local make = cases[name]
if not make then note("no case " .. name) return end
local modes = {{"at the end of the frame", function(o) Object.Destroy(o) end},
               {"at once", function(o) Object.DestroyImmediate(o) end}}
local frames, mode = 0, 0
local listener
listener = Scheduler.AddFrameListener(function()
    frames = frames + 1
    -- The first cases wait for the template loader to be ready.
    if frames < 21 or frames % 20 ~= 1 then return end
    if mode > 0 then note(name .. ", " .. modes[mode][1] .. ": done") end
    mode = mode + 1
    if mode > #modes then
        note(name .. ": finished")
        Scheduler.RemoveFrameListener(listener)
        return
    end
    make(modes[mode][2])
end)
)lua";

} // namespace

// Packs one small game holding all the Lua cases, then starts the client once per case with
// DESTROY_CASE choosing what the script does. A case passes when the client exits with 0, its
// output has no sanitizer report, and both the script's progress lines and the lines its callback
// prints are found.
TEST(DestroyInCallbacks, AnObjectDestroyedByItsOwnCallbackOrAnEarlierHandlerIsLeftAlone) {
    struct Case {
        // Has to equal a key of the Lua cases table, letter for letter, because it is handed over
        // in DESTROY_CASE. An unknown name makes the script print "no case" and return before it
        // adds its frame listener, so the "done" lines are missing and the case fails.
        const char* name;
        // These lines are the proof that the callback was reached. The "done" lines come from the
        // frame counter and would be printed even if the callback had not run.
        std::vector<const char*> lines;  // besides each mode's "done" and the "finished" line
    };
    // A case needs an entry both here and in the Lua table; one that stands in Lua alone would not
    // be run. The loader case ignores the kill function it is given, so its two modes do the same
    // thing: the delegate releases the loader from inside its own call, and "loader made again:
    // true" shows that a new one could be made afterwards.
    const Case cases[] = {
        {"fade out", {"faded out"}},
        {"fade in", {"faded in"}},
        {"walker arrives", {"arrived"}},
        {"walker turns", {"turned"}},
        {"walker's party goes", {"arrived"}},
        {"curve move", {"moved"}},
        {"list reload", {"reloaded"}},
        {"list cell", {"cell asked"}},
        // The delegate takes back what it gave the list: the list says it has no cell count.
        {"page delegate goes", {"reloaded without its delegate", "The cell count delegate is not set; the list is empty."}},
        {"bag empties", {"emptied"}},
        {"pool callback clears the pool", {"given back Piece 1"}},
        {"pool callback closes the panel", {"given back Piece 1"}},
        // Each piece given back once; the pieces the callback added stay in the group.
        {"pool callback adds to the group", {"given back Piece 2", "pieces handed back: 2"}},
        {"loader released by its release delegate", {"bundle given back: nobody/waits", "loader made again: true"}},
        {"quality listener takes a later one's owner", {"quality heard"}},
    };
    // One packed game serves all the cases, since they differ in the environment variable and not
    // in content.
    clienttest::ClientRun run("destroy_in_callbacks");
    run.Write("Assets/UI/list.prefab", kListPrefab);
    run.Write("Assets/UI/pages.prefab", kPagesPrefab);
    run.Write("Assets/UI/bag.prefab", kBagPrefab);
    // The bundle name and the file names are what the script passes to LoadTemplate and what
    // --load-asset asks for below, so they change together.
    run.Write("bundles.json", R"({"bundles": {"game/ui": ["Assets/UI/list.prefab", "Assets/UI/pages.prefab", "Assets/UI/bag.prefab"]}})");
    // The game script calls LoadTemplate without defining it, so the shared helper text goes in
    // front of it in the same startup file. Converting the first part to std::string makes the
    // plus join the two texts.
    run.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kLoadTemplateLua) + kGameLua);
    // Stops the whole test, as no case can run without the packed game, and shows the packer's own
    // output.
    ASSERT_EQ(run.Pack(), 0) << run.Output("pack.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::setenv("DESTROY_CASE", c.name, 1);
        // The script reads DESTROY_CASE once while it starts, so the variable has to be set before
        // this call. Its listener acts on frames 21, 41 and 61: it starts the first mode, then
        // reports it and starts the second, then reports that and finishes. 80 frames leave 19 to
        // spare; a third mode would act on frame 81 and need a longer run. At 100 frames a second
        // the 20 frames between modes are 0.2 s, enough for the 0.05 s fades and curve move to
        // end.
        const int status = run.Run("--frames 80 --fps 100 --development --load-asset game/ui:list.prefab");
        const std::string out = run.Output();
        // The checks from here on are expectations and not assertions, so a failing case still
        // lets the later ones run.
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        // UndefinedBehaviorSanitizer words its reports this way and by default lets the program go
        // on, so the exit status alone may not show them.
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
        // The wording has to match the script's notes and its two mode names. For "fade out" the
        // first line is "[destroy] fade out, at the end of the frame: done", printed on frame 41,
        // 20 frames after the object's fade began, so it also shows that the client lived on after
        // the destruction.
        std::vector<std::string> expected{std::string("[destroy] ") + c.name + ", at the end of the frame: done",
                                          std::string("[destroy] ") + c.name + ", at once: done",
                                          std::string("[destroy] ") + c.name + ": finished"};
        for (const char* line : c.lines) expected.emplace_back(line);
        // Lines are looked for anywhere in the output, whatever their order, and may be part of a
        // longer line: "arrived" is found within "[destroy] arrived".
        for (const std::string& line : expected) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
    ::unsetenv("DESTROY_CASE");
}
