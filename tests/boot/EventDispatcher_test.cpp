#include <gmock/gmock.h>

#include "BootTestSupport.h"
#include "boot/events/EventDispatcher.h"
#include "boot/LuaReRegister.h"
#include "boot/events/ScriptProfile.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaState.h"

namespace boottest {

// Reports to the dispatcher as the attachment and raw-image components do.
class DispatcherProbe : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(DispatcherProbe, Zemble::ScriptBehaviour)
public:
    bool image = false;

protected:
    void OnEnable() override {
        if (auto* d = EventDispatcher::Instance()) image ? d->OnLoadRawImageEnable(this) : d->OnGameObjAttachEnable(this);
    }
    void OnDisable() override {
        if (auto* d = EventDispatcher::Instance()) image ? d->OnLoadRawImageDisable(this) : d->OnGameObjAttachDisable(this);
    }
    void OnDestroy() override {
        if (auto* d = EventDispatcher::Instance()) image ? d->OnLoadRawImageDestroy(this) : d->OnGameObjAttachDestroyed(this);
    }
};

} // namespace boottest

ZEMBLE_REGISTER_COMPONENT(boottest::DispatcherProbe)

namespace boottest {
namespace {

constexpr const char* kRecorders = R"(
log = {}
local function objects(list)
    local t = {}
    for i = 0, list.Length - 1 do
        local o = list[i]
        t[#t + 1] = o and tostring(o:GetInstanceID()) or 'nil'
    end
    return table.concat(t, ',')
end
local function ids(list)
    local t = {}
    for i = 0, list.Length - 1 do t[#t + 1] = tostring(list[i]) end
    return table.concat(t, ',')
end
function DisableA(l) log[#log + 1] = 'disableA:' .. objects(l) end
function EnableA(l) log[#log + 1] = 'enableA:' .. objects(l) end
function DestroyA(l) log[#log + 1] = 'destroyA:' .. ids(l) end
function DisableI(l) log[#log + 1] = 'disableI:' .. objects(l) end
function EnableI(l) log[#log + 1] = 'enableI:' .. objects(l) end
function DestroyI(l) log[#log + 1] = 'destroyI:' .. ids(l) end
function Log() local s = table.concat(log, ' ') log = {} return s end
)";

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        LuaReRegister::Install();
        NewState();
        dispatcher = Zemble::GameObject::Create("EventDispatcher")->AddComponent<EventDispatcher>();
    }
    void TearDown() override {
        ScriptProfile::SetListener(nullptr);
        if (state) state->Dispose();
    }
    void NewState() {
        if (state) state->Dispose();
        state = std::make_unique<ZLua::LuaState>();
        state->BeginModule(nullptr);
        ZLua::ClassBuilder<DispatcherProbe, Zemble::Object>(*state, "DispatcherProbe").End();
        state->EndModule();
        state->Start();
        state->DoString(kRecorders, "=recorders");
    }
    void SetAll() {
        dispatcher->DisableGameObjAttachFunc = state->GetFunction("DisableA");
        dispatcher->EnableGameObjAttachFunc = state->GetFunction("EnableA");
        dispatcher->DestroyGameObjAttachFunc = state->GetFunction("DestroyA");
        dispatcher->DisableLoadRawImageFunc = state->GetFunction("DisableI");
        dispatcher->EnableLoadRawImageFunc = state->GetFunction("EnableI");
        dispatcher->DestroyLoadRawImageFunc = state->GetFunction("DestroyI");
    }
    std::string Log() { return state->GetFunction("Log")->Invoke<std::string>(); }
    DispatcherProbe* Probe(bool image) {
        auto* go = Zemble::GameObject::Create(image ? "image" : "attach");
        go->SetActive(false);
        auto* p = go->AddComponent<DispatcherProbe>();
        p->image = image;
        return p;
    }
    static std::string Id(Zemble::Object* o) { return std::to_string(o->GetInstanceID()); }

    Zemble::FrameStepper frames;
    std::unique_ptr<ZLua::LuaState> state;
    EventDispatcher* dispatcher = nullptr;
};

TEST_F(EventDispatcherTest, QueuesGoToLuaOncePerFrameInTheFixedOrderInsideTheirMarkers) {
    std::vector<std::string> samples;
    ScriptProfile::SetListener([&](std::string_view name, bool begin) { samples.push_back(begin ? std::string(name) : "end"); });
    SetAll();
    auto* a = Probe(false);
    auto* b = Probe(false);
    auto* img = Probe(true);
    a->gameObject()->SetActive(true);  // enable a
    b->gameObject()->SetActive(true);  // enable b
    a->gameObject()->SetActive(false); // disable a, same frame
    img->gameObject()->SetActive(true);
    dispatcher->OnLoadRawImageDestroy(img);
    dispatcher->OnGameObjAttachDestroyed(b);
    frames.Step();
    EXPECT_EQ(Log(), "disableA:" + Id(a) + " enableA:" + Id(a) + "," + Id(b) + " destroyA:" + Id(b) + " enableI:" + Id(img) +
                         " destroyI:" + Id(img));
    EXPECT_EQ(samples, (std::vector<std::string>{"c:DisableGameObjAttachFunc", "end", "c:EnableGameObjAttachFunc", "end",
                                                 "c:DestroyGameObjAttachFunc", "end", "c:DisableLoadRawImageFunc", "end",
                                                 "c:EnableLoadRawImageFunc", "end", "c:DestroyLoadRawImageFunc", "end"}));
    frames.Step();
    EXPECT_EQ(Log(), ""); // delivered queues were cleared
}

TEST_F(EventDispatcherTest, AnAttachmentDestroyedInTheFrameItWasEnabledArrivesInBothLists) {
    SetAll();
    auto* a = Probe(false);
    a->gameObject()->SetActive(true);
    std::string id = Id(a);
    Zemble::Object::DestroyImmediate(a->gameObject());
    frames.Step();
    EXPECT_EQ(Log(), "disableA:nil enableA:nil destroyA:" + id);
}

TEST_F(EventDispatcherTest, QueuesWithoutAFunctionWaitAndDropTheirDestroyedObjects) {
    SetAll();
    dispatcher->DestroyLoadRawImageFunc.reset();
    dispatcher->EnableLoadRawImageFunc.reset();
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        auto* img = Probe(true);
        ids.push_back(Id(img));
        dispatcher->OnLoadRawImageDestroy(img);
        frames.Step();
    }
    auto* kept = Probe(true);
    auto* gone = Probe(true);
    kept->gameObject()->SetActive(true);
    gone->gameObject()->SetActive(true);
    ids.push_back(Id(gone));
    Zemble::Object::DestroyImmediate(gone->gameObject()); // its destroy id joins the waiting ids
    frames.Step();
    EXPECT_EQ(dispatcher->DestroyedImageQueue().size(), 4u);
    ASSERT_EQ(dispatcher->EnabledImageQueue().size(), 1u);
    EXPECT_EQ(dispatcher->EnabledImageQueue()[0].get(), kept);
    EXPECT_EQ(Log(), "disableI:nil");

    dispatcher->DestroyLoadRawImageFunc = state->GetFunction("DestroyI");
    dispatcher->EnableLoadRawImageFunc = state->GetFunction("EnableI");
    frames.Step();
    EXPECT_EQ(Log(), "enableI:" + Id(kept) + " destroyI:" + ids[0] + "," + ids[1] + "," + ids[2] + "," + ids[3]);
}

TEST_F(EventDispatcherTest, AFullWaitingQueueDropsItsOldestAndKeepsTheOrder) {
    auto* a = Probe(false);
    auto* b = Probe(false);
    auto* c = Probe(false);
    // No function yet: the notices wait. Three too many, and the first three are a's.
    const size_t total = EventDispatcher::kMaxPending + 3;
    for (size_t i = 0; i < total; ++i) dispatcher->OnGameObjAttachDestroyed(i < 3 ? a : i + 1 == total ? c : b);
    frames.Step();
    const auto& waiting = dispatcher->DestroyedAttachQueue();
    ASSERT_EQ(waiting.size(), EventDispatcher::kMaxPending);
    EXPECT_EQ(waiting.front(), b->GetInstanceID());
    EXPECT_EQ(waiting.back(), c->GetInstanceID());

    // Once more past the bound, then delivered: oldest first, one list.
    dispatcher->OnGameObjAttachDestroyed(c);
    state->DoString(R"(
        function Summary(list)
            local counts = {}
            for i = 0, list.Length - 1 do counts[list[i]] = (counts[list[i]] or 0) + 1 end
            summary = table.concat({list.Length, list[0], list[list.Length - 2], list[list.Length - 1]}, ',')
            for id, n in pairs(counts) do summary = summary .. ' ' .. id .. 'x' .. n end
        end
        function GetSummary() return summary end)", "=summary");
    dispatcher->DestroyGameObjAttachFunc = state->GetFunction("Summary");
    frames.Step();
    const std::string max = std::to_string(EventDispatcher::kMaxPending);
    std::string summary = state->GetFunction("GetSummary")->Invoke<std::string>();
    EXPECT_EQ(summary.substr(0, summary.find(' ')), max + "," + Id(b) + "," + Id(c) + "," + Id(c));
    EXPECT_THAT(summary, ::testing::HasSubstr(" " + Id(b) + "x" + std::to_string(EventDispatcher::kMaxPending - 2)));
    EXPECT_THAT(summary, ::testing::Not(::testing::HasSubstr(" " + Id(a) + "x")));
    EXPECT_TRUE(dispatcher->DestroyedAttachQueue().empty());
}

TEST_F(EventDispatcherTest, FunctionsOfAClosedStateAreNeverCalledAndTheirEventsAreDropped) {
    SetAll();
    auto* a = Probe(false);
    a->gameObject()->SetActive(true);
    dispatcher->OnLoadRawImageDestroy(a);
    state->Dispose(); // a restart closes the state before the new one fills the functions
    frames.Step();
    EXPECT_TRUE(dispatcher->EnabledAttachQueue().empty());
    EXPECT_TRUE(dispatcher->DestroyedImageQueue().empty());
    EXPECT_EQ(dispatcher->EnableGameObjAttachFunc, nullptr);
    EXPECT_EQ(dispatcher->DestroyLoadRawImageFunc, nullptr);

    // Events of the new game wait for the new state's functions.
    a->gameObject()->SetActive(false);
    frames.Step();
    NewState();
    SetAll();
    frames.Step();
    EXPECT_EQ(Log(), "disableA:" + Id(a));

    // The explicit release drops references and queues at once.
    a->gameObject()->SetActive(true);
    dispatcher->UIMouseClickEffectFunc = state->GetFunction("Log");
    dispatcher->ReleaseLuaState();
    EXPECT_TRUE(dispatcher->EnabledAttachQueue().empty());
    EXPECT_EQ(dispatcher->UIMouseClickEffectFunc, nullptr);
    EXPECT_EQ(dispatcher->EnableGameObjAttachFunc, nullptr);
}

EventDispatcher* requeueTarget = nullptr;
Zemble::Component* requeueObject = nullptr;

TEST_F(EventDispatcherTest, ALuaErrorIsLoggedAndEventsRaisedDuringACallWaitForTheNextFrame) {
    SetAll();
    auto* a = Probe(false);
    requeueTarget = dispatcher;
    requeueObject = a;
    state->SetGlobal("requeue", [](lua_State*) -> int {
        requeueTarget->OnGameObjAttachDisable(requeueObject);
        return 0;
    });
    state->DoString("calls = 0 function DisableA(l) calls = calls + 1 if calls == 1 then requeue() error('disable failed') end "
                    "log[#log + 1] = 'disableA:' .. l.Length end", "=test");
    dispatcher->DisableGameObjAttachFunc = state->GetFunction("DisableA");
    dispatcher->OnGameObjAttachDisable(a);
    dispatcher->OnGameObjAttachEnable(a);
    LogCapture log;
    frames.Step();
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "disable failed"));
    EXPECT_EQ(Log(), "enableA:" + Id(a));
    frames.Step();
    EXPECT_EQ(Log(), "disableA:1");
}

TEST_F(EventDispatcherTest, ImmediateEffectsCallAtOnceOrAreDropped) {
    auto* a = Probe(false);
    auto* go1 = Zemble::GameObject::Create("one");
    auto* go2 = Zemble::GameObject::Create("two");
    dispatcher->OnProjectileSingleEffect(a, {1, 2, 3}, Zemble::Quaternion::identity, true, {4, 5, 6}, 7); // no function: dropped
    state->DoString("function Projectile(e, p, r, f, v, n) result = table.concat({e:GetInstanceID(), p.x, p.y, p.z, r.w, tostring(f), v.z, n}, ' ') end "
                    "function Click(g, list, canvas, t) result = tostring(g ~= nil) .. ' ' .. list.Length .. ' ' .. tostring(canvas) end",
                    "=test");
    dispatcher->ProjectileSingleEffectFunc = state->GetFunction("Projectile");
    dispatcher->UIMouseClickEffectFunc = state->GetFunction("Click");
    dispatcher->OnProjectileSingleEffect(a, {1, 2, 3}, Zemble::Quaternion::identity, true, {4, 5, 6}, 7);
    lua_getglobal(state->L(), "result");
    EXPECT_EQ(std::string(lua_tostring(state->L(), -1)), Id(a) + " 1 2 3 1 true 6 7");
    lua_pop(state->L(), 1);
    dispatcher->OnUIMouseClickEffect(go1, {go1, go2}, nullptr, nullptr);
    lua_getglobal(state->L(), "result");
    EXPECT_EQ(std::string(lua_tostring(state->L(), -1)), "true 2 nil");
    lua_pop(state->L(), 1);
}

TEST_F(EventDispatcherTest, InstanceFollowsTheComponent) {
    EXPECT_EQ(EventDispatcher::Instance(), dispatcher);
    Zemble::Object::DestroyImmediate(dispatcher->gameObject());
    EXPECT_EQ(EventDispatcher::Instance(), nullptr);
}

// The instance is there from creation: a dispatcher on an inactive holder has not woken yet, and
// a holder destroyed before it ever woke leaves no dangling instance.
TEST(EventDispatcherInstance, IsSetAtCreationAndClearedWhenTheDispatcherGoes) {
    Zemble::FrameStepper frames;
    auto* holder = Zemble::GameObject::Create("Inactive");
    holder->SetActive(false);
    auto* dispatcher = holder->AddComponent<EventDispatcher>();
    EXPECT_EQ(EventDispatcher::Instance(), dispatcher);
    Zemble::Object::DestroyImmediate(holder);
    EXPECT_EQ(EventDispatcher::Instance(), nullptr);
}

} // namespace
} // namespace boottest
