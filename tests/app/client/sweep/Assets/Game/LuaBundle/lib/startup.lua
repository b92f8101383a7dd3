-- The odd-argument sweep: from the live binding tables, every bound member and variable of
-- every class is called with odd values per argument position (zero, -1, the 32-bit ends,
-- 2^31, 2^53, +-1e300, NaN, the infinities, empty and very long strings, nil, values of the
-- wrong kind, a destroyed object), on an object of the class, on a destroyed one, with nil as
-- the object and through a dot call. The host's client test reads the summary: nothing may
-- crash, no sanitizer report may appear, and every refusal must be a Lua error (a bridge that
-- let a C++ exception through shows as "C++ exception").
-- Every odd value is tried at every position, in SWEEP_ROUNDS rounds (2 unless told): the first
-- in the table's order, each further one in an order rotated per member and round, since what a
-- member keeps from one call to the next (a running count) matters as much as the value.
-- Each round then drives every object's numeric members to an end of their range and calls
-- its other members, so that sums and offsets of earlier calls are tried.
local rounds = tonumber(os.getenv("SWEEP_ROUNDS") or "") or 2
local verbose = (os.getenv("SWEEP_VERBOSE") or "") ~= ""
-- SWEEP_ONLY=name sweeps the classes whose full name contains it (finding one crash).
local only = os.getenv("SWEEP_ONLY") or ""

-- Reports go to the standard error stream as well as the log: members may switch the log off
-- or filter it (GameRoot:UpdateLogEnable), and the summary must still reach the test.
local function say(text)
    print_log(text)
    io.stderr:write(text, "\n")
end

local GameObject = Zemble.GameObject
local Object = Zemble.Object

-- Never called, by member name, and why:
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
    Screenshot = "writes a picture file of the screen (up to 8192 pixels a side) at every call",
    ZipDirectory = "walks and archives folders of the real file system",
    ZipFiles = "archives files of the real file system",
    UnZip = "writes archives' contents into the real file system",
    StartTracert = "sends network probes",
}
-- Never swept, by class name, and why:
local excludedClasses = {
    ["LuaTracertTool"] = "sends network probes",
    ["ZipUtils"] = "archives and unpacks folders of the real file system",
}

local libraries = {string = true, table = true, math = true, io = true, os = true, debug = true, coroutine = true,
                   package = true, jit = true, bit = true, ffi = true, _G = true, socket = true, mime = true,
                   ltn12 = true, cjson = true, lpeg = true, struct = true}

local stats = {objects = 0, classes = 0, members = 0, variables = 0, calls = 0, refusals = 0, bad = 0, odd = 0}

local function note(where, err)
    local text = type(err) == "string" and err or nil
    if text == nil then
        -- A refusal that is not a Lua error text (a host object, a bare value).
        stats.odd = stats.odd + 1
        say("[sweep] non-text error at " .. where .. ": " .. tostring(err))
        return
    end
    if string.find(text, "C++ exception", 1, true) then
        stats.bad = stats.bad + 1
        say("[sweep] C++ exception at " .. where .. ": " .. text)
    elseif verbose then
        say("[sweep] " .. where .. ": " .. (string.match(text, "^[^\n]*") or text))
    end
end

local objectsByName
local function try(where, f, ...)
    stats.calls = stats.calls + 1
    local ok, err = pcall(f, ...)
    if not ok then
        stats.refusals = stats.refusals + 1
        note(where, err)
    elseif type(err) == "userdata" and objectsByName then
        -- An object a member handed out: a filler for positions that name its class.
        local class = getmetatable(err)
        local name = type(class) == "table" and rawget(class, ".name")
        if type(name) == "string" and objectsByName[name] == nil then objectsByName[name] = err end
    end
    return ok, err
end

-- The classes: every table under the globals that names itself (".name"), sorted by name.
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

-- A class's own functions, and its variables: name -> {accessor functions}.
local function membersOf(class)
    local methods, variables = {}, {}
    for k, v in pairs(class) do
        if type(k) == "string" and type(v) == "function" and string.sub(k, 1, 2) ~= "__" then methods[#methods + 1] = k end
    end
    table.sort(methods)
    for k, v in pairs(class) do
        -- The getter and setter tables (the base class's table sits under a key of that kind too).
        if type(k) == "userdata" and type(v) == "table" and rawget(v, ".name") == nil then
            for var, accessor in pairs(v) do
                if type(var) == "string" and type(accessor) == "function" and string.sub(var, 1, 2) ~= "__" then
                    variables[var] = variables[var] or {}
                    table.insert(variables[var], accessor)
                end
            end
        end
    end
    local names = {}
    for var in pairs(variables) do names[#names + 1] = var end
    table.sort(names)
    return methods, names, variables
end

local made = {}
local function fresh(name)
    local go = GameObject.New(name)
    made[#made + 1] = go
    return go
end

-- Values that pass the argument checks of the usual kinds (filled below).
local fillers

-- An object of the class: a component added to a new game object, New(), or the Instance.
local function instanceOf(class)
    local ok, c = pcall(function() return fresh("Sweep"):AddComponent(class) end)
    if ok and c ~= nil then return c end
    if type(rawget(class, "New")) == "function" then
        ok, c = pcall(class.New)
        if ok and c ~= nil and type(c) == "userdata" then return c end
        -- Constructors with arguments: one to three of the same filler.
        for n = 1, 3 do
            for _, v in ipairs(fillers) do
                local args = {}
                for i = 1, n do args[i] = v end
                ok, c = pcall(class.New, unpack(args, 1, n))
                if ok and c ~= nil and type(c) == "userdata" then return c end
            end
        end
    end
    ok, c = pcall(function() return class.Instance end)
    if ok and c ~= nil and type(c) == "userdata" then return c end
    return nil
end

-- A component of the class whose game object is destroyed (nil when none can be made).
local function destroyedOf(class)
    local ok, c = pcall(function()
        local go = GameObject.New("SweepGone")
        local added = go:AddComponent(class)
        Object.DestroyImmediate(go)
        return added
    end)
    return ok and c or nil
end

local goneObject = GameObject.New("SweepGoneArgument")
Object.DestroyImmediate(goneObject)
local long = string.rep("sweep", 20000)
local function pack(...) return {n = select("#", ...), ...} end
local longMax = int64 and int64.new("9223372036854775807") or 0
local ulongMax = uint64 and uint64.new("18446744073709551615") or 0
local odd = pack(0, -1, 2147483647, -2147483648, 2 ^ 31, 2 ^ 53, 1e300, -1e300, 0 / 0, 1 / 0, -1 / 0,
                 "", long, nil, {}, true, goneObject, function() end, longMax, ulongMax)
-- Values that pass the argument checks of the usual kinds, to fill the other positions (those
-- a script cannot make here are left out, keeping the list without holes).
local holder = fresh("SweepArgument")
fillers = {}
for _, make in ipairs({
    function() return 0 end, function() return "sweep" end, function() return true end, function() return holder end,
    function() return holder.transform end, function() return Vector3.New(0, 1, 0) end, function() return Vector2.New(1, 1) end,
    function() return Color.New(1, 1, 1, 1) end, function() return Quaternion.New(0, 0, 0, 1) end,
    function() return Rect.New(0, 0, 1, 1) end, function() return AssetID.New("sweep", "sweep") end,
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

-- Objects of the classes, by class table and by full name (filled before the sweep starts).
objectsByName = {}
local objectsByClass = {}

local rotation = 0
local round = 0
-- One function member: its argument counts (0 to 4 after the object), then odd values at each
-- position with fillers at the others, called with the object (when there is one) and without.
local function sweepMethod(where, f, object)
    local shapes = {}
    if object ~= nil then shapes[#shapes + 1] = {object} end
    shapes[#shapes + 1] = {}
    for _, head in ipairs(shapes) do
        local shift = #head
        for n = 0, 4 do
            local args = {n = shift + n}
            for i = 1, shift do args[i] = head[i] end
            local ok, err = try(where, f, unpack(args, 1, args.n))
            if ok or not countError(err) then
                -- Fillers, position by position: the first value the position takes.
                for p = 1, n do
                    for _, value in ipairs(fillers) do
                        args[shift + p] = value
                        local fine, ferr = try(where, f, unpack(args, 1, args.n))
                        if fine or not positionError(ferr, shift + p) then break end
                        -- A host class the position names: an object of it, when the sweep has one.
                        local wanted = string.match(ferr, "%(([%w_.]+) expected, got")
                        if wanted and objectsByName[wanted] ~= nil then
                            args[shift + p] = objectsByName[wanted]
                            fine, ferr = try(where, f, unpack(args, 1, args.n))
                            if fine or not positionError(ferr, shift + p) then break end
                        end
                    end
                end
                for p = 1, n do
                    local keep = args[shift + p]
                    local offset = round == 0 and 0 or (rotation + p * 7 + round * 5)
                    for k = 1, odd.n do
                        args[shift + p] = odd[((k - 1 + offset) % odd.n) + 1]
                        try(where, f, unpack(args, 1, args.n))
                    end
                    args[shift + p] = keep
                end
                rotation = rotation + 1
            end
        end
    end
end

-- One variable: read, written with odd values (then given back what was read), and each
-- accessor called with nil as the object.
local function sweepVariable(where, holder, name, accessors)
    for _, accessor in ipairs(accessors) do try(where, accessor, nil, name, name) end
    if holder == nil then return end
    local ok, value = try(where, function() return holder[name] end)
    local offset = round == 0 and 0 or (rotation + round * 5)
    for k = 1, odd.n do
        local v = odd[((k - 1 + offset) % odd.n) + 1]
        try(where .. " =", function() holder[name] = v end)
    end
    rotation = rotation + 1
    if ok then pcall(function() holder[name] = value end) end
end

-- State within one object: every numeric member set to an end of its range (a variable that
-- holds a number, a member taking one or two numbers), then every other member called, so that
-- what an object sums or offsets from earlier calls is tried, not each value alone. The end
-- changes with the round.
local ends = {2147483647, -2147483648, 4294967295, 2 ^ 53, -(2 ^ 53)}
local stateObjects, stateCalls = 0, 0
local function sweepState(entry, object, methods, names)
    local value = ends[(round % #ends) + 1]
    local before = stats.calls
    stateObjects = stateObjects + 1
    local where = entry.name .. " (state " .. tostring(value) .. ")"
    for _, name in ipairs(names) do
        if not excludedMembers[name] then
            local ok, current = pcall(function() return object[name] end)
            if ok and type(current) == "number" then try(where .. "." .. name .. " =", function() object[name] = value end) end
        end
    end
    local others, numeric = {}, {}
    for _, name in ipairs(methods) do
        if not excludedMembers[name] and name ~= "New" then
            local f = rawget(entry.table, name)
            local one, oneErr = try(where .. "." .. name, f, object, value)
            local two, twoErr = try(where .. "." .. name, f, object, value, value)
            if (one or not (countError(oneErr) or positionError(oneErr, 2))) or
               (two or not (countError(twoErr) or positionError(twoErr, 2) or positionError(twoErr, 3))) then
                numeric[#numeric + 1] = f
            else
                others[#others + 1] = f
            end
        end
    end
    for _, f in ipairs(others) do
        try(where, f, object)
        for _, filler in ipairs(fillers) do
            try(where, f, object, filler)
            try(where, f, object, filler, filler)
        end
    end
    -- Then the members taking numbers with small ones (the values of flags and kinds), which
    -- read what the ends left behind as well.
    for _, f in ipairs(numeric) do
        for small = 0, 7 do try(where, f, object, small) end
    end
    for _, name in ipairs(names) do
        if not excludedMembers[name] then try(where .. "." .. name, function() return object[name] end) end
    end
    stateCalls = stateCalls + stats.calls - before
end

local function sweepClass(entry)
    local class = entry.table
    local short = string.match(entry.name, "[^.]+$")
    if excludedClasses[short] then
        if round > 0 then return end
        say("[sweep] " .. entry.name .. " left out: " .. excludedClasses[short])
        return
    end
    if round == 0 then stats.classes = stats.classes + 1 end
    local methods, names, variables = membersOf(class)
    local object = objectsByClass[class]
    local gone = destroyedOf(class)
    if object ~= nil and round == 0 then stats.objects = stats.objects + 1 end
    if verbose then say("[sweep] " .. entry.name .. (object ~= nil and " with an object" or " without an object")) end
    for _, name in ipairs(methods) do
        if excludedMembers[name] then
            if round == 0 then say("[sweep] " .. entry.name .. "." .. name .. " left out: " .. excludedMembers[name]) end
        elseif name ~= "New" or object == nil then
            local f = rawget(class, name)
            local where = entry.name .. "." .. name
            if round == 0 then stats.members = stats.members + 1 end
            sweepMethod(where, f, object)
            if gone ~= nil then sweepMethod(where .. " (destroyed)", f, gone) end
            -- nil as the object, through a dot call.
            try(where .. " (nil)", f, nil)
        end
    end
    for _, name in ipairs(names) do
        if not excludedMembers[name] then
            if round == 0 then stats.variables = stats.variables + 1 end
            -- Instance variables on the object; static ones on the class table.
            local holder = object
            if holder == nil then holder = class end
            sweepVariable(entry.name .. "." .. name, holder, name, variables[name])
            if gone ~= nil then try(entry.name .. "." .. name .. " (destroyed)", function() return gone[name] end) end
        end
    end
    if object ~= nil then sweepState(entry, object, methods, names) end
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

local classes = collectClasses()
say("[sweep] " .. #classes .. " classes, " .. rounds .. " rounds")
-- The base class's table of a class table (held under a key of the binding layer's own).
local function baseOf(class)
    for k, v in pairs(class) do
        if type(k) == "userdata" and type(v) == "table" and type(rawget(v, ".name")) == "string" then return v end
    end
    return nil
end

-- An object for every class that can make one, then for the others an object of a class
-- derived from them (a base class's members run on it).
for _, entry in ipairs(classes) do
    if only == "" or string.find(entry.name, only, 1, true) then
        local object = instanceOf(entry.table)
        if object ~= nil then
            objectsByClass[entry.table] = object
            objectsByName[entry.name] = object
        end
    end
end
for _, entry in ipairs(classes) do
    local object = objectsByClass[entry.table]
    if object ~= nil then
        local base = baseOf(entry.table)
        for _ = 1, 8 do
            if base == nil then break end
            if objectsByClass[base] == nil then
                objectsByClass[base] = object
                objectsByName[rawget(base, ".name")] = object
            end
            base = baseOf(base)
        end
    end
end

-- All at once, before the first frame: members may clear the scheduler's listeners. What they
-- leave queued runs in the frames after.
for r = 0, rounds - 1 do
  round = r
  for _, entry in ipairs(classes) do
    if only == "" or string.find(entry.name, only, 1, true) then
        if verbose then say("[sweep] round " .. r .. ", class " .. entry.name) end
        local ok, err = pcall(sweepClass, entry)
        if not ok then note(entry.name, err) end
        -- A member may have turned the log off (GameRoot:UpdateLogEnable(true)): the sweep
        -- reports through it.
        pcall(function() GameRoot.Instance:UpdateLogEnable(false) end)
    end
  end
end
for _, go in ipairs(made) do pcall(Object.DestroyImmediate, go) end
say(string.format("[sweep] state kept within an object: %d objects over the rounds, %d calls", stateObjects, stateCalls))
say(string.format("[sweep] done: %d classes (%d with an object), %d members, %d variables, %d calls, %d refusals, %d C++ exceptions, %d non-text errors",
                        stats.classes, stats.objects, stats.members, stats.variables, stats.calls, stats.refusals, stats.bad, stats.odd))
