/*
 * Checks which types count as structs and in what order a component's registered fields are
 * listed, then that a spline component survives a frame. Two probe components, one derived from
 * the other, supply the fields through their registration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/Spline.h"
#include "framework/core/TypeExtensions.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Vector3.h"

using namespace Takrel;

namespace {
class BaseProbe : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(BaseProbe, Zemble::ScriptBehaviour)
public:
    int speed = 0;
    std::string label;
};
class DerivedProbe : public BaseProbe {
    ZEMBLE_COMPONENT(DerivedProbe, BaseProbe)
public:
    float weight = 0;
};
struct Plain {
    int a;
};
enum class Kind { A };
} // namespace

// The order of the fields here is the order the field test expects: speed, then label.
ZEMBLE_REGISTER_COMPONENT(BaseProbe, ZEMBLE_FIELD(speed), ZEMBLE_FIELD(label))
ZEMBLE_REGISTER_COMPONENT(DerivedProbe, ZEMBLE_FIELD(weight))

TEST(TypeExtensions, IsStructForValueTypesOnly) {
    static_assert(TypeExtensions::IsStruct<Zemble::Vector3>());
    static_assert(TypeExtensions::IsStruct<Plain>());
    // A const qualifier does not change the answer.
    static_assert(TypeExtensions::IsStruct<const Plain>());
    static_assert(!TypeExtensions::IsStruct<int>());
    static_assert(!TypeExtensions::IsStruct<float>());
    static_assert(!TypeExtensions::IsStruct<Kind>());
    static_assert(!TypeExtensions::IsStruct<Plain*>());
    static_assert(!TypeExtensions::IsStruct<BaseProbe>());
    // The assertions above are settled at compile time, so a wrong answer stops the build and
    // nothing is left to fail at run time.
    SUCCEED();
}

TEST(TypeExtensions, FieldsOfTheTypeThenItsBasesNearestFirst) {
    auto fields = TypeExtensions::GetFieldInfosIncludingBaseClasses(DerivedProbe::StaticType());
    // Fatal on failure, because the lines below index the first three entries. It is a lower
    // bound, since further bases may add fields of their own.
    ASSERT_GE(fields.size(), 3u);
    EXPECT_EQ(fields[0].field->name, "weight");
    EXPECT_EQ(fields[0].declaringType, &DerivedProbe::StaticType());
    EXPECT_EQ(fields[1].field->name, "speed");
    EXPECT_EQ(fields[2].field->name, "label");
    EXPECT_EQ(fields[2].declaringType, &BaseProbe::StaticType());
    // The walk up the bases must not list fields declared by Component itself.
    for (const auto& f : fields) EXPECT_NE(f.declaringType, &Zemble::Component::StaticType());

    auto own = TypeExtensions::GetFieldInfosIncludingBaseClasses(BaseProbe::StaticType());
    EXPECT_EQ(own[0].field->name, "speed");
    // DerivedProbe adds only weight, so its list is one longer whatever the common bases
    // contribute.
    EXPECT_EQ(own.size(), fields.size() - 1);
}

TEST(Spline, IsAPlainComponent) {
    Zemble::FrameStepper frames;
    auto* spline = Zemble::GameObject::Create("Path")->AddComponent<Spline>();
    ASSERT_NE(spline, nullptr);
    frames.Step();
    EXPECT_TRUE(spline->IsAlive());
}
