/*
 * Gives a Lua state small functions and classes through which scripts exercise the binding layer
 * one kind of value at a time. The probes take a converted argument and return something that
 * shows what arrived, while the pushes return fixed values for the script to check.
 * RegisterTestBindings publishes them as the Probe and Engine libraries beside the bound classes
 * and enums. The component list, the kept slot and the opaque object are function-local statics,
 * so they outlast a single Lua state and carry over from one test to the next in the same process.
 */
#include "TestBindings.h"

namespace ZLuaTest {

using namespace ZLua;
using Takrel::AssetID;
using Takrel::Counter;

namespace {
// Probe: one function per parameter kind, echoing what the host received.
int ProbeInt(int v) { return v; }
// Returned as double because int could not hold the upper half of the range: 4294967295 comes back
// exactly.
double ProbeUInt(uint32_t v) { return static_cast<double>(v); }
// Widening keeps the rounding done on the way in, so 0.1 does not come back as the double 0.1,
// while 0.5 does.
double ProbeFloat(float v) { return static_cast<double>(v); }
double ProbeDouble(double v) { return v; }
bool ProbeBool(bool v) { return v; }
// The brackets keep apart an empty string, which gives "[]", a missing one, which gives "null",
// and the text "null", which gives "[null]".
std::string ProbeStr(std::optional<std::string> v) { return v ? "[" + *v + "]" : "null"; }
int64_t ProbeLong(int64_t v) { return v; }
uint64_t ProbeULong(uint64_t v) { return v; }
int ProbeEnum(Zoo::QingGongState v) { return static_cast<int>(v); }
std::string ProbeObj(Zoo::Animal* a) { return a ? a->Name() : "null"; }
int ProbeBytes(std::vector<uint8_t> v) { return static_cast<int>(v.size()); }
int ProbeInts(std::vector<int> v) {
    int sum = 0;
    for (int x : v) sum += x;
    return sum;
}
// A host type that has no binding class of its own.
struct Opaque {
    int id = 11;
};
// Every call returns the same object, and the static pointer keeps it alive after Lua has dropped
// its own reference. Handed back to TakeOpaque it gives 11, whereas a null pointer gives -1.
std::shared_ptr<Opaque> PushOpaque() {
    static auto kept = std::make_shared<Opaque>();
    return kept;
}
int TakeOpaque(std::shared_ptr<Opaque> o) { return o ? o->id : -1; }
int ProbeAnimals(std::vector<Zoo::Animal*> v) { return static_cast<int>(v.size()); }
std::string ProbeFn(std::shared_ptr<LuaFunction> f) { return f ? "function" : "none"; }
std::string ProbeTable(std::shared_ptr<LuaTable> t) { return t ? "table" : "none"; }
AssetID ProbeValue(AssetID id) { return id; }
// Works on the Lua stack itself, so it is registered with Function instead of Method. The returned
// 1 is the number of results, not the value.
int ProbeBoolOrNil(lua_State* L) {
    LuaStack::CheckArgCount(L, 1);
    lua_pushboolean(L, LuaStack::CheckBooleanOrNil(L, 1));
    return 1;
}
// Shows how many arguments followed the first and the kind of each: head "a" alone gives "a:0",
// and two more arguments give "a:2" followed by two numbers. Those numbers are the enumerators'
// values, so renumbering the kinds changes the text.
std::string ProbeRest(std::string head, RestArgs rest) {
    std::string out = head + ":" + std::to_string(rest.values.size());
    for (const auto& v : rest.values) out += " " + std::to_string(static_cast<int>(v.GetKind()));
    return out;
}
Variant ProbeAny(Variant v) { return v; }
std::string ProbeAnyAnimal(Variant v) {
    Zoo::Animal* a = v.As<Zoo::Animal>();
    return a ? a->Name() : "not an animal";
}
// A function that doubles its argument gives 40. The test for an empty function matters because
// calling an empty std::function throws.
int ProbeDelegate(std::function<int(int)> f) { return f ? f(20) : -1; }

// Pushes of each kind.
int PushInt() { return -7; }
float PushFloat() { return 0.5f; }
std::string PushString() { return "text"; }
std::optional<std::string> PushNullString() { return std::nullopt; }
// The magnitude is 2^53 + 1, the first whole number a double cannot hold. A conversion that passed
// through a Lua number would end in 992 instead of 993.
int64_t PushLong() { return -9007199254740993LL; }
// The largest 64-bit value, which would read as -1 if it were taken as signed.
uint64_t PushULong() { return 18446744073709551615ULL; }
Zoo::QingGongState PushEnum() { return Zoo::QingGongState::Down; }
AssetID PushValue() { return AssetID("ui", "main"); }
std::shared_ptr<Zoo::IAnimal> PushInterface() { return MakeDogAsInterface(); }
std::vector<uint8_t> PushBytes() { return {1, 2, 3}; }
ZLua::ByteBuffer PushBuffer() {
    // The zero in the middle shows whether the length is respected, since reading up to a
    // terminator would give only "a". The array is static so that the bytes remain valid after the
    // return.
    static const char bytes[] = {'a', '\0', 'b'};
    return {bytes, 3};
}
std::shared_ptr<Counter> PushNullObject() { return nullptr; }

// A tiny engine: components live until destroyed.
std::vector<std::unique_ptr<Zoo::Component>>& Components() {
    static std::vector<std::unique_ptr<Zoo::Component>> list;
    return list;
}
Zoo::Component* Spawn() {
    // Each component has its own allocation, so raw pointers given out earlier stay valid when the
    // vector grows and moves its elements.
    Components().push_back(std::make_unique<Zoo::Component>());
    return Components().back().get();
}
Zoo::Renderer* SpawnRenderer() {
    Components().push_back(std::make_unique<Zoo::Renderer>());
    return static_cast<Zoo::Renderer*>(Components().back().get());
}
// Only sets the flag. The object stays in the list, so a holder or a getter can still read that
// flag afterwards; null is ignored.
void DestroyComponent(Zoo::Component* c) {
    if (c) c->destroyed = true;
}
Zoo::Component* LastComponent() { return Components().empty() ? nullptr : Components().back().get(); }
// Raises a Lua error straight through a C++ frame that owns memory: LuaJIT's unwinding must run
// the destructors (the leak checker sees it otherwise).
int RawError(lua_State* L) {
    // Both objects are large enough to own heap memory, so a skipped destructor would show up as a
    // leak.
    std::vector<int> owned(1000, 7);
    std::string text(200, 'x');
    // This call does not return; the line after it only satisfies the signature. The message
    // contains "raw error 7".
    luaL_error(L, "raw error %d", owned[0]);
    return static_cast<int>(text.size());
}
std::shared_ptr<Tracked> MakeTracked(int id) { return std::make_shared<Tracked>(id); }
std::shared_ptr<Tracked> GetKept() { return Kept(); }
int AliveTracked() { return Tracked::alive; }

// Integer parameters of other widths, and a size.
int ProbeShort(int16_t v) { return v; }
int ProbeByte(uint8_t v) { return v; }
double ProbeSize(size_t v) { return static_cast<double>(v); }

// Bridges that reach the object through a free function's first parameter.
int AddThrough(Takrel::Counter* c, int n) { return c->Add(n, 0); }
int GetValueThrough(Takrel::Counter* c) { return c->value; }
// Writes the field directly, so unlike Counter::SetValue it raises no ValueChanged.
void SetValueThrough(Takrel::Counter* c, int v) { c->value = v; }
// A static member over an object argument: nil is an ordinary value for it.
bool IsCounter(Takrel::Counter* c) { return c != nullptr; }
// Reads the field directly, so unlike GetHp it does not throw for a destroyed component.
int HpThrough(Zoo::Component* c) { return c->hp; }

// Default parameter: a count overload supplies false.
void EnableLog(Counter* c, bool on) { c->lastDelay = on ? "log on" : "log off"; }
void EnableLogDefault(Counter* c) { EnableLog(c, false); }
} // namespace

// Returns a reference so that a test can fill or reset the slot. While it is filled, the object
// survives the collection of its Lua reference.
std::shared_ptr<Tracked>& Kept() {
    static std::shared_ptr<Tracked> kept;
    return kept;
}

std::shared_ptr<Zoo::IAnimal> MakeDogAsInterface() { return std::make_shared<Zoo::Dog>(); }

void RegisterTestBindings(LuaState& s) {
    // The creator is static and so shared by all states; registering again just stores an equal
    // one. A null function becomes an empty Handler, which tests false and does nothing when
    // called.
    DelegateTraits<Counter::Handler>::creator = [](std::shared_ptr<LuaFunction> fn, std::shared_ptr<LuaTable> self, bool withSelf) {
        if (!fn) return Counter::Handler{};
        return Counter::Handler{std::make_shared<LuaDelegateOf<void(int)>>(std::move(fn), std::move(self), withSelf)};
    };

    s.BeginModule(nullptr);

    // Registered before its base: the base table is reserved and filled later.
    ClassBuilder<Zoo::Dog, Zoo::Animal>(s, "Zoo.Dog")
        .Constructors<Ctor<>>()
        .Method<&Zoo::Dog::Legs>("Legs")
        .End();

    // Nested inside the unnamed module opened above, so each BeginModule needs its own EndModule,
    // inner one first.
    s.BeginModule("Zoo");
    ClassBuilder<Zoo::Animal>(s, "Zoo.Animal")
        .Constructors<Ctor<>>()
        .Method<&Zoo::Animal::Name>("Name")
        .Method<&Zoo::Animal::Sound>("Sound")
        .Field<&Zoo::Animal::name>("name")
        .End();
    s.EndModule();

    ClassBuilder<AssetID>(s, "Takrel.AssetID")
        .Constructors<Ctor<>, Ctor<std::string, std::string>>()
        .Method<&AssetID::IsEmpty>("IsEmpty")
        .Method<&AssetID::Clear>("Clear")
        .Field<&AssetID::BundleName>("BundleName")
        .Field<&AssetID::AssetName>("AssetName")
        .ToString()
        .End();

    // The casts under Delay pick one C++ overload each, as the bare member name would be
    // ambiguous. UpdateLogEnable pairs a one-argument wrapper with the full function, so leaving
    // out the flag records "log off". IsCounter is bound both as a plain static method and as a
    // one-entry static overload set, which covers both routes for the same function.
    ClassBuilder<Counter>(s, "Takrel.Counter")
        .Constructors<Ctor<>>()
        .Method<&Counter::Add>("Add")
        .Method<&Counter::Twice>("Twice")
        .Method<&Counter::Sum3>("Sum3")
        .Overload<"Delay", Fn<static_cast<void (Counter::*)(float, bool)>(&Counter::Delay)>,
                  Fn<static_cast<void (Counter::*)(float)>(&Counter::Delay)>,
                  Fn<static_cast<void (Counter::*)(const std::string&)>(&Counter::Delay)>>()
        .Overload<"UpdateLogEnable", Fn<&EnableLogDefault>, Fn<&EnableLog>>()
        .Method<&Counter::TryGet>("TryGet")
        .Method<&Counter::Apply>("Apply")
        .Method<&Counter::Fail>("Fail")
        .Method<&Counter::At>("At")
        .Method<&Counter::FailPlain>("FailPlain")
        .Method<&Counter::CallBack>("CallBack")
        .Method<&AddThrough>("AddThrough")
        .StaticMethod<&IsCounter>("IsCounter")
        .Overload<"IsCounterOf", StaticFn<&IsCounter>>()
        .Property<&GetValueThrough, &SetValueThrough>("ValueThrough")
        .Property<&Counter::GetValue, &Counter::SetValue>("Value")
        .Field<&Counter::transform>("transform")
        .ReadOnlyField<&Counter::lastDelay>("lastDelay")
        .Event<&Counter::ValueChanged>("ValueChanged")
        .DelegateConstructor<std::function<int(int)>>("TransformDelegate")
        .End();

    // The same number is reachable in two ways: hp goes through the accessors, whose getter throws
    // once the component is destroyed, while rawHp is bound to the field itself.
    ClassBuilder<Zoo::Component>(s, "Zoo.Component")
        .Property<&Zoo::Component::GetHp, &Zoo::Component::SetHp>("hp")
        .Field<&Zoo::Component::hp>("rawHp")
        .Method<&Zoo::Component::GetHp>("GetHp")
        .Method<&HpThrough>("HpThrough")
        .End();
    ClassBuilder<Zoo::Renderer, Zoo::Component>(s, "Zoo.Renderer").End();

    // The void fills the base class position so that the nil policy can be given as the third
    // argument.
    ClassBuilder<Flags, void, NilAsFalse>(s, "Takrel.Flags")
        .Constructors<Ctor<>>()
        .Method<&Flags::Set>("Set")
        .Method<&Flags::Get>("Get")
        .Field<&Flags::on>("on")
        .End();

    // No constructor is bound, so scripts get these objects only from functions such as
    // Engine.MakeTracked and Engine.GetKept.
    ClassBuilder<Tracked>(s, "Tracked").Method<&Tracked::Id>("Id").End();

    EnumBuilder<Zoo::QingGongState>(s, "QingGongState")
        .Value("None", Zoo::QingGongState::None)
        .Value("Up", Zoo::QingGongState::Up)
        .Value("Down", Zoo::QingGongState::Down)
        .Value("ReadyToGround", Zoo::QingGongState::ReadyToGround)
        .Value("OnGround", Zoo::QingGongState::OnGround)
        .Value("Stop", Zoo::QingGongState::Stop)
        .End();
    EnumBuilder<Zoo::RoleType>(s, "RoleType").Value("Man", Zoo::RoleType::Man).Value("Woman", Zoo::RoleType::Woman).End();

    StaticLibraryBuilder(s, "Probe")
        .Method<&ProbeInt>("Int")
        .Method<&ProbeUInt>("UInt")
        .Method<&ProbeFloat>("Float")
        .Method<&ProbeDouble>("Double")
        .Method<&ProbeShort>("Short")
        .Method<&ProbeByte>("Byte")
        .Method<&ProbeSize>("Size")
        .Method<&ProbeBool>("Bool")
        .Function<&ProbeBoolOrNil>("BoolOrNil")
        .Method<&ProbeStr>("Str")
        .Method<&ProbeLong>("Long")
        .Method<&ProbeULong>("ULong")
        .Method<&ProbeEnum>("Enum")
        .Method<&ProbeObj>("Obj")
        .Method<&ProbeBytes>("Bytes")
        .Method<&ProbeInts>("Ints")
        .Method<&ProbeAnimals>("Animals")
        .Method<&PushOpaque>("PushOpaque")
        .Method<&TakeOpaque>("TakeOpaque")
        .Method<&ProbeFn>("Fn")
        .Method<&ProbeTable>("Table")
        .Method<&ProbeValue>("Value")
        .Method<&ProbeDelegate>("Delegate")
        .Method<&ProbeRest>("Rest")
        .Method<&ProbeAny>("Any")
        .Method<&ProbeAnyAnimal>("AnyAnimal")
        .Method<&PushInt>("PushInt")
        .Method<&PushFloat>("PushFloat")
        .Method<&PushString>("PushString")
        .Method<&PushNullString>("PushNullString")
        .Method<&PushLong>("PushLong")
        .Method<&PushULong>("PushULong")
        .Method<&PushEnum>("PushEnum")
        .Method<&PushValue>("PushValue")
        .Method<&PushInterface>("PushInterface")
        .Method<&PushBytes>("PushBytes")
        .Method<&PushBuffer>("PushBuffer")
        .Method<&PushNullObject>("PushNullObject")
        .End();

    StaticLibraryBuilder(s, "Engine")
        .Method<&Spawn>("Spawn")
        .Method<&SpawnRenderer>("SpawnRenderer")
        .Method<&DestroyComponent>("Destroy")
        .Method<&LastComponent>("Last")
        .Function<&RawError>("RawError")
        .Method<&MakeTracked>("MakeTracked")
        .Method<&GetKept>("GetKept")
        .Method<&AliveTracked>("AliveTracked")
        .End();

    s.EndModule();
}

} // namespace ZLuaTest
