// The classes of the values scripts receive, through the real client on small packed games:
// a renderer reaches the scripts with its own class however it is first handed over (a list of
// the actor, a component look-up by name, by base name or by class table, an added component),
// keeps that one value and class afterwards, and every member that asks for a renderer (or a
// skinned one) takes it. The connection's events take the delegates the class's own
// constructors make, plain or with a self table, as well as bare functions.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ClientRun.h"
#include "support/LoopbackServer.h"

namespace {

const char* kGameLua = R"lua(
Object = Zemble.Object
local function ignore() end
EnableGameObjAttachEvent, DisableGameObjAttachEvent, DestroyGameObjAttachEvent = ignore, ignore, ignore
-- Straight to the standard error stream: one line per report, without the log's prefix.
function Say(text) io.stderr:write(text, "\n") end
function ClassOf(value)
    local class = getmetatable(value)
    return type(class) == "table" and rawget(class, ".name") or type(value)
end
function FirstLine(err) return (string.match(tostring(err), "^[^\n]*")) end
)lua";

// A hero whose actor lists a skinned body and a plain cape; each case loads a fresh copy.
void WriteHero(const clienttest::ClientRun& client) {
    client.Write("Assets/Actor/hero.prefab", R"({"name": "Hero", "components": [{"type": "ActorRender", "fields": {"renderList": [
        {"renderer": {"path": "Body", "component": "SkinnedMeshRenderer"}},
        {"renderer": {"path": "Cape", "component": "MeshRenderer"}}]}}],
      "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]},
                   {"name": "Cape", "components": [{"type": "MeshRenderer"}]}]})");
    client.Write("bundles.json", R"({"bundles": {"game/actor": ["Assets/Actor/hero.prefab"]}})");
}

// Every line of the output that starts with the prefix.
std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
    std::vector<std::string> lines;
    for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1)) {
        if (at > 0 && out[at - 1] != '\n') continue;
        lines.push_back(out.substr(at, out.find('\n', at) - at));
    }
    return lines;
}

} // namespace

// Each way a script can be handed a renderer, tried as the first one on a fresh copy of the
// hero: the value then fetched every other way is the same value, of the renderer's own class (a
// plain mesh renderer stands as Zemble.Renderer until its class table, registered on first use,
// exists; then the value Lua holds becomes a Zemble.MeshRenderer), and the material manager's
// renderer members and the ghost's skinned renderer member take it.
TEST(ValueClasses, ARenderersClassIsItsOwnWhicheverCallFirstHandsItOver) {
    clienttest::ClientRun client("value_classes_renderers");
    WriteHero(client);
    client.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kLoadTemplateLua) + kGameLua + R"lua(
local mgr = MaterialMgr.Instance
local ghost = CharacterGhost.Bind(GameObject.New("Ghost"))
-- The members that ask for a renderer, each called with the value.
local members = {
    {"GetClonedMaterial", function(r) return mgr:GetClonedMaterial(r) end},
    {"GetClonedMaterials", function(r) return mgr:GetClonedMaterials(r) end},
    {"GetSharedMaterial", function(r) return mgr:GetSharedMaterial(r) end},
    {"GetSharedMaterials", function(r) return mgr:GetSharedMaterials(r) end},
    {"SetSharedMaterial", function(r) mgr:SetSharedMaterial(r, nil) end},
    {"SetSharedMaterials", function(r) mgr:SetSharedMaterials(r, {}) end},
    {"ResumeSharedMaterials", function(r) mgr:ResumeSharedMaterials(r) end},
    {"ResumeMaterialsKeywordsAndRenderQueue", function(r) mgr:ResumeMaterialsKeywordsAndRenderQueue(r) end},
    {"RegisterSyncMaterials", function(r) mgr:RegisterSyncMaterials(r, {}, {}) end},
    {"UnRegisterSyncMaterials", function(r) mgr:UnRegisterSyncMaterials(r) end},
}
local function refusals(r, skinned)
    local refused = {}
    for _, m in ipairs(members) do
        local ok, err = pcall(m[2], r)
        if not ok then refused[#refused + 1] = m[1] .. " (" .. FirstLine(err) .. ")" end
    end
    if skinned then
        local ok, err = pcall(function() ghost:SetSkinnedMeshRenderer(r) end)
        if not ok then refused[#refused + 1] = "SetSkinnedMeshRenderer (" .. FirstLine(err) .. ")" end
    end
    return #refused == 0 and "none" or table.concat(refused, "; ")
end

-- The ways a script gets each renderer of a copy; `index` is its place in the render list.
local function ways(hero, kind, index)
    local actor = hero:GetComponent("ActorRender")
    local child = hero.transform:Find(index == 0 and "Body" or "Cape").gameObject
    local list = {
        {"the actor's renderers", function() return actor:GetRenderers()[index] end},
        {"the render list", function() return actor:GetRenderList()[index].renderer end},
        {"a component by name", function() return child:GetComponent(kind) end},
        {"a component by base name", function() return child:GetComponent("Renderer") end},
        {"a component beside", function() return child.transform:GetComponent(kind) end},
    }
    if kind == "SkinnedMeshRenderer" then
        table.insert(list, 1, {"the actor's skinned renderers", function() return actor:GetSkinnedMeshRenderers()[0] end})
    else
        table.insert(list, 1, {"the actor's mesh renderers", function() return actor:GetMeshRenderers()[0] end})
    end
    -- Last: the class table is registered on first use, which the cases after it see.
    list[#list + 1] = {"a component by class", function() return child:GetComponent(Zemble[kind]) end}
    return list
end

local held = {}
local function case(hero, kind, index, first)
    local all = ways(hero, kind, index)
    local value = all[first][2]()
    local firstClass, same = ClassOf(value), true
    for i, way in ipairs(all) do
        if i ~= first then
            local other = way[2]()
            if not rawequal(other, value) then
                same = false
                Say("[classes] " .. kind .. " by " .. way[1] .. " is another value, of " .. ClassOf(other))
            end
        end
    end
    held[#held + 1] = {kind = kind, value = value, hero = hero}
    Say("[classes] " .. kind .. " first by " .. all[first][1] .. ": first " .. firstClass .. ", class " .. ClassOf(value) ..
        ", same " .. tostring(same) .. ", refused " .. refusals(value, kind == "SkinnedMeshRenderer"))
end

local cases = {}
for first = 1, 7 do
    cases[#cases + 1] = {"SkinnedMeshRenderer", 0, first}
    cases[#cases + 1] = {"MeshRenderer", 1, first}
end
local function nextCase(i)
    if i > #cases then
        -- Values handed over before the mesh renderer's class existed: fetched again, each is
        -- the same value, now of that class, and still taken.
        for _, h in ipairs(held) do
            local again = h.hero.transform:Find(h.kind == "SkinnedMeshRenderer" and "Body" or "Cape").gameObject:GetComponent("Renderer")
            Say("[classes] held " .. h.kind .. " now " .. ClassOf(h.value) .. ", same " .. tostring(rawequal(again, h.value)) ..
                ", refused " .. refusals(h.value, false))
        end
        -- Added components, by name and by class table.
        for _, kind in ipairs({"SkinnedMeshRenderer", "MeshRenderer"}) do
            for _, how in ipairs({"name", "class"}) do
                local go = GameObject.New("Added " .. kind)
                local added = go:AddComponent(how == "name" and kind or Zemble[kind])
                Say("[classes] added " .. kind .. " by " .. how .. ": class " .. ClassOf(added) .. ", same " ..
                    tostring(rawequal(go:GetComponent("Renderer"), added)) .. ", refused " .. refusals(added, kind == "SkinnedMeshRenderer"))
            end
        end
        Say("[classes] done")
        return
    end
    LoadTemplate("game/actor", "hero.prefab", function(hero)
        local c = cases[i]
        local ok, err = pcall(case, hero, c[1], c[2], c[3])
        if not ok then Say("[classes] case " .. i .. " failed: " .. FirstLine(err)) end
        nextCase(i + 1)
    end)
end
-- The copies are loaded once the bundles are (the client's own load of the hero shows it).
local waiting
waiting = Scheduler.AddFrameListener(function()
    if GameObject.Find("Hero(Clone)") == nil then return end
    Scheduler.RemoveFrameListener(waiting)
    nextCase(1)
end)
)lua");
    const std::string out = client.Play(120, "game/actor:hero.prefab");
    ASSERT_NE(out.find("[classes] done"), std::string::npos) << out;
    EXPECT_EQ(out.find("failed:"), std::string::npos) << out;
    const std::vector<std::string> firsts = Lines(out, "[classes] SkinnedMeshRenderer first by ");
    const std::vector<std::string> meshes = Lines(out, "[classes] MeshRenderer first by ");
    ASSERT_EQ(firsts.size(), 7u) << out;
    ASSERT_EQ(meshes.size(), 7u) << out;
    for (const std::string& line : firsts)
        EXPECT_NE(line.find(": first Zemble.SkinnedMeshRenderer, class Zemble.SkinnedMeshRenderer, same true, refused none"), std::string::npos)
            << line;
    // The mesh renderer's class table is registered by the first case's look-up by class table:
    // only that case may have been handed it before, as the nearest class bound then.
    for (size_t i = 0; i < meshes.size(); ++i) {
        const bool early = i == 0 && meshes[i].find(": first Zemble.Renderer,") != std::string::npos;
        EXPECT_NE(meshes[i].find(std::string(early ? ": first Zemble.Renderer" : ": first Zemble.MeshRenderer") +
                                 ", class Zemble.MeshRenderer, same true, refused none"),
                  std::string::npos)
            << meshes[i];
    }
    const std::vector<std::string> held = Lines(out, "[classes] held ");
    ASSERT_EQ(held.size(), 14u) << out;
    for (const std::string& line : held) {
        const bool skinned = line.find("held SkinnedMeshRenderer") != std::string::npos;
        EXPECT_NE(line.find(skinned ? "now Zemble.SkinnedMeshRenderer, same true, refused none" : "now Zemble.MeshRenderer, same true, refused none"),
                  std::string::npos)
            << line;
    }
    const std::vector<std::string> added = Lines(out, "[classes] added ");
    ASSERT_EQ(added.size(), 4u) << out;
    for (const std::string& line : added) {
        const bool skinned = line.find("added SkinnedMeshRenderer") != std::string::npos;
        EXPECT_NE(line.find(skinned ? "class Zemble.SkinnedMeshRenderer, same true, refused none" : "class Zemble.MeshRenderer, same true, refused none"),
                  std::string::npos)
            << line;
    }
}

// The connection's events with every kind of handler a script has: delegates from the class's
// constructors (plain, and with a self table the handler gets first), and bare functions; a
// handler added and taken away again (by the same value, or by one made again from the same
// function and table) is not called. A loopback server sends one message and closes, so each
// receive handler runs once, then each disconnect handler.
TEST(ValueClasses, TheConnectionsEventsTakeTheirOwnDelegatesPlainOrWithASelfTable) {
    testing_support::LoopbackServer server;
    clienttest::ClientRun client("value_classes_connection");
    client.Write("bundles.json", R"({"bundles": {}})");
    client.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(kGameLua) + "local port = " + std::to_string(server.Port()) + R"lua(
local c = NetClient.New()
local counts = {}
local function count(name) counts[name] = (counts[name] or 0) + 1 end
local owner = {name = "owner"}
local function onReceive(self, buffer, len) count("receive with self " .. tostring(self == owner and len == 4)) end
local function onDisconnect(self) count("disconnect with self " .. tostring(self == owner)) end
local removedReceive = function() count("receive removed") end
local removedDisconnect = function() count("disconnect removed") end
local function try(what, f)
    local ok, err = pcall(f)
    Say("[net] " .. what .. ": " .. (ok and "ok" or FirstLine(err)))
end
try("receive plain", function() c.ReceiveEvent = c.ReceiveEvent + NetClient.ReceiveDelegate(function(buffer, len) count("receive plain " .. len) end) end)
try("receive with self", function() c.ReceiveEvent = c.ReceiveEvent + NetClient.ReceiveDelegate(onReceive, owner) end)
try("receive bare", function() c.ReceiveEvent = c.ReceiveEvent + function(buffer, len) count("receive bare " .. len) end end)
try("receive removed", function()
    local d = NetClient.ReceiveDelegate(removedReceive)
    c.ReceiveEvent = c.ReceiveEvent + d
    c.ReceiveEvent = c.ReceiveEvent - d
end)
try("receive with self removed", function()
    local function handler(self) count("receive with self removed") end
    c.ReceiveEvent = c.ReceiveEvent + NetClient.ReceiveDelegate(handler, owner)
    c.ReceiveEvent = c.ReceiveEvent - NetClient.ReceiveDelegate(handler, owner)
end)
try("disconnect plain", function() c.DisconnectEvent = c.DisconnectEvent + NetClient.DisconnectDelegate(function() count("disconnect plain") end) end)
try("disconnect with self", function() c.DisconnectEvent = c.DisconnectEvent + NetClient.DisconnectDelegate(onDisconnect, owner) end)
try("disconnect bare", function() c.DisconnectEvent = c.DisconnectEvent + function() count("disconnect bare") end end)
try("disconnect removed", function()
    local d = NetClient.DisconnectDelegate(removedDisconnect)
    c.DisconnectEvent = c.DisconnectEvent + d
    c.DisconnectEvent = c.DisconnectEvent - d
end)
try("disconnect by listen and unlisten", function()
    local d = NetClient.DisconnectDelegate(function() count("disconnect unlistened") end)
    c:ListenDisconnect(d)
    c:UnlistenDisconnect(d)
end)
c:Connect("127.0.0.1", port, NetClient.ConnectDelegate(function(connected)
    Say("[net] connected " .. tostring(connected))
    if connected then c:StartReceive() end
end))
local reported = false
Scheduler.AddFrameListener(function()
    if reported or not counts["disconnect plain"] then return end
    reported = true
    local names = {}
    for name in pairs(counts) do names[#names + 1] = name end
    table.sort(names)
    for _, name in ipairs(names) do Say("[net] called " .. name .. " x" .. counts[name]) end
    Say("[net] done")
end)
)lua");
    // The server side: one message of four bytes (id and body), then the close.
    std::thread peer([&server] {
        if (!server.Accept(60000)) return;
        server.Send(testing_support::Frame(testing_support::Message(7, "hi")));
        server.CloseConnection();
    });
    const std::string out = client.Play(200);
    peer.join();
    for (const char* added : {"receive plain", "receive with self", "receive bare", "receive removed", "receive with self removed",
                              "disconnect plain", "disconnect with self", "disconnect bare", "disconnect removed",
                              "disconnect by listen and unlisten"})
        EXPECT_NE(out.find(std::string("[net] ") + added + ": ok"), std::string::npos) << added << "\n" << out;
    ASSERT_NE(out.find("[net] done"), std::string::npos) << out;
    std::string called;
    for (const std::string& line : Lines(out, "[net] called ")) called += line + "\n";
    EXPECT_EQ(called,
              "[net] called disconnect bare x1\n"
              "[net] called disconnect plain x1\n"
              "[net] called disconnect with self true x1\n"
              "[net] called receive bare 4 x1\n"
              "[net] called receive plain 4 x1\n"
              "[net] called receive with self true x1\n")
        << out;
}
