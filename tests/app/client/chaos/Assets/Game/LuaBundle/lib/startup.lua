-- A seeded chaos game: from the live binding tables it makes objects of small templates of
-- every subsystem, calls their bound members with valid, boundary and wrong arguments,
-- destroys objects at random points (inside callbacks too), toggles active states, switches
-- quality and restarts the game, for a fixed budget of steps. CHAOS_SEED and CHAOS_STEPS
-- choose the run; the host's client test reads the summary line and the error count.
local seed = tonumber(os.getenv("CHAOS_SEED") or "") or 1
local budget = tonumber(os.getenv("CHAOS_STEPS") or "") or 200

local GameObject = Zemble.GameObject
local Object = Zemble.Object

-- A small generator of our own: the same seed gives the same run whatever math.random is.
local state = seed % 2147483647
if state <= 0 then state = state + 2147483646 end
local function rand(n)
    state = (state * 16807) % 2147483647
    return n and (state % n) + 1 or state / 2147483647
end
local function pick(list) return list[rand(#list)] end

-- The restart is marked by an object that survives it; the second start goes on counting.
local MARKER = "ChaosRestarted"
local restarted = GameObject.Find(MARKER) ~= nil
if restarted then state = (state + 7919) % 2147483647 + 1 end

-- One template per subsystem: a game object with these components (by registered name).
local templates = {
    {"RectTransform", "Canvas", "Zemble.UI.CanvasScaler"},
    {"RectTransform", "HUDImage"},
    {"RectTransform", "HUDText"},
    {"RectTransform", "UIDynamicImage"},
    {"RectTransform", "UIDynamicRawImage"},
    {"RectTransform", "Canvas", "UIOverrideOrder"},
    {"RectTransform", "Zemble.UI.Image"},
    {"RectTransform", "Zemble.UI.Text"},
    {"RectTransform", "Zemble.UI.InputField"},
    {"RectTransform", "Zemble.UI.ScrollRect", "Takrel.GridView"},
    {"RectTransform", "Takrel.FlowLayoutGroup", "Takrel.RichTextGroup"},
    {"Animator"},
    {"Takrel.TakrelRenderer"},
    {"Vesk.Rendering.SceneRenderers"},
    {"Vesk.Rendering.SRP.Modules.SRPActor"},
    {"Vesk.Rendering.SRP.Modules.SRPEffect"},
    {"MeshRenderer", "MeshFilter"},
    {"BoxCollider", "Rigidbody"},
    {"AudioSource"},
    {"Camera"},
    {"Light"},
}

-- Members never called: they leave the process, reach out of it, or restart it (the run
-- restarts once itself).
local refused = {"Quit", "Exit", "Restart", "Connect", "Request", "Download", "Upload", "URL", "Url",
                 "Http", "Send", "Socket", "Open", "Sleep", "Shell", "Exec", "Write", "Save", "File",
                 "Dir", "Path", "Screenshot", "Capture", "Snapshot", "Load", "Unload", "Gc", "__"}
local function callable(name)
    for _, word in ipairs(refused) do
        if string.find(name, word, 1, true) then return false end
    end
    return true
end

local live = {}      -- the objects the run made (some destroyed behind its back)
local stats = {steps = 0, calls = 0, errors = 0, made = 0, destroyed = 0, bad = 0}

local function report(where, err)
    local text = tostring(err)
    if string.find(text, "C++ exception", 1, true) then
        stats.bad = stats.bad + 1
        print_log("[chaos] C++ exception at " .. where .. ": " .. text)
    end
end

local function make()
    local t = pick(templates)
    local ok, go = pcall(GameObject.New, "Chaos" .. stats.made)
    if not ok or go == nil then return report("GameObject.New", go) end
    if rand(3) == 1 then go:SetActive(false) end
    for _, type in ipairs(t) do
        local added, c = pcall(go.AddComponent, go, type)
        if not added then report("AddComponent " .. type, c) end
    end
    if #live > 0 and rand(2) == 1 then
        local parent = pick(live)
        pcall(function() go.transform:SetParent(parent.transform, false) end)
    end
    stats.made = stats.made + 1
    live[#live + 1] = go
end

-- The arguments members are tried with: none, valid-looking, boundary and wrong ones.
local function argumentSets()
    local other = #live > 0 and pick(live) or nil
    return {
        {},
        {0}, {1}, {-1}, {2147483647}, {-2147483648}, {1e30}, {0 / 0},
        {""}, {"Chaos"}, {true}, {false}, {nil}, {{}},
        {other}, {other, 1}, {1, 2, 3}, {"x", 0, true},
        {Vector3.New(1, 2, 3)}, {Color.New(1, 0, 0, 1)},
        {function() if other then Object.DestroyImmediate(other) end end},
    }
end

-- Every function member of the object's class and its bases, read from the live class tables.
local function members(object)
    local seen, list = {}, {}
    local cls = getmetatable(object)
    for depth = 1, 8 do
        if type(cls) ~= "table" then break end
        for name, value in pairs(cls) do
            if type(name) == "string" and type(value) == "function" and not seen[name] and callable(name) then
                seen[name] = true
                list[#list + 1] = name
            end
        end
        cls = getmetatable(cls)
    end
    table.sort(list)
    return list
end

local function poke(object)
    local names = members(object)
    if #names == 0 then return end
    for _ = 1, 3 do
        local name = pick(names)
        local args = pick(argumentSets())
        stats.calls = stats.calls + 1
        local ok, err = pcall(function() return object[name](object, unpack(args, 1, 3)) end)
        if not ok then
            stats.errors = stats.errors + 1
            report(name, err)
        end
        -- A variable of the same name is written too, with a wrong value half the time.
        if rand(2) == 1 then
            local wrote, werr = pcall(function() object[name] = args[1] end)
            if not wrote then report(name .. " =", werr) end
        end
    end
end

local function someComponent()
    local go = pick(live)
    if go == nil then return nil end
    local ok, list = pcall(function()
        local found = {}
        for _, t in ipairs(templates) do
            for _, type in ipairs(t) do
                local c = go:GetComponent(type)
                if c ~= nil then found[#found + 1] = c end
            end
        end
        return found
    end)
    if not ok then report("GetComponent", list) return nil end
    return #list > 0 and pick(list) or go
end

local function destroy()
    if #live == 0 then return end
    local i = rand(#live)
    local go = live[i]
    table.remove(live, i)
    stats.destroyed = stats.destroyed + 1
    local ok, err
    if rand(2) == 1 then
        ok, err = pcall(Object.DestroyImmediate, go)
    else
        ok, err = pcall(Object.Destroy, go)
    end
    if not ok then report("Destroy", err) end
end

local quality = {"SetQualityLevel", "SetOverrideQualityLevel"}

local function step()
    stats.steps = stats.steps + 1
    local roll = rand(10)
    if roll <= 3 or #live < 4 then
        make()
    elseif roll <= 6 then
        local target = someComponent()
        if target ~= nil then poke(target) end
    elseif roll == 7 then
        destroy()
    elseif roll == 8 then
        local go = pick(live)
        pcall(function() go:SetActive(not go.activeSelf) end)
    elseif roll == 9 then
        -- Destroyed from inside a callback the host runs.
        local go = pick(live)
        Scheduler.Delay(function()
            if go ~= nil then pcall(Object.DestroyImmediate, go) end
        end)
    else
        local c = someComponent()
        if c ~= nil then
            local name = pick(quality)
            local ok, err = pcall(function() return c[name](c, rand(4) - 1) end)
            if not ok then report(name, err) end
        end
    end
end

-- Host callbacks the host asks for after this file.
function GameUpdate() end
function GameStop() end
function GameFocus() end
function GamePause() end
function ExecuteGm() end
function Collectgarbage(option) return collectgarbage(option) end
function GetMainRoleLevel() return 1 end
function GetDebugTrackback() return debug.traceback() end
function SendInfoToLuaConsole() end
function GameClearCacheRestart() end
function PlayAudio() end
function GetRootNotice() end
local function ignoreEvents() end
EnableGameObjAttachEvent = ignoreEvents
DisableGameObjAttachEvent = ignoreEvents
DestroyGameObjAttachEvent = ignoreEvents
EnableLoadRawImageEvent = ignoreEvents
DisableLoadRawImageEvent = ignoreEvents
DestroyLoadRawImageEvent = ignoreEvents
UIMouseClickEffectEvent = ignoreEvents
ProjectileSingleEffectEvent = ignoreEvents

local half = math.floor(budget / 2)
local first = restarted and half or 0
stats.steps = first
print_log("[chaos] seed " .. seed .. (restarted and ", after the restart" or "") .. ", steps " .. budget)
local listener
listener = Scheduler.AddFrameListener(function()
    for _ = 1, 4 do
        if stats.steps >= budget then break end
        local ok, err = pcall(step)
        if not ok then report("step", err) end
    end
    if not restarted and stats.steps >= half then
        restarted = true
        Scheduler.RemoveFrameListener(listener)
        Object.DontDestroyOnLoad(GameObject.New(MARKER))
        print_log("[chaos] restart after " .. stats.steps .. " steps")
        GameRoot.Instance:Restart()
        return
    end
    if stats.steps >= budget and not stats.done then
        stats.done = true
        print_log(string.format("[chaos] done: %d steps, %d calls, %d errors, %d made, %d destroyed, %d C++ exceptions",
                                stats.steps, stats.calls, stats.errors, stats.made, stats.destroyed, stats.bad))
    end
end)
