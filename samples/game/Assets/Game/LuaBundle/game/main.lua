-- The sample's game logic: a tour of what the scripts drive through the host's bindings. Per-
-- frame work through the scheduler, a web request when one is configured, the UI screen, the
-- 3D world, a server connection when one is configured, and a restart of the whole game.
local ticker = require("game/ticker")
local ui = require("game/ui")
local world = require("game/world")
local net = require("game/net")

local game = {level = 1}

local GameObject = Zemble.GameObject
local Time = Zemble.Time

-- A marker object that outlives the restart, so the second start knows it is one.
local MARKER = "SampleRestarted"

function game.Start()
    local restarted = GameObject.Find(MARKER) ~= nil
    print_log("[sample] game starting" .. (restarted and " again after the restart" or "") ..
              "; GetFPSSampler gives " .. tostring(GameRoot.Instance:GetFPSSampler()))
    ticker.Start(30)
    Scheduler.Delay(function()
        print_log("[sample] delayed task ran after 1 s of real time")
    end, 1.0)
    Scheduler.Delay(function()
        print_log("[sample] next-frame task ran")
    end)
    -- Only a loopback address is ever asked: SAMPLE_WEB_URL=http://127.0.0.1:PORT/path
    local url = os.getenv("SAMPLE_WEB_URL")
    if url and (url:match("^http://127%.0%.0%.1[:/]") or url:match("^http://localhost[:/]")) then
        UtilGrent.RequestGet(url, function(ok, text)
            print_log("[sample] web request to " .. url .. ": " .. tostring(ok) .. " " .. tostring(text))
        end)
    else
        print_log("[sample] no loopback web address configured (SAMPLE_WEB_URL): no web request")
    end

    -- The texture pool starts the asset pipeline (the shipped manifest) on its first load;
    -- the templates load through that pipeline once it runs.
    local function openAll()
        -- The first start speaks English, the one after the restart German (or the language
        -- SAMPLE_RESTART_LANGUAGE names, e.g. English to come back to the same one).
        local second = Zemble.SystemLanguage.German
        local name = os.getenv("SAMPLE_RESTART_LANGUAGE")
        if name then
            local ok, value = pcall(function() return Zemble.SystemLanguage[name] end)
            if ok and value then second = value else print_log("[sample] unknown SAMPLE_RESTART_LANGUAGE " .. name) end
        end
        ui.Open(restarted and second or Zemble.SystemLanguage.English)
        world.Open()
        net.Start()
    end
    TexturePool.Instance:Load(AssetID.New("sample/art", "icon.png"), function(texture)
        print_log("[sample] asset pipeline running: the texture pool loaded sample/art:icon.png (" .. tostring(texture) .. ")")
        openAll()
    end)

    -- The restart comes a few seconds after the screen and the world are up, once the screen
    -- has its language and the server (when there is one) has echoed everything.
    local restartAfter = tonumber(os.getenv("SAMPLE_RESTART_AFTER") or "") or 4
    local openedAt, tapped, restarting = nil, false, restarted
    game.listener = Scheduler.AddFrameListener(function()
        world.Update()
        local now = Time.realtimeSinceStartup
        if not openedAt then
            if ui.button and world.hero then openedAt = now end
            return
        end
        if not tapped then
            tapped = true
            ui.Tap()
        end
        if not restarting and now - openedAt >= restartAfter and ui.translated and net.done then
            restarting = true
            Zemble.Object.DontDestroyOnLoad(GameObject.New(MARKER))
            print_log(string.format("[sample] restart: GameRoot.Restart %.1f s after the tour opened", now - openedAt))
            GameRoot.Instance:Restart()
        end
    end)
    if restarted then print_log("[sample] restart: the game came up again") end
end

function game.Stop()
    if game.listener then
        Scheduler.RemoveFrameListener(game.listener)
        game.listener = nil
    end
    ticker.Stop()
    net.Stop()
    ui.Close()
    world.Close()
end

return game
