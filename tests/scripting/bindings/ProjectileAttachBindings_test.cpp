// The projectile bindings from Lua against the real components.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "actors/components/ProjectileSingle.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using List = std::vector<std::string>;
using Zemble::Vector3;

class ProjectileAttachBindings : public BindingsFixture {
protected:
    template <class T>
    void SetGlobal(const char* name, T* object) {
        ZLua::StackTraits<T*>::Push(L(), object);
        lua_setglobal(L(), name);
    }
    template <class C>
    C* Make(const char* global) {
        auto* go = Zemble::GameObject::Create(global);
        C* c = go->AddComponent<C>();
        SetGlobal(global, c);
        return c;
    }
    Zemble::FrameStepper frames;
};

TEST_F(ProjectileAttachBindings, LiveTablesMatchTheGoldenLists) {
    const std::vector<std::pair<const char*, List>> tables = {
        {"Projectile", {"Play()"}},
        {"ProjectileSingle", {"Play()", "Play2()", "Update()"}},
    };
    for (const auto& [path, members] : tables) {
        List expected = members;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Members(path), expected) << path;
    }
    for (const char* name : {"Projectile", "ProjectileSingle"})
        EXPECT_EQ(Eval(std::string(name) + ".New"), "nil") << name;
}

TEST_F(ProjectileAttachBindings, ProjectilesFlyToTheirTargetsAndCallBackOnce) {
    auto* projectile = Make<Takrel::ProjectileSingle>("shot");
    auto* target = Zemble::GameObject::Create("target");
    target->transform()->SetPosition(Vector3(2, 0, 0));
    SetGlobal("target", target);
    // Through the base class's binding: the component's own flight runs.
    ASSERT_EQ(Run("order = {} Projectile.Play(shot, Vector3.New(1, 1, 1), target.transform, 3.7, "
                  "function() order[#order + 1] = 'hit' end, function() order[#order + 1] = 'done' end)"),
              "");
    frames.StepSeconds(2.0, 0.05);
    EXPECT_EQ(Eval("table.concat(order, ',')"), "hit,done");
    EXPECT_EQ(projectile->transform()->position(), Vector3(2, 0, 0));

    // Play2 toward a point, stepped from Lua as well; with no callbacks nothing moves.
    ASSERT_EQ(Run("shot:Play2(Vector3.New(1, 1, 1), Vector3.New(2, 0, 3), 1, nil, nil) shot:Update()"), "");
    frames.StepSeconds(1.0, 0.05);
    EXPECT_EQ(projectile->transform()->position(), Vector3(2, 0, 0));
    ASSERT_EQ(Run("hits = 0 shot:Play2(Vector3.New(1, 1, 1), Vector3.New(2, 0, 3), 1, function() hits = hits + 1 end, nil)"), "");
    for (int i = 0; i < 40 && Eval("hits") == "0"; ++i) ASSERT_EQ(Run("shot:Update()"), "");
    EXPECT_EQ(Eval("hits"), "1");
    EXPECT_EQ(projectile->transform()->position(), Vector3(2, 0, 3));
    EXPECT_THAT(Eval("shot:Play2(Vector3.New(1, 1, 1), Vector3.New(1, 1, 1), 1, nil)"), HasSubstr("no overload for method takes '5' arguments"));
    EXPECT_THAT(Eval("ProjectileSingle.Update(target)"), HasSubstr("ProjectileSingle expected"));
}

} // namespace
} // namespace BindingsTest
