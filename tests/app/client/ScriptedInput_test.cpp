// Input scripts (--input-script) in the real client: the scripted mouse and keys go through the
// engine's event system as a device's would, so each kind of event reaches the handler of the
// panel under its point by the ray cast, a click selects a field and typing goes into it; a
// faulty script stops the client before it starts, naming the line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ClientRun.h"
#include "UIScreen.h"
#include "platform/engine/base/Debug.h"

namespace {

// Every panel tells what reached it, with the pointer's id and the frame it came in.
const char* kGameLua = R"lua(
local function note(text) print_log("[input] " .. text) end
local function frame() return Zemble.Time.frameCount end
local function listen(panel, kinds)
    local l = panel:GetComponent("Takrel.EventTriggerListener")
    local name = panel.name
    for _, kind in ipairs(kinds) do
        l["Add" .. kind .. "Listener"](l, function(data)
            local where = ""
            if kind ~= "Select" and kind ~= "Deselect" and kind ~= "Move" and kind ~= "Cancel" then
                where = string.format(" %d at %d %d", data.pointerId, math.floor(data.position.x + 0.5), math.floor(data.position.y + 0.5))
            end
            note(kind .. " " .. name .. where .. " in frame " .. frame())
        end)
    end
end
local field, content, lastText, lastY
EachFrame(function()
    if not field then
        local screen = GameObject.Find("Screen(Clone)")
        if not screen then return false end
        local t = screen.transform
        listen(t:Find("Tap").gameObject, {"PointerDown", "PointerUp", "PointerClick"})
        listen(t:Find("Item").gameObject, {"BeginDrag", "Drag", "EndDrag"})
        listen(t:Find("Target").gameObject, {"Drop", "PointerClick"})
        listen(t:Find("Field").gameObject, {"Select", "Deselect", "Move", "Cancel"})
        field = t:Find("Field").gameObject:GetComponent("Zemble.UI.InputField")
        content = t:Find("List/Content"):GetComponent("Zemble.RectTransform")
        lastText, lastY = field.text, content.anchoredPosition.y
        note("ready at frame " .. Zemble.Time.frameCount)
        return false
    end
    if field.text ~= lastText then
        lastText = field.text
        note("field reads \"" .. lastText .. "\" in frame " .. frame())
    end
    if content.anchoredPosition.y ~= lastY then
        lastY = content.anchoredPosition.y
        note("list scrolled in frame " .. frame())
        return true
    end
    return false
end)
)lua";

std::string ScreenWithPanels() {
    using clienttest::Panel;
    const std::string listener = R"({"type": "EventTriggerListener"})";
    const std::string content = Panel("Content", 1080, 160).Size(200, 1000).Bare().In(1080, 160).Json();
    const Panel panels[] = {
        Panel("Tap", 200, 560).With(listener),
        Panel("Item", 200, 160).With(listener),
        Panel("Target", 640, 160).Size(200, 200).With(listener),
        Panel("Field", 1080, 560).Size(200, 60).With(listener + R"(, {"type": "InputField"})"),
        Panel("List", 1080, 160)
            .Size(200, 200)
            .With(R"({"type": "ScrollRect", "fields": {"m_Content": {"path": "List/Content", "component": "RectTransform"},
                      "m_Horizontal": false, "m_Vertical": true}})")
            .Children(content),
    };
    std::string json;
    for (const Panel& p : panels) json += (json.empty() ? "" : ", ") + p.Json();
    return clienttest::ScreenPrefab("Screen", json);
}

// The frames the script's events start at, after the screen is up.
constexpr int kFirst = 60;

struct InputGame {
    InputGame() : client("scripted_input") {
        client.Write("Assets/UI/screen.prefab", ScreenWithPanels());
        client.Write("bundles.json", R"({"bundles": {"game/ui": ["Assets/UI/screen.prefab"]}})");
        client.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kEachFrameLua) + kGameLua);
    }
    std::string WriteScript(const std::string& text) const {
        const std::string path = (client.dir / "input.txt").string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    clienttest::ClientRun client;
};

} // namespace

TEST(ScriptedInput, EachEventReachesThePanelUnderItsPointThroughTheEventSystem) {
    InputGame game;
    ASSERT_EQ(game.client.Pack(), 0) << game.client.Output("pack.txt");
    auto at = [](int offset) { return std::to_string(kFirst + offset); };
    const std::string script = "# taps on the tap panel: left, right, then press and release apart\n" +
                               at(0) + " click 200 560\n" + at(2) + " click 200 560 right\n" + at(4) + " down 200 560\n" + at(6) +
                               " up 200 560\n"
                               "# the item dragged onto the target\n" +
                               at(10) + " drag 200 160 640 160 4\n" +
                               "# a click beside every panel reaches nothing\n" + at(18) + " click 640 600\n" +
                               "# the field: selected by a click, typed into, edited, left with Return, then navigated\n" + at(20) +
                               " click 1080 560\n" + at(22) + " text h\xC3\xA9llo wor\n" + at(24) + " key Backspace\n" + at(26) +
                               " key Return\n" + at(27) + " text zz\n" + at(28) + " key RightArrow\n" + at(30) + " key Escape\n" + at(32) + " click 640 600\n" +
                               "# the list scrolled\n" + at(36) + " scroll 1080 160 0 -3\n";
    const std::string path = game.WriteScript(script);
    const int status = game.client.Run("--frames " + std::to_string(kFirst + 60) +
                                       " --fps 100 --development --load-asset game/ui:screen.prefab --input-script '" + path + "'");
    const std::string out = game.client.Output();
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
    const size_t ready = out.find("[input] ready at frame ");
    ASSERT_NE(ready, std::string::npos) << out;
    int readyFrame = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + ready, "[input] ready at frame %d", &readyFrame), 1);
    ASSERT_LT(readyFrame, kFirst) << "the screen came up after the script began\n" << out;
    auto in = [&](const std::string& line, int offset) {
        return out.find("[input] " + line + " in frame " + std::to_string(kFirst + offset) + "\n") != std::string::npos;
    };

    struct Expect {
        const char* line;
        int offset;     // the script frame it comes in, from kFirst
        bool polled;    // read by the game's frame step, which may run before the events that frame
    };
    const Expect expected[] = {
        {"PointerDown Tap -1 at 200 560", 0, false},
        {"PointerUp Tap -1 at 200 560", 0, false},
        {"PointerClick Tap -1 at 200 560", 0, false},
        {"PointerDown Tap -2 at 200 560", 2, false},
        {"PointerClick Tap -2 at 200 560", 2, false},
        // Press and release in frames of their own: the release is the click.
        {"PointerDown Tap -1 at 200 560", 4, false},
        {"PointerUp Tap -1 at 200 560", 6, false},
        {"PointerClick Tap -1 at 200 560", 6, false},
        // The drag begins once the pointer moved (a quarter of the way), drags at every step,
        // and drops where it was let go.
        {"BeginDrag Item -1 at 310 160", 11, false},
        {"Drag Item -1 at 310 160", 11, false},
        {"Drag Item -1 at 640 160", 14, false},
        {"Drop Target -1 at 640 160", 15, false},
        {"EndDrag Item -1 at 640 160", 15, false},
        {"Select Field", 20, false},
        {"field reads \"h\xC3\xA9llo wor\"", 22, true},
        {"field reads \"h\xC3\xA9llo wo\"", 24, true},
        {"Move Field", 28, false},
        {"Cancel Field", 30, false},
        {"Deselect Field", 32, false},
        {"list scrolled", 36, true},
    };
    for (const Expect& e : expected)
        EXPECT_TRUE(in(e.line, e.offset) || (e.polled && in(e.line, e.offset + 1))) << e.line << " in frame " << kFirst + e.offset << "\n"
                                                                                 << out;
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t p = out.find(what); p != std::string::npos; p = out.find(what, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("[input] Drag Item"), 4u) << out;
    // Neither the drop nor the clicks beside the panels make a click; once Return ended the
    // editing, typing leaves the field's text as it was.
    EXPECT_EQ(count("[input] PointerClick"), 3u) << out;
    EXPECT_EQ(count("[input] field reads"), 2u) << out;
}

TEST(ScriptedInput, AFaultyScriptStopsTheClientNamingTheLine) {
    InputGame game;
    ASSERT_EQ(game.client.Pack(), 0) << game.client.Output("pack.txt");
    struct Case {
        std::string script;  // empty: no file at all
        std::string error;
    };
    const Case cases[] = {
        {"# fine\n5 click 1 2\n7 tap 1 2\n", ": line 3: unknown kind \"tap\""},
        {"5 drag 1 2 3\n", ": line 1: missing y2"},
        {"5 key Enter\n", ": line 1: unknown key \"Enter\""},
        {"", " cannot be read: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string path = game.WriteScript(c.script);
        if (c.script.empty()) path = (game.client.dir / "none.txt").string();
        const int status = game.client.Run("--frames 5 --fps 100 --development --input-script '" + path + "'");
        const std::string out = game.client.Output();
        ASSERT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), 2) << out;
        EXPECT_NE(out.find("[client] input script " + path + c.error), std::string::npos) << out;
        EXPECT_EQ(out.find("Host started"), std::string::npos) << "the client stops before it starts\n" << out;
    }
    // A folder is no script either.
    const int status = game.client.Run("--frames 5 --fps 100 --development --input-script '" + game.client.dir.string() + "'");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << game.client.Output();
    EXPECT_NE(game.client.Output().find("is not a regular file"), std::string::npos) << game.client.Output();

    // Only development runs play scripts; a debug build is one by default.
    game.WriteScript(std::to_string(kFirst) + " click 200 560\n");
    const int plain = game.client.Run("--frames " + std::to_string(kFirst + 10) +
                                      " --fps 100 --load-asset game/ui:screen.prefab --input-script '" +
                                      (game.client.dir / "input.txt").string() + "'");
    const std::string out = game.client.Output();
    EXPECT_EQ(plain, 0) << out;
    const bool ignored = out.find("[client] --input-script is honoured in development mode only (--development); ignored") !=
                         std::string::npos;
    EXPECT_EQ(ignored, !Zemble::Debug::isDebugBuild()) << out;
}
