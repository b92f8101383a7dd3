-- The tour's 3D scene: the template sample/showcase:world.prefab (ground, walls, trees, a lamp,
-- the environment with its day-night cycle, the sun turned by its day-night profile and the
-- sky, a camera rig and the hero), then a path on the walk map, the hero walking it with the
-- camera following, and a bolt now and then.
local world = {}

local GameObject = Zemble.GameObject
local Object = Zemble.Object
local Time = Zemble.Time

local walkmap = require("game/walkmap")

local function log(text) print_log("[sample] world: " .. text) end

-- Cell (x, z) of the walk map is centred on (x - 7.5, 0, z - 7.5).
local function cellCentre(x, z) return Vector3.New(x - 7.5, 0, z - 7.5) end

local function findPath(grid, from, to)
    if not grid:FindWay(from[1], from[2], to[1], to[2]) then
        log(string.format("no way from (%d, %d) to (%d, %d)", from[1], from[2], to[1], to[2]))
        return nil
    end
    -- The corners of the way are enough: the hero walks straight from one to the next.
    grid:GenerateInflexPoints(0)
    local points = {}
    for i = 0, grid:GetPathLenth() - 1 do
        local x, z = grid:GetPathPoint(i, 0, 0)
        points[#points + 1] = {x, z}
    end
    -- The finder lists the way from the target back to the start.
    if points[1] and (points[1][1] ~= from[1] or points[1][2] ~= from[2]) then
        local reversed = {}
        for i = #points, 1, -1 do reversed[#reversed + 1] = points[i] end
        points = reversed
    end
    log(string.format("GridFindWay found a way with %d corners from (%d, %d) to (%d, %d)", #points, from[1], from[2], to[1], to[2]))
    return points
end

function world.Open(onOpened)
    local holder = GameObject.New("WorldLoader")
    holder:SetActive(false)
    local loader = holder:AddComponent("UIPrefabLoaderAsync")
    loader.Prefab = AssetID.New("sample/showcase", "world.prefab")
    loader:Wait(function(root)
        local t = root.transform
        log("scene \"" .. root.name .. "\" made from the template sample/showcase:world.prefab with " ..
            t:Find("Walls").childCount .. " walls")
        world.root = root
        world.hero = t:Find("Hero")
        world.sun = t:Find("Environment/Sun")
        world.bolt = t:Find("Bolt").gameObject
        world.target = t:Find("Lamp")

        local actor = world.hero.gameObject:GetComponent("ActorRender")
        actor:SetIsCastShadow(true)
        log("hero has an ActorRender (" .. tostring(actor) .. ")")

        local grid = GridFindWay.New(walkmap.width, walkmap.height, walkmap.valued)
        local loaded = grid:NewLoadData(walkmap.width, walkmap.height, walkmap.text, walkmap.valued)
        log(string.format("walk map %d x %d loaded: %s", grid.Width, grid.Height, tostring(loaded)))
        world.grid = grid
        world.ends = {{1, 1}, {14, 14}}
        world.path = findPath(grid, world.ends[1], world.ends[2])
        world.step = 1
        world.hero.position = cellCentre(1, 1)

        local follow = CameraFollow.Bind(t:Find("CameraRig").gameObject)
        follow.Distance = 9
        follow.Target = world.hero
        log("camera rig follows the hero")
        world.nextBolt = Time.time + 1
        -- The profile turns the sun in the frames after the scene is made.
        world.nextSunLog = Time.time + 0.5
        if onOpened then onOpened() end
    end)
    holder:SetActive(true)
end

local function walk(dt)
    local path = world.path
    if not path then return end
    local point = path[world.step]
    local goal = cellCentre(point[1], point[2])
    local position = world.hero.position
    local toGoal = goal - position
    local distance = toGoal:Magnitude()
    local stride = 3 * dt
    if distance <= stride then
        world.hero.position = goal
        log(string.format("hero at corner %d of %d, cell (%d, %d)", world.step, #path, point[1], point[2]))
        world.step = world.step + 1
        if world.step > #path then
            log(string.format("hero arrived at (%d, %d)", point[1], point[2]))
            world.ends = {world.ends[2], world.ends[1]}
            world.path = findPath(world.grid, world.ends[1], world.ends[2])
            world.step = 1
        end
    else
        world.hero.position = position + toGoal * (stride / distance)
        world.hero:LookAt(Vector3.New(goal.x, position.y, goal.z))
    end
end

-- The sun stands where the environment's day-night profile (sample/showcase:day.asset) puts it
-- for the profile's hour; the script only reports its height.
local function reportSun()
    if Time.time < world.nextSunLog then return end
    world.nextSunLog = Time.time + 2
    local forward = world.sun.forward
    local elevation = math.deg(math.asin(math.max(-1, math.min(1, -forward.y))))
    log(string.format("sun at %.0f degrees", elevation))
end

local function fireBolt()
    local bolt = Object.Instantiate(world.bolt)
    bolt:SetActive(true)
    bolt.transform.position = world.hero.position + Vector3.New(0, 1.2, 0)
    local target = world.target.position
    bolt:GetComponent("ProjectileSingle"):Play2(Vector3.New(0.3, 0.3, 0.3), target, 0, function()
        log("bolt hit the lamp")
    end, function()
        Object.Destroy(bolt)
    end)
    -- The launch restarted the bolt's own effect clock; its times are the template's.
    local clock = bolt:GetComponent("EffectControl")
    clock:WaitFinsh(function()
        log(string.format("bolt effect finished after its %.1f s and %.1f s fade-out", clock.Duration, clock.Fadeout))
    end)
    log(string.format("bolt fired at the lamp; its effect plays %.1f s, fading %.1f s", clock.Duration, clock.Fadeout))
end

function world.Update()
    if not world.hero then return end
    walk(Time.deltaTime)
    reportSun()
    if Time.time >= world.nextBolt then
        world.nextBolt = Time.time + 1.5
        fireBolt()
    end
end

-- As the screen does: quiet before the restart takes the scene down.
function world.Close()
    if world.root then
        world.root:SetActive(false)
        world.root = nil
        world.hero = nil
    end
end

return world
