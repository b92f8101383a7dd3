// The game UI component bindings from Lua against real components under a real canvas.
#include <gmock/gmock.h>

#include <string>

#include "BindingsFixture.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/ui/Image.h"
#include "support/UITestSupport.h"
#include "ui/GameLayers.h"
#include "ui/Glintfield.h"
#include "ui/SafeAreaAdpater.h"
#include "ui/UIBrush.h"
#include "ui/UIEffect.h"
#include "ui/UIGrey.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;

class GameUIBindings : public BindingsFixture {
protected:
    template <class T>
    void SetGlobal(const char* name, T* object) {
        ZLua::StackTraits<T*>::Push(L(), object);
        lua_setglobal(L(), name);
    }
    UITests::UIScene scene;
};

TEST_F(GameUIBindings, LayersAndSafeArea) {
    const int before = GameLayers::LookupCount();
    EXPECT_EQ(Eval("GameLayers.Default"), "0");
    EXPECT_EQ(GameLayers::LookupCount(), before);
    EXPECT_EQ(Eval("GameLayers.Walkable == GameLayers.Walkable"), "true");
    EXPECT_EQ(Eval("GameLayers.Walkable"), std::to_string(GameLayers::Walkable()));
    EXPECT_THAT(Run("GameLayers.Default = 3"), ::testing::Not(""));

    auto* panel = scene.Add<Zemble::UI::Image>("Panel", {100, 100});
    SetGlobal("panel", panel->gameObject());
    EXPECT_EQ(Eval("SafeAreaAdpater.Bind(panel) == SafeAreaAdpater.Bind(panel)"), "true");
    EXPECT_THAT(Run("SafeAreaAdpater.Bind(nil)"), HasSubstr("Object reference not set"));
    EXPECT_EQ(Run("SafeAreaAdpater.Bind(panel):AdjustLayout() SafeAreaAdpater.SetSafeAreaChangeCallBack(nil)"), "");
    SafeAreaAdpater::ResetShared();
}

TEST_F(GameUIBindings, EffectsGreyAndBrush) {
    auto* effect = scene.Add<UIEffect>("Effect", {10, 10});
    SetGlobal("effect", effect);
    EXPECT_THAT(Run("effect:SetOverrideOrder(10, 0, 100)"), HasSubstr("no overload for method takes '4' arguments"));
    EXPECT_EQ(Eval("effect:SetOverrideOrder(10, 0, 100, nil)"), "0");
    EXPECT_EQ(Run("effect.orderOffset = 3.7 effect.isOffZTest = true"), "");
    EXPECT_EQ(effect->orderOffset, 3);
    EXPECT_TRUE(effect->isOffZTest);
    EXPECT_THAT(Run("effect.isOffZTest = nil"), ::testing::Not(""));
    EXPECT_THAT(Run("x = UIEffect.orderOffset"), HasSubstr("attempt to index orderOffset on a nil value"));

    auto* particles = scene.Add<Glintfield::Glintfield>("Particles", {10, 10});
    SetGlobal("particles", particles);
    EXPECT_EQ(Run("particles:SetMaterialDirty() particles.RenderMode = particles.RenderMode"), "");
    for (const char* code : {"particles.SetMaterialDirty()", "particles:SetMaterialDirty(1, 2)"})
        EXPECT_THAT(Run(code), HasSubstr("invalid arguments to method: Glintfield.UiParticles.SetMaterialDirty")) << code;
    EXPECT_THAT(Run("particles:SetMaterialDirty(nil)"), ::testing::Not(""));
    EXPECT_THAT(Run("particles.RenderMode = nil"), ::testing::Not(""));
    EXPECT_EQ(Eval("particles:GetModifiedMaterial(nil)"), "nil");

    auto* grey = scene.Add<UIGrey>("Grey", {10, 10});
    SetGlobal("grey", grey);
    EXPECT_EQ(Run("grey:SetIsGrey(true, nil) grey:SetIsGrey(false, nil)"), "");
    EXPECT_EQ(Eval("grey:GetIsGrey()"), "false");
    EXPECT_THAT(Run("grey:SetIsGrey(nil, nil)"), HasSubstr("boolean"));

    auto* brush = scene.Add<UIBrush>("Brush", {10, 10});
    SetGlobal("brush", brush);
    EXPECT_EQ(Run("brush:End()"), "");
    EXPECT_FALSE(brush->painted());
    EXPECT_THAT(Run("UIBrush.End(nil)"), HasSubstr("Object reference not set"));
}

} // namespace
} // namespace BindingsTest
