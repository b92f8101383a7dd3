-- A seeded chaos game: from the live binding tables it makes objects of small templates of
-- every subsystem, calls their bound members with valid, boundary and wrong arguments,
-- destroys objects and components at random points (inside callbacks too: callbacks handed to
-- members destroy, at once or at the end of the frame, the object that raised them, its parent
-- panel or another object given a callback by the same member), calls members of tables
-- already destroyed, destroys a camera's volume profile while a distortion runs,
-- toggles active states, switches quality and Hi-Z and restarts the game, for a fixed budget
-- of steps; it keeps panels on a screen canvas for the input script the client test hands the
-- client (see the panels below). CHAOS_SEED and CHAOS_STEPS
-- choose the run; the host's client test reads the summary line and the error count.
local seed = tonumber(os.getenv("CHAOS_SEED") or "") or 1
local budget = tonumber(os.getenv("CHAOS_STEPS") or "") or 200
-- CHAOS_VERBOSE=1 prints every failed call with its error.
local verbose = (os.getenv("CHAOS_VERBOSE") or "") ~= ""
local lastFrame = tonumber(os.getenv("CHAOS_FRAMES") or "")

local GameObject = Zemble.GameObject
local Object = Zemble.Object

-- A small generator of our own: the same seed gives the same run whatever math.random is.
local function generator(start)
    local value = start % 2147483647
    if value <= 0 then value = value + 2147483646 end
    return {
        draw = function(n)
            value = (value * 16807) % 2147483647
            return n and (value % n) + 1 or value / 2147483647
        end,
        -- The second start goes on from elsewhere in the sequence.
        skip = function() value = (value + 7919) % 2147483647 + 1 end,
    }
end
-- The panels for the pointer draw from a generator of their own, so the run's other moves
-- go as they went before there were any.
local moves, pointer = generator(seed), generator(seed * 31 + 17)
local rand, prand = moves.draw, pointer.draw
local function pick(list) return list[rand(#list)] end
local function ppick(list) return list[prand(#list)] end

-- The restart is marked by an object that survives it; the second start goes on counting.
local MARKER = "ChaosRestarted"
local marker = GameObject.Find(MARKER)
local restarted = marker ~= nil
-- A restart asked by the start script itself, before its first frame, once
-- (unless CHAOS_START_RESTART=0); the start after it runs the game as ever.
local START_MARKER = "ChaosStartRestarted"
if (os.getenv("CHAOS_START_RESTART") or "") == "1" and not restarted and GameObject.Find(START_MARKER) == nil then
    Object.DontDestroyOnLoad(GameObject.New(START_MARKER))
    print_log("[chaos] restart from the start script")
    GameRoot.Instance:Restart()
    return
end
if restarted then
    moves.skip()
    pointer.skip()
end

-- One template per subsystem: a game object with these components, named as scripts see their
-- classes (the run passes the class itself half the time), or by the registered name for the
-- types without a Lua class.
local templates = {
    {"RectTransform", "Canvas", "CanvasScaler"},
    {"RectTransform", "HUDImage"},
    {"RectTransform", "HUDText"},
    {"RectTransform", "UIDynamicImage"},
    {"RectTransform", "UIDynamicRawImage"},
    {"RectTransform", "Canvas", "UIOverrideOrder"},
    {"RectTransform", "Zemble.UI.Image"},
    {"RectTransform", "Zemble.UI.Text"},
    {"RectTransform", "Zemble.UI.InputField"},
    {"RectTransform", "Zemble.UI.ScrollRect", "GridView"},
    {"RectTransform", "Takrel.FlowLayoutGroup", "Takrel.RichTextGroup"},
    {"RectTransform", "Takrel.UIEventTable", "Takrel.UIVariableTable", "Takrel.UINameTable"},
    {"GameObjectAttach", "CameraCullObj"},
    {"Animator"},
    {"Takrel.TakrelRenderer"},
    {"SceneRenderers"},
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
local stats = {steps = 0, calls = 0, errors = 0, made = 0, destroyed = 0, bad = 0, unknown = 0, hizOn = 0, hizOff = 0,
               callbacks = 0, deadCalls = 0, distortions = 0, profiles = 0,
               panels = 0, clicks = 0, presses = 0, drags = 0, drops = 0, changes = 0, validations = 0, pools = 0, loads = 0}
local tallied = {"calls", "errors", "made", "destroyed", "bad", "unknown", "hizOn", "hizOff", "callbacks", "deadCalls",
                 "distortions", "profiles", "panels", "clicks", "presses", "drags", "drops", "changes", "validations", "pools",
                 "loads"}
-- The first half's counts cross the restart as the name of the marker's child.
if restarted and marker.transform.childCount > 0 then
    local i = 0
    for n in string.gmatch(marker.transform:GetChild(0).gameObject.name, "%d+") do
        i = i + 1
        if tallied[i] then stats[tallied[i]] = tonumber(n) end
    end
end

local function report(where, err)
    local text = tostring(err)
    if verbose then print_log("[chaos] error at " .. where .. ": " .. (string.match(text, "^[^\n]*") or text)) end
    if string.find(text, "C++ exception", 1, true) then
        stats.bad = stats.bad + 1
        print_log("[chaos] C++ exception at " .. where .. ": " .. text)
    end
end

local tablesMade = {}  -- the table components the run made, alive or not
local function make()
    local t = pick(templates)
    local ok, go = pcall(GameObject.New, "Chaos" .. stats.made)
    if not ok or go == nil then return report("GameObject.New", go) end
    if rand(3) == 1 then go:SetActive(false) end
    for _, name in ipairs(t) do
        local named = name
        if rand(2) == 1 then
            local found, class = pcall(function()
                local c = _G
                for part in string.gmatch(name, "[^.]+") do c = c[part] end
                return c
            end)
            if found and type(class) == "table" then named = class end
        end
        local added, c = pcall(go.AddComponent, go, named)
        if not added then report("AddComponent " .. name, c)
        elseif c ~= nil and string.find(name, "Table", 1, true) then
            -- Its members are called once it is destroyed, whoever destroys it.
            tablesMade[#tablesMade + 1] = c
            if #tablesMade > 12 then table.remove(tablesMade, 1) end
        elseif c == nil then
            stats.unknown = stats.unknown + 1
            print_log("[chaos] no component made for " .. name)
        end
    end
    if #live > 0 and rand(2) == 1 then
        local parent = pick(live)
        pcall(function() go.transform:SetParent(parent.transform, false) end)
    end
    stats.made = stats.made + 1
    live[#live + 1] = go
end

-- The game object of a component (or the object itself), nil once destroyed.
local function objectOf(object)
    local ok, go = pcall(function() return object.gameObject end)
    if ok and go ~= nil then return go end
    return nil
end

-- Callbacks that destroy, when the host calls them, the object whose member was handed them,
-- its parent panel, or another object handed a callback by a member of the same name (a
-- sibling listening to the same notification); at once or at the end of the frame.
local listeners = {}  -- member name -> game objects handed a callback by it
local function destroyer(object, name, random)
    local draw = random or rand
    local go = objectOf(object)
    local list = listeners[name or ""] or {}
    listeners[name or ""] = list
    if go ~= nil then
        list[#list + 1] = go
        if #list > 8 then table.remove(list, 1) end
    end
    local whom, now = draw(3), draw(2) == 1
    return function()
        local target
        if whom == 1 then target = go
        elseif whom == 2 then
            pcall(function() target = go.transform.parent.gameObject end)
        else
            for i = #list, 1, -1 do
                if list[i] ~= go then target = list[i] break end
            end
        end
        stats.callbacks = stats.callbacks + 1
        if target == nil then return end
        stats.destroyed = stats.destroyed + 1
        local ok, err = pcall(now and Object.DestroyImmediate or Object.Destroy, target)
        if not ok then report("callback destroy", err) end
    end
end

-- The arguments members are tried with: none, valid-looking, boundary and wrong ones. Each
-- set keeps its count, nils included.
local function pack(...) return {n = select("#", ...), ...} end
local function argumentSets(object, name)
    local other = #live > 0 and pick(live) or nil
    local destroying = destroyer(object, name)
    return {
        pack(destroying), pack("Chaos", destroying), pack(0, destroying), pack(destroying, 0),
        pack(),
        pack(0), pack(1), pack(-1), pack(2147483647), pack(-2147483648), pack(1e30), pack(0 / 0),
        pack(""), pack("Chaos"), pack(true), pack(false), pack(nil), pack({}),
        pack(other), pack(other, 1), pack(1, 2, 3), pack("x", 0, true),
        pack(Vector3.New(1, 2, 3)), pack(Color.New(1, 0, 0, 1)),
        pack(function() if other then Object.DestroyImmediate(other) end end),
    }
end

-- Values of one kind, for finding a member's argument count once a set had the wrong one.
local function plausible(object, name)
    local other = #live > 0 and pick(live) or nil
    return pick({0, 1, "Chaos", true, other, Vector3.New(0, 1, 0), destroyer(object, name)})
end

-- The members of the object's class and its bases, read from the live class tables: the
-- functions, and the variables of the getter and setter tables the classes carry.
local function members(object)
    local classes = {}
    local cls = getmetatable(object)
    for depth = 1, 8 do
        if type(cls) ~= "table" then break end
        classes[#classes + 1] = cls
        cls = getmetatable(cls)
    end
    local seen, methods, variables = {}, {}, {}
    for _, c in ipairs(classes) do
        for name, value in pairs(c) do
            if type(name) == "string" and type(value) == "function" and not seen[name] and callable(name) then
                seen[name] = true
                methods[#methods + 1] = name
            end
        end
    end
    for _, c in ipairs(classes) do
        for key, value in pairs(c) do
            if type(key) == "userdata" and type(value) == "table" then
                for var, accessor in pairs(value) do
                    if type(var) == "string" and type(accessor) == "function" and not seen[var] and callable(var) then
                        seen[var] = true
                        variables[#variables + 1] = var
                    end
                end
            end
        end
    end
    table.sort(methods)
    table.sort(variables)
    return methods, variables
end

local function countError(err)
    local text = tostring(err)
    return string.find(text, "no overload for method takes", 1, true) or string.find(text, "invalid arguments to", 1, true)
end

-- One method call: the chosen arguments first; when their count is not one the member takes,
-- counts of zero to three plausible values, with the object as self and then as a static.
local function callMethod(object, name, args)
    local ok, err = pcall(function() return object[name](object, unpack(args, 1, args.n)) end)
    -- A static member refuses the object as its first argument.
    if not ok and string.find(tostring(err), "bad argument #1 ", 1, true) then
        ok, err = pcall(function() return object[name](unpack(args, 1, args.n)) end)
    end
    if ok or not countError(err) then return ok, err end
    for n = 0, 3 do
        local value = plausible(object, name)
        local tries = {}
        for i = 1, n do tries[i] = value end
        ok, err = pcall(function() return object[name](object, unpack(tries, 1, n)) end)
        if ok or not countError(err) then return ok, err end
        ok, err = pcall(function() return object[name](unpack(tries, 1, n)) end)
        if ok or not countError(err) then return ok, err end
    end
    return ok, err
end

local function poke(object)
    local methods, variables = members(object)
    for _ = 1, 3 do
        local ok, err, where, args
        if #variables > 0 and (#methods == 0 or rand(2) == 1) then
            -- A variable: read, then written with what was read or with a wrong value.
            where = pick(variables)
            args = pick(argumentSets(object, where))
            local value
            ok, err = pcall(function() value = object[where] end)
            if ok and type(value) ~= "function" then
                -- Read-only variables refuse both; the read is what counts.
                local wrote, werr = pcall(function()
                    if rand(2) == 1 then object[where] = value else object[where] = args[1] end
                end)
                if not wrote then report(where .. " =", werr) end
            end
        elseif #methods > 0 then
            where = pick(methods)
            args = pick(argumentSets(object, where))
            ok, err = callMethod(object, where, args)
        else
            return
        end
        stats.calls = stats.calls + 1
        if not ok then
            stats.errors = stats.errors + 1
            report(where, err)
        end
    end
end

-- Whether a game object the run made is still there (destroyed ones read as nil).
local function alive(go)
    local ok, active = pcall(function() return go.activeSelf end)
    return ok and active ~= nil
end

local function someComponent()
    -- Objects destroyed behind the run's back (with a parent, from a callback) leave the list.
    for i = #live, 1, -1 do
        if not alive(live[i]) then table.remove(live, i) end
    end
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
    -- Transforms are on nearly every object: the other components get most of the turns.
    local others = {}
    for _, c in ipairs(list) do
        if not string.find(tostring(getmetatable(c) and getmetatable(c)[".name"] or ""), "Transform", 1, true) then
            others[#others + 1] = c
        end
    end
    if #others > 0 and rand(4) > 1 then return pick(others) end
    return #list > 0 and pick(list) or go
end

-- The tables of destroyed objects, whose members the run goes on calling.
local tableTypes = {"Takrel.UIEventTable", "Takrel.UIVariableTable", "Takrel.UINameTable"}
local deadTables = {}
local function rememberTables(go)
    for _, name in ipairs(tableTypes) do
        local ok, t = pcall(function() return go:GetComponent(name) end)
        if ok and t ~= nil then
            deadTables[#deadTables + 1] = t
            if #deadTables > 12 then table.remove(deadTables, 1) end
        end
    end
end

local function destroy()
    if #live == 0 then return end
    local i = rand(#live)
    local go = live[i]
    local now = rand(2) == 1
    -- Now and then one component of it (an attachment a culled object holds, a table, a
    -- group member), the object staying.
    if rand(3) == 1 then
        local ok, c = pcall(function()
            local found = {}
            for _, t in ipairs(templates) do
                for _, type in ipairs(t) do
                    if type ~= "RectTransform" then
                        local c = go:GetComponent(type)
                        if c ~= nil then found[#found + 1] = c end
                    end
                end
            end
            return #found > 0 and pick(found) or nil
        end)
        if ok and c ~= nil then
            for _, name in ipairs(tableTypes) do
                local found, t = pcall(function() return go:GetComponent(name) end)
                if found and t ~= nil and t == c then deadTables[#deadTables + 1] = c end
            end
            stats.destroyed = stats.destroyed + 1
            local done, err = pcall(now and Object.DestroyImmediate or Object.Destroy, c)
            if not done then report("Destroy component", err) end
            return
        end
    end
    table.remove(live, i)
    rememberTables(go)
    stats.destroyed = stats.destroyed + 1
    local ok, err = pcall(now and Object.DestroyImmediate or Object.Destroy, go)
    if not ok then report("Destroy", err) end
end

-- A member of a destroyed table, called as a live one would be: the null-reference error.
local tableCalls = {
    function(t) return t:ListenEvent("Chaos", function() end) end,
    function(t) t:ClearEvent("Chaos") end,
    function(t) t:ClearAllEvents() end,
    function(t) return t:FindVariable("Chaos") end,
    function(t) return t:Find("Chaos") end,
    function(t) return t:Add("Chaos", nil) end,
}
local function callDeadTable()
    -- Tables destroyed behind the run's back (with a parent, from a callback) count too.
    for i = #tablesMade, 1, -1 do
        if objectOf(tablesMade[i]) == nil then deadTables[#deadTables + 1] = table.remove(tablesMade, i) end
    end
    while #deadTables > 12 do table.remove(deadTables, 1) end
    local t = pick(deadTables)
    if t == nil then return end
    stats.deadCalls = stats.deadCalls + 1
    local ok, err = pcall(pick(tableCalls), t)
    if not ok then report("destroyed table", err) end
end

-- A camera of the quality template (switched off: it draws nothing, the main camera's frame
-- stays as cheap as it was) carries a volume whose profile (from the bundle, named in the
-- template's name table) has a distortion, and the post-effect facade: a run is started, and
-- the profile or the volume destroyed while it runs (at once or at the end of the frame), or
-- the run started again on what is left.
local function distortion()
    local root = GameObject.Find("ChaosQuality(Clone)")
    local camera = GameObject.Find("ChaosPost")
    if root == nil or camera == nil then return end
    local ok, err = pcall(function()
        local helper = camera:GetComponent("PostEffectHelper")
        if helper == nil then return end
        local roll = rand(4)
        helper:StartDistortion(0, 1, 0.1 * rand(5), 20, rand(3))
        stats.distortions = stats.distortions + 1
        if roll == 1 then
            local profile = root:GetComponent("UINameTable"):Find("look")
            if profile ~= nil then
                stats.destroyed = stats.destroyed + 1
                stats.profiles = stats.profiles + 1
                if rand(2) == 1 then Object.DestroyImmediate(profile) else Object.Destroy(profile) end
            end
        elseif roll == 2 and rand(4) == 1 then
            local volume = camera:GetComponent("Volume")
            if volume ~= nil then
                stats.destroyed = stats.destroyed + 1
                if rand(2) == 1 then Object.DestroyImmediate(volume) else Object.Destroy(volume) end
            end
        end
    end)
    if not ok then report("distortion", err) end
end

-- Notifications the host raises by itself soon after, each heard by callbacks that destroy
-- (see destroyer) the object that asked, its parent panel or another listener of the same
-- notification: the quality level's change (the run switches it), two waits for one texture
-- load, a template loader's completion (on an object of its own below a live panel, told at
-- once when it is done already) and the scheduler's next frame.
local function QualityConfigClass() return Takrel and Takrel.QualityConfig or QualityConfig end
local qualityListeners = {}
local function callbackMove()
    local owner = someComponent()
    if owner == nil then return end
    local ok, err = pcall(function()
        local roll = rand(4)
        if roll == 1 then
            local config = QualityConfigClass()
            qualityListeners[#qualityListeners + 1] = config.ListenQualityChanged(destroyer(owner, "ListenQualityChanged"))
            if #qualityListeners > 6 then config.UnlistenQualtiy(table.remove(qualityListeners, 1)) end
        elseif roll == 2 then
            local id = AssetID.New("chaos/quality", "start.png")
            TexturePool.Instance:Load(id, destroyer(owner, "TexturePool.Load"))
            local other = someComponent()
            if other ~= nil then TexturePool.Instance:Load(id, destroyer(other, "TexturePool.Load")) end
        elseif roll == 3 then
            local panel = objectOf(owner)
            if panel == nil then return end
            local holder = GameObject.New("ChaosLoader" .. stats.made)
            holder:SetActive(false)
            holder.transform:SetParent(panel.transform, false)
            local loader = holder:AddComponent("UIPrefabLoaderAsync")
            loader.Prefab = AssetID.New("chaos/quality", "small.prefab")
            loader:Wait(destroyer(loader, "Wait"))
            holder:SetActive(true)
            stats.made = stats.made + 1
            live[#live + 1] = holder
        else
            Scheduler.Delay(destroyer(owner, "Scheduler.Delay"))
        end
    end)
    if not ok then report("callback move", err) end
end

-- Sorting-order groups joined from the script by components that are destroyed later without
-- leaving, and the culling switch over decorations whose attachment may be gone.
local function groupsAndCulling()
    local ok, err = pcall(function()
        if rand(2) == 1 then
            local c = someComponent()
            if c ~= nil then OverrideOrderGroupMgr.Instance:AddToGroup(c) end
        else
            SceneOptimizeMgr.SetCullEnable(rand(2) == 1, rand(2) == 1)
        end
    end)
    if not ok then report("groups and culling", err) end
end


-- Panels for the scripted pointer and keys: the client test hands the client an input script
-- of taps, presses, drags and drops, scrolls and typing at random points of a grid of cells
-- over the screen (8 across, 4 up, 160 x 180 pixels each, from the bottom-left corner). Each
-- panel sits in a cell of the screen canvas (the bundle's, with its ray caster and event
-- system), over or under others there, with handlers (click, press, drag, drop, a pager's
-- change, a field's validator, the rich-text pool, and the bundle loader's) that destroy, at once or at the end of the
-- frame, their panel, its cell, a sibling listener of the same kind, or the component whose
-- list of handlers is being walked.
local CELLS_X, CELLS_Y, CELL_W, CELL_H = 8, 4, 160, 180
local screen
local cells = {}
local panels = {}  -- kept apart from the run's other objects (see prand)
local panelTemplates = {
    {"Takrel.EventTriggerListener"},
    {"Takrel.EventTriggerListener", "PassPointerClickEvent"},
    {"Takrel.EventTriggerListener", "PassPointerDownEvent"},
    {"Takrel.EventTriggerListener", "PassPointerUpEvent"},
    {"Takrel.EventTriggerListener", "UIRaycastPass"},
    {"Takrel.EventTriggerListener", "ListViewPageScroll"},
    {"UIDrag"},
    {"UIDrag", "Takrel.EventTriggerListener"},
    {"Zemble.UI.InputField"},
    {"Zemble.UI.InputField", "Takrel.EventTriggerListener"},
    {"Zemble.UI.Toggle"},
    {"Takrel.EventTriggerListener", "Takrel.FlowLayoutGroup", "Takrel.RichTextGroup"},
}

local function cell(i)
    local c = cells[i]
    if c ~= nil and alive(c) then return c end
    c = GameObject.New("ChaosCell" .. i)
    local rt = c:AddComponent("RectTransform")
    c.transform:SetParent(screen.transform, false)
    local x, y = (i - 1) % CELLS_X, math.floor((i - 1) / CELLS_X)
    rt.sizeDelta = Vector2.New(CELL_W, CELL_H)
    rt.anchoredPosition = Vector2.New(x * CELL_W + CELL_W / 2 - 640, y * CELL_H + CELL_H / 2 - 360)
    cells[i] = c
    return c
end

-- A handler of `kind` (a count of the stats) that destroys (see destroyer), or now and then
-- the component itself, whose list of handlers is being walked.
local function handler(kind, component, name)
    local destroying = destroyer(component, name, prand)
    local own, now = prand(4) == 1, prand(2) == 1
    return function()
        stats[kind] = stats[kind] + 1
        if not own then return destroying() end
        stats.destroyed = stats.destroyed + 1
        local ok, err = pcall(now and Object.DestroyImmediate or Object.Destroy, component)
        if not ok then report(kind .. " destroying its own component", err) end
    end
end

local pointerKinds = {{"PointerClick", "clicks"}, {"PointerDown", "presses"}, {"PointerUp", "presses"}, {"BeginDrag", "drags"},
                      {"Drag", "drags"}, {"EndDrag", "drags"}, {"Drop", "drops"}}
local richPool
local function hook(go)
    local listener = go:GetComponent("Takrel.EventTriggerListener")
    local rich = go:GetComponent("Takrel.RichTextGroup")
    if listener ~= nil then
        for _, k in ipairs(pointerKinds) do
            if prand(3) > 1 then listener["Add" .. k[1] .. "Listener"](listener, handler(k[2], listener, k[1])) end
        end
        -- A tap on a rich text empties it into the pool, whose callback runs for each object.
        if rich ~= nil then
            listener:AddPointerClickListener(function() if rich ~= nil and objectOf(rich) ~= nil then rich:Clear() end end)
        end
    end
    local pager = go:GetComponent("ListViewPageScroll")
    if pager ~= nil then
        local h = handler("changes", pager, "SetChangeAction")
        pager:SetChangeAction(function() h() return prand(2) == 1 end)
    end
    local drag = go:GetComponent("UIDrag")
    if drag ~= nil then
        drag:SetIsCanDrag(prand(3) > 1)
        drag:SetIsCanDrop(prand(3) > 1)
        drag:SetDragData({panel = stats.panels})
        for _ = 1, prand(3) do drag:ListenDropCallback(handler("drops", drag, "ListenDropCallback")) end
        if prand(2) == 1 then drag:ListenBeginDragCallback(handler("drags", drag, "ListenBeginDragCallback")) end
        if prand(2) == 1 then drag:ListenEndDragCallback(handler("drags", drag, "ListenEndDragCallback")) end
    end
    local field = go:GetComponent("Zemble.UI.InputField")
    if field ~= nil then
        local h = handler("validations", field, "onValidateInput")
        field.onValidateInput = function(text, at, c) h() return c end
    end
    if rich ~= nil then
        -- The pool is the class's: its callback, the last group's, clears the pool (the
        -- running function with it), adds to the group being emptied, or destroys.
        if richPool == nil or not alive(richPool) then
            richPool = GameObject.New("ChaosRichPool")
            richPool:SetActive(false)
        end
        local h = handler("pools", rich, "SetPool")
        local group = rich
        local setPool, clearPool = rich.SetPool, rich.ClearPool
        setPool(richPool.transform, function(object)
            local roll = prand(4)
            if roll == 1 then stats.pools = stats.pools + 1 clearPool()
            elseif roll == 2 then
                stats.pools = stats.pools + 1
                pcall(function() group:AddObject(GameObject.New("ChaosRichItem")) end)
            else h() end
        end)
        for i = 1, prand(3) do rich:AddObject(GameObject.New("ChaosRichItem" .. i)) end
    end
end

local function makePanel()
    if screen == nil or not alive(screen) then return false end
    local go = GameObject.New("ChaosPanel" .. stats.panels)
    local rt = go:AddComponent("RectTransform")
    go.transform:SetParent(cell(prand(CELLS_X * CELLS_Y)).transform, false)
    rt.sizeDelta = Vector2.New(80 + prand(80), 90 + prand(90))
    rt.anchoredPosition = Vector2.New(prand(41) - 21, prand(41) - 21)
    go:AddComponent("Zemble.UI.Image")
    for _, name in ipairs(ppick(panelTemplates)) do
        local added, c = pcall(go.AddComponent, go, name)
        if not added then report("AddComponent " .. name, c)
        elseif c == nil then
            stats.unknown = stats.unknown + 1
            print_log("[chaos] no component made for " .. name)
        end
    end
    local ok, err = pcall(hook, go)
    if not ok then report("hook", err) end
    stats.panels = stats.panels + 1
    panels[#panels + 1] = go
    return true
end

-- The render modules' bundle loader, whose delegates the scripts give: a bundle it keeps no
-- pool for goes back to the release delegate, which releases the loader (the delegate being
-- called among what goes) or destroys (see handler) a panel; the load delegate releases it
-- now and then too.
local function loaderMove()
    local srp = Vesk and Vesk.Rendering and Vesk.Rendering.SRP
    local target = ppick(panels)
    if srp == nil or srp.SRPManager == nil or target == nil then return end
    local manager = srp.SRPManager.Instance
    local h = handler("loads", target, "CreateAssetBundleLoader")
    local function release()
        if prand(2) == 1 then return h() end
        stats.loads = stats.loads + 1
        manager:ReleaseAssetBundleLoader()
    end
    local function load()
        stats.loads = stats.loads + 1
        if prand(3) == 1 then manager:ReleaseAssetBundleLoader() end
    end
    manager:ReleaseAssetBundleLoader()
    manager:CreateAssetBundleLoader(load, release)
    manager:OnAssetBundleLoaded("chaos/none", nil)
end

-- Panels come a few at a time while the screen is up, up to a screenful.
local function morePanels()
    for i = #panels, 1, -1 do
        if not alive(panels[i]) then table.remove(panels, i) end
    end
    if #panels < 64 then makePanel() end
    if prand(8) == 1 then loaderMove() end
end

-- Places a template of the game's bundle through the template loader; done gets the copy.
local function placeTemplate(holderName, asset, done)
    local holder = GameObject.New(holderName)
    holder:SetActive(false)
    local loader = holder:AddComponent("UIPrefabLoaderAsync")
    loader.Prefab = AssetID.New("chaos/quality", asset)
    loader:Wait(done)
    holder:SetActive(true)
end

-- The screen comes with the quality configuration's bundle.
local function loadScreen()
    placeTemplate("ChaosScreenLoader", "screen.prefab", function(root)
        screen = root
        print_log("[chaos] screen up with " .. tostring(root and root.name))
        for _ = 1, 16 do makePanel() end
    end)
end

local quality = {"SetQualityLevel", "SetOverrideQualityLevel"}


-- The game's quality configuration comes with a template that names it (chaos/quality), with
-- the main camera the Hi-Z pyramid is built for; the loaded asset becomes the configuration
-- and takes the current level at once. The texture
-- pool's first load starts the asset pipeline, which templates load through.
local function loadTemplate()
    placeTemplate("ChaosQualityLoader", "quality.prefab", function(root)
        local config = QualityConfigClass().Instance
        print_log("[chaos] quality configuration " .. (config and ("loaded with " .. config:GetLevelCount() .. " levels") or "missing") ..
                  " from " .. tostring(root and root.name))
    end)
end
local function loadQuality()
    TexturePool.Instance:Load(AssetID.New("chaos/quality", "start.png"), function() loadTemplate() loadScreen() end)
end

-- Which way a level switch turned Hi-Z: the configuration's level 0 ("hiz") has it on, its
-- level 1 ("plain") off; a level past them changes nothing.
local function countHiz(level)
    local config = QualityConfigClass().Instance
    if config == nil or level >= config:GetLevelCount() then return end
    if level == 0 then stats.hizOn = stats.hizOn + 1 else stats.hizOff = stats.hizOff + 1 end
end

local function step()
    stats.steps = stats.steps + 1
    local roll = rand(15)
    if roll <= 3 or #live < 4 then
        make()
    elseif roll <= 7 then
        local target = someComponent()
        if target ~= nil then poke(target) end
    elseif roll == 8 then
        destroy()
    elseif roll == 9 then
        local go = pick(live)
        pcall(function() go:SetActive(not go.activeSelf) end)
    elseif roll == 10 then
        -- Destroyed from inside a callback the host runs.
        local go = pick(live)
        Scheduler.Delay(function()
            if go ~= nil then pcall(Object.DestroyImmediate, go) end
        end)
    elseif roll == 11 then
        -- The game-wide quality level: the quality configuration's level, applied to the
        -- engine when a configuration is loaded, and heard by its listeners. The game's
        -- configuration gives each of its first two levels a pipeline asset of its own, Hi-Z
        -- on at the first and off at the second, so switching levels switches Hi-Z.
        -- Mostly Hi-Z is turned the way it was turned less often; now and then a level past
        -- the records.
        local ok, err = pcall(function()
            local config = QualityConfigClass()
            local level = rand(3) == 1 and 2 or (stats.hizOn > stats.hizOff and 1 or 0)
            if level < 2 and config.QualityLevel == level then level = 1 - level end
            if config.QualityLevel ~= level then
                config.QualityLevel = level
                countHiz(level)
            end
        end)
        if not ok then report("QualityConfig.QualityLevel", err) end
    elseif roll == 12 then
        if rand(2) == 1 then callDeadTable() else distortion() end
    elseif roll == 13 then
        groupsAndCulling()
    elseif roll == 14 then
        callbackMove()
    else
        local c = someComponent()
        if c ~= nil then
            local name = pick(quality)
            local has = pcall(function() return type(c[name]) == "function" or error("none") end)
            if has then
                local ok, err = pcall(function() return c[name](c, rand(4) - 1) end)
                if not ok then report(name, err) end
            end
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
function CheckMemoryLeak() end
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
loadQuality()
local listener
listener = Scheduler.AddFrameListener(function()
    for _ = 1, 4 do
        if stats.steps >= budget then break end
        local ok, err = pcall(step)
        if not ok then report("step", err) end
    end
    if not lastFrame or Zemble.Time.frameCount < lastFrame - 20 then
        local ok, err = pcall(morePanels)
        if not ok then report("panels", err) end
    end
    if not restarted and stats.steps >= half then
        restarted = true
        Scheduler.RemoveFrameListener(listener)
        local keep = GameObject.New(MARKER)
        local counts = {}
        for _, key in ipairs(tallied) do counts[#counts + 1] = tostring(stats[key]) end
        GameObject.New("tally " .. table.concat(counts, " ")).transform:SetParent(keep.transform)
        Object.DontDestroyOnLoad(keep)
        print_log("[chaos] restart after " .. stats.steps .. " steps")
        GameRoot.Instance:Restart()
        return
    end
    -- The scripted input goes on to the last frames (CHAOS_FRAMES, the run's length): its
    -- count comes once it is over, or with the summary when the length is not given.
    if not stats.inputTold and (lastFrame and Zemble.Time.frameCount >= lastFrame - 2 or not lastFrame and stats.steps >= budget) then
        stats.inputTold = true
        print_log(string.format("[chaos] input: %d panels, %d clicks, %d presses, %d drags, %d drops, %d changes, %d validations, %d pools, %d loads",
                                stats.panels, stats.clicks, stats.presses, stats.drags, stats.drops, stats.changes, stats.validations,
                                stats.pools, stats.loads))
    end
    if stats.steps >= budget and not stats.done then
        stats.done = true
        -- The frames left for the deferred destroys run on the plain level: the Hi-Z level's
        -- depth copies and pyramid each frame would make the run's length depend on where the
        -- switches happened to leave it (not counted: the run's own switches are).
        pcall(function()
            local config = QualityConfigClass()
            if config.QualityLevel == 0 then config.QualityLevel = 1 end
        end)
        print_log(string.format("[chaos] Hi-Z switched on %d times and off %d times", stats.hizOn, stats.hizOff))
        print_log(string.format("[chaos] moves: %d destroying callbacks called, %d members of destroyed tables, %d distortions, %d profiles destroyed",
                                stats.callbacks, stats.deadCalls, stats.distortions, stats.profiles))
        print_log(string.format("[chaos] done: %d steps, %d calls, %d errors, %d made, %d destroyed, %d unknown components, %d C++ exceptions",
                                stats.steps, stats.calls, stats.errors, stats.made, stats.destroyed, stats.unknown, stats.bad))
    end
end)
