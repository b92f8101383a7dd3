// Pointer handlers that close what the pointer went through, in the real client with scripted
// input: a handler below a pass-through overlay dismisses the overlay, a pager's change action
// closes the pager, a drop's first listener destroys the dragged item, a field's validator
// closes the field. Each screen holds the case twice, the left copy closed at once, the right
// one at the end of the frame, and the same gesture is made on each (the right one first). In the sanitizer build a
// component that goes on with its members once the call has returned is an AddressSanitizer
// report and fails the run; what reaches the scripts shows the gesture stopped where it should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ClientRun.h"
#include "UIScreen.h"

namespace {

using clienttest::Panel;

// POINTER_CASE names the case; `say` notes a line of its half, `kill` closes a thing at once
// (left) or at the end of the frame (right).
const char* kGameLua = R"lua(
local Object = Zemble.Object
local name = os.getenv("POINTER_CASE") or ""
local function note(text) print_log("[pointer] " .. text) end
local setups = {
    -- A handler below a pass-through overlay dismisses it.
    ["overlay passes a press"] = function(half, say, kill)
        local overlay = half:Find("Overlay").gameObject
        half:Find("Below").gameObject:GetComponent("Takrel.EventTriggerListener"):AddPointerDownListener(function()
            say("below pressed") kill(overlay) end)
    end,
    ["overlay passes a release"] = function(half, say, kill)
        local overlay = half:Find("Overlay").gameObject
        half:Find("Below").gameObject:GetComponent("Takrel.EventTriggerListener"):AddPointerUpListener(function()
            say("below released") kill(overlay) end)
    end,
    ["overlay passes a click"] = function(half, say, kill)
        local overlay = half:Find("Overlay").gameObject
        half:Find("Below").gameObject:GetComponent("Takrel.UIEventTable"):ListenEvent("Toggled", function()
            say("below toggled") kill(overlay) end)
    end,
    ["ray-cast pass hands a click down"] = function(half, say, kill)
        local overlay = half:Find("Overlay").gameObject
        half:Find("Below").gameObject:GetComponent("Takrel.UIEventTable"):ListenEvent("Toggled", function()
            say("below toggled") kill(overlay) end)
    end,
    ["pager's change action closes it"] = function(half, say, kill)
        local pager = half:Find("Pager").gameObject
        pager:GetComponent("ListViewPageScroll"):SetChangeAction(function(distance)
            say("page change asked") kill(pager) return true end)
    end,
    ["drop's first listener destroys the item"] = function(half, say, kill)
        local item = half:Find("Item").gameObject
        item:GetComponent("UIDrag"):SetDragData("the sword")
        local target = half:Find("Target").gameObject:GetComponent("UIDrag")
        target:ListenDropCallback(function(data) say("first drop of " .. tostring(data)) kill(item) end)
        target:ListenDropCallback(function(data) say("second drop of " .. tostring(data)) end)
    end,
    ["validator closes the field"] = function(half, say, kill)
        local form = half:Find("Form").gameObject
        local field = half:Find("Form/Field").gameObject:GetComponent("Zemble.UI.InputField")
        field.onValidateInput = function(text, at, c)
            say("validating " .. string.char(c)) kill(form) return c end
    end,
}
local setup = setups[name]
if not setup then note("no case " .. name) return end
local halves = {{"Left", "at once", Object.DestroyImmediate}, {"Right", "at the end of the frame", Object.Destroy}}
EachFrame(function()
    local screen = GameObject.Find("Screen(Clone)")
    if not screen then return false end
    for _, h in ipairs(halves) do
        local mode = h[2]
        setup(screen.transform:Find(h[1]), function(text) note(name .. ", " .. mode .. ": " .. text) end, h[3])
    end
    note("ready at frame " .. Zemble.Time.frameCount)
    return true
end)
)lua";

// The case's panels in one half (centred at screen x `cx`), and its gesture there.
struct Case {
    const char* name;
    std::string (*panels)(float cx);
    std::string (*gesture)(float cx, int frame);
    // The lines of each half and how often each comes.
    std::vector<std::pair<std::string, size_t>> once, deferred;
};

std::string N(float v) { return std::to_string(static_cast<int>(v)); }

// An overlay of `component` over a panel with `below`.
std::string Overlay(float cx, const std::string& component, const std::string& below) {
    const std::string listener = R"({"type": "EventTriggerListener"})";
    return Panel("Below", cx).Size(200, 200).With(below).In(cx, 360).Json() + ", " +
           Panel("Overlay", cx).Size(200, 200).With(listener + ", " + component).In(cx, 360).Json();
}
const char* kListenerBelow = R"({"type": "EventTriggerListener"})";
const char* kToggleBelow = R"({"type": "Toggle"}, {"type": "UIEventTable", "fields": {"events": ["Toggled"]}},
    {"type": "UIEventBindToggle", "fields": {"eventName": "Toggled"}})";
std::string Tap(float cx, int frame) { return std::to_string(frame) + " click " + N(cx) + " 360\n"; }

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"overlay passes a press",
         [](float cx) { return Overlay(cx, R"({"type": "PassPointerDownEvent"})", kListenerBelow); }, Tap,
         {{"below pressed", 1}}, {{"below pressed", 1}}},
        {"overlay passes a release",
         [](float cx) { return Overlay(cx, R"({"type": "PassPointerUpEvent"})", kListenerBelow); }, Tap,
         {{"below released", 1}}, {{"below released", 1}}},
        // The overlay hands a click down as a submit, then as a click: both toggle. Dismissed by
        // the first, it hands over nothing more.
        {"overlay passes a click",
         [](float cx) { return Overlay(cx, R"({"type": "PassPointerClickEvent"})", kToggleBelow); }, Tap,
         {{"below toggled", 1}}, {{"below toggled", 2}}},
        {"ray-cast pass hands a click down",
         [](float cx) { return Overlay(cx, R"({"type": "UIRaycastPass"})", kToggleBelow); }, Tap,
         {{"below toggled", 1}}, {{"below toggled", 2}}},
        {"pager's change action closes it",
         [](float cx) {
             return Panel("Pager", cx)
                 .Size(300, 500)
                 .With(R"({"type": "EventTriggerListener"}, {"type": "ListViewPageScroll"})")
                 .In(cx, 360)
                 .Json();
         },
         [](float cx, int frame) { return std::to_string(frame) + " drag " + N(cx) + " 150 " + N(cx) + " 550 4\n"; },
         {{"page change asked", 1}}, {{"page change asked", 1}}},
        // The item's rectangle starts right of its pivot, so the dragged item follows the
        // pointer without covering it, and the drop lands on the target.
        {"drop's first listener destroys the item",
         [](float cx) {
             return Panel("Item", cx - 170)
                        .With(R"({"type": "UIDrag", "fields": {"isCanDrag": true}})")
                        .Rect(R"("pivot": {"x": -0.2, "y": 0.5})")
                        .In(cx, 360)
                        .Json() +
                    ", " + Panel("Target", cx + 160).Size(200, 200).With(R"({"type": "UIDrag", "fields": {"isCanDrop": true}})").In(cx, 360).Json();
         },
         [](float cx, int frame) { return std::to_string(frame) + " drag " + N(cx - 100) + " 360 " + N(cx + 160) + " 360 4\n"; },
         {{"first drop of the sword", 1}, {"second drop of the sword", 1}},
         {{"first drop of the sword", 1}, {"second drop of the sword", 1}}},
        // Typed in one frame: the field closed at once takes no second character.
        {"validator closes the field",
         [](float cx) {
             const std::string field = Panel("Field", cx).Size(200, 60).With(R"({"type": "InputField"})").In(cx, 360).Json();
             return Panel("Form", cx).Size(400, 200).Children(field).In(cx, 360).Json();
         },
         [](float cx, int frame) {
             return std::to_string(frame) + " click " + N(cx) + " 360\n" + std::to_string(frame + 2) + " text ab\n";
         },
         {{"validating a", 1}, {"validating b", 0}}, {{"validating a", 1}, {"validating b", 1}}},
    };
    return cases;
}

// The gestures start here, once the screen is up.
constexpr int kFirst = 60;

} // namespace

TEST(PointerCallbacks, AHandlerThatClosesWhatThePointerWentThroughStopsTheGestureThere) {
    clienttest::ClientRun run("pointer_callbacks");
    run.Write("bundles.json", R"({"bundles": {"game/ui": ["Assets/UI/screen.prefab"]}})");
    run.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kEachFrameLua) + kGameLua);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::string halves = Panel("Left", 320).Size(640, 720).Children(c.panels(320)).Bare().Json() + ", " +
                                   Panel("Right", 960).Size(640, 720).Children(c.panels(960)).Bare().Json();
        run.Write("Assets/UI/screen.prefab", clienttest::ScreenPrefab("Screen", halves));
        ASSERT_EQ(run.Pack(), 0) << run.Output("pack.txt");
        // The half closed at the end of the frame first: what it shows does not hang on the other.
        const std::string script = c.gesture(960, kFirst) + c.gesture(320, kFirst + 20);
        std::ofstream(run.dir / "input.txt", std::ios::binary) << script;
        ::setenv("POINTER_CASE", c.name, 1);
        const int status = run.Run("--frames " + std::to_string(kFirst + 50) +
                                   " --fps 100 --development --load-asset game/ui:screen.prefab --input-script input.txt");
        const std::string out = run.Output();
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
        int ready = -1;
        const size_t at = out.find("[pointer] ready at frame ");
        if (at != std::string::npos) ready = std::atoi(out.c_str() + at + 25);
        ASSERT_TRUE(ready > 0 && ready < kFirst) << "the screen was not up before the gestures\n" << out;
        auto count = [&](const std::string& line) {
            size_t n = 0;
            for (size_t p = out.find(line + "\n"); p != std::string::npos; p = out.find(line + "\n", p + 1)) ++n;
            return n;
        };
        const std::string prefix = std::string("[pointer] ") + c.name + ", ";
        for (const auto& [line, times] : c.once) EXPECT_EQ(count(prefix + "at once: " + line), times) << line << "\n" << out;
        for (const auto& [line, times] : c.deferred)
            EXPECT_EQ(count(prefix + "at the end of the frame: " + line), times) << line << "\n" << out;
    }
    ::unsetenv("POINTER_CASE");
}
