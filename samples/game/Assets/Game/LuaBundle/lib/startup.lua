-- The start file: the host runs it once the Lua state is built (bindings, log globals, the
-- struct, socket, mime and cjson modules). It defines the global functions the host fetches
-- afterwards and starts the game logic.
print_log("[sample] startup.lua running; ZEMBLE_2020=" .. tostring(ZEMBLE_2020) ..
          " GAME_ASSETBUNDLE=" .. tostring(GAME_ASSETBUNDLE) .. " ZEMBLE_ANDROID=" .. tostring(ZEMBLE_ANDROID))

local cjson = require("cjson")
print_log("[sample] cjson encodes " .. cjson.encode({ready = true}))

local game = require("game/main")

-- The functions the host keeps after this file. Leaving one out is allowed: the host logs it
-- as missing and skips its calls (this sample leaves out "CheckMemoryLeak").
function GameUpdate() end
function GameStop()
    print_log("[sample] GameStop: the host is restarting the game")
    game.Stop()
end
function GameFocus(hasFocus) print_log("[sample] GameFocus " .. tostring(hasFocus)) end
function GamePause(paused) print_log("[sample] GamePause " .. tostring(paused)) end
function ExecuteGm(command) print_log("[sample] GM command: " .. tostring(command)) end
function Collectgarbage(option) return collectgarbage(option) end
function GetMainRoleLevel() return game.level end
function GetDebugTrackback() return debug.traceback() end
function SendInfoToLuaConsole(text) print_log("[sample] console: " .. tostring(text)) end
function GameClearCacheRestart() GameRoot.Instance:Restart() end
function PlayAudio(group, name) print_log("[sample] click sound " .. tostring(group) .. "/" .. tostring(name)) end
function GetRootNotice(notice) print_log("[sample] root notice " .. tostring(notice)) end

-- The host's event channel: attachment and raw-image events arrive once per frame as lists.
local function ignoreEvents() end
EnableGameObjAttachEvent = ignoreEvents
DisableGameObjAttachEvent = ignoreEvents
DestroyGameObjAttachEvent = ignoreEvents
EnableLoadRawImageEvent = ignoreEvents
DisableLoadRawImageEvent = ignoreEvents
DestroyLoadRawImageEvent = ignoreEvents
UIMouseClickEffectEvent = ignoreEvents
ProjectileSingleEffectEvent = ignoreEvents

game.Start()
