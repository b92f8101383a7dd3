/*
 * Copies object trees and checks what the copy keeps, remaps or leaves out, then reads and writes
 * component fields as JSON. Both halves rest on the fields registered for Linker, which holds
 * plain values as well as references into and out of its tree. Recorder writes its life-cycle
 * calls to a journal, which shows which objects woke and when. That journal is shared between
 * tests, so its content has to be cleared around the steps that are compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineTestSupport.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplate.h"

using namespace Zemble;
using EngineTests::LogCapture;
using EngineTests::Recorder;

namespace {
// A component with values and references, to see what a copy keeps and what it remaps.
class Linker : public ScriptBehaviour {
    ZEMBLE_COMPONENT(Linker, ScriptBehaviour)
public:
    int count = 0;
    std::string text;
    std::vector<float> weights;
    Vector3 offset;
    Ref<Transform> inside;     // points into the copied tree
    Ref<GameObject> outside;   // points elsewhere
    GameObject* raw = nullptr;
    std::vector<Ref<Recorder>> recorders;
    int notSerialised = 0;
    // Not registered, so not copied. The original's count is already 1 when it is cloned; the copy
    // starts from 0 and its own Awake makes 1, where a copied value would end at 2.
    int awakeCount = 0;

protected:
    void Awake() override { ++awakeCount; }
};
} // namespace

// Copying and JSON both go through the fields named here. A field left out keeps the value a new
// component starts with.
ZEMBLE_REGISTER_COMPONENT(Linker, ZEMBLE_FIELD(count), ZEMBLE_FIELD(text), ZEMBLE_FIELD(weights), ZEMBLE_FIELD(offset),
                          ZEMBLE_FIELD(inside), ZEMBLE_FIELD(outside), ZEMBLE_FIELD(raw), ZEMBLE_FIELD(recorders))

namespace {
struct Tree {
    GameObject* root;
    GameObject* child;
    GameObject* grandchild;
    Linker* linker;
    GameObject* elsewhere;
};

Tree MakeTree(bool asTemplate) {
    Tree t;
    auto make = [&](const char* name) { return asTemplate ? GameObject::CreateTemplate(name) : GameObject::Create(name); };
    t.root = make("Root");
    t.child = make("Child");
    t.grandchild = make("Grandchild");
    auto* second = make("Second");
    t.child->transform()->SetParent(t.root->transform());
    t.grandchild->transform()->SetParent(t.child->transform());
    second->transform()->SetParent(t.root->transform());
    t.elsewhere = GameObject::Create("Elsewhere");
    t.root->transform()->SetLocalPosition({1, 2, 3});
    t.child->transform()->SetLocalPosition({0, 5, 0});
    t.child->SetLayer(5);
    t.child->SetTag("Player");
    t.grandchild->SetActive(false);
    auto* rec = t.grandchild->AddComponent<Recorder>();
    rec->label = "G";
    rec->SetEnabled(false);
    t.linker = t.child->AddComponent<Linker>();
    t.linker->count = 7;
    t.linker->text = "seven";
    t.linker->weights = {0.5f, 1.5f};
    t.linker->offset = {1, 1, 1};
    // The references are set so that a copy must treat them differently: inside, raw and recorders
    // point within the tree, outside does not.
    t.linker->inside = t.grandchild->transform();
    t.linker->outside = t.elsewhere;
    t.linker->raw = t.root;
    // This reference sits inside a vector, so remapping has to reach into containers as well.
    t.linker->recorders = {Ref<Recorder>(rec)};
    t.linker->notSerialised = 99;
    return t;
}
} // namespace

TEST(Instantiate, CopiesTheTreeWithComponentsAndRemapsInnerReferences) {
    FrameStepper frames;
    Tree t = MakeTree(false);
    Recorder::Journal().clear();

    auto* copy = Object::Instantiate(t.root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Root(Clone)");
    EXPECT_NE(copy, t.root);
    EXPECT_EQ(copy->transform()->position(), Vector3(1, 2, 3));
    ASSERT_EQ(copy->transform()->childCount(), 2);
    GameObject* child = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(child->name(), "Child");  // only the root is renamed
    EXPECT_EQ(copy->transform()->GetChild(1)->name(), "Second");
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(child->tag(), "Player");
    EXPECT_EQ(child->transform()->localPosition(), Vector3(0, 5, 0));
    GameObject* grandchild = child->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(grandchild->activeSelf());

    auto* linker = child->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_NE(linker, t.linker);
    EXPECT_EQ(linker->count, 7);
    EXPECT_EQ(linker->text, "seven");
    EXPECT_EQ(linker->weights, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(linker->offset, Vector3(1, 1, 1));
    EXPECT_EQ(linker->notSerialised, 0);                                   // only registered fields
    EXPECT_EQ(linker->inside.get(), grandchild->transform());              // remapped into the copy
    // raw names the root above this component and inside names a node below it, so remapping has
    // to work in both directions of the tree.
    EXPECT_EQ(linker->raw, copy);
    EXPECT_EQ(linker->outside.get(), t.elsewhere);                         // kept
    ASSERT_EQ(linker->recorders.size(), 1u);
    EXPECT_EQ(linker->recorders[0].get(), grandchild->GetComponent<Recorder>());
    auto* rec = grandchild->GetComponent<Recorder>();
    EXPECT_EQ(rec->label, "G");
    EXPECT_FALSE(rec->enabled());
    // Fields are in place before Awake, which runs once for the live copy only.
    EXPECT_EQ(linker->awakeCount, 1);
    EXPECT_TRUE(Recorder::Journal().empty());  // the copied recorder sits on an inactive object
    // The original is untouched.
    EXPECT_EQ(t.linker->inside.get(), t.grandchild->transform());
}

TEST(Instantiate, FromATemplateWakesOnlyTheCopy) {
    FrameStepper frames;
    auto* prefab = GameObject::CreateTemplate("Prefab");
    prefab->AddComponent<Recorder>()->label = "P";
    EXPECT_TRUE(Recorder::Journal().empty());
    auto* copy = Object::Instantiate(prefab);
    // The copy woke inside Instantiate while it still carried the label taken from the template,
    // hence the P entries. The label changes only now, so the later phases show that the copy runs
    // and the template does not.
    copy->GetComponent<Recorder>()->label = "copy";
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"P.Awake", "P.OnEnable"}));
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_TRUE(prefab->isTemplate());
    Recorder::Journal().clear();
    frames.Step();
    EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"copy.Start", "copy.Update", "copy.LateUpdate", "copy.OnGUI"}));
    // The journal is shared and this test expects it empty before it instantiates anything, so a
    // test that wakes a Recorder has to clear up after itself.
    Recorder::Journal().clear();
}

TEST(Instantiate, ParentAndPlacementOverloads) {
    FrameStepper frames;
    auto* original = GameObject::Create("Thing");
    original->transform()->SetLocalPosition({1, 0, 0});
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});

    // Without the flag the local position is kept: (1, 0, 0) under a parent at 10 is (11, 0, 0) in
    // the world.
    auto* local = Object::Instantiate(original, parent->transform());
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 0, 0));
    // With true the world position is kept instead, so the local one becomes (-9, 0, 0).
    auto* world = Object::Instantiate(original, parent->transform(), true);
    EXPECT_EQ(world->transform()->position(), Vector3(1, 0, 0));
    // The position given is a world position although a parent is passed: (0, 3, 0) is (-10, 3, 0)
    // relative to this parent.
    auto* placed = Object::Instantiate(original, Vector3(0, 3, 0), Quaternion::Euler(0, 90, 0), parent->transform());
    EXPECT_EQ(placed->transform()->position(), Vector3(0, 3, 0));
    EXPECT_EQ(placed->transform()->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(parent->transform()->childCount(), 3);
}

TEST(Instantiate, AComponentCopiesItsGameObjectAndReturnsItsCounterpart) {
    FrameStepper frames;
    auto* go = GameObject::Create("Two");
    // Two components of one type, so the type alone does not tell which one in the copy is meant.
    // The result must match the component that was passed in.
    go->AddComponent<Recorder>()->label = "first";
    auto* second = go->AddComponent<Recorder>();
    second->label = "second";
    Recorder* copy = Object::Instantiate(second);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, second);
    EXPECT_EQ(copy->label, "second");
    EXPECT_EQ(copy->gameObject()->name(), "Two(Clone)");
    Recorder::Journal().clear();
}

TEST(Instantiate, BadOriginals) {
    FrameStepper frames;
    LogCapture log;
    EXPECT_THROW(Object::Instantiate(static_cast<GameObject*>(nullptr)), ArgumentException);
    Ref<GameObject> gone = GameObject::Create("Gone");
    Object::DestroyImmediate(gone.get());
    EXPECT_THROW(Object::Instantiate(static_cast<Object*>(gone.get())), ArgumentException);
    // A plain object that cannot copy itself.
    struct Plain : Object {};
    auto* plain = Object::Create<Plain>();
    // A type that cannot be copied does not throw, unlike a null or destroyed original: the result
    // is null and the reason goes to the log.
    EXPECT_EQ(Object::Instantiate(static_cast<Object*>(plain)), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot be copied"));
}

TEST(ComponentRegistry, FieldsReadFromAndWriteToJson) {
    FrameStepper frames;
    LogCapture log;
    const ComponentType* type = ComponentRegistry::Find("Linker");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsA(ScriptBehaviour::StaticType()));
    EXPECT_TRUE(type->IsA(Behaviour::StaticType()));
    EXPECT_TRUE(type->hasUpdate == false && type->hasOnGUI == false);
    EXPECT_TRUE(ComponentRegistry::Find("Recorder")->hasUpdate);

    auto* target = GameObject::Create("Target");
    auto* go = GameObject::CreateTemplate("FromJson");
    auto* linker = static_cast<Linker*>(go->AddComponent("Linker"));
    ASSERT_NE(linker, nullptr);
    // offset comes as an array, and weights has a wrong type on purpose. A bad field is logged and
    // skipped without stopping the read of the others.
    nlohmann::json doc = {{"count", 3},
                          {"text", "three"},
                          {"offset", {1, 2, 3}},
                          {"weights", "not an array"},
                          {"outside", target->GetInstanceID()},
                          {"enabled", false}};
    type->ReadFields(*linker, doc, SerializeContext());
    EXPECT_EQ(linker->count, 3);
    EXPECT_EQ(linker->text, "three");
    EXPECT_EQ(linker->offset, Vector3(1, 2, 3));
    // The reference is stored as the target's instance ID, and the read turns it back into a
    // pointer.
    EXPECT_EQ(linker->outside.get(), target);
    EXPECT_FALSE(linker->enabled());  // base type's field
    EXPECT_TRUE(log.Contains(LogType::Error, "field 'weights' could not be read"));

    nlohmann::json out = type->WriteFields(*linker, SerializeContext());
    EXPECT_EQ(out["count"], 3);
    EXPECT_EQ(out["enabled"], false);
    EXPECT_EQ(out["offset"]["z"], 3.0);
    EXPECT_EQ(out["outside"], target->GetInstanceID());
    EXPECT_TRUE(out["inside"].is_null());
}

TEST(ComponentRegistry, MathsValuesAsObjectsOrArrays) {
    SerializeContext ctx;
    auto roundTrip = [&](auto value) {
        using T = decltype(value);
        nlohmann::json j = FieldCodec<T>::Write(value, ctx);
        // Reads into a default value, so a part that was not written or not read back shows up in
        // the comparison.
        T back{};
        FieldCodec<T>::Read(j, back, ctx);
        return std::make_pair(j, back);
    };
    auto [color, colorBack] = roundTrip(Color(1, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(color, (nlohmann::json{{"r", 1.0}, {"g", 0.5}, {"b", 0.25}, {"a", 0.75}}));
    EXPECT_EQ(colorBack, Color(1, 0.5f, 0.25f, 0.75f));
    auto [rect, rectBack] = roundTrip(Rect(1, 2, 30, 40));
    EXPECT_EQ(rect["width"], 30.0);
    EXPECT_EQ(rectBack, Rect(1, 2, 30, 40));
    auto [c32, c32Back] = roundTrip(Color32(255, 128, 0, 7));
    EXPECT_EQ(c32["g"], 128);
    EXPECT_EQ(c32Back.a, 7);
    EXPECT_EQ(roundTrip(Vector2Int(-3, 4)).second, Vector2Int(-3, 4));
    EXPECT_EQ(roundTrip(Quaternion(0, 0, 0, 1)).second, Quaternion::identity);

    Vector2 fromArray;
    FieldCodec<Vector2>::Read(nlohmann::json::array({5, 6}), fromArray, ctx);
    EXPECT_EQ(fromArray, Vector2(5, 6));
    Vector3 partial;
    // Missing keys are accepted in an object, but an array that is too short throws, as the last
    // check shows.
    FieldCodec<Vector3>::Read(nlohmann::json{{"y", 2}}, partial, ctx);
    EXPECT_EQ(partial, Vector3(0, 2, 0));
    EXPECT_THROW(FieldCodec<Vector3>::Read(nlohmann::json::array({1}), partial, ctx), nlohmann::json::exception);
}

TEST(ComponentRegistry, WholeNumberFieldsTakeOnlyWholeNumbersInTheirRange) {
    FrameStepper frames;
    LogCapture log;
    const ComponentType* type = ComponentRegistry::Find("Linker");
    ASSERT_NE(type, nullptr);
    auto* go = GameObject::CreateTemplate("Numbers");
    auto* linker = static_cast<Linker*>(go->AddComponent("Linker"));
    // 2147483647 is the largest value of a 32-bit int, so 2147483648 is the first one refused,
    // whether it comes as a double or as an integer. 7.0 is taken because it has no fraction, 2.5
    // is not.
    struct Case {
        nlohmann::json stored;
        int expected;  // the field starts at -1: kept when the number is refused
        bool refused;
    } cases[] = {
        {7, 7, false}, {7.0, 7, false}, {-2147483648.0, -2147483648, false}, {2.5, -1, true},
        {1e20, -1, true}, {-1e20, -1, true}, {2147483648.0, -1, true}, {std::nan(""), -1, true},
        // Whole numbers outside the field's range would wrap.
        {2147483647, 2147483647, false}, {-2147483648LL, -2147483648, false}, {2147483648LL, -1, true},
        {-2147483649LL, -1, true}, {4294967295ULL, -1, true}, {18446744073709551615ULL, -1, true},
    };
    for (const Case& c : cases) {
        // Set again for each case, so a number left from the case before can't pass for one just
        // read.
        linker->count = -1;
        log.Clear();
        type->ReadFields(*linker, {{"count", c.stored}}, SerializeContext());
        EXPECT_EQ(linker->count, c.expected) << c.stored;
        // The log decides where the number can't: 4294967295 cut to 32 bits is -1 as well, the
        // same as an untouched field.
        EXPECT_EQ(log.Contains(LogType::Error, "field 'count' could not be read"), c.refused) << c.stored;
    }
    // The tree builder's own numbers too.
    auto resolve = [](const std::string&, const std::string&) -> Object* { return nullptr; };
    std::string error;
    // These documents hold no references, so a resolver that always answers null is enough.
    GameObject* built = ObjectTemplate::Build({{"name", "L"}, {"layer", 5.0}}, resolve, error);
    ASSERT_NE(built, nullptr) << error;
    EXPECT_EQ(built->layer(), 5);
    Object::DestroyImmediate(built);
    // A bad layer fails the whole build: the result is null and the reason is put in error, where
    // a bad component field is logged and skipped.
    EXPECT_EQ(ObjectTemplate::Build({{"name", "L"}, {"layer", 1e20}}, resolve, error), nullptr);
    EXPECT_NE(error.find("whole number"), std::string::npos) << error;
}
