// The UI model and cut-scene controller bindings from Lua, against the real components: a
// model on a real UI tree with a rectangular mask, and a controller whose director plays a
// timeline read from a document on the stepped clock.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/animation/TimelineAsset.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "scene/CGController.h"
#include "scene/FlyCgAsset.h"
#include "scene/UI3DModel.h"
#include "support/LogCapture.h"
#include "ui/OverrideOrderGroupMgr.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using List = std::vector<std::string>;
using Zemble::GameObject;
using Zemble::Ref;

// Drives a UI model and a cut-scene controller through their Lua tables and checks the effects on
// masks, renderers, timeline tracks and callbacks in C++. Shared helpers build UI nodes and
// renderers; one derived fixture sets up a masked UI tree, the other a director with a timeline
// parsed from text. Scripts reach the objects through globals set during setup. Tests about
// playback step the frames themselves, as the timeline moves only with the stepped clock. The log
// is captured for the whole test, so messages from any step can be counted.
class CutSceneModelBindings : public BindingsFixture {
protected:
    // The order group manager is a singleton that outlives the test, so it is reset after the base
    // teardown to give the next test a fresh start.
    void TearDown() override {
        BindingsFixture::TearDown();
        OverrideOrderGroupMgr::Instance().OnGameStop();
    }
    // Creates a UI node that has its RectTransform before it is attached. Passing false keeps the
    // local values as they are when the parent changes, and a null parent leaves the node at the
    // top.
    static GameObject* Node(const std::string& name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Zemble::RectTransform>();
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Builds a renderer with a known sorting order and a material of its own, so a change made
    // through one renderer's material can't show up on another. A null parent leaves it outside
    // the UI tree.
    static Zemble::MeshRenderer* MakeRenderer(const std::string& name, GameObject* parent, int order) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        auto* r = go->AddComponent<Zemble::MeshRenderer>();
        r->sortingOrder = order;
        Zemble::Material* m = Zemble::Material::Create(Zemble::Shader::Create("Takrel/Model"));
        m->SetRenderQueue(2000);
        r->SetSharedMaterial(m);
        return r;
    }
    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
};

TEST_F(CutSceneModelBindings, LiveTablesMatchTheGoldenLists) {
    struct Golden {
        const char* path;
        List members;  // "F()" function, "V" read-write, "V [r]" read-only, "V [w]" write-only
    };
    // The lists hold the complete set of members, so a new binding must be added here as well or
    // the comparison fails.
    const std::vector<Golden> tables = {
        {"UI3DModel", {"GetTarget()", "SetIsGrey()", "SetIsSupportClip()", "OnAddGameobject()", "OnRemoveGameObject()", "SetOverrideOrder()",
                       "SetClipSoftnessMask()"}},
        {"CGController", {"restCurves()", "SetMoveBhv()", "ModifyFlyCurve()", "ModifyCurve()", "AddActor()", "SetTrackMute()",
                          "SetPlayEndCallback()", "Play()", "Stop()", "Skip()", "SetRoleTransform()"}},
    };
    for (const Golden& g : tables) {
        List expected = g.members;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Members(g.path), expected) << g.path;
    }
    // Globals, made only by the engine.
    for (const char* name : {"UI3DModel", "CGController"}) EXPECT_EQ(Eval(std::string(name) + ".New"), "nil") << name;
    // The table is reachable as a plain global and not under the Takrel table, although the C++
    // class lives in that namespace.
    EXPECT_EQ(Eval("Takrel.UI3DModel"), "nil");
}

// Builds a canvas panel holding a masked view, which holds the stage with the model. The mask is
// therefore an ancestor of the model, which is what its mask look-up needs. The stage is left
// inactive, and each test wakes it when ready.
class UI3DModelBindings : public CutSceneModelBindings {
protected:
    Ref<GameObject> panel;
    Ref<Zemble::UI::RectMask2D> mask;
    Ref<GameObject> stage;
    Ref<Takrel::UI3DModel> model;

    void SetUp() override {
        CutSceneModelBindings::SetUp();
        // The layers get their names before the model component is added, so the names are in
        // place whenever the model wakes.
        Zemble::LayerMask::SetLayerName(24, "UI3D");
        Zemble::LayerMask::SetLayerName(25, "UI3DEffect");
        Zemble::LayerMask::SetLayerName(26, "UI3DTerrain");
        panel = Node("Panel", nullptr);
        panel->AddComponent<Zemble::Canvas>();
        GameObject* view = Node("View", panel.get());
        mask = view->AddComponent<Zemble::UI::RectMask2D>();
        stage = Node("Stage", view);
        stage->SetActive(false);  // the model takes the renderers below it when it wakes
        model = stage->AddComponent<Takrel::UI3DModel>();
        SetGlobal("model", model.get());
        SetGlobal("stage", stage.get());
    }
    // Tells whether the mask lists the model among its clippables. The cast matters: the list
    // holds interface pointers, and the interface part of an object may have another address than
    // the object itself.
    bool Registered() const {
        const auto& c = mask->clippables();
        return std::find(c.begin(), c.end(), static_cast<Zemble::UI::IClippable*>(model.get())) != c.end();
    }
};

TEST_F(UI3DModelBindings, SupportClipRunsTheHostSwitch) {
    stage->SetActive(true);
    // On: the nearest mask takes the model.
    ASSERT_EQ(Run("model:SetIsSupportClip(true)"), "");
    // Three separate effects are checked: the flag, the model's link to the mask, and the mask's
    // own list. The later steps change them independently.
    EXPECT_TRUE(model->isSupportClip);
    EXPECT_EQ(model->parentMask.get(), mask.get());
    EXPECT_TRUE(Registered());

    // The same value again does nothing, not even a fresh look-up.
    mask->RemoveClippable(model.get());
    // With the registration and the link both removed by hand, a call that repeated the look-up
    // would restore them. That they stay gone proves the call ended early.
    model->parentMask = nullptr;
    ASSERT_EQ(Run("model:SetIsSupportClip(true)"), "");
    EXPECT_FALSE(model->parentMask);
    EXPECT_FALSE(Registered());

    // Off keeps an existing registration; on again looks the mask up.
    ASSERT_EQ(Run("model:SetIsSupportClip(false) model:SetIsSupportClip(true)"), "");
    // Only a change from off to on looks for the mask, which is why the script switches off first.
    EXPECT_EQ(model->parentMask.get(), mask.get());
    ASSERT_EQ(Run("model:SetIsSupportClip(false)"), "");
    EXPECT_FALSE(model->isSupportClip);
    EXPECT_TRUE(Registered());

    // Booleans are strict.
    EXPECT_THAT(Eval("model:SetIsSupportClip(nil)"), HasSubstr("error:"));
    EXPECT_THAT(Eval("model:SetIsSupportClip(1)"), HasSubstr("error:"));
    // Neither refused value may leave a trace: a 1 taken as true would have set the flag.
    EXPECT_FALSE(model->isSupportClip);
}

TEST_F(UI3DModelBindings, ObjectsGreyAndOrdersFromLua) {
    stage->SetActive(true);
    // The target is the game object the model component sits on.
    EXPECT_EQ(Eval("model:GetTarget() == stage"), "true");
    // No renderer: nothing raised; the fifth argument only holds the place of the count.
    EXPECT_EQ(Eval("model:SetOverrideOrder(100, 60, 160, nil)"), "0");

    // Both renderers start outside the stage, so the model can know them only through the calls
    // made from Lua. Their orders 5 and 7 leave a gap that the reordering below has to deal with.
    Ref<Zemble::MeshRenderer> a(MakeRenderer("A", nullptr, 5));
    Ref<Zemble::MeshRenderer> b(MakeRenderer("B", nullptr, 7));
    SetGlobal("a", a->gameObject());
    SetGlobal("b", b->gameObject());
    // A nil object is ignored and raises no error, here and on removal.
    ASSERT_EQ(Run("model:OnAddGameobject(a) model:OnAddGameobject(b) model:OnAddGameobject(nil)"), "");
    EXPECT_TRUE(model->Manages(a.get()));
    EXPECT_TRUE(model->Manages(b.get()));
    // Numbers narrowed to int; the out value is the single result.
    EXPECT_EQ(Eval("model:SetOverrideOrder(100.9, 60, 160, 'ignored')"), "1");
    // 100.9 narrows to 100. The renderer with order 5 gets 100 and the one with order 7 gets 101,
    // so their sequence is kept but the gap is closed. The returned 1 equals the distance from 100
    // to the higher of the two.
    EXPECT_EQ(a->sortingOrder, 100);
    EXPECT_EQ(b->sortingOrder, 101);

    ASSERT_EQ(Run("model:SetIsGrey(true)"), "");
    EXPECT_TRUE(model->isGrey);
    // Removal is tried while the model is grey, and it must drop b without touching a.
    ASSERT_EQ(Run("model:OnRemoveGameObject(b) model:OnRemoveGameObject(nil)"), "");
    EXPECT_FALSE(model->Manages(b.get()));
    EXPECT_TRUE(model->Manages(a.get()));
    ASSERT_EQ(Run("model:SetClipSoftnessMask(Vector4.New(1, 2, 3, 4))"), "");

    struct Case {
        const char* code;
        const char* error;
    };
    // The object counts as an argument, so three written numbers are reported as '4': the
    // placeholder can't be left out. The last case passes a game object in the model's place and
    // must name the type expected.
    const Case cases[] = {
        {"model:SetOverrideOrder(100, 60, 160)", "no overload for method takes '4' arguments"},
        {"model:SetOverrideOrder(100, nil, 160, nil)", "expected"},
        {"model:SetIsGrey(nil)", "expected"},
        {"model:SetClipSoftnessMask(1)", "expected"},
        {"model:GetTarget(1)", "no overload for method takes '2' arguments"},
        {"UI3DModel.SetIsGrey(stage, true)", "UI3DModel expected"},
    };
    for (const Case& c : cases) EXPECT_THAT(EvalFirstLine(c.code), HasSubstr(c.error)) << c.code;
}

// A small cut scene with two tracks. Fly has one clip whose asset refers to its object by the name
// "Flyer". Role has Walk from 0 to 1, holding one curve, and Land from 1 to 2, so the timeline
// ends at 2 seconds. The outputs tie stream names to the tracks.
const char* kCutScene = R"({"tracks":[
    {"type":"FlyCgTrack","name":"Fly","clips":[{"displayName":"Fly","start":0,"duration":1,
        "asset":{"type":"FlyCgAsset","fields":{"go":"Flyer","totalTime":2}}}]},
    {"type":"AnimationTrack","name":"Role","clips":[
        {"displayName":"Walk","start":0,"duration":1,"curves":[{"path":"","property":"localPosition.y","keys":[[0,7]]}]},
        {"displayName":"Land","start":1,"duration":1}]}],
    "outputs":[{"streamName":"Fly","track":"Fly"},{"streamName":"Role","track":"Role"}]})";

// Puts the director on a child object and the controller on the root above it. The director has
// its timeline before the controller is added, so the controller never meets a director without
// one.
class CGControllerBindings : public CutSceneModelBindings {
protected:
    Ref<GameObject> root;
    Ref<Zemble::PlayableDirector> director;
    Ref<Zemble::TimelineAsset> timeline;
    Ref<Takrel::CGController> controller;
    Ref<GameObject> hero;

    void SetUp() override {
        CutSceneModelBindings::SetUp();
        // The document names FlyCgAsset as a clip asset type, so the types are registered before
        // it is read.
        Takrel::CGController::RegisterClipTypes();
        std::string error;
        timeline = Ref<Zemble::TimelineAsset>(Zemble::TimelineAsset::Read(kCutScene, "cut", error));
        // A failed read leaves the timeline null; the parser's message is printed so a mistake in
        // the text above can be found.
        ASSERT_TRUE(timeline) << error;
        root = GameObject::Create("CG");
        GameObject* seq = GameObject::Create("Sequence");
        seq->transform()->SetParent(root->transform(), false);
        director = seq->AddComponent<Zemble::PlayableDirector>();
        director->SetPlayableAsset(timeline.get());
        controller = root->AddComponent<Takrel::CGController>();
        hero = GameObject::Create("Hero");
        SetGlobal("cg", controller.get());
        SetGlobal("hero", hero.get());
    }
    // Finds the asset of the first clip on the Fly track, or null if it is of another type. It
    // relies on the document having that track with at least one clip.
    Takrel::FlyCgAsset* Fly() const { return dynamic_cast<Takrel::FlyCgAsset*>(timeline->FindTrack("Fly")->clips()[0]->asset()); }
};

TEST_F(CGControllerBindings, MoveCurvesActorsAndTracksFromLua) {
    // Lua order (a, b, c) reaches the destination as (a, c, b).
    EXPECT_EQ(Eval("cg:SetMoveBhv(hero, 10, 20, 5)"), "true");
    // Checked once before the dereferences that follow in this test.
    ASSERT_NE(Fly(), nullptr);
    // The third number from Lua becomes the y value: (10, 20, 5) arrives as (10, 5, 20).
    EXPECT_EQ(Fly()->pos, Zemble::Vector3(10, 5, 20));
    // The object is not stored in the clip. It is registered with the director under the name in
    // the asset's "go" field, and the clip finds it through that.
    EXPECT_EQ(director->GetReferenceValue("Flyer"), hero.get());

    // Failures by result come back as false, without an error.
    EXPECT_EQ(Eval("cg:AddActor(nil, 'Role')"), "false");
    EXPECT_EQ(Eval("cg:AddActor(hero, 'Ghost')"), "false");
    EXPECT_EQ(Eval("cg:AddActor(hero, 'Role')"), "true");
    // AddActor binds the object to the track itself, unlike the named reference used for the
    // flyer. The two failures above, a nil actor and an unknown track, come before it, so the
    // binding seen here is from the successful call.
    EXPECT_EQ(director->GetGenericBinding(timeline->FindTrack("Role")), hero.get());

    // The document animates only localPosition.y on this track, so the call also covers a property
    // with no curve yet.
    EXPECT_EQ(Eval("cg:ModifyCurve('Role', 'localPosition.x', '1,2,3,4,5')"), "true");
    // A malformed value text is the host's error, raised before anything changes.
    EXPECT_THAT(EvalFirstLine("cg:ModifyCurve('Role', 'localPosition.x', '1,2')"), HasSubstr("error:"));
    ASSERT_EQ(Run("cg:restCurves()"), "");
    // After the reset no modified curve may still be recorded, or a later reset would work on
    // stale entries.
    EXPECT_TRUE(controller->modifiedCurves.empty());
    EXPECT_EQ(Eval("cg:ModifyFlyCurve('0,0.5,1,1.5,2', '', '')"), "true");
    // The first of the three texts is the one that reaches elasticX.
    EXPECT_FLOAT_EQ(Fly()->elasticX->Evaluate(3), 1.5f);
    EXPECT_EQ(Eval("cg:ModifyFlyCurve('', '', '')"), "false");

    ASSERT_EQ(Run("cg:SetTrackMute('Role', true)"), "");
    // Muting is visible on the timeline's own track, not just in the controller.
    EXPECT_TRUE(timeline->FindTrack("Role")->muted);
    ASSERT_EQ(Run("cg:SetRoleTransform(hero.transform)"), "");
    EXPECT_EQ(controller->roleTransform.get(), hero->transform());
    // Nil is a valid argument that clears the role. A game object is not accepted in place of its
    // transform, as the table below shows.
    ASSERT_EQ(Run("cg:SetRoleTransform(nil)"), "");
    EXPECT_FALSE(controller->roleTransform);

    struct Case {
        const char* code;
        const char* error;
    };
    // The colon adds the controller to the count, so Play(1) reports '2'. The last case uses a dot
    // to pass an object of the wrong type as the controller.
    const Case cases[] = {
        {"cg:SetMoveBhv(hero, 1, 2)", "no overload for method takes '4' arguments"},
        {"cg:SetMoveBhv(hero, 1, 2, 'x')", "expected"},
        {"cg:SetTrackMute('Role', nil)", "expected"},
        {"cg:SetRoleTransform(hero)", "expected"},
        {"cg:Play(1)", "no overload for method takes '2' arguments"},
        {"CGController.Play(hero)", "CGController expected"},
    };
    for (const Case& c : cases) EXPECT_THAT(EvalFirstLine(c.code), HasSubstr(c.error)) << c.code;
}

TEST_F(CGControllerBindings, TheEndCallbackRunsOnceOnSkipAndStopForgetsIt) {
    // The counter is set once and carried through the whole test, so each later check also proves
    // that no earlier callback ran again.
    ASSERT_EQ(Run("ended = 0 cg:SetPlayEndCallback(function() ended = ended + 1 end) cg:Play()"), "");
    frames.Step();
    ASSERT_EQ(Run("cg:Skip()"), "");
    // Skip calls back before it returns; no frame is stepped between the call and this check.
    EXPECT_EQ(Eval("ended"), "1");
    // Five steps of 0.5 s make 2.5 s, past the 2-second end, so a callback still held would have
    // fired again.
    frames.Step(5, 0.5);
    EXPECT_EQ(Eval("ended"), "1");

    // Played to its end by itself.
    ASSERT_EQ(Run("cg:SetPlayEndCallback(function() ended = ended + 1 end) cg:Play()"), "");
    // Ten steps make 5 s, well beyond the end. The callback had to be set again, because running
    // it uses it up.
    frames.Step(10, 0.5);
    EXPECT_EQ(Eval("ended"), "2");

    // Stop drops it; self alone and self with nil clear it.
    ASSERT_EQ(Run("cg:SetPlayEndCallback(function() ended = ended + 1 end) cg:Play()"), "");
    frames.Step();
    // Playback is stopped after a single frame, and the 5 s that follow show that reaching the end
    // time no longer calls anything.
    ASSERT_EQ(Run("cg:Stop()"), "");
    frames.Step(10, 0.5);
    // Both forms first set a callback and then clear it in the same script, before Play, so a
    // clear that did nothing would raise the count.
    for (const char* clear : {"cg:SetPlayEndCallback()", "cg:SetPlayEndCallback(nil)"}) {
        ASSERT_EQ(Run(std::string("cg:SetPlayEndCallback(function() ended = ended + 1 end) ") + clear + " cg:Play()"), "") << clear;
        EXPECT_FALSE(controller->playEndCallback) << clear;
        frames.Step(10, 0.5);
    }
    // One for the skip and one for the natural end; the stopped run and the two cleared runs add
    // nothing.
    EXPECT_EQ(Eval("ended"), "2");

    // One argument more than the method allows is refused, even though the function before it is
    // valid.
    EXPECT_EQ(EvalFirstLine("cg:SetPlayEndCallback(function() end, 1)"), "error: invalid arguments to method: CGController.SetPlayEndCallback");
    EXPECT_THAT(EvalFirstLine("cg:SetPlayEndCallback(1)"), HasSubstr("error:"));
}

TEST_F(CGControllerBindings, AnEndCallbackKeptPastTheStatesDisposalDoesNothing) {
    ASSERT_EQ(Run("cg:SetPlayEndCallback(function() error('must not run') end) cg:Play()"), "");
    frames.Step();
    // The controller still holds the Lua callback when the state goes. The pointer is reset as
    // well, so the fixture holds no disposed state during its teardown.
    state->Dispose();
    state.reset();
    // Called from C++ because there is no Lua state left to call it from.
    controller->Skip();
    frames.Step(3);
    // The kept callback turns into one log message and does not enter the disposed state.
    EXPECT_EQ(log.Count("after its Lua state was disposed"), 1);
    EXPECT_EQ(log.Count("must not run"), 0);
    // The callback is forgotten even though it couldn't run, so the next end of play won't log the
    // message again.
    EXPECT_FALSE(controller->playEndCallback);
}

} // namespace
} // namespace BindingsTest
