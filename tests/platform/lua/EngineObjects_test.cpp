#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/LuaFixture.h"
#include "platform/engine/base/Event.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/lua/Bind.h"

namespace ZLuaTest {
namespace {

using Zemble::GameObject;
using Zemble::Object;

// A host class with an engine event and an engine delegate field.
struct Sampler {
    Zemble::Event<int> FPSEvent;
    Zemble::Delegate<int(int)> scale;
    int Raise(int v) {
        FPSEvent.Invoke(v);
        return static_cast<int>(FPSEvent.Count());
    }
    int Scale(int v) const { return scale ? scale(v) : v; }
};

class Spinner : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Spinner, Zemble::ScriptBehaviour)
public:
    int updates = 0, awakes = 0;
    int Updates() const { return updates; }

protected:
    void Awake() override { ++awakes; }
    void Update() override { ++updates; }
};

// Only Gauge has a binding. Each class puts another base first, so a FancyGauge's own address,
// its component part and its Gauge part all differ.
struct Badge {
    virtual ~Badge() = default;
    int badge = 3;
};
class Gauge : public Badge, public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Gauge, Zemble::ScriptBehaviour)
public:
    int level = 42;
    int Level() const { return level; }
};
struct Marker {
    virtual ~Marker() = default;
    int mark = 9;
};
class FancyGauge : public Marker, public Gauge {
    ZEMBLE_COMPONENT(FancyGauge, Gauge)
};

Zemble::Ref<GameObject> fancy;
Zemble::Component* MakeFancy() {
    fancy = GameObject::Create("fancy");
    return fancy->AddComponent<FancyGauge>();
}
Gauge* FancyAsGauge() { return fancy->GetComponent<FancyGauge>(); }
FancyGauge* FancyExact() { return fancy->GetComponent<FancyGauge>(); }
int GaugeLevel(Gauge* gauge) { return gauge ? gauge->level : -1; }
int FancyMark(FancyGauge* gauge) { return gauge ? gauge->mark : -1; }

Spinner* MakeSpinner() { return GameObject::Create("spinner")->AddComponent<Spinner>(); }

Zemble::Ref<GameObject> made;
GameObject* Make(std::string name) {
    made = GameObject::Create(std::move(name));
    return made.get();
}
Zemble::Ref<GameObject> Made() { return made; }
void Kill(Object* o) { Object::DestroyImmediate(o); }
Zemble::Vector3 Double(Zemble::Vector3 v) { return v * 2.0f; }
Zemble::Color Reddish() { return Zemble::Color(1, 0.5f, 0, 1); }
Zemble::Ray MakeRay() { return Zemble::Ray(Zemble::Vector3(0, 1, 0), Zemble::Vector3(0, 0, 2)); }
float RectArea(Zemble::Rect r) { return r.width * r.height; }
std::string GoName(const GameObject* g) { return g->name(); }
void SetGoName(GameObject* g, std::string n) { g->SetName(std::move(n)); }

class EngineObjects : public LuaFixture {
protected:
    void SetUp() override {
        LuaFixture::SetUp();
        auto& s = *state;
        s.BeginModule(nullptr);
        s.BeginModule("ZembleEngine");
        ZLua::ClassBuilder<Object>(s, "ZembleEngine.Object").Method<&Object::GetInstanceID>("GetInstanceID").End();
        ZLua::ClassBuilder<GameObject, Object>(s, "ZembleEngine.GameObject")
            .Property<&GoName, &SetGoName>("name")
            .Method<&GameObject::transform>("GetTransform")
            .End();
        s.EndModule();
        ZLua::ClassBuilder<Sampler>(s, "FPSSampler")
            .Constructors<ZLua::Ctor<>>()
            .Method<&Sampler::Raise>("Raise")
            .Method<&Sampler::Scale>("Scale")
            .Event<&Sampler::FPSEvent>("FPSEvent")
            .Field<&Sampler::scale>("scale")
            .End();
        ZLua::ClassBuilder<Spinner, Zemble::ScriptBehaviour>(s, "Spinner")
            .Lifecycle<ZLua::LifecycleStep::Awake>()
            .Lifecycle<ZLua::LifecycleStep::Update>()
            .Method<&Spinner::Updates>("Updates")
            .End();
        ZLua::ClassBuilder<Gauge, Zemble::ScriptBehaviour>(s, "Gauge").Method<&Gauge::Level>("Level").End();
        ZLua::StaticLibraryBuilder(s, "World")
            .Method<&MakeSpinner>("MakeSpinner")
            .Method<&MakeFancy>("MakeFancy")
            .Method<&FancyAsGauge>("FancyAsGauge")
            .Method<&FancyExact>("FancyExact")
            .Method<&GaugeLevel>("GaugeLevel")
            .Method<&FancyMark>("FancyMark")
            .Method<&Make>("Make")
            .Method<&Made>("Made")
            .Method<&Kill>("Kill")
            .Method<&Double>("Double")
            .Method<&Reddish>("Reddish")
            .Method<&MakeRay>("MakeRay")
            .Method<&RectArea>("RectArea")
            .End();
        s.EndModule();
    }
    // A fresh engine for each test, reset again afterwards.
    Zemble::FrameStepper frames;
};

TEST_F(EngineObjects, HandlesFollowTheEngineObjectsLife) {
    ASSERT_EQ(Run("a = World.Make('hero'); b = World.Make('other'); t = a:GetTransform()"), "");
    EXPECT_EQ(Eval("a.name"), "hero");
    EXPECT_EQ(Eval("rawequal(World.Made(), b)"), "true");
    EXPECT_EQ(Eval("tostring(t):len() > 0"), "true");
    EXPECT_EQ(Eval("a == b"), "false");
    // GameObject and Transform tables share one __eq value.
    EXPECT_EQ(Eval("rawequal(getmetatable(a).__eq, getmetatable(t).__eq)"), "true");
    ASSERT_EQ(Run("World.Kill(a); World.Kill(b)"), "");
    EXPECT_EQ(Eval("a == b"), "true");
    EXPECT_EQ(Eval("a.name"), "error: attempt to index name on a nil value");
    EXPECT_EQ(Eval("tostring(a)"), "nil");
    EXPECT_EQ(Eval("a:GetInstanceID()"), "error: Object reference not set to an instance of an object");
    // A handle to a destroyed object pushes as nil.
    EXPECT_EQ(Eval("World.Made() == nil"), "true");
}

TEST_F(EngineObjects, AComponentWithoutBindingReachesLuaAsItsNearestBoundBase) {
    // Handed out as a plain component, then as its bound base: one handle, whose methods read
    // the object through the bound class's own pointer.
    ASSERT_EQ(Run("g = World.MakeFancy()"), "");
    EXPECT_EQ(Eval("g:Level()"), "42");
    EXPECT_EQ(Eval("rawequal(World.FancyAsGauge(), g)"), "true");
    fancy->GetComponent<FancyGauge>()->level = 7;
    EXPECT_EQ(Eval("g:Level()"), "7");
}

// Whichever member first hands a component over (as a plain component, as its bound base, as its
// own class that has no binding yet), the script gets one value of its most derived bound class,
// which every member asking for that class takes; once its own class is bound, the value it
// already holds is of that class too.
TEST_F(EngineObjects, AValuesClassIsTheMostDerivedBoundOneWhicheverMemberFirstHandsItOver) {
    int held = 0;
    for (const char* first : {"World.MakeFancy()", "World.FancyAsGauge()", "World.FancyExact()"}) {
        SCOPED_TRACE(first);
        if (std::string(first) != "World.MakeFancy()") MakeFancy();
        ASSERT_EQ(Run(std::string("g = ") + first), "");
        EXPECT_EQ(Eval("getmetatable(g)['.name']"), "Gauge");
        EXPECT_EQ(Eval("World.GaugeLevel(g)"), "42");
        EXPECT_EQ(Eval("rawequal(World.FancyAsGauge(), g) and rawequal(World.FancyExact(), g)"), "true");
        EXPECT_THAT(EvalFirstLine("World.FancyMark(g)"), ::testing::HasSubstr("FancyGauge expected, got Gauge)"));
        ASSERT_EQ(Run("held" + std::to_string(++held) + " = g"), "");
    }
    // The class bound later: the values held take it when a member asks for it, or when the
    // object is handed over again.
    state->BeginModule(nullptr);
    ZLua::ClassBuilder<FancyGauge, Gauge>(*state, "FancyGauge").End();
    state->EndModule();
    EXPECT_EQ(Eval("World.FancyMark(held1)"), "9");
    EXPECT_EQ(Eval("getmetatable(held1)['.name']"), "FancyGauge");
    EXPECT_EQ(Eval("World.GaugeLevel(held1)"), "42");
    EXPECT_EQ(Eval("getmetatable(held2)['.name']"), "Gauge");
    EXPECT_EQ(Eval("rawequal(World.FancyAsGauge(), g) and getmetatable(g)['.name']"), "FancyGauge");
}

TEST_F(EngineObjects, EngineEventsAndDelegatesTakeLuaFunctions) {
    ASSERT_EQ(Run(R"(
        s = FPSSampler.New()
        hits = 0
        local f = function(v) hits = hits + v end
        s.FPSEvent = s.FPSEvent + f
        s.FPSEvent = s.FPSEvent + f
        first = s:Raise(2)
        s.FPSEvent = s.FPSEvent - f
        second = s:Raise(3)
        s.FPSEvent = s.FPSEvent - f
        third = s:Raise(4)
    )"), "");
    EXPECT_EQ(Eval("hits .. ' ' .. first .. ' ' .. second .. ' ' .. third"), "7 2 1 0");
    EXPECT_EQ(Eval("(function() s.scale = function(v) return v * 10 end; return s:Scale(3) end)()"), "30");
    // Delegates combine in Lua; removing a function takes out the entry it made.
    ASSERT_EQ(Run(R"(
        calls = ''
        local a = function(v) calls = calls .. 'a' return v end
        local b = function(v) calls = calls .. 'b' return v + 1 end
        s.scale = a
        s.scale = s.scale + b
        r1 = s:Scale(1)
        s.scale = s.scale - b
        r2 = s:Scale(1)
    )"), "");
    EXPECT_EQ(Eval("calls .. ' ' .. r1 .. ' ' .. r2"), "aba 2 1");
    EXPECT_EQ(EvalFirstLine("(function() s.FPSEvent = 1 end)()"),
              "error: The event 'FPSSampler.FPSEvent' can only appear on the left hand side of += or -= when used outside of the type 'FPSSampler'");
}

TEST_F(EngineObjects, VectorLikeValuesAreTheBaseScriptsTables) {
    EXPECT_EQ(Eval("World.Double(Vector3.New(1, 2, 3))"), "(2.0, 4.0, 6.0)");
    EXPECT_EQ(Eval("getmetatable(World.Double(Vector3.New())) == Vector3"), "true");
    EXPECT_EQ(Eval("World.Reddish().g"), "0.5");
    EXPECT_EQ(Eval("World.MakeRay().direction.z"), "1");
    EXPECT_EQ(Eval("World.RectArea(Rect.New(0, 0, 2, 3))"), "6");
    EXPECT_EQ(Eval("World.Double(5)"), "error: bad argument #1 to 'Double' (Vector3 expected, got number)");
    // Read as a plain index would: a missing field is asked of the metatable (nil reads as 0),
    // a field the table has is not, numeric text converts.
    EXPECT_EQ(Eval("World.Double({x = 1, y = '2'})"), "(2.0, 4.0, 0.0)");
    EXPECT_EQ(Eval("World.Double(setmetatable({x = 0}, {__index = {x = 7, y = 3}}))"), "(0.0, 6.0, 0.0)");
    EXPECT_EQ(Eval("World.Double(setmetatable({}, {__index = function(_, k) return k == 'z' and 4 or nil end}))"),
              "(0.0, 0.0, 8.0)");
}

TEST_F(EngineObjects, LifecycleStepsRunOnceMoreWhenCalledFromLua) {
    ASSERT_EQ(Run("sp = World.MakeSpinner(); sp:Update(); sp:Update(); sp:Awake()"), "");
    EXPECT_EQ(Eval("sp:Updates()"), "2");
    EXPECT_EQ(Eval("Spinner.Update(nil)"), "error: Object reference not set to an instance of an object");
}

TEST_F(EngineObjects, WeakRecordOfAdaptersByFunction) {
    ASSERT_EQ(Run("function H() end"), "");
    auto fn = state->GetFunction("H");
    auto adapter = std::make_shared<ZLua::LuaDelegateOf<void()>>(fn, nullptr, false);
    state->RecordDelegate(fn->Reference(), -1, adapter);
    state->RecordDelegate(0, -1, adapter); // a released reference records nothing
    EXPECT_EQ(state->FindDelegate(fn->Reference()), adapter);
    EXPECT_EQ(state->FindDelegate(fn->Reference(), 7), nullptr);
    EXPECT_EQ(state->FindDelegate(0), nullptr);
    adapter.reset();
    EXPECT_EQ(state->FindDelegate(fn->Reference()), nullptr) << "the record does not keep the adapter alive";
}

// More objects than the object cache has slots, so several share one: each live object keeps
// one handle whichever object its slot held last, the cache keeps no handle alive, and a
// destroyed object pushes as nil even while its handle lives on.
TEST_F(EngineObjects, EachLiveObjectHasOneHandleWhateverTheCacheSlotsHold) {
    constexpr int kObjects = 600;
    lua_State* l = L();
    std::vector<Zemble::Ref<GameObject>> objects;
    auto pushAll = [&](const char* global) {
        lua_newtable(l);
        for (int i = 0; i < kObjects; ++i) {
            ZLua::StackTraits<GameObject*>::Push(l, objects[static_cast<std::size_t>(i)].get());
            lua_rawseti(l, -2, i + 1);
        }
        lua_setglobal(l, global);
    };
    for (int i = 0; i < kObjects; ++i) objects.emplace_back(GameObject::Create("o" + std::to_string(i)));
    pushAll("first");
    // Backwards, so each slot last held another object's handle.
    lua_newtable(l);
    for (int i = kObjects - 1; i >= 0; --i) {
        ZLua::StackTraits<GameObject*>::Push(l, objects[static_cast<std::size_t>(i)].get());
        lua_rawseti(l, -2, i + 1);
    }
    lua_setglobal(l, "second");
    pushAll("third");
    const char* same = R"(
        local n = 0
        for i = 1, #first do
            if rawequal(first[i], second[i]) and rawequal(first[i], third[i]) and first[i].name == 'o' .. (i - 1) then n = n + 1 end
        end
        return n)";
    EXPECT_EQ(Eval("(function() " + std::string(same) + " end)()"), std::to_string(kObjects));

    // Collected handles are gone from the cache: the next pushes make new, working ones.
    ASSERT_EQ(Run("seen = setmetatable({}, {__mode = 'v'}); for i, h in ipairs(first) do seen[i] = h end\n"
                  "first, second, third = nil, nil, nil; collectgarbage(); collectgarbage()"),
              "");
    EXPECT_EQ(Eval("next(seen) == nil"), "true");
    pushAll("first");
    pushAll("second");
    EXPECT_EQ(Eval("(function() third = second " + std::string(same) + " end)()"), std::to_string(kObjects));

    // Destroyed objects push as nil; their addresses, taken by new objects, give new handles.
    for (auto& o : objects) Object::DestroyImmediate(o.get());
    pushAll("second");
    EXPECT_EQ(Eval("next(second) == nil"), "true");
    objects.clear();
    for (int i = 0; i < kObjects; ++i) objects.emplace_back(GameObject::Create("n" + std::to_string(i)));
    pushAll("second");
    pushAll("third");
    EXPECT_EQ(Eval(R"((function()
        local n = 0
        for i = 1, #second do
            if rawequal(second[i], third[i]) and second[i].name == 'n' .. (i - 1) then n = n + 1 end
        end
        return n end)())"),
              std::to_string(kObjects));
}

} // namespace
} // namespace ZLuaTest

ZEMBLE_REGISTER_COMPONENT(ZLuaTest::Spinner)
ZEMBLE_REGISTER_COMPONENT(ZLuaTest::Gauge)
ZEMBLE_REGISTER_COMPONENT(ZLuaTest::FancyGauge)
