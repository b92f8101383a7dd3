// An engine object destroyed by a script while host code below the call still runs in it: it
// reads as destroyed at once, everywhere, but its storage is released only once the outermost
// call from the host into a script has returned. In the sanitizer build a host frame that read
// released storage would fail the run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectStore.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/ScriptCallScope.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaRef.h"
#include "support/LuaFixture.h"

namespace ZLuaTest {
namespace {

using Zemble::GameObject;
using Zemble::Object;

// Counts its frees; notes whether it still saw itself while its own OnDestroy ran.
class Keeper : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Keeper, Zemble::ScriptBehaviour)
public:
    static inline int freed = 0;
    static inline int destroyed = 0;
    static inline bool sawItselfInOnDestroy = false;
    ~Keeper() override { ++freed; }

    // A host frame under a script, as a component calling its script callback: after the call
    // it reads its own member whatever the script did, and says whether it lived (a negative
    // mark when it found itself destroyed).
    int CallThenRead(std::shared_ptr<ZLua::LuaFunction> fn) {
        Zemble::AliveCheck alive(this);
        fn->Call();
        const int read = mark;
        return alive ? read : -read;
    }
    // The same with a function the component holds itself, called from the host alone.
    bool CallOwn() {
        Zemble::AliveCheck alive(this);
        onUpdate->Call();
        return alive.Alive();
    }
    std::shared_ptr<ZLua::LuaFunction> onUpdate;
    int mark = 41;

protected:
    // The outermost call: its storage may be gone once the call returned, so it only asks.
    void Update() override {
        if (onUpdate) CallOwn();
    }
    void OnDestroy() override {
        ++destroyed;
        sawItselfInOnDestroy = Zemble::AliveCheck(this).Alive() && Zemble::Ref<Keeper>(this) != nullptr;
    }
};

Keeper* MakeKeeper(std::string name, GameObject* parent) {
    GameObject* go = GameObject::Create(std::move(name));
    if (parent) go->transform()->SetParent(parent->transform());
    return go->AddComponent<Keeper>();
}
GameObject* MakeObject(std::string name) { return GameObject::Create(std::move(name)); }
GameObject* OwnerOf(Keeper* k) { return k->gameObject(); }
void SetOnUpdate(Keeper* k, std::shared_ptr<ZLua::LuaFunction> fn) { k->onUpdate = std::move(fn); }
void Kill(Object* o) { Object::DestroyImmediate(o); }
void Later(Object* o) { Object::Destroy(o); }
int Freed() { return Keeper::freed; }
int Kept() { return static_cast<int>(Zemble::ObjectStore::KeptCount()); }
int Depth() { return Zemble::ScriptCallScope::Depth(); }
// A host frame between two script calls: calls `fn`, then says how many keepers were freed
// meanwhile.
int Nest(std::shared_ptr<ZLua::LuaFunction> fn) {
    fn->Call();
    return Keeper::freed;
}

class ScriptCallStorage : public LuaFixture {
protected:
    void SetUp() override {
        LuaFixture::SetUp();
        Keeper::freed = Keeper::destroyed = 0;
        Keeper::sawItselfInOnDestroy = false;
        auto& s = *state;
        s.BeginModule(nullptr);
        ZLua::ClassBuilder<Object>(s, "Object").End();
        ZLua::ClassBuilder<GameObject, Object>(s, "GameObject").End();
        ZLua::ClassBuilder<Zemble::Component, Object>(s, "Component").End();
        ZLua::ClassBuilder<Zemble::Behaviour, Zemble::Component>(s, "Behaviour").End();
        ZLua::ClassBuilder<Zemble::ScriptBehaviour, Zemble::Behaviour>(s, "ScriptBehaviour").End();
        ZLua::ClassBuilder<Keeper, Zemble::ScriptBehaviour>(s, "Keeper")
            .Method<&Keeper::CallThenRead>("CallThenRead")
            .End();
        ZLua::StaticLibraryBuilder(s, "World")
            .Method<&MakeKeeper>("MakeKeeper")
            .Method<&MakeObject>("MakeObject")
            .Method<&OwnerOf>("OwnerOf")
            .Method<&SetOnUpdate>("SetOnUpdate")
            .Method<&Kill>("Kill")
            .Method<&Later>("Later")
            .Method<&Freed>("Freed")
            .Method<&Kept>("Kept")
            .Method<&Depth>("Depth")
            .Method<&Nest>("Nest")
            .End();
        s.EndModule();
    }
    void TearDown() override {
        LuaFixture::TearDown();
        EXPECT_EQ(Zemble::ScriptCallScope::Depth(), 0);
        EXPECT_EQ(Zemble::ObjectStore::KeptCount(), 0u);
    }
    Zemble::FrameStepper frames;
};

TEST_F(ScriptCallStorage, AnObjectDestroyedUnderItsCallerReadsDestroyedAtOnceAndIsFreedAfterTheOutermostCall) {
    // What the callback destroys: the caller itself, its game object, or a game object above.
    struct Case {
        const char* name;
        const char* target;
    };
    const Case cases[] = {
        {"the component", "k"},
        {"its game object", "World.OwnerOf(k)"},
        {"its parent", "party"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keeper::freed = Keeper::destroyed = 0;
        Keeper::sawItselfInOnDestroy = false;
        ASSERT_EQ(Run("party = World.MakeObject('party'); k = World.MakeKeeper('walker', party)"), "");
        Zemble::Ref<Keeper> keeper(Object::FindObjectOfType<Keeper>());
        ASSERT_TRUE(keeper);
        // Called from the host as a component calls its callback: the outermost call.
        auto fn = Function(std::string(R"(function()
            local target = )") + c.target + R"(
            inside = k:CallThenRead(function() World.Kill(target) end)
            gone, freedInside, keptInside = tostring(k) == nil, World.Freed(), World.Kept()
        end)");
        fn->Call();
        EXPECT_EQ(Eval("inside"), "-41");  // the caller found itself destroyed and read its own storage
        EXPECT_EQ(Eval("gone"), "true");
        EXPECT_EQ(Eval("freedInside"), "0");
        EXPECT_EQ(Eval("keptInside > 0"), "true");
        EXPECT_EQ(Keeper::destroyed, 1);
        EXPECT_TRUE(Keeper::sawItselfInOnDestroy);
        EXPECT_FALSE(keeper);
        EXPECT_TRUE(keeper.IsDestroyed());
        EXPECT_EQ(Object::FindObjectOfType<Keeper>(), nullptr);
        EXPECT_EQ(Keeper::freed, 1);
        EXPECT_EQ(Zemble::ObjectStore::KeptCount(), 0u);
        Object::DestroyImmediate(GameObject::Find("party"));
    }
}

TEST_F(ScriptCallStorage, NestedCallsKeepTheStorageUntilTheOutermostReturns) {
    ASSERT_EQ(Run("k = World.MakeKeeper('walker', nil)"), "");
    auto outer = Function(R"(function()
        freedBetween = World.Nest(function()
            World.Nest(function() World.Kill(k) end)
            freedInner = World.Freed()
        end)
        depthInside = World.Depth()
    end)");
    outer->Call();
    EXPECT_EQ(Eval("freedInner"), "0");
    EXPECT_EQ(Eval("freedBetween"), "0");
    EXPECT_EQ(Eval("depthInside > 0"), "true");
    EXPECT_EQ(Zemble::ScriptCallScope::Depth(), 0);
    EXPECT_EQ(Keeper::freed, 1);
    // A chunk run by the host is an outermost call too.
    ASSERT_EQ(Run("k2 = World.MakeKeeper('other', nil); World.Kill(k2); freedInChunk = World.Freed()"), "");
    EXPECT_EQ(Eval("freedInChunk"), "1");
    EXPECT_EQ(Keeper::freed, 2);
}

TEST_F(ScriptCallStorage, ACallLeftByAnErrorStillReleasesWhatItKept) {
    ASSERT_EQ(Run("k = World.MakeKeeper('walker', nil)"), "");
    auto fn = Function("function() World.Kill(World.OwnerOf(k)); error('after the kill') end");
    EXPECT_THROW(fn->Call(), ZLua::LuaException);
    EXPECT_EQ(Keeper::destroyed, 1);
    EXPECT_EQ(Keeper::freed, 1);
    EXPECT_EQ(Zemble::ScriptCallScope::Depth(), 0);
    // The same when the error passes through a host frame between two script calls.
    ASSERT_EQ(Run("k = World.MakeKeeper('walker', nil)"), "");
    EXPECT_NE(Run("k:CallThenRead(function() World.Kill(k); error('inner') end)"), "");
    EXPECT_EQ(Keeper::freed, 2);
    EXPECT_EQ(Zemble::ScriptCallScope::Depth(), 0);
}

TEST_F(ScriptCallStorage, AFunctionHeldByTheObjectItDestroysLastsToTheEndOfItsCall) {
    ASSERT_EQ(Run("k = World.MakeKeeper('walker', nil); World.SetOnUpdate(k, function() World.Kill(World.OwnerOf(k)) end)"), "");
    Zemble::Ref<Keeper> keeper(Object::FindObjectOfType<Keeper>());
    ASSERT_TRUE(keeper);
    // The outermost call, from the host: the function's own storage goes with the keeper, but
    // only after its call has ended.
    EXPECT_FALSE(keeper->CallOwn());
    EXPECT_FALSE(keeper);
    EXPECT_EQ(Keeper::freed, 1);
}

TEST_F(ScriptCallStorage, NothingDestroyedInAFrameOutlivesIt) {
    // A frame callback that destroys its own object at once, and one that asks for the end of
    // the frame: after the frame both are gone and freed.
    ASSERT_EQ(Run(R"(
        a = World.MakeKeeper('now', nil)
        b = World.MakeKeeper('later', nil)
        World.SetOnUpdate(a, function() World.Kill(World.OwnerOf(a)) end)
        World.SetOnUpdate(b, function() World.Later(World.OwnerOf(b)) end)
    )"),
              "");
    frames.Step();
    EXPECT_EQ(Keeper::destroyed, 2);
    EXPECT_EQ(Keeper::freed, 2);
    EXPECT_EQ(Zemble::ObjectStore::KeptCount(), 0u);
    EXPECT_EQ(Eval("tostring(a) == nil and tostring(b) == nil"), "true");
    frames.Step(3);
    EXPECT_EQ(Keeper::freed, 2);
    EXPECT_EQ(Zemble::ObjectStore::KeptCount(), 0u);
}

} // namespace
} // namespace ZLuaTest

ZEMBLE_REGISTER_COMPONENT(ZLuaTest::Keeper)
