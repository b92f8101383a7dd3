// The UI list and event bindings against a raw lua_pcall, timed in the same run:
// - a vertical list filling 1,000 cells through Lua `GetCellDelegate` and `GetCellSizeDelegate`:
//   the aim counts the two delegates called alone, per call, against a raw lua_pcall pushing an
//   int and reading the result (aim: within 2x, "calls_ratio"); "ratio" is the whole fill per
//   delegate call, the list's own work included, for information; "layout_ratio" is the same
//   fill through C++ delegates ("native_fill_ns", the list's own work) against placing the same
//   cells by hand ("placement_ns"). Each figure is the median of the rounds;
// - `OnPointerClick` raised by the host with one Lua handler against a raw lua_pcall of the
//   handler with the same event data (aim: within 2x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Median.h"

#include "framework/ui/binding/EventTriggerListener.h"
#include "framework/ui/views/LinearView.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scripting/bindings/Takrel_EventTriggerListenerWrap.h"
#include "scripting/bindings/Takrel_ListViewWrap.h"
#include "scripting/registry/DelegateFactory.h"
#include "scripting/registry/LuaBinder.h"

// Naming the binding classes keeps their self-registration in the program.
extern const void* const kListBindingsKept[];
const void* const kListBindingsKept[] = {
    reinterpret_cast<const void*>(&Takrel_ListViewWrap::Register),
    reinterpret_cast<const void*>(&Takrel_EventTriggerListenerWrap::Register),
};

namespace {

using namespace Zemble;

constexpr int kCells = 1000;

// A list whose fill the benchmark runs directly: the reload's size pass and data pass.
class FilledList : public Takrel::LinearView {
    ZEMBLE_COMPONENT(FilledList, Takrel::LinearView)
public:
    void Fill() {
        Update();
        Reload();
        LateUpdate();
    }
};

struct Fixture {
    FrameStepper frames;
    std::unique_ptr<ZLua::LuaState> lua = std::make_unique<ZLua::LuaState>();
    FilledList* list = nullptr;
    Takrel::EventTriggerListener* listener = nullptr;
    std::unique_ptr<EventSystems::PointerEventData> pointer;
    std::vector<GameObject*> cells;
    int sizeRef = LUA_NOREF, clickRef = LUA_NOREF, dataRef = LUA_NOREF, tracebackRef = LUA_NOREF;

    Fixture() {
        Debug::SetConsoleEnabled(false);
        lua->Start();
        Takrel::LuaBinder::Bind(*lua);
        Takrel::DelegateFactory::Init();
        lua_State* L = lua->L();

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystems::EventSystem>();
        GameObject* go = GameObject::Create("View");
        auto* view = go->AddComponent<RectTransform>();
        view->SetParent(canvas->transform(), false);
        // Tall enough to show every cell at once.
        view->SetSizeDelta({300, 100.0f * kCells});
        auto* content = GameObject::Create("Content")->AddComponent<RectTransform>();
        content->SetParent(view, false);
        auto* scroll = go->AddComponent<UI::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(view);
        scroll->movementType = UI::ScrollRect::MovementType::Unrestricted;
        list = go->AddComponent<FilledList>();
        list->scrollDirection = Takrel::LinearView::ScrollDirectionEnum::Vertical;
        // Given back cells stay where the Lua side keeps them.
        list->RecycleCellDel = Takrel::ListView_RecycleCellDelegate([](int, GameObject*) {});
        lua_newtable(L);
        for (int i = 0; i < kCells; ++i) {
            GameObject* cell = GameObject::Create("Cell");
            cell->AddComponent<RectTransform>();
            cells.push_back(cell);
            ZLua::StackTraits<GameObject*>::Push(L, cell);
            lua_rawseti(L, -2, i + 1);
        }
        lua_setglobal(L, "cells");
        ZLua::StackTraits<Takrel::ListView*>::Push(L, list);
        lua_setglobal(L, "list");

        listener = canvas->AddComponent<Takrel::EventTriggerListener>();
        pointer = std::make_unique<EventSystems::PointerEventData>(events);
        ZLua::StackTraits<Takrel::EventTriggerListener*>::Push(L, listener);
        lua_setglobal(L, "l");
        ZLua::StackTraits<EventSystems::PointerEventData*>::Push(L, pointer.get());
        lua_setglobal(L, "pdata");

        lua->DoString(R"(
            local size = Vector2.New(300, 100)
            function CellSize(i) return size end
            function GetCell(i) return cells[i + 1] end
            list.CellCountDel = Takrel.ListView.CellCountDelegate(function() return #cells end)
            list.GetCellSizeDel = Takrel.ListView.GetCellSizeDelegate(CellSize)
            list.GetCellDel = Takrel.ListView.GetCellDelegate(GetCell)
            clicks = 0
            function OnClick(d) clicks = clicks + 1 end
            l.PointerClickEvent = l.PointerClickEvent + OnClick
            function Plain(i) return i end
        )");
        lua_getglobal(L, "Plain");
        sizeRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_getglobal(L, "OnClick");
        clickRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_getglobal(L, "pdata");
        dataRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_getglobal(L, "debug");
        lua_getfield(L, -1, "traceback");
        tracebackRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pop(L, 1);
        frames.Step();
        list->Fill();
        list->Fill();
        if (list->ActiveCellsEndIndex() - list->ActiveCellsStartIndex() != kCells) std::abort();
    }
};

Fixture& TheFixture() {
    static Fixture f;
    return f;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// The reference: a raw protected call pushing an int and reading the result, as many times.
double RawIntCalls(Fixture& f, int calls) {
    lua_State* L = f.lua->L();
    long sum = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) {
        const int top = lua_gettop(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, f.tracebackRef);
        lua_rawgeti(L, LUA_REGISTRYINDEX, f.sizeRef);
        lua_pushinteger(L, i);
        if (lua_pcall(L, 1, 1, top + 1) != 0) std::abort();
        sum += lua_tointeger(L, -1);
        lua_settop(L, top);
    }
    benchmark::DoNotOptimize(sum);
    return Since(start) / calls;
}

void BM_ListFill1000ThroughLua_Ratio(benchmark::State& state) {
    Fixture& f = TheFixture();
    constexpr int kCalls = 2 * kCells;  // a size and a cell per cell
    const auto luaCount = f.list->CellCountDel;
    const auto luaSize = f.list->GetCellSizeDel;
    const auto luaCell = f.list->GetCellDel;
    std::vector<double> fill, calls, native, raw, placement;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        f.list->Fill();
        fill.push_back(Since(start) / kCalls);

        start = std::chrono::steady_clock::now();
        float height = 0;
        for (int i = 0; i < kCells; ++i) {
            height += luaSize(i).y;
            benchmark::DoNotOptimize(luaCell(i));
        }
        benchmark::DoNotOptimize(height);
        calls.push_back(Since(start) / kCalls);

        // The same fill through C++ delegates: the list's own share.
        f.list->CellCountDel = Takrel::ListView_CellCountDelegate([] { return kCells; });
        f.list->GetCellSizeDel = Takrel::ListView_GetCellSizeDelegate([](int) { return Vector2(300, 100); });
        f.list->GetCellDel = Takrel::ListView_GetCellDelegate([&f](int i) { return f.cells[static_cast<std::size_t>(i)]; });
        start = std::chrono::steady_clock::now();
        f.list->Fill();
        native.push_back(Since(start));
        f.list->CellCountDel = luaCount;
        f.list->GetCellSizeDel = luaSize;
        f.list->GetCellDel = luaCell;

        raw.push_back(RawIntCalls(f, kCalls));

        // The list's own layout against placing the same cells by hand where it puts them.
        start = std::chrono::steady_clock::now();
        float y = 0;
        for (GameObject* cell : f.cells) {
            auto* rt = cell->GetComponent<RectTransform>();
            rt->SetAnchorMin(Vector2::up);
            rt->SetAnchorMax(Vector2::up);
            rt->SetSizeDelta({300, 100});
            rt->SetAnchoredPosition({150, -y - 50});
            y += 100;
        }
        placement.push_back(Since(start));
    }
    const double medianFill = Median(fill), medianCalls = Median(calls), medianNative = Median(native);
    const double medianRaw = Median(raw), medianPlacement = Median(placement);
    if (f.list->ActiveCellsEndIndex() - f.list->ActiveCellsStartIndex() != kCells) std::abort();
    state.counters["fill_ns_per_call"] = medianFill;
    state.counters["delegate_ns_per_call"] = medianCalls;
    state.counters["native_fill_ns"] = medianNative;
    state.counters["raw_ns"] = medianRaw;
    state.counters["ratio"] = medianRaw > 0 ? medianFill / medianRaw : 0;
    state.counters["calls_ratio"] = medianRaw > 0 ? medianCalls / medianRaw : 0;
    state.counters["placement_ns"] = medianPlacement;
    state.counters["layout_ratio"] = medianPlacement > 0 ? medianNative / medianPlacement : 0;
}

void BM_PointerClickOneLuaHandler_Ratio(benchmark::State& state) {
    Fixture& f = TheFixture();
    lua_State* L = f.lua->L();
    constexpr int kCalls = 100000;
    std::vector<double> eventRounds, rawRounds;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) f.listener->OnPointerClick(*f.pointer);
        eventRounds.push_back(Since(start) / kCalls);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) {
            const int top = lua_gettop(L);
            lua_rawgeti(L, LUA_REGISTRYINDEX, f.tracebackRef);
            lua_rawgeti(L, LUA_REGISTRYINDEX, f.clickRef);
            lua_rawgeti(L, LUA_REGISTRYINDEX, f.dataRef);
            if (lua_pcall(L, 1, 0, top + 1) != 0) std::abort();
            lua_settop(L, top);
        }
        rawRounds.push_back(Since(start) / kCalls);
    }
    lua_getglobal(L, "clicks");
    const double clicks = lua_tonumber(L, -1);
    lua_pop(L, 1);
    if (clicks < 2.0 * kCalls) std::abort();
    ReportMedians(state, "event_ns", eventRounds, "raw_ns", rawRounds);
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(FilledList)

BENCHMARK(BM_ListFill1000ThroughLua_Ratio)->Iterations(20);
BENCHMARK(BM_PointerClickOneLuaHandler_Ratio)->Iterations(10);
