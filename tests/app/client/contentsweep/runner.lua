-- The content sweep's game: places every case template of the packed sweep bundle, a batch at
-- a time, destroys the objects its references were pointed at ("SweepGone ..."), runs painted
-- frames over what is left and takes the batch away. The host's test reads the summary and the
-- log: nothing may crash, no frame step may throw, and every refusal must name its asset and
-- its field. SWEEP_CASES (the list of template names) is written above this by the test.
local verbose = (os.getenv("SWEEP_VERBOSE") or "") ~= ""
local batchSize = 10
-- Frames a batch may take to load, and painted frames over each placed batch.
local loadFrames, paintFrames = 40, 2

local function say(text)
    print_log(text)
    io.stderr:write(text, "\n")
end

local function place(asset, done)
    local holder = GameObject.New("Case " .. asset)
    holder:SetActive(false)
    local loader = holder:AddComponent("UIPrefabLoaderAsync")
    loader.Prefab = AssetID.New("sweep/all", asset)
    loader:Wait(done)
    holder:SetActive(true)
    return holder
end

-- Children named "SweepGone ..." anywhere below the object.
local function destroyTargets(transform)
    for i = transform.childCount - 1, 0, -1 do
        local child = transform:GetChild(i)
        if string.sub(child.gameObject.name, 1, 9) == "SweepGone" then
            Zemble.Object.DestroyImmediate(child.gameObject)
        else
            destroyTargets(child)
        end
    end
end

local camera = GameObject.New("Sweep Camera")
camera.tag = "MainCamera"
camera:AddComponent("Camera")
camera.transform.localPosition = Vector3.New(0, 5, -20)

local next, placed, unplaced = 1, 0, 0
local holders, pending, waited, stage = {}, 0, 0, "start"
-- The asset pipeline reads its manifest over the first frames: a template is placed once it
-- has (tried again until then), before the cases start.
local probe, probed, tries = nil, false, 0
EachFrame(function()
    if stage == "start" then
        if probed then
            pcall(Zemble.Object.DestroyImmediate, probe)
            stage = "load"
        elseif probe == nil or waited > 20 then
            if probe ~= nil then pcall(Zemble.Object.DestroyImmediate, probe) end
            tries = tries + 1
            if tries > 30 then
                say("[content sweep] the asset pipeline never placed a template")
                return true
            end
            probe = place(SWEEP_CASES[1], function() probed = true end)
            waited = 0
        else
            waited = waited + 1
        end
        return false
    end
    if stage == "load" then
        if next > #SWEEP_CASES then
            Zemble.Object.DestroyImmediate(camera)
            say(string.format("[content sweep] done: %d templates, %d placed, %d not placed", #SWEEP_CASES, placed, unplaced))
            return true
        end
        for _ = 1, batchSize do
            if next > #SWEEP_CASES then break end
            local asset = SWEEP_CASES[next]
            next = next + 1
            pending = pending + 1
            local entry = {asset = asset}
            entry.holder = place(asset, function(copy)
                if entry.copy ~= nil then return end
                entry.copy = copy
                pending = pending - 1
                placed = placed + 1
                if verbose then say("[content sweep] placed " .. asset) end
            end)
            holders[#holders + 1] = entry
        end
        stage, waited = "wait", 0
    elseif stage == "wait" then
        waited = waited + 1
        if pending == 0 or waited > loadFrames then
            for _, entry in ipairs(holders) do
                if entry.copy == nil then
                    unplaced = unplaced + 1
                    say("[content sweep] not placed: " .. entry.asset)
                elseif entry.copy ~= nil then
                    pcall(destroyTargets, entry.copy.transform)
                end
            end
            stage, waited = "paint", 0
        end
    else
        waited = waited + 1
        if waited >= paintFrames then
            for _, entry in ipairs(holders) do pcall(Zemble.Object.DestroyImmediate, entry.holder) end
            holders, pending, stage = {}, 0, "load"
        end
    end
    return false
end)
