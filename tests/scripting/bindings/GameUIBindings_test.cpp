// The game UI component bindings from Lua against real components under a real canvas.
#include <gmock/gmock.h>

#include <string>

#include "BindingsFixture.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/ui/Image.h"
#include "support/UITestSupport.h"
#include "ui/DropdownEx.h"
#include "framework/core/GameLayers.h"
#include "ui/Glintfield.h"
#include "ui/SafeAreaAdpater.h"
#include "ui/UIBrush.h"
#include "ui/UIEffect.h"
#include "ui/UIGrey.h"
#include "ui/OverrideOrderGroupMgr.h"
#include "ui/UIAttachName.h"
#include "ui/UIFollowDistance.h"
#include "ui/UIFollowTarget.h"
#include "ui/UIOverrideOrder.h"
#include "platform/ui/Canvas.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;

// Puts real UI components into a test canvas, hands them to Lua as globals and calls their
// bindings. Most checks come in pairs: Lua sets or calls something, then the C++ object or a
// second Lua expression shows what arrived. The recurring rules are that fractions are cut off for
// integer parameters, that an explicit nil still counts as an argument, and that a wrong argument
// count, a wrong type and a nil object give different error texts. The scene member owns the
// setting in which the components are created, so a test adds its objects through it.
class GameUIBindings : public BindingsFixture {
protected:
    UITests::UIScene scene;
};

TEST_F(GameUIBindings, LayersAndSafeArea) {
    // The count is taken before the read to show that GameLayers.Default is answered without a
    // layer lookup.
    const int before = GameLayers::LookupCount();
    EXPECT_EQ(Eval("GameLayers.Default"), "0");
    EXPECT_EQ(GameLayers::LookupCount(), before);
    EXPECT_EQ(Eval("GameLayers.Walkable == GameLayers.Walkable"), "true");
    EXPECT_EQ(Eval("GameLayers.Walkable"), std::to_string(GameLayers::Walkable()));
    EXPECT_THAT(Run("GameLayers.Default = 3"), ::testing::Not(""));

    auto* panel = scene.Add<Zemble::UI::Image>("Panel", {100, 100});
    SetGlobal("panel", panel->gameObject());
    // Binding the same object twice must give back the same component, not add a second one.
    EXPECT_EQ(Eval("SafeAreaAdpater.Bind(panel) == SafeAreaAdpater.Bind(panel)"), "true");
    EXPECT_THAT(Run("SafeAreaAdpater.Bind(nil)"), HasSubstr("Object reference not set"));
    EXPECT_EQ(Run("SafeAreaAdpater.Bind(panel):AdjustLayout() SafeAreaAdpater.SetSafeAreaChangeCallBack(nil)"), "");
    SafeAreaAdpater::ResetShared();
}

TEST_F(GameUIBindings, EffectsGreyAndBrush) {
    auto* effect = scene.Add<UIEffect>("Effect", {10, 10});
    SetGlobal("effect", effect);
    // The object counts as the first argument, so this call has four. The last parameter cannot be
    // left out; the next line passes nil for it and is accepted.
    EXPECT_THAT(Run("effect:SetOverrideOrder(10, 0, 100)"), HasSubstr("no overload for method takes '4' arguments"));
    EXPECT_EQ(Eval("effect:SetOverrideOrder(10, 0, 100, nil)"), "0");
    // 3.7 reaches the integer field as 3: the fraction is cut off, not rounded.
    EXPECT_EQ(Run("effect.orderOffset = 3.7 effect.isOffZTest = true"), "");
    EXPECT_EQ(effect->orderOffset, 3);
    EXPECT_TRUE(effect->isOffZTest);
    EXPECT_THAT(Run("effect.isOffZTest = nil"), ::testing::Not(""));
    // Reading an instance variable through the class table gives the getter no object, so the
    // error names the variable.
    EXPECT_THAT(Run("x = UIEffect.orderOffset"), HasSubstr("attempt to index orderOffset on a nil value"));

    auto* particles = scene.Add<Glintfield::Glintfield>("Particles", {10, 10});
    SetGlobal("particles", particles);
    // The render mode is written back as it was read, which checks getter and setter together
    // without naming a mode.
    EXPECT_EQ(Run("particles:SetMaterialDirty() particles.RenderMode = particles.RenderMode"), "");
    // The first call uses a dot and so passes nothing at all; the second passes the object and two
    // numbers. Both counts match no form of the method, and the error carries the name scripts
    // use, not the C++ class name.
    for (const char* code : {"particles.SetMaterialDirty()", "particles:SetMaterialDirty(1, 2)"})
        EXPECT_THAT(Run(code), HasSubstr("invalid arguments to method: Glintfield.UiParticles.SetMaterialDirty")) << code;
    // Here the count is accepted, so the nil itself is what gets refused.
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
    // End without a stroke begun before it is harmless: no error, and nothing is marked as
    // painted.
    EXPECT_EQ(Run("brush:End()"), "");
    EXPECT_FALSE(brush->painted());
    EXPECT_THAT(Run("UIBrush.End(nil)"), HasSubstr("Object reference not set"));
}

TEST_F(GameUIBindings, SortingOrderOverrides) {
    auto* own = scene.Add<UIOverrideOrder>("Own", {10, 10});
    // Only this object gets a Canvas of its own. That is what separates the two results below:
    // 'own' answers 1 and its canvas takes order 5, while 'plain' answers 0.
    auto* canvas = own->gameObject()->AddComponent<Zemble::Canvas>();
    auto* plain = scene.Add<UIOverrideOrder>("Plain", {10, 10});
    SetGlobal("own", own);
    SetGlobal("plain", plain);
    EXPECT_EQ(Eval("own:SetOverrideOrder(10, 60, 5, nil)"), "1");
    EXPECT_EQ(canvas->sortingOrder(), 5);
    EXPECT_EQ(Eval("plain:SetOverrideOrder(10, 60, 5, nil)"), "0");
    EXPECT_THAT(Run("own:SetOverrideOrder(10, 60, 5)"), HasSubstr("no overload for method takes '4' arguments"));
    EXPECT_EQ(Eval("own:GetTarget() ~= nil"), "true");
    EXPECT_EQ(Run("own:SetClipSoftnessMask(Vector4.New(1, 2, 3, 4))"), "");

    EXPECT_EQ(Eval("Takrel.Singleton_OverrideOrderGroupMgr.Instance == Takrel.Singleton_OverrideOrderGroupMgr.Instance"), "true");
    // A separate manager is used for the interval changes, so the process-wide one keeps its value
    // for other tests.
    EXPECT_EQ(Run("mgr = OverrideOrderGroupMgr.New()"), "");
    EXPECT_EQ(Eval("mgr.GroupCanvasOrderInterval .. ' ' .. tostring(mgr == Takrel.Singleton_OverrideOrderGroupMgr.Instance)"), "60 false");
    // 1.7 is cut to 1. The later 0.5 would be cut to 0, which the manager does not take over: the
    // interval still reads 1.
    EXPECT_EQ(Run("mgr:SetGroupCanvasOrderInterval(1.7)"), "");
    EXPECT_EQ(Eval("mgr.GroupCanvasOrderInterval"), "1");
    EXPECT_EQ(Run("mgr:SetGroupCanvasOrderInterval(0.5)"), "");
    EXPECT_EQ(Eval("mgr.GroupCanvasOrderInterval"), "1");
    EXPECT_THAT(Run("OverrideOrderGroupMgr.New(1)"), HasSubstr("invalid arguments to ctor method: OverrideOrderGroupMgr.New"));
    EXPECT_THAT(Run("Takrel.Singleton_OverrideOrderGroupMgr.New(1)"),
                HasSubstr("invalid arguments to ctor method: Takrel.Singleton<OverrideOrderGroupMgr>.New"));
    // No canvas scaler above: nothing registered.
    EXPECT_EQ(Eval("tostring(mgr:AddToGroup(plain))"), "nil");
    EXPECT_THAT(Run("mgr:AddToGroup(nil)"), HasSubstr("Object reference not set"));
    // A number fails the type check, which names the expected interface. The nil on the line
    // before passes that check and fails later as a null reference.
    EXPECT_THAT(Run("mgr:AddToGroup(1)"), HasSubstr("IOverrideOrder"));
    // Unlike AddToGroup, these two accept a nil group and do nothing that raises an error.
    EXPECT_EQ(Run("mgr:RemoveFromGroup(nil, plain) mgr:SetGroupCanvasDirty(nil)"), "");
}

TEST_F(GameUIBindings, FollowersStoreTheirSettings) {
    auto* follow = scene.Add<UIFollowTarget>("Follow", {10, 10});
    auto* attach = scene.Add<UIAttachName>("Attach", {10, 10});
    auto* distance = scene.Add<UIFollowDistance>("Distance", {10, 10});
    SetGlobal("follow", follow);
    SetGlobal("attach", attach);
    SetGlobal("distance", distance);
    Zemble::Transform* world = Zemble::GameObject::Create("World")->transform();
    SetGlobal("world", world);
    EXPECT_EQ(Run("follow.ID = 2.9 follow.Target = world follow.OffsetPos = Vector3.New(1, 2, 3)"), "");
    EXPECT_EQ(follow->ID, 2);
    EXPECT_FLOAT_EQ(follow->OffsetPos.y, 2.0f);
    EXPECT_EQ(Eval("follow.Target == world"), "true");
    EXPECT_THAT(Run("UIFollowTarget.CalculateScreenPosition(Vector3.New(0, 0, 0), nil, nil)"), HasSubstr("no overload for method takes '3' arguments"));
    // The world object is a plain transform, which is the wrong type for the second parameter, so
    // the error points at argument 2. With nil in that place, as in the next line, the type check
    // passes and the call fails on the null reference.
    EXPECT_THAT(Run("UIFollowTarget.CalculateScreenPosition(Vector3.New(0, 0, 0), world, nil, nil)"), HasSubstr("#2"));
    EXPECT_THAT(Run("UIFollowTarget.CalculateScreenPosition(Vector3.New(0, 0, 0), nil, nil, nil)"), HasSubstr("Object reference not set"));
    EXPECT_THAT(Run("follow.RectTransform = nil"), ::testing::Not(""));
    EXPECT_EQ(Run("attach.target = world attach.parent = nil"), "");
    EXPECT_EQ(attach->target.get(), world);
    EXPECT_EQ(Run("distance.MinDistance = 4 distance.MaxDistance = 20 distance.TargetTransform = world"), "");
    EXPECT_EQ(Eval("distance.MinDistance .. ' ' .. distance.MaxDistance .. ' ' .. tostring(distance.TargetTransform == world)"), "4 20 true");
    EXPECT_THAT(Run("x = UIAttachName.target"), HasSubstr("attempt to index target on a nil value"));
}

TEST_F(GameUIBindings, TextHelpers) {
    // The escapes are one character of four UTF-8 bytes. It counts as two, as in UTF-16, so the
    // result is 1 + 2 + 1 = 4 and not 3 characters or 6 bytes.
    EXPECT_EQ(Eval("StringUtil.GetCharacterCount('a\\240\\159\\152\\128b')"), "4");
    // A start equal to the length is allowed when the count is 0, and adds nothing to the text.
    EXPECT_EQ(Eval("StringUtil.Substring('abc', 0, 3) .. StringUtil.Substring('abc', 3, 0)"), "abc");
    // The cut falls inside the two-unit character. Its lone half cannot be written as UTF-8 and
    // comes back as the replacement character.
    EXPECT_EQ(Eval("StringUtil.Substring('a\\240\\159\\152\\128b', 0, 2)"), "a\xEF\xBF\xBD");
    // Positions count from 0, unlike Lua's own string functions: the second dot of 'a.b.c' is at
    // 3. A text that is not found gives -1.
    EXPECT_EQ(Eval("StringUtil.LastIndexOf('a.b.c', '.') .. ' ' .. StringUtil.LastIndexOf('a.b.c', 'x')"), "3 -1");
    EXPECT_EQ(Eval("StringUtil.Substring('abc', 1.9, 1)"), "b");
    // The first call asks for positions 2 and 3 of a text of length 3, so it runs past the end;
    // the others pass nil for a text.
    for (const char* code : {"StringUtil.Substring('abc', 2, 2)", "StringUtil.GetCharacterCount(nil)", "StringUtil.LastIndexOf('a', nil)",
                             "RegExMgr.IsChinese(nil)", "RegExMgr.ReplaceChinese('a', nil)"})
        EXPECT_THAT(Run(code), ::testing::Not("")) << code;
    EXPECT_EQ(Eval("RegExMgr.IsChinese('ab\\228\\184\\173') and not RegExMgr.IsChinese('ab')"), "true");
    // The run 'a1' becomes a single star, not one star per character, and the hyphen stays.
    EXPECT_EQ(Eval("RegExMgr.ReplaceChineseEnglishNumber('a1-', '*')"), "*-");
}

TEST_F(GameUIBindings, DropdownStatusListeners) {
    auto* dropdown = scene.Add<DropdownEx>("Dropdown", {100, 20});
    auto* open = Zemble::GameObject::Create("Open");
    auto* closed = Zemble::GameObject::Create("Closed");
    dropdown->activeGameObject.emplace_back(open);
    dropdown->inactiveGameObject.emplace_back(closed);
    SetGlobal("dd", dropdown);
    // The status is set to true twice but the listener hears it once, since setting the same value
    // again is no change. The nil listener is accepted.
    EXPECT_EQ(Run("seen = {} f = function(shown) seen[#seen + 1] = tostring(shown) end "
                  "dd:AddListChangeListener(f) dd:AddListChangeListener(nil) dd.ListShowStatus = true dd.ListShowStatus = true"),
              "");
    EXPECT_EQ(Eval("table.concat(seen, ',')"), "true");
    EXPECT_TRUE(open->activeSelf());
    EXPECT_FALSE(closed->activeSelf());
    // Removing by the same function finds the listener it added.
    EXPECT_EQ(Run("dd:RemoveListChangeListener(function() end) dd:RemoveListChangeListener(f) dd.ListShowStatus = false"), "");
    EXPECT_EQ(Eval("table.concat(seen, ',')"), "true");
    EXPECT_TRUE(closed->activeSelf());
    // Assigning replaces the whole list; reading gives one delegate of it.
    EXPECT_EQ(Run("dd:AddListChangeListener(f) dd.OnShowStatusChange = function(shown) seen[#seen + 1] = 'only' end"), "");
    EXPECT_EQ(Eval("dd.OnShowStatusChange ~= nil"), "true");
    // The status was false, so this is a real change. Only the assigned function runs, since f was
    // dropped with the old list.
    EXPECT_EQ(Run("dd.ListShowStatus = true"), "");
    EXPECT_EQ(Eval("table.concat(seen, ',')"), "true,only");
    EXPECT_EQ(Run("dd.OnShowStatusChange = nil"), "");
    EXPECT_EQ(Eval("tostring(dd.OnShowStatusChange)"), "nil");
    // This switches the two groups of objects directly and leaves the status alone, which is why
    // ListShowStatus still reads true afterwards.
    EXPECT_EQ(Run("dd:ShowGameObject(false)"), "");
    EXPECT_FALSE(open->activeSelf());
    EXPECT_EQ(Eval("dd.ListShowStatus"), "true");
    EXPECT_THAT(Run("x = DropdownEx.ListShowStatus"), HasSubstr("attempt to index ListShowStatus on a nil value"));
}

} // namespace
} // namespace BindingsTest
