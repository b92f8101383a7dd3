// The client as users get it holds every component type its sources declare: its registry,
// asked by a game's Lua, names each declared type once, every type that makes components can
// be added by name, and a template naming every one of them builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ClientRun.h"

namespace {

// Takes what follows the prefix on each line that holds it. The prefix may stand anywhere, so text
// a logger puts in front is dropped too: with prefix "[registry] type ", a line ending in
// "[registry] type Camera creatable" yields "Camera creatable". A line gives at most one entry,
// and no match gives an empty list.
std::vector<std::string> Lines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto at = line.find(prefix);
        if (at != std::string::npos) out.push_back(line.substr(at + prefix.size()));
    }
    return out;
}

// The names the client's sources register, one a line, as the build gathered them.
std::vector<std::string> DeclaredTypes() {
    // A file that cannot be opened reads as no lines, so the result is an empty list and no error;
    // the caller's size check has to catch that.
    std::ifstream in(std::string(HOST_BINARY_DIR) + "/declared_component_types.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

// Does all its work while the start script loads, with no frame listener. The pcall turns a
// failing add into a counted line, so one bad type does not hide those after it, and the summary
// line is reached only when the loop has gone through every name.
const char* kListing = R"lua(
local C = Zemble.Component
local names = C.RegisteredTypeNames()
print_log("[registry] count " .. names.Length)
local failed = 0
for i = 0, names.Length - 1 do
    local name = names[i]
    local creatable = C.IsCreatableType(name)
    print_log("[registry] type " .. name .. " " .. (creatable and "creatable" or "abstract"))
    -- Every object has its transform already; the game's root is one per program.
    if creatable and name ~= "Transform" and name ~= "GameRoot" then
        local probe = Zemble.GameObject.New("probe " .. name)
        local ok, component = pcall(function() return probe:AddComponent(name) end)
        if not ok or component == nil then
            failed = failed + 1
            print_log("[registry] cannot add " .. name .. ": " .. tostring(component))
        end
    end
end
print_log("[registry] added every creatable type; failures " .. failed)
)lua";

// Finds the placed template and checks that each child holds the type it is named after.
const char* kTemplateCheck = R"lua(
local checked = false
Scheduler.AddFrameListener(function()
    if checked then return end
    local root = Zemble.GameObject.Find("AllTypes(Clone)")
    if not root then return end
    checked = true
    local transform = root.transform
    local held, missing = 0, 0
    for i = 0, transform.childCount - 1 do
        local child = transform:GetChild(i).gameObject
        -- The editor-side box drawing removes itself in a running game, as it should.
        if child:GetComponent(child.name) ~= nil or child.name == "DrawColorBoxColider" then held = held + 1
        else
            missing = missing + 1
            print_log("[template] " .. child.name .. " lacks its component")
        end
    end
    print_log("[template] children " .. transform.childCount .. " holding their type " .. held .. " missing " .. missing)
end)
)lua";

} // namespace

// Runs the client twice in one directory. The first run lists the registry, and the creatable
// names read from its log become the template that the second run loads.
TEST(ClientRegistry, HoldsEveryDeclaredComponentTypeAndBuildsATemplateOfThemAll) {
    std::vector<std::string> declared = DeclaredTypes();
    // A floor, not the exact count: a short list would otherwise show up below as a long run of
    // types declared nowhere.
    ASSERT_GT(declared.size(), 300u) << "the build's list of declared types is missing or cut short";

    clienttest::ClientRun client("client_registry");
    client.Write("Assets/Game/LuaBundle/lib/startup.lua", kListing);
    client.Write("bundles.json", R"({"bundles": {}})");
    ASSERT_EQ(client.Pack(), 0) << client.Output("pack.txt");
    ASSERT_EQ(client.Run("--frames 2 --fps 200 --development"), 0) << client.Output();
    std::string out = client.Output();
    EXPECT_EQ(out.find("is registered twice"), std::string::npos) << out;

    std::vector<std::string> counts = Lines(out, "[registry] count ");
    // Must stop the test here, since counts[0] is read next.
    ASSERT_EQ(counts.size(), 1u) << out;
    // The engine's root type registers itself besides the declared ones.
    declared.push_back("Component");
    EXPECT_EQ(std::stoul(counts[0]), declared.size()) << "registered in the client against declared in the sources";

    // A multiset keeps repeats, so a name registered twice but declared once is left over in the
    // difference; a plain set would hide it. Its sorted order is also what set_difference
    // requires.
    std::multiset<std::string> registered;
    std::vector<std::string> creatable;
    for (const std::string& line : Lines(out, "[registry] type ")) {
        // Splits at the last space: "Camera creatable" has it at 6, giving the name "Camera" and
        // the kind "creatable".
        auto space = line.rfind(' ');
        registered.insert(line.substr(0, space));
        const std::string name = line.substr(0, space);
        // Transform stays in this list although the script above skips it, so the template gets a
        // child for it as well.
        if (line.substr(space + 1) == "creatable" && name != "GameRoot") creatable.push_back(name);
    }
    std::multiset<std::string> expected(declared.begin(), declared.end());
    std::vector<std::string> onlyRegistered, onlyDeclared;
    std::set_difference(registered.begin(), registered.end(), expected.begin(), expected.end(), std::back_inserter(onlyRegistered));
    std::set_difference(expected.begin(), expected.end(), registered.begin(), registered.end(), std::back_inserter(onlyDeclared));
    std::string missing, extra;
    for (const auto& n : onlyDeclared) missing += " " + n;
    for (const auto& n : onlyRegistered) extra += " " + n;
    EXPECT_TRUE(onlyDeclared.empty()) << "declared but not in the client:" << missing;
    EXPECT_TRUE(onlyRegistered.empty()) << "in the client but declared nowhere:" << extra;
    EXPECT_NE(out.find("[registry] added every creatable type; failures 0"), std::string::npos) << out;
    // The template check compares against this list's own size, so a nearly empty list would pass
    // it; the floor rules that out.
    ASSERT_GT(creatable.size(), 250u);

    // A template with one child per creatable type, named after it.
    std::string children;
    // Names go into the JSON unescaped, so they must hold no quotes or backslashes. The separator
    // comes before every child but the first, which leaves no trailing comma.
    for (const std::string& name : creatable) {
        if (!children.empty()) children += ",\n";
        children += R"({"name": ")" + name + R"(", "components": [{"type": ")" + name + R"("}]})";
    }
    client.Write("Assets/All/all.prefab", "{\"name\": \"AllTypes\", \"children\": [\n" + children + "\n]}\n");
    client.Write("bundles.json", R"({"bundles": {"all/types": ["Assets/All/all.prefab"]}})");
    // Replaces the listing script, so the game is packed again before the second run.
    client.Write("Assets/Game/LuaBundle/lib/startup.lua", kTemplateCheck);
    ASSERT_EQ(client.Pack(), 0) << client.Output("pack.txt");
    // The listener looks for the template anew each frame until it is placed, hence more frames
    // than the first run. A separate output file leaves the first log in place.
    ASSERT_EQ(client.Run("--frames 20 --fps 200 --development --load-asset all/types:all.prefab", "out2.txt"), 0) << client.Output("out2.txt");
    std::string placed = client.Output("out2.txt");
    EXPECT_NE(placed.find("[client] asset all/types:all.prefab loaded through the asset facade: GameObject (instantiated as \"AllTypes(Clone)\")"),
              std::string::npos)
        << placed;
    // The scene driver for scenes opened on their own removes its object inside a running game.
    const std::string placedChildren = std::to_string(creatable.size() - std::count(creatable.begin(), creatable.end(), "SceneDriver"));
    // With 260 creatable types, one of them SceneDriver, the line must read "children 259 holding
    // their type 259 missing 0".
    EXPECT_NE(placed.find("[template] children " + placedChildren + " holding their type " + placedChildren + " missing 0"),
              std::string::npos)
        << placed;
}
