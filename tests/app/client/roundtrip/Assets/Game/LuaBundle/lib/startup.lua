-- The round-trip sweep: every value a script legitimately holds is taken wherever its class is
-- asked. From the live binding tables it gathers values every way they offer: components added
-- and looked up by registered name, by bound class table and by base name, each way the first
-- to hand its object over on a fresh copy; each class's own object and its static variables; the
-- renderers of a prop the client loads (they have materials); the objects the variables and
-- getters of those values hand out, and the elements of the lists among them. It finds, per
-- member, the positions that ask for a host class (the refusal of a plain table names the
-- class), then passes each of them every held value that is of that class: by the class it
-- carries or, for a component, by the engine's own look-up of that class on the component's
-- object. What those calls hand back is held too, and a second pass gives it to every position.
-- The host's client test reads the summary: a refusal of such a value is a finding, and so is
-- one object reaching Lua as two values.
-- ROUNDTRIP_ONLY=name narrows the members tried to the classes whose full name contains it;
-- ROUNDTRIP_VERBOSE=1 lists each position with the number of kinds of value it was given.
local only = os.getenv("ROUNDTRIP_ONLY") or ""
local verbose = (os.getenv("ROUNDTRIP_VERBOSE") or "") ~= ""

-- Reports go to the standard error stream as well as the log: members may switch the log off.
local function say(text)
    print_log(text)
    io.stderr:write(text, "\n")
end

local GameObject = Zemble.GameObject
local Object = Zemble.Object
local Component = Zemble.Component

-- Never called, by member name, and why (as in the odd-argument sweep), and those that would
-- take away the values the sweep holds:
local excludedMembers = {
    Quit = "leaves the process",
    OnApplicationQuit = "leaves the process",
    Restart = "restarts the game under the sweep",
    RestartApplication = "restarts the game under the sweep",
    DeleteDirectory = "deletes folders of the real file system",
    DeleteFile = "deletes files of the real file system",
    Upload = "reads a named file and sends it over the network",
    Download = "reaches out over the network",
    URL = "reaches out over the network",
    Connect = "opens a connection (name look-ups can block)",
    OpenWebView = "opens an outside web view",
    Open = "opens an outside web view",
    Screenshot = "writes a picture file of the screen",
    ZipDirectory = "walks and archives folders of the real file system",
    ZipFiles = "archives files of the real file system",
    UnZip = "writes archives' contents into the real file system",
    StartTracert = "sends network probes",
    Destroy = "destroys the values the sweep holds (it takes any object)",
    DestroyImmediate = "destroys the values the sweep holds (it takes any object)",
}
local excludedClasses = {
    ["LuaTracertTool"] = "sends network probes",
    ["ZipUtils"] = "archives and unpacks folders of the real file system",
}
-- Members that refuse a value of the class they ask for by their own rule, and why (none so far).
local refusesByRule = {}

local libraries = {string = true, table = true, math = true, io = true, os = true, debug = true, coroutine = true,
                   package = true, jit = true, bit = true, ffi = true, _G = true, socket = true, mime = true,
                   ltn12 = true, cjson = true, lpeg = true, struct = true}

local stats = {classes = 0, members = 0, parameters = 0, values = 0, calls = 0, findings = 0, split = 0}

local function firstLine(err) return (string.match(tostring(err), "^[^\n]*")) end

-- ---- the binding tables ----

local function collectClasses()
    local found, seen = {}, {}
    local function walk(t, depth)
        if seen[t] or depth > 6 then return end
        seen[t] = true
        local name = rawget(t, ".name")
        if type(name) == "string" then found[#found + 1] = {name = name, table = t} end
        local keys = {}
        for k, v in pairs(t) do
            if type(k) == "string" and type(v) == "table" and not (depth == 0 and libraries[k]) then keys[#keys + 1] = k end
        end
        table.sort(keys)
        for _, k in ipairs(keys) do walk(rawget(t, k) or t[k], depth + 1) end
    end
    walk(_G, 0)
    table.sort(found, function(a, b) return a.name < b.name end)
    return found
end

local function baseOf(class)
    for k, v in pairs(class) do
        if type(k) == "userdata" and type(v) == "table" and type(rawget(v, ".name")) == "string" then return v end
    end
    return nil
end

-- A class's own functions, and its variables' names.
local function membersOf(class)
    local methods, variables = {}, {}
    for k, v in pairs(class) do
        if type(k) == "string" and type(v) == "function" and string.sub(k, 1, 2) ~= "__" then methods[#methods + 1] = k end
        if type(k) == "userdata" and type(v) == "table" and rawget(v, ".name") == nil then
            for var, accessor in pairs(v) do
                if type(var) == "string" and type(accessor) == "function" and string.sub(var, 1, 2) ~= "__" then variables[var] = true end
            end
        end
    end
    table.sort(methods)
    local names = {}
    for var in pairs(variables) do names[#names + 1] = var end
    table.sort(names)
    return methods, names
end

local classes = collectClasses()
local classByName = {}
for _, entry in ipairs(classes) do classByName[entry.name] = entry.table end

-- The class a value carries, and whether that class is (or derives from) the named one.
local function classOf(value)
    if type(value) ~= "userdata" then return nil end
    local class = getmetatable(value)
    return type(class) == "table" and type(rawget(class, ".name")) == "string" and class or nil
end
local function nameOf(value)
    local class = classOf(value)
    return class and rawget(class, ".name") or type(value)
end
local function carries(value, name)
    local class = classOf(value)
    for _ = 1, 32 do
        if class == nil then return false end
        if rawget(class, ".name") == name then return true end
        class = baseOf(class)
    end
    return false
end

-- ---- the values ----

local made = {}
local function fresh(name)
    local go = GameObject.New(name)
    made[#made + 1] = go
    return go
end
local function alive(value)
    local ok = pcall(function() return value.name end)
    return ok
end
-- The component's own object, or nil for a value that is no component.
local function objectOf(value)
    local ok, go = pcall(function() return value.gameObject end)
    return ok and carries(go, "Zemble.GameObject") and go or nil
end

-- Held values: {value, how}; one entry per value.
local held, heldSeen = {}, {}
local function hold(value, how)
    if type(value) ~= "userdata" or classOf(value) == nil or heldSeen[value] then return end
    heldSeen[value] = true
    held[#held + 1] = {value = value, how = how}
end

-- A value a member handed out, and the elements of a list among them.
local function holdResult(result, how)
    if type(result) ~= "userdata" then return end
    local okLength, length = pcall(function() return result.Length end)
    if okLength and type(length) == "number" then
        for i = 0, math.min(length, 8) - 1 do
            local okItem, item = pcall(function() return result[i] end)
            if okItem then hold(item, how .. "[" .. i .. "]") end
        end
    end
    hold(result, how)
end

-- The objects a held value's variables and zero-argument getters hand out.
local function handOuts(entry)
    local value = entry.value
    local class = classOf(value)
    local seenNames = {}
    for _ = 1, 16 do
        if class == nil then break end
        local methods, names = membersOf(class)
        for _, var in ipairs(names) do
            if not seenNames[var] and not excludedMembers[var] then
                seenNames[var] = true
                local ok, result = pcall(function() return value[var] end)
                if ok then holdResult(result, rawget(class, ".name") .. "." .. var) end
            end
        end
        for _, m in ipairs(methods) do
            if not seenNames[m] and string.sub(m, 1, 3) == "Get" and not excludedMembers[m] then
                seenNames[m] = true
                local ok, result = pcall(rawget(class, m), value)
                if ok then holdResult(result, rawget(class, ".name") .. ":" .. m .. "()") end
            end
        end
        class = baseOf(class)
    end
end

-- The hand-outs of the held values from index `from` on, for three rounds, so objects reached
-- through others count too.
local function expand(from)
    for _ = 1, 3 do
        local upto = #held
        for i = from, upto do
            if alive(held[i].value) then handOuts(held[i]) end
        end
        from = upto + 1
    end
end

-- Gathers the values (before the walk, once the prop is loaded).
local function collectValues()
    local typeNames = {}
    do
        local ok, names = pcall(Component.RegisteredTypeNames)
        if ok and names then for i = 0, names.Length - 1 do typeNames[#typeNames + 1] = names[i] end end
    end
    local creatable, abstract = {}, {}
    for _, name in ipairs(typeNames) do
        if Component.IsCreatableType(name) then creatable[#creatable + 1] = name else abstract[#abstract + 1] = name end
    end
    -- The bound class table of each component type: the class of the same short name that adds
    -- one by its table.
    local isCreatable = {}
    for _, name in ipairs(creatable) do isCreatable[name] = true end
    local classOfType = {}
    for _, entry in ipairs(classes) do
        local short = string.match(entry.name, "[^.]+$")
        if not excludedClasses[short] then
            local ok, added = pcall(function() return fresh("RoundTripProbe"):AddComponent(entry.table) end)
            if ok and added ~= nil then
                hold(added, "added by class " .. entry.name)
                if isCreatable[short] and classOfType[short] == nil then classOfType[short] = entry.table end
            end
        end
    end

    -- The ways a component of type `name` (added as `component` to `source`) reaches Lua; each is
    -- the first on a copy of its own.
    local function lookUps(name, source, component)
        local ways = {
            {"a component by name", function(copy) return copy:GetComponent(name) end},
            {"a component beside", function(copy) return copy.transform:GetComponent(name) end},
        }
        if classOfType[name] then
            local class = classOfType[name]
            ways[#ways + 1] = {"a component by class", function(copy) return copy:GetComponent(class) end}
        end
        -- The base names under which the engine finds this component.
        for _, base in ipairs(abstract) do
            local ok, found = pcall(function() return source:GetComponent(base) end)
            if ok and rawequal(found, component) then
                ways[#ways + 1] = {"a component by base name " .. base, function(copy) return copy:GetComponent(base) end}
            end
        end
        return ways
    end

    for _, name in ipairs(creatable) do
        local ok, source, component = pcall(function()
            local go = fresh("RoundTripSource " .. name)
            local c = go:AddComponent(name)
            if c == nil then return nil end
            hold(c, "added by name " .. name)
            return go, c
        end)
        if ok and source ~= nil then
            local ways = lookUps(name, source, component)
            for first = 1, #ways do
                local okCopy, copy = pcall(Object.Instantiate, source)
                if okCopy and copy ~= nil then
                    made[#made + 1] = copy
                    local okFirst, value = pcall(ways[first][2], copy)
                    -- A base-name look-up may find another component of the copy (its transform).
                    local own = copy:GetComponent(name)
                    if okFirst and value ~= nil and rawequal(value, own) then
                        hold(value, name .. " first by " .. ways[first][1])
                        for i, way in ipairs(ways) do
                            local okOther, other = pcall(way[2], copy)
                            if i ~= first and okOther and other ~= nil and not rawequal(other, value) and rawequal(other, copy:GetComponent(name)) then
                                stats.split = stats.split + 1
                                say("[roundtrip] split: " .. name .. " first by " .. ways[first][1] .. " (" .. nameOf(value) .. ") and by " ..
                                    way[1] .. " (" .. nameOf(other) .. ") are two values")
                            end
                        end
                    end
                end
            end
        end
    end
end

-- ---- which held values are of a class ----

-- A component is of a class when the engine's look-up of the class (by class table, or by the
-- class's short name) on its object finds that very component; any value is of the classes it
-- carries.
local legitCache = {}
local function isOf(value, name)
    if carries(value, name) then return true end
    local go = objectOf(value)
    if go == nil then return false end
    local short = string.match(name, "[^.]+$")
    local class = classByName[name]
    local okName, byName = pcall(function() return go:GetComponent(short) end)
    if okName and rawequal(byName, value) then return true end
    local okClass, byClass = pcall(function() return go:GetComponent(class) end)
    return okClass and rawequal(byClass, value)
end
-- The held values of a class, one per kind of value (the class it carries and how it was got),
-- so a class asked by many members costs a bounded number of calls. Values held later join the
-- list when it is asked for again.
local function valuesOf(name)
    local entry = legitCache[name]
    if not entry then
        entry = {list = {}, kinds = {}, scanned = 0}
        legitCache[name] = entry
    end
    for i = entry.scanned + 1, #held do
        local h = held[i]
        if alive(h.value) and isOf(h.value, name) then
            local kind = nameOf(h.value) .. " / " .. (string.match(h.how, "first by (.*)$") or string.match(h.how, "^added") or h.how)
            if not entry.kinds[kind] then
                entry.kinds[kind] = true
                entry.list[#entry.list + 1] = h
            end
        end
    end
    entry.scanned = #held
    return entry.list
end

-- ---- the members ----

-- Values that pass the argument checks of the usual kinds.
local holder = fresh("RoundTripArgument")
local fillers = {}
for _, make in ipairs({
    function() return 0 end, function() return "roundtrip" end, function() return true end, function() return holder end,
    function() return holder.transform end, function() return Vector3.New(0, 1, 0) end, function() return Vector2.New(1, 1) end,
    function() return Color.New(1, 1, 1, 1) end, function() return Quaternion.New(0, 0, 0, 1) end,
    function() return Rect.New(0, 0, 1, 1) end, function() return AssetID.New("roundtrip", "roundtrip") end,
    function() return function() end end, function() return {} end, function() return false end,
}) do
    local ok, v = pcall(make)
    if ok and v ~= nil then fillers[#fillers + 1] = v end
end

local function countError(err)
    return type(err) == "string" and string.find(err, "no overload for method takes", 1, true) ~= nil
end
local function positionError(err, position)
    return type(err) == "string" and string.find(err, "bad argument #" .. position .. " ", 1, true) ~= nil
end
local function wantedAt(err, position)
    if not positionError(err, position) then return nil end
    return string.match(err, "%(([%w_.<>]+) expected, got")
end

-- An object of the class: a component added to a new game object, New(), or the Instance.
local function instanceOf(class)
    local ok, c = pcall(function() return fresh("RoundTrip"):AddComponent(class) end)
    if ok and c ~= nil then return c end
    if type(rawget(class, "New")) == "function" then
        ok, c = pcall(class.New)
        if ok and c ~= nil and type(c) == "userdata" then return c end
    end
    ok, c = pcall(function() return class.Instance end)
    if ok and c ~= nil and type(c) == "userdata" then return c end
    return nil
end

local function call(f, args)
    stats.calls = stats.calls + 1
    return pcall(f, unpack(args, 1, args.n))
end

-- Every held value of the class at the position, from the `from`-th of the list on; what a call
-- hands back is held too.
local function roundTrip(ask, from)
    local args = ask.args
    local values = valuesOf(ask.class)
    for i = from, #values do
        local entry = values[i]
        if alive(entry.value) then
            args[ask.at] = entry.value
            local good, result = call(ask.f, args)
            if good then
                holdResult(result, ask.where .. "()")
            elseif positionError(result, ask.at) and string.find(result, "expected, got", 1, true) then
                local rule = refusesByRule[ask.where]
                if rule then
                    if verbose then say("[roundtrip] " .. ask.where .. " refuses by its rule (" .. rule .. ")") end
                else
                    stats.findings = stats.findings + 1
                    say("[roundtrip] finding: " .. ask.where .. " #" .. ask.at .. " (" .. ask.class .. ") refused the " ..
                        nameOf(entry.value) .. " got as " .. entry.how .. ": " .. firstLine(result))
                end
            end
        end
    end
    ask.tried = #values
end

-- The positions of a member that ask for a host class, for each argument count (the other
-- positions filled with values they take), each tried with the values held so far.
local asks = {}
local function tryMember(where, f, object)
    local shapes = {}
    if object ~= nil then shapes[#shapes + 1] = {object} end
    shapes[#shapes + 1] = {}
    local counted = false
    for _, head in ipairs(shapes) do
        local shift = #head
        for n = 1, 4 do
            local args = {n = shift + n}
            for i = 1, shift do args[i] = head[i] end
            local ok, err = call(f, args)
            if ok or not countError(err) then
                local found = {}
                for p = 1, n do
                    local at = shift + p
                    args[at] = {}
                    local fine, perr = call(f, args)
                    local wanted = not fine and wantedAt(perr, at)
                    if wanted and classByName[wanted] then
                        found[#found + 1] = {at = at, class = wanted}
                        local values = valuesOf(wanted)
                        args[at] = values[1] and values[1].value or nil
                    elseif not fine and positionError(perr, at) then
                        for _, value in ipairs(fillers) do
                            args[at] = value
                            local good, ferr = call(f, args)
                            if good or not positionError(ferr, at) then break end
                        end
                    end
                end
                for _, ask in ipairs(found) do
                    if not counted then
                        counted = true
                        stats.members = stats.members + 1
                    end
                    stats.parameters = stats.parameters + 1
                    -- Its own copy of the arguments, for the second pass.
                    local own = {n = args.n}
                    for i = 1, args.n do own[i] = args[i] end
                    ask.args, ask.f, ask.where = own, f, where
                    asks[#asks + 1] = ask
                    roundTrip(ask, 1)
                end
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

local function sweep(prop)
    collectValues()
    -- The loaded prop's renderers, which have materials; each class's own object and what its
    -- static variables hold.
    if prop ~= nil then
        hold(prop:GetComponent("MeshRenderer"), "the loaded prop's renderer")
        hold(prop.transform:Find("Skin").gameObject:GetComponent("SkinnedMeshRenderer"), "the loaded prop's skinned renderer")
    end
    local objects = {}
    for _, entry in ipairs(classes) do
        local short = string.match(entry.name, "[^.]+$")
        if not excludedClasses[short] then
            local object = instanceOf(entry.table)
            objects[entry.table] = object
            hold(object, "the object of " .. entry.name)
            local _, names = membersOf(entry.table)
            for _, var in ipairs(names) do
                if not excludedMembers[var] then
                    local ok, result = pcall(function() return entry.table[var] end)
                    if ok then holdResult(result, entry.name .. "." .. var) end
                end
            end
        end
    end
    expand(1)
    say("[roundtrip] " .. #classes .. " classes, " .. #held .. " values held")
    for _, entry in ipairs(classes) do
        local short = string.match(entry.name, "[^.]+$")
        if not excludedClasses[short] and (only == "" or string.find(entry.name, only, 1, true)) then
            stats.classes = stats.classes + 1
            local object = objects[entry.table]
            if object ~= nil and not alive(object) then object = instanceOf(entry.table) end
            for _, name in ipairs((membersOf(entry.table))) do
                if not excludedMembers[name] and not (name == "New" and object ~= nil) then
                    local ok, err = pcall(tryMember, entry.name .. "." .. name, rawget(entry.table, name), object)
                    if not ok then say("[roundtrip] " .. entry.name .. "." .. name .. " stopped the walk: " .. firstLine(err)) end
                end
            end
            pcall(function() GameRoot.Instance:UpdateLogEnable(false) end)
        end
    end
    -- The second pass: what the walk handed out (and what that hands out) at every position.
    local before = #held
    expand(before + 1)
    for _, ask in ipairs(asks) do
        local ok, err = pcall(roundTrip, ask, ask.tried + 1)
        if not ok then say("[roundtrip] " .. ask.where .. " stopped the second pass: " .. firstLine(err)) end
        if verbose then say("[roundtrip] " .. ask.where .. " #" .. ask.at .. " (" .. ask.class .. "): " .. ask.tried .. " kinds of value") end
    end
    stats.values = #held
    for _, go in ipairs(made) do pcall(Object.DestroyImmediate, go) end
    say(string.format("[roundtrip] done: %d classes, %d members asking for a host class at %d positions, %d values held, %d calls, %d findings, %d split values",
                      stats.classes, stats.members, stats.parameters, stats.values, stats.calls, stats.findings, stats.split))
end

-- Once the prop the client loads is in (its bundles are then ready), all at once: members may
-- clear the scheduler's listeners.
local frames, waiting = 0, nil
waiting = Scheduler.AddFrameListener(function()
    frames = frames + 1
    local prop = GameObject.Find("Prop(Clone)")
    if prop == nil and frames < 200 then return end
    Scheduler.RemoveFrameListener(waiting)
    if prop == nil then say("[roundtrip] the prop did not load") end
    sweep(prop)
end)
