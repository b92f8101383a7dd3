-- The sample's game logic: per-frame work through the scheduler, a delayed task and, when one
-- is configured, a web request.
local ticker = require("game/ticker")

local game = {level = 1}

function game.Start()
    print_log("[sample] game starting; GetFPSSampler gives " .. tostring(GameRoot.Instance:GetFPSSampler()))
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
end

return game
