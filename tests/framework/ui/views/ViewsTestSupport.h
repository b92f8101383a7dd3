#pragma once
// The pieces the list tests share: a scroll view on a stepped UI scene, and a real Lua state with
// the delegate factory whose functions hand out and take back cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/views/ListViewDelegates.h"
#include "platform/lua/StackTraits.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "scripting/registry/DelegateFactory.h"
#include "support/LuaFixture.h"
#include "support/UITestSupport.h"

namespace ViewsTests {

// A clamped scroll view of `viewSize` on an 800 x 600 screen; the content is a child the list
// sizes and centres.
struct ScrollView {
    UITests::UIScene ui{800, 600};
    Zemble::RectTransform* view = nullptr;
    Zemble::RectTransform* content = nullptr;
    Zemble::UI::ScrollRect* scroll = nullptr;

    explicit ScrollView(Zemble::Vector2 viewSize = {300, 300}) {
        view = ui.Add<Zemble::UI::Image>("View", viewSize)->rectTransform();
        Zemble::GameObject* go = Zemble::GameObject::Create("Content");
        content = go->AddComponent<Zemble::RectTransform>();
        content->SetParent(view, false);
        scroll = view->gameObject()->AddComponent<Zemble::UI::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(view);
        scroll->movementType = Zemble::UI::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
    }
    template <class L>
    L* Add() {
        return view->gameObject()->AddComponent<L>();
    }
};

// Cells made (or reused) by the host for the Lua functions: named "Cell <index>" when handed out.
struct CellStore {
    static CellStore*& Current() {
        static CellStore* current = nullptr;
        return current;
    }
    std::vector<Zemble::GameObject*> pool;
    int made = 0;
    // The transform of the cell last given back, as it came.
    Zemble::Vector3 givenPosition, givenScale;
    Zemble::Quaternion givenRotation;
};

inline int TakeCell(lua_State* L) {
    CellStore& store = *CellStore::Current();
    int index = static_cast<int>(lua_tointeger(L, 1));
    Zemble::GameObject* go = nullptr;
    if (!store.pool.empty()) {
        go = store.pool.back();
        store.pool.pop_back();
    } else {
        go = Zemble::GameObject::Create("Cell");
        go->AddComponent<Zemble::RectTransform>();
        ++store.made;
    }
    go->SetName("Cell " + std::to_string(index));
    ZLua::StackTraits<Zemble::GameObject*>::Push(L, go);
    return 1;
}

inline int GiveCell(lua_State* L) {
    CellStore& store = *CellStore::Current();
    Zemble::GameObject* go = ZLua::StackTraits<Zemble::GameObject*>::Check(L, 1);
    store.givenPosition = go->transform()->localPosition();
    store.givenScale = go->transform()->localScale();
    store.givenRotation = go->transform()->localRotation();
    store.pool.push_back(go);
    return 0;
}

// A list's data source written in Lua: `count` cells; `requested` and `given` record the indices.
class LuaListFixture : public ZLuaTest::LuaFixture {
protected:
    void SetUp() override {
        ZLuaTest::LuaFixture::SetUp();
        Takrel::DelegateFactory::Init();
        CellStore::Current() = &cells;
        state->SetGlobal("TakeCell", &TakeCell);
        state->SetGlobal("GiveCell", &GiveCell);
        ASSERT_EQ(Run(R"(
            count, requested, given = 0, {}, {}
            function CellCount() return count end
            function GetCell(i) requested[#requested + 1] = i return TakeCell(i) end
            function Recycle(i, go) given[#given + 1] = i GiveCell(go) end
            function CellSize(i) return sizes[i + 1] end
            function Journal(t) return table.concat(t, ',') end
            function Forget() requested, given = {}, {} end
        )"),
                  "");
        scene = std::make_unique<ScrollView>();
    }
    // A fresh scene (the old one's objects, pooled cells included, are gone).
    void NewScene() {
        scene.reset();
        cells.pool.clear();
        scene = std::make_unique<ScrollView>();
    }
    void TearDown() override {
        scene.reset();
        CellStore::Current() = nullptr;
        ZLuaTest::LuaFixture::TearDown();
    }
    // Connects the Lua data source to a list.
    template <class L>
    void Connect(L* list, bool recycle = true) {
        using Takrel::DelegateFactory;
        list->CellCountDel = DelegateFactory::CreateDelegate<Takrel::ListView_CellCountDelegate>(state->GetFunction("CellCount"));
        list->GetCellDel = DelegateFactory::CreateDelegate<Takrel::ListView_GetCellDelegate>(state->GetFunction("GetCell"));
        list->GetCellSizeDel = DelegateFactory::CreateDelegate<Takrel::ListView_GetCellSizeDelegate>(state->GetFunction("CellSize"));
        if (recycle) list->RecycleCellDel = DelegateFactory::CreateDelegate<Takrel::ListView_RecycleCellDelegate>(state->GetFunction("Recycle"));
    }
    std::string Requested() { return Eval("Journal(requested)"); }
    std::string Given() { return Eval("Journal(given)"); }

    CellStore cells;
    std::unique_ptr<ScrollView> scene;
};

inline std::vector<std::string> Names(const std::vector<Zemble::GameObject*>& cells) {
    std::vector<std::string> names;
    for (auto* c : cells) names.push_back(c ? c->name() : "null");
    return names;
}

} // namespace ViewsTests
