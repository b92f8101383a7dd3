-- The tour's screen: an object template from the bundle "sample/ui" placed by a template
-- loader, then filled from here. Its name table hands out the catalog table and the widgets.
local ui = {}

local I18N = I18N
local GameObject = Zemble.GameObject
local Object = Zemble.Object

local CELLS = 50

local function log(text) print_log("[sample] ui: " .. text) end

-- The list view asks for cells by index; they are copies of the hidden cell template, kept
-- for reuse when the view gives them back.
local function connectList(list, template)
    local spare = {}
    local made = 0
    list.CellCountDel = Takrel.ListView.CellCountDelegate(function() return CELLS end)
    list.GetCellSizeDel = Takrel.ListView.GetCellSizeDelegate(function() return Vector2.New(380, 40) end)
    list.GetCellDel = Takrel.ListView.GetCellDelegate(function(index)
        local cell = table.remove(spare)
        if not cell then
            cell = Object.Instantiate(template)
            made = made + 1
        end
        cell:SetActive(true)
        -- The page view stacks its cells upwards: the top one shows the first item.
        cell:GetComponent("UIVariableTable"):FindVariable("label"):SetString(I18N.GetString("Item {0}", CELLS - index))
        return cell
    end)
    list.RecycleCellDel = Takrel.ListView.RecycleCellDelegate(function(index, cell)
        cell:SetActive(false)
        spare[#spare + 1] = cell
    end)
    list:Reload(function()
        log(string.format("list view holds %d cells from Lua; cells %d..%d are shown (%d made)", CELLS,
                          list.ActiveCellsStartIndex, list.ActiveCellsEndIndex, made))
    end)
    -- About ten cells fit: the bottom one is index 40, the top one index 49 ("Item 1").
    list:JumpToIndex(CELLS - 10)
end

function ui.Open(language, onOpened)
    local holder = GameObject.New("TourScreenLoader")
    holder:SetActive(false)
    local loader = holder:AddComponent("UIPrefabLoaderAsync")
    loader.Prefab = AssetID.New("sample/ui", "screen.prefab")
    loader:Wait(function(screen)
        log("screen \"" .. screen.name .. "\" made from the template sample/ui:screen.prefab")
        local names = screen:GetComponent("UINameTable")

        -- The localised title: the catalog table names one message catalog per language; once
        -- it is read, the variable table shows the translated texts.
        local variables = screen:GetComponent("UIVariableTable")
        local function translate()
            variables:FindVariable("title"):SetString(I18N.GetString("Host tour"))
            variables:FindVariable("caption"):SetString(I18N.GetString("Tap me"))
            log("language " .. tostring(I18N.Language) .. ": title \"" .. I18N.GetString("Host tour") ..
                "\", button \"" .. I18N.GetString("Tap me") .. "\"")
        end
        ui.languageHandle = I18N.ListenLanguageChanged(function()
            ui.translated = true
            translate()
        end)
        -- A language that is current already (a restart back to it) changes nothing and tells
        -- no listener: its catalog is the one in use, so the texts are taken from it now.
        local already = I18N.Language == language
        I18N.Catalog = names:Find("catalog")
        I18N.Language = language
        if already and I18N.GetString("Host tour") ~= "Host tour" then
            ui.translated = true
            translate()
        end

        connectList(screen.transform:Find("Panel/List"):GetComponent("PageView"), names:Find("cell"))

        -- The same variable table drives the score text and the icon image.
        ui.score = variables:FindVariable("score")
        ui.score:SetString(I18N.GetString("Score {0}", 0))
        variables:FindVariable("icon"):SetAsset("sample/ui", "star.png")
        log("variable table set: score text and icon sample/ui:star.png")

        local joystick = names:Find("joystick")
        joystick:AddDragUpdateListener(function(offset) log("joystick moved " .. tostring(offset)) end)
        log("joystick ready")

        ui.button = names:Find("button")
        ui.button:AddPointerClickListener(function()
            ui.clicks = (ui.clicks or 0) + 1
            log("button clicked (" .. ui.clicks .. ")")
            ui.score:SetString(I18N.GetString("Score {0}", ui.clicks * 10))
        end)
        ui.screen = screen
        if onOpened then onOpened() end
    end)
    holder:SetActive(true)
end

-- No pointer moves in a headless run: the script taps the button through its listener.
function ui.Tap()
    if ui.button then ui.button:OnPointerClick(nil) end
end

-- The restart takes the scene down a frame later: the screen goes quiet now, so that nothing
-- in it calls into the Lua state being closed.
function ui.Close()
    if ui.screen then
        ui.screen:SetActive(false)
        ui.screen = nil
        ui.button = nil
    end
    if ui.languageHandle then
        I18N.UnlistenLanguageChanged(ui.languageHandle)
        ui.languageHandle = nil
    end
end

return ui
