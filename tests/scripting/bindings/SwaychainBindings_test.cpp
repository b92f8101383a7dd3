// The spring-bone bindings from Lua: the count overload with its defaults, the role as an enum
// value and the collider's moved position.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "actors/components/DynamicBoneCollider.h"
#include "actors/components/RoleType.h"
#include "actors/components/Swaychain.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Puts a chain and a collider on the same object and hands both to Lua as globals, so a script and
// the C++ checks work on the same components.
class SwaychainBindings : public BindingsFixture {
protected:
    void SetUp() override {
        BindingsFixture::SetUp();
        auto* go = Zemble::GameObject::Create("Hair");
        chain = go->AddComponent<Takrel::Swaychain>();
        collider = go->AddComponent<Takrel::DynamicBoneCollider>();
        ZLua::StackTraits<Takrel::Swaychain*>::Push(L(), chain.get());
        lua_setglobal(L(), "chain");
        ZLua::StackTraits<Takrel::DynamicBoneCollider*>::Push(L(), collider.get());
        lua_setglobal(L(), "collider");
    }
    // Constructed before SetUp runs. Making a stepper resets the scene, so it has to exist before
    // the "Hair" object does.
    Zemble::FrameStepper frames;
    Zemble::Ref<Takrel::Swaychain> chain;
    Zemble::Ref<Takrel::DynamicBoneCollider> collider;
};

TEST_F(SwaychainBindings, TablesMatchTheGoldenLists) {
    // Names ending in "()" are methods and the rest are fields or properties. A member added to or
    // removed from the bindings must be changed here too, or the comparison fails.
    std::vector<std::string> sway = {
        "GetWeight()", "InitSwaychain()", "SetWeight()", "CurRole", "m_BoneRoots", "m_UpdateRate", "m_Damping", "m_Elasticity",
        "m_Stiffness", "m_Inert", "m_Radius", "Gravity", "Force", "m_EndLength", "m_EndOffset", "Colliders", "Exclusions", "m_FreezeAxis",
        "isChuangJue", "Damping", "DampingDistrib", "Elasticity", "ElasticityDistrib", "Stiffness", "StiffnessDistrib", "Inert",
        "InertDistrib", "Radius", "RadiusDistrib"};
    std::vector<std::string> bone = {"Collide()", "m_Center", "m_Radius", "m_Height", "m_Direction", "m_Bound"};
    // Vectors compare element by element, so sorting lets the lists above stay in a readable
    // order.
    std::sort(sway.begin(), sway.end());
    std::sort(bone.begin(), bone.end());
    EXPECT_EQ(Members("Swaychain"), sway);
    EXPECT_EQ(Members("DynamicBoneCollider"), bone);
}

TEST_F(SwaychainBindings, InitSwaychainFillsTheOmittedNumbersWithDefaults) {
    ASSERT_EQ(Run("chain:InitSwaychain(RoleType.Woman)"), "");
    EXPECT_EQ(chain->CurRole, static_cast<int>(Takrel::RoleType::Woman));
    EXPECT_EQ(chain->m_UpdateRate, 60.0f);
    EXPECT_EQ(chain->m_Damping, 0.28f);
    EXPECT_EQ(chain->m_Elasticity, 0.1f);
    EXPECT_EQ(chain->m_Stiffness, 0.9f);
    EXPECT_EQ(chain->m_Inert, 0.6f);
    EXPECT_EQ(chain->m_Radius, 0.1f);
    EXPECT_EQ(chain->Gravity, Zemble::Vector3(0, 0, 0));

    // Numbers fill the parameters from the left: 30 is the update rate and 0.5 the damping, while
    // elasticity, left out, takes its default.
    ASSERT_EQ(Run("chain:InitSwaychain(RoleType.Man, 30, 0.5)"), "");
    EXPECT_EQ(chain->m_UpdateRate, 30.0f);
    EXPECT_EQ(chain->m_Damping, 0.5f);
    EXPECT_EQ(chain->m_Elasticity, 0.1f);

    // All twelve numbers are given: the sixth is the radius, 7 to 9 are gravity and 10 to 12 are
    // the force.
    ASSERT_EQ(Run("chain:InitSwaychain(RoleType.Man, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)"), "");
    EXPECT_EQ(chain->m_Radius, 6.0f);
    EXPECT_EQ(chain->Gravity, Zemble::Vector3(7, 8, 9));
    EXPECT_EQ(chain->Force, Zemble::Vector3(10, 11, 12));
    EXPECT_EQ(Eval("chain.CurRole == RoleType.Man"), "true");

    // The role is required and at most twelve numbers may follow it, so no arguments and thirteen
    // numbers both fail. The error names DynamicBone.InitDynamicBone rather than the Lua name, and
    // the whole line is compared.
    for (const char* code : {"chain:InitSwaychain()", "chain:InitSwaychain(RoleType.Man, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13)"}) {
        EXPECT_EQ(EvalFirstLine(code), "error: invalid arguments to method: DynamicBone.InitDynamicBone") << code;
    }
    // A plain number is not accepted as a role, either as an argument or in an assignment, even
    // though the C++ field is an int.
    EXPECT_THAT(Eval("chain:InitSwaychain(0)"), HasSubstr("RoleType expected, got number"));
    EXPECT_THAT(Run("chain.CurRole = 1"), HasSubstr("RoleType expected"));
    // Damping writes the same value that m_Damping reads, as the check below shows. Woman is
    // stored as 1.
    ASSERT_EQ(Run("chain.CurRole = RoleType.Woman chain.Damping = 0.75 chain:SetWeight(0.5)"), "");
    EXPECT_EQ(chain->CurRole, 1);
    EXPECT_EQ(Eval("chain.m_Damping"), "0.75");
    EXPECT_EQ(Eval("chain:GetWeight()"), "0.5");
}

TEST_F(SwaychainBindings, ColliderGivesTheMovedPosition) {
    ASSERT_EQ(Run("collider.m_Radius = 1 collider.m_Center = Vector3.New(0, 0, 0)"), "");
    frames.Step();
    // The point lies 0.5 from the centre of a sphere of radius 1, so it is pushed out along x to
    // about 1. The check asks for more than 0.99 to allow for float rounding.
    ASSERT_EQ(Run("p = collider:Collide(Vector3.New(0.5, 0, 0), 0)"), "");
    EXPECT_EQ(Eval("p.x > 0.99"), "true");
    // The second argument is required in Lua. The error counts the collider itself, so one vector
    // makes '2' arguments.
    EXPECT_EQ(Eval("collider:Collide(Vector3.New(0.5, 0, 0))"), "error: no overload for method takes '2' arguments");
}

} // namespace
} // namespace BindingsTest
