-- A frame listener on the scheduler: counts frames and reports every `every` frames.
local ticker = {frames = 0}

function ticker.Start(every)
    ticker.handle = Scheduler.AddFrameListener(function()
        ticker.frames = ticker.frames + 1
        if ticker.frames % every == 0 then
            print_log("[sample] frame listener: " .. ticker.frames .. " frames, Lua memory " ..
                      string.format("%.0f", collectgarbage("count")) .. " KiB")
        end
    end)
end

function ticker.Stop()
    if ticker.handle then
        Scheduler.RemoveFrameListener(ticker.handle)
        ticker.handle = nil
    end
end

return ticker
