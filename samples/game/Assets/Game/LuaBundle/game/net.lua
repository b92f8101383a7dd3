-- The server connection: only to a loopback address given as SAMPLE_SERVER=127.0.0.1:PORT.
-- It turns the session key on, sends a few messages and logs what comes back.
local net = {}

local NetClient = NetClient
local MESSAGES = 3

local function log(text) print_log("[sample] net: " .. text) end

function net.Start()
    net.done = false
    local address = os.getenv("SAMPLE_SERVER")
    local host, port = nil, nil
    if address then host, port = address:match("^(127%.0%.0%.1):(%d+)$") end
    if not host then
        log("no loopback server configured (SAMPLE_SERVER=127.0.0.1:PORT): no connection")
        net.done = true
        return
    end
    local client = NetClient.New()
    net.client = client
    local echoes = 0
    client:Connect(host, tonumber(port), function(ok)
        log("connected to " .. address .. ": " .. tostring(ok))
        if not ok then
            net.done = true
            return
        end
        client:SetIsNeedEncryptMsg(true)
        client:TrySendEncryptKeyToServer()
        client:ListenMessage(function(bytes, len)
            echoes = echoes + 1
            -- A message is its 16-bit id and the text.
            log(string.format("echo %d of %d: \"%s\" (%d bytes)", echoes, MESSAGES, bytes:sub(3), len))
            if echoes == MESSAGES then net.done = true end
        end)
        client:StartReceive()
        for i = 1, MESSAGES do
            client:TrySendEncryptMsg(string.char(i, 0) .. "hello " .. i)
        end
        log(MESSAGES .. " messages sent with the session key on")
    end)
end

function net.Stop()
    if net.client then
        net.client:Disconnect()
        net.client:Clear()
        net.client = nil
    end
end

return net
