/*
 * Drives the two registries that run the pipeline's work, Executers and Features, and checks which
 * registered objects run, in what order and how often. Recording objects write their calls into a
 * shared journal; a test registers them, runs a process step, a pass event or a whole frame, and
 * reads the journal back. Much of it concerns changing a registry while it is being walked: an
 * executer's removal counts at once, whereas features added or removed during a frame wait for its
 * end. The feature settings are covered as well, since they decide whether a named feature may
 * run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/settings/FeaturesName.h"
#include "render/pipeline/frame/IFeatureTrigger.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "render/pipeline/frame/Profilings.h"
#include "render/pipeline/settings/QzFeaturesSettings.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

using namespace pipelinetest;

namespace {

// Answers from a flag and counts the questions, so a test can see whether the registry consults
// the trigger again or reuses an earlier answer.
class SwitchTrigger : public IFeatureTrigger {
public:
    bool on = true;
    int asked = 0;
    bool IsTriggered(PipelineContext&) override {
        ++asked;
        return on;
    }
};

// Says it has no step work while still noting any step it is given, to show which steps visit it.
class StepFreeFeature : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
    bool TakesSteps() const override { return false; }
};

// Notes its steps and lets a test act inside one.
class StepHook : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
    // Journals first and calls the hook second, so the entry stands even when the hook clears the
    // registry. Overriding this overload hides the base's others; the using-declaration after it
    // brings them back.
    void Execute(ProcessStep step, PipelineContext& context) override {
        RecordingFeature::Execute(step, context);
        if (onStep) onStep(step);
    }
    using RecordingFeature::Execute;
    std::function<void(ProcessStep)> onStep;
};

class RegistriesTest : public PipelineTest {
protected:
    PipelineContext context{nullptr};
    void AsCamera(Zemble::Camera* camera, CameraTag tag) { context.SetCamera(camera, tag); }
};

} // namespace

// Refusal goes by the object: adding a again is logged and ignored even though the flag differs.
// The profile name is that of the class, not the label passed in.
TEST_F(RegistriesTest, ExecutersRefuseDuplicatesAndRunInRegistrationOrder) {
    RecordingExecuter a{"A"}, b{"B"};
    auto& executers = Executers::Instance();
    executers.AddExecuter(&a, true);
    executers.AddExecuter(&b, true);
    executers.AddExecuter(&a, false);
    EXPECT_EQ(log.Count("[Executers] AddExecuter，不允许重复添加Executer"), 1);
    ASSERT_EQ(executers.items().size(), 2u);
    EXPECT_EQ(executers.items()[0].profileName, "RecordingExecuter");
    executers.Execute(ProcessStep::MonitorRenderBegin, context);
    ASSERT_EQ(Journal().size(), 2u);
    EXPECT_EQ(Journal()[0].who, "A");
    executers.RemoveExecuter(&a);
    EXPECT_EQ(executers.items().size(), 1u);
}

// The false at registration keeps scene cameras out, but of the six steps just CameraRenderBegin
// and CamerRenderEnd honour it. The other four run, CamerRender included.
TEST_F(RegistriesTest, SceneCamerasAreSkippedOnlyAtCameraBeginAndEnd) {
    RecordingExecuter noScene{"N"};
    Executers::Instance().AddExecuter(&noScene, false);
    AsCamera(nullptr, CameraTag::SceneCamera);
    for (ProcessStep step : {ProcessStep::MonitorRenderBegin, ProcessStep::CameraRenderBegin, ProcessStep::CamerRender,
                             ProcessStep::CamerRenderEnd, ProcessStep::MonitorRenderEnd, ProcessStep::PipelineDispose}) {
        Executers::Instance().Execute(step, context);
    }
    EXPECT_EQ(Rows("N"), (std::vector<std::string>{"MonitorRenderBegin@-1", "CamerRender@-1", "MonitorRenderEnd@-1",
                                                   "PipelineDispose@-1"}));
}

TEST_F(RegistriesTest, AnExecuterRemovingAnotherDuringTheWalkIsSafe) {
    RecordingExecuter a{"A"}, b{"B"}, c{"C"};
    // Runs while the registry stands at a. The entry for b, still ahead, must not be called any
    // more, and c, appended behind, must not be reached in this step. Afterwards the list is a, c.
    a.onStep = [&](ProcessStep, PipelineContext&) {
        Executers::Instance().RemoveExecuter(&b);
        Executers::Instance().AddExecuter(&c, true);
    };
    Executers::Instance().AddExecuter(&a, true);
    Executers::Instance().AddExecuter(&b, true);
    Executers::Instance().Execute(ProcessStep::CamerRender, context);
    EXPECT_EQ(Rows("A").size(), 1u);
    EXPECT_TRUE(Rows("B").empty());
    EXPECT_TRUE(Rows("C").empty()) << "joins from the next step";
    ASSERT_EQ(Executers::Instance().items().size(), 2u);
    EXPECT_EQ(Executers::Instance().items()[1].executer, &c);
}

// An item matches when one of several tests holds: the same camera, a main-camera item in a
// main-camera context, a scene camera where the item includes them, or the context's tag among the
// flags.
TEST_F(RegistriesTest, MatchesCameraTable) {
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    Zemble::Camera* other = MakeCamera("Other", "Untagged");
    struct Row {
        const char* what;
        Zemble::Camera* itemCamera;
        bool itemIsMain;
        bool includeScene;
        CameraTagFlag tags;
        Zemble::Camera* contextCamera;
        CameraTag contextTag;
        bool matches;
    };
    const std::vector<Row> rows{
        {"same camera", other, false, false, CameraTagFlag::None, other, CameraTag::Untagged, true},
        {"other camera", other, false, false, CameraTagFlag::None, main, CameraTag::MainCamera, false},
        {"registered for the main camera", main, true, false, CameraTagFlag::None, other, CameraTag::MainCamera, true},
        {"scene camera included", other, false, true, CameraTagFlag::None, main, CameraTag::SceneCamera, true},
        {"scene camera not included", other, false, false, CameraTagFlag::None, main, CameraTag::SceneCamera, false},
        {"tag flag MainCamera", nullptr, false, false, CameraTagFlag::MainCamera, main, CameraTag::MainCamera, true},
        {"tag flag UICamera", nullptr, false, false, CameraTagFlag::UICamera, main, CameraTag::MainCamera, false},
        {"unnamed tag 6", nullptr, false, false, CameraTagFlag(64), other, CameraTag::CGCamera, true},
    };
    for (const Row& r : rows) {
        FeatureItem item;
        item.camera = Zemble::Ref<Zemble::Camera>(r.itemCamera);
        item.isMainCamera = r.itemIsMain;
        item.includeSceneCamera = r.includeScene;
        // The flags are a bit set indexed by tag: 64 is 1 << 6 and so matches tag 6. The item's
        // camera is null in the flag rows, which leaves the flags to decide.
        item.cameraTags = r.tags;
        AsCamera(r.contextCamera, r.contextTag);
        EXPECT_EQ(Features::MatchesCamera(item, context), r.matches) << r.what;
    }
}

// A feature may be registered once per pass event. A second try at the same event is refused even
// with another camera tag, while another event gives a second item. A null camera or null feature
// is logged and adds nothing.
TEST_F(RegistriesTest, FeatureRegistrationErrors) {
    RecordingFeature f{"F"};
    auto& features = Features::Instance();
    features.AddFeature(&f, static_cast<Zemble::Camera*>(nullptr), PassEvent::AfterRenderingOpaques);
    EXPECT_EQ(log.Count("[Features] camera 不存在，考虑改用带CameraTagFlag 参数的AddFeature接口"), 1);
    features.AddFeature(&f, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    features.AddFeature(&f, CameraTagFlag::UICamera, PassEvent::AfterRenderingOpaques);
    EXPECT_EQ(log.Count("[Features] AddFeature，不允许重复添加Feature到同个pass中"), 1);
    features.AddFeature(&f, CameraTagFlag::UICamera, PassEvent::AfterRenderingTransparents);
    EXPECT_EQ(features.items().size(), 2u);
    features.AddFeature(nullptr, CameraTagFlag::UICamera, PassEvent::AfterRenderingTransparents);
    EXPECT_TRUE(log.Contains("[Features] AddFeature，feauter is null"));
    features.RemoveFeature(&f);
    EXPECT_TRUE(features.items().empty());
}

TEST_F(RegistriesTest, AnUnknownFeatureNameNeverRunsAndIsLoggedEachTime) {
    auto* settings = Zemble::Object::Create<QzFeaturesSettings>();
    settings->RegisterFeatureSettings();
    context.featuresSetting = settings;
    RecordingFeature unknown{"U"}, disabled{"D"}, on{"O"};
    settings->hightFog->enable = true;
    auto& features = Features::Instance();
    features.AddFeature(&unknown, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques, std::string("NoSuchFeature"));
    features.AddFeature(&disabled, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques, std::string(FeaturesName::Outline));
    // AddFeature also accepts a bool in this position, and a char pointer converts to bool more
    // readily than to std::string. The check on featureName proves that the name was not taken for
    // true.
    features.AddFeature(&on, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques, FeaturesName::HightFog);
    EXPECT_EQ(features.items().back().featureName, "HightFog") << "a literal is the name";
    AsCamera(MakeCamera("Main", "MainCamera"), CameraTag::MainCamera);
    // The unknown name is looked up anew in each run and not remembered as missing, so two runs
    // give two messages.
    features.Execute(PassEvent::AfterRenderingOpaques, context);
    features.Execute(PassEvent::AfterRenderingOpaques, context);
    EXPECT_EQ(log.Count("[FeaturesSettings] 没有注册 NoSuchFeature!"), 2);
    EXPECT_TRUE(Rows("U").empty());
    EXPECT_TRUE(Rows("D").empty());
    EXPECT_EQ(Rows("O").size(), 2u);
    // The run-time switch has the last word.
    PipelineQualityManager::Instance().SetFeatureEnabled(FeaturesName::HightFog, false);
    features.Execute(PassEvent::AfterRenderingOpaques, context);
    EXPECT_EQ(Rows("O").size(), 2u);
}

// The trigger's answer holds for one Execute: the first run finds it on and leaves a row, the
// second finds it off and leaves none.
TEST_F(RegistriesTest, TriggersAreAskedAnewAndGateTheFeature) {
    RecordingFeature f{"F"};
    SwitchTrigger trigger;
    Features::Instance().AddFeature(&f, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques, false, &trigger);
    AsCamera(MakeCamera("Main", "MainCamera"), CameraTag::MainCamera);
    Features::Instance().Execute(PassEvent::AfterRenderingOpaques, context);
    trigger.on = false;
    Features::Instance().Execute(PassEvent::AfterRenderingOpaques, context);
    EXPECT_EQ(Rows("F").size(), 1u);
    EXPECT_EQ(trigger.asked, 2);
}

// The limit goes by class, not by object: first and second share RecordingFeature, so second gets
// no turn. The record of classes starts empty in each Execute, or the second round would run
// nothing.
TEST_F(RegistriesTest, SingleInPassEventRunsOnlyTheFirstOfAType) {
    RecordingFeature first{"1", AttributeFlag::SingleInPassEvent}, second{"2", AttributeFlag::SingleInPassEvent};
    OtherFeature other{"3", AttributeFlag::SingleInPassEvent};
    auto& features = Features::Instance();
    for (IFeature* f : std::vector<IFeature*>{&first, &second, &other}) {
        features.AddFeature(f, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    }
    AsCamera(MakeCamera("Main", "MainCamera"), CameraTag::MainCamera);
    features.Execute(PassEvent::AfterRenderingOpaques, context);
    features.Execute(PassEvent::AfterRenderingOpaques, context);
    EXPECT_EQ(Rows("1").size(), 2u);
    EXPECT_TRUE(Rows("2").empty());
    EXPECT_EQ(Rows("3").size(), 2u) << "another type runs";
}

TEST_F(RegistriesTest, ARemovalInsideExecutionTakesEffectAtTheFrameEnd) {
    RecordingFeature f{"F"};
    // Called for both cameras, so the removal is requested twice in one frame. Both requests wait,
    // which keeps the feature available to the second camera.
    f.onPass = [&](PassEvent, PipelineContext&) { Features::Instance().RemoveFeature(&f); };
    Features::Instance().AddFeature(&f, CameraTagFlag::MainCamera | CameraTagFlag::Untagged, PassEvent::BeforeEarlyDrawPass);
    std::vector<Zemble::Camera*> cameras{MakeCamera("A", "MainCamera", 0), MakeCamera("B", "Untagged", 1)};
    Frame(cameras);
    // Both cameras' early pass still ran it; it is gone from the next frame on.
    int passes = 0;
    for (const Call& c : Journal()) passes += c.what == "pass0";
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(Features::Instance().items().empty());
    Journal().clear();
    Frame(cameras);
    EXPECT_TRUE(Rows("F").empty());
}

// The pending removal must strike the old registration alone. If it went by the feature pointer at
// the frame's end, the new registration would vanish too; if the old one still counted as present,
// AddFeature would log a duplicate.
TEST_F(RegistriesTest, AFeatureRemovedAndAddedAgainDuringAFrameKeepsItsNewRegistration) {
    RecordingFeature f{"F"};
    bool once = true;
    f.onPass = [&](PassEvent, PipelineContext&) {
        if (!once) return;
        once = false;
        Features::Instance().RemoveFeature(&f);
        Features::Instance().AddFeature(&f, CameraTagFlag::MainCamera, PassEvent::BeforeEarlyDrawPass);
    };
    Features::Instance().AddFeature(&f, CameraTagFlag::MainCamera, PassEvent::BeforeEarlyDrawPass);
    Zemble::Camera* camera = MakeCamera("A", "MainCamera");
    Frame({camera});
    EXPECT_FALSE(log.Contains("不允许重复添加Feature"));
    ASSERT_EQ(Features::Instance().items().size(), 1u);
    Journal().clear();
    Frame({camera});
    // Six entries make up a normal frame: two monitor steps, three camera steps and one pass
    // event. More would mean that the old registration had survived beside the new one.
    EXPECT_EQ(Rows("F").size(), 2u + 3 + 1) << ::testing::PrintToString(Rows("F"));
}

// The new feature's flags cover both cameras, yet it has no journal entry in this frame, neither
// for a pass event nor for a later step. It becomes the second item once the frame has ended.
TEST_F(RegistriesTest, RegistrationsDuringAFrameJoinAtItsEnd) {
    RecordingFeature adder{"A"}, late{"L"};
    adder.onPass = [&](PassEvent, PipelineContext&) {
        Features::Instance().AddFeature(&late, CameraTagFlag::MainCamera | CameraTagFlag::Untagged, PassEvent::BeforeEarlyDrawPass);
    };
    Features::Instance().AddFeature(&adder, CameraTagFlag::MainCamera, PassEvent::BeforeEarlyDrawPass);
    std::vector<Zemble::Camera*> cameras{MakeCamera("A", "MainCamera", 0), MakeCamera("B", "Untagged", 1)};
    Frame(cameras);
    EXPECT_TRUE(Rows("L").empty());
    EXPECT_EQ(Features::Instance().items().size(), 2u);
    EXPECT_EQ(log.Count("不允许重复添加Feature"), 0);
}

// The flags are collected over the features that match the camera, across pass events: DepthMap
// and MotionVectors come from different events and are joined, while the UI feature's Intermediate
// is left out.
TEST_F(RegistriesTest, GetAttributeFlagOrsTheActiveFeatures) {
    RecordingFeature a{"A", AttributeFlag::DepthMap}, b{"B", AttributeFlag::MotionVectors}, c{"C", AttributeFlag::Intermediate};
    auto& features = Features::Instance();
    // With no main camera at registration a tag registration counts as made for the main
    // camera (no camera equals no main camera), so it runs for every main camera.
    features.AddFeature(&c, CameraTagFlag::UICamera, PassEvent::AfterRenderingOpaques);
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    AsCamera(main, CameraTag::MainCamera);
    EXPECT_EQ(features.GetAttributeFlag(context), AttributeFlag::Intermediate);
    // Whether a registration counts as made for the main camera is settled when it is added.
    // Creating the camera later does not change that, so c is removed and added again to let its
    // UICamera tag decide.
    features.RemoveFeature(&c);
    features.AddFeature(&a, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    features.AddFeature(&b, CameraTagFlag::MainCamera, PassEvent::BeforeRenderingPostProcessing);
    features.AddFeature(&c, CameraTagFlag::UICamera, PassEvent::AfterRenderingOpaques);
    EXPECT_EQ(features.GetAttributeFlag(context), AttributeFlag::DepthMap | AttributeFlag::MotionVectors);
}

// Dispose leaves the items in the list, still pointing at the registered objects; Initialize is
// what empties it. A disposed registry is therefore told by isInitialized(), not by an empty list.
TEST_F(RegistriesTest, DisposeClearsTheFlagAndTheNextInitializeStartsEmpty) {
    RecordingFeature f{"F"};
    RecordingExecuter e{"E"};
    Features::Instance().AddFeature(&f, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    Executers::Instance().AddExecuter(&e, true);
    Features::Instance().Dispose();
    Executers::Instance().Dispose();
    EXPECT_FALSE(Features::Instance().isInitialized());
    EXPECT_EQ(Features::Instance().items().size(), 1u);
    Features::Instance().Initialize();
    Executers::Instance().Initialize();
    EXPECT_TRUE(Features::Instance().items().empty());
    EXPECT_TRUE(Executers::Instance().items().empty());
}

TEST_F(RegistriesTest, NestedPassEventsKeepTheirOwnTypesAndChangesWaitForTheOutermost) {
    RecordingFeature outer{"O", AttributeFlag::SingleInPassEvent}, second{"S", AttributeFlag::SingleInPassEvent};
    OtherFeature inner{"I", AttributeFlag::SingleInPassEvent};
    RecordingFeature after{"A"};
    outer.onPass = [&](PassEvent passEvent, PipelineContext& c) {
        if (passEvent != PassEvent::AfterRenderingOpaques) return;
        // A feature running another pass event of its own, which removes a later feature.
        Features::Instance().Execute(PassEvent::AfterRenderingTransparents, c);
        // The nested Execute has returned but the outer walk is still running, so leaving the
        // inner call must not end the executing state.
        EXPECT_TRUE(Features::Instance().isExecuting());
    };
    inner.onPass = [&](PassEvent, PipelineContext&) { Features::Instance().RemoveFeature(&after); };
    auto& features = Features::Instance();
    features.AddFeature(&outer, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    features.AddFeature(&second, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    features.AddFeature(&inner, CameraTagFlag::MainCamera, PassEvent::AfterRenderingTransparents);
    features.AddFeature(&after, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    AsCamera(MakeCamera("Main", "MainCamera"), CameraTag::MainCamera);
    features.Execute(PassEvent::AfterRenderingOpaques, context);
    EXPECT_EQ(Rows("O").size(), 1u);
    EXPECT_TRUE(Rows("S").empty()) << "same type as the outer one in the same pass event";
    EXPECT_EQ(Rows("I").size(), 1u) << "the inner pass event has its own types";
    EXPECT_EQ(Rows("A").size(), 1u) << "the walk went on; the removal waits";
    EXPECT_FALSE(features.isExecuting());
    // The end of the walk does not apply the removal: four items and one pending entry remain
    // until the frame's last step.
    EXPECT_EQ(features.items().size(), 4u);
    EXPECT_EQ(features.pendingRemovals().size(), 1u);
    // The context is used without Frame() here, so the depth is set by hand. MonitorRenderEnd at
    // depth 1 then applies the removal, and four items become three.
    context.frameDepth = 1;
    features.Execute(ProcessStep::MonitorRenderEnd, context);
    EXPECT_EQ(features.items().size(), 3u);
}

TEST_F(RegistriesTest, EachPassEventRunsItsOwnRegistrationsInOrderAfterEveryChange) {
    RecordingFeature a{"A"}, b{"B"}, c{"C"}, d{"D"};
    auto& features = Features::Instance();
    AsCamera(MakeCamera("Main", "MainCamera"), CameraTag::MainCamera);
    // Runs one pass event on an empty journal and joins the labels, so AC means that A ran before
    // C.
    auto ran = [&](PassEvent passEvent) {
        Journal().clear();
        features.Execute(passEvent, context);
        std::string who;
        for (const Call& call : Journal()) who += call.who;
        return who;
    };
    // Both helpers return a closure and change nothing yet; a row's change happens when the loop
    // calls apply. The pass event is captured by value because the parameter is gone by then.
    auto add = [&](RecordingFeature& f, PassEvent passEvent) { return [&f, &features, passEvent] { features.AddFeature(&f, CameraTagFlag::MainCamera, passEvent); }; };
    auto remove = [&](RecordingFeature& f) { return [&f, &features] { features.RemoveFeature(&f); }; };
    const PassEvent opaques = PassEvent::AfterRenderingOpaques, transparents = PassEvent::BeforeRenderingTransparents;
    struct Row {
        const char* change;
        std::function<void()> apply;
        std::string opaques, transparents;
    };
    // The rows build on each other and must stay in this order. Removing A and adding it again
    // moves it behind D, giving CDA. B then stands at both events, and a single removal takes it
    // from both.
    const std::vector<Row> rows = {
        {"first registrations", [&] { add(a, opaques)(); add(b, transparents)(); add(c, opaques)(); }, "AC", "B"},
        {"one more at the end", add(d, opaques), "ACD", "B"},
        {"the first removed", remove(a), "CD", "B"},
        {"it comes back last", add(a, opaques), "CDA", "B"},
        {"a feature at a second pass event", add(b, opaques), "CDAB", "B"},
        {"removed from both", remove(b), "CDA", ""},
        {"a middle one removed", remove(d), "CA", ""},
        {"all gone with a new start", [&] { features.Dispose(); features.Initialize(); }, "", ""},
        {"registered again", [&] { add(d, transparents)(); add(c, opaques)(); }, "C", "D"},
    };
    for (const Row& row : rows) {
        row.apply();
        EXPECT_EQ(ran(opaques), row.opaques) << row.change;
        EXPECT_EQ(ran(transparents), row.transparents) << row.change;
        EXPECT_EQ(ran(PassEvent::AfterRenderingPostProcessing), "") << row.change;
    }
    EXPECT_EQ(ran(PassEvent(17)), "") << "a pass event out of range has none";
}

TEST_F(RegistriesTest, RegistrationsClearedUnderARunningFeatureEndItsWalk) {
    RecordingFeature first{"1"}, second{"2"}, fresh{"N"};
    auto& features = Features::Instance();
    bool once = true;
    first.onPass = [&](PassEvent, PipelineContext&) {
        // first is registered anew below and reached once more in the same walk. The flag keeps
        // that second visit from clearing the registry again.
        if (!once) return;
        once = false;
        features.Dispose();
        features.Initialize();
        // The order of these two matters. The walk stood at place 0 and goes on at place 1, so
        // fresh, now at 0, is passed by and first, at 1, runs a second time. The old entry for
        // second is gone.
        features.AddFeature(&fresh, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
        features.AddFeature(&first, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    };
    features.AddFeature(&first, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    features.AddFeature(&second, CameraTagFlag::MainCamera, PassEvent::AfterRenderingOpaques);
    AsCamera(MakeCamera("Main", "MainCamera"), CameraTag::MainCamera);
    features.Execute(PassEvent::AfterRenderingOpaques, context);
    // The walk goes on over the registrations as they are now: past the first place, where
    // only the second new one stands.
    EXPECT_EQ(Rows("1").size(), 2u);
    EXPECT_TRUE(Rows("2").empty());
    EXPECT_TRUE(Rows("N").empty());
    Journal().clear();
    features.Execute(PassEvent::AfterRenderingOpaques, context);
    EXPECT_EQ(Rows("N").size(), 1u);
    EXPECT_EQ(Rows("1").size(), 1u);
    EXPECT_TRUE(Rows("2").empty());
}

// A step leaves a feature out when it takes no steps, has neither name nor trigger, and profiling
// is off. The test checks that this shortcut disturbs neither the order, the trigger's questions
// nor the pass events.
TEST_F(RegistriesTest, FrameStepsLeaveOutOnlyFeaturesWithNothingToDoThere) {
    auto* settings = Zemble::Object::Create<QzFeaturesSettings>();
    settings->RegisterFeatureSettings();
    settings->hightFog->enable = true;
    context.featuresSetting = settings;
    AsCamera(MakeCamera("Main", "MainCamera"), CameraTag::MainCamera);
    auto& features = Features::Instance();
    const PassEvent opaques = PassEvent::AfterRenderingOpaques;
    auto stepped = [&] {
        Journal().clear();
        for (ProcessStep step : {ProcessStep::MonitorRenderBegin, ProcessStep::CameraRenderBegin, ProcessStep::CamerRender,
                                 ProcessStep::CamerRenderEnd})
            features.Execute(step, context);
        std::string who;
        for (const Call& call : Journal()) who += call.who;
        return who;
    };
    // These three all say they take no steps. What tells them apart is how they are registered:
    // plainly, with a name, or with a trigger.
    StepFreeFeature free{"F"}, named{"N"}, triggered{"T"};
    StepHook plain{"P"};
    RecordingFeature later{"L"};
    SwitchTrigger trigger;
    features.AddFeature(&plain, CameraTagFlag::MainCamera, opaques);
    features.AddFeature(&free, CameraTagFlag::MainCamera, opaques);
    features.AddFeature(&named, CameraTagFlag::MainCamera, opaques, FeaturesName::HightFog);
    features.AddFeature(&triggered, CameraTagFlag::MainCamera, opaques, false, &trigger);
    features.AddFeature(&later, CameraTagFlag::MainCamera, opaques);
    // One asked by name or gated by a trigger keeps every check it had (the settings' answer,
    // the trigger's count): only the one with neither is left out, the rest in their order.
    EXPECT_EQ(stepped(), "PNTLPNTLPNTLPNTL");
    // T is visited at MonitorRenderBegin as well, but its trigger is not asked there, so four
    // visits give three questions.
    EXPECT_EQ(trigger.asked, 3) << "asked at the three camera steps";
    Journal().clear();
    features.Execute(opaques, context);
    EXPECT_EQ(Rows("F").size(), 1u) << "its pass event still runs it";

    // Profiled, every registration shows at every step, as the samples always showed them.
    Profilings::SetCurrentLevel(ProfilingLevel::Level3);
    EXPECT_EQ(stepped(), "PFNTLPFNTLPFNTLPFNTL");
    Profilings::SetCurrentLevel(ProfilingLevel::None);

    // After any registration change the steps walk the registrations as they now are.
    features.RemoveFeature(&named);
    features.AddFeature(&named, CameraTagFlag::MainCamera, opaques);
    EXPECT_EQ(stepped(), "PTLPTLPTLPTL") << "registered again without a name, it has nothing to do at steps";

    // Registrations cleared under a running step: the walk goes on from its place over them as
    // they now are, and the next walk uses them.
    StepHook fresh{"R"};
    bool once = true;
    plain.onStep = [&](ProcessStep) {
        if (!once) return;
        once = false;
        features.Dispose();
        features.Initialize();
        // The new places are fresh 0, plain 1, free 2. The running walk stood at 0, so it goes on
        // with plain and then free, although free takes no steps. Later walks start from the
        // beginning and leave free out again, giving RP per step.
        features.AddFeature(&fresh, CameraTagFlag::MainCamera, opaques);
        features.AddFeature(&plain, CameraTagFlag::MainCamera, opaques);
        features.AddFeature(&free, CameraTagFlag::MainCamera, opaques);
    };
    Journal().clear();
    features.Execute(ProcessStep::CamerRender, context);
    std::string who;
    for (const Call& call : Journal()) who += call.who;
    EXPECT_EQ(who, "PPF") << "past the first place: the plain one again, then the rest as before the index";
    EXPECT_EQ(stepped(), "RPRPRPRP");
}

// A name wired to the wrong class would still pass a check of size and names, so each of the
// sixteen entries is also cast to the class expected for it.
TEST_F(RegistriesTest, EachFeatureNameHoldsItsOwnSettingsClass) {
    auto* settings = Zemble::Object::Create<QzFeaturesSettings>();
    settings->RegisterFeatureSettings();
    const auto& dic = settings->featureSettingDic();
    ASSERT_EQ(dic.size(), 16u);
    for (const char* name : FeaturesName::All) {
        auto it = dic.find(name);
        ASSERT_NE(it, dic.end()) << name;
        EXPECT_EQ(it->second->featureName, name);
        EXPECT_FALSE(it->second->enable) << name;
    }
    auto typed = [&](const char* name) { return dic.find(name)->second.get(); };
    EXPECT_NE(dynamic_cast<HightFogSetting*>(typed("HightFog")), nullptr);
    EXPECT_NE(dynamic_cast<LensFare*>(typed("LensFare")), nullptr);
    EXPECT_NE(dynamic_cast<DepthMapSetting*>(typed("DepthMap")), nullptr);
    EXPECT_NE(dynamic_cast<OutlineSetting*>(typed("Outline")), nullptr);
    EXPECT_NE(dynamic_cast<ProjectorSetting*>(typed("Projector")), nullptr);
    EXPECT_NE(dynamic_cast<ReflectionSetting*>(typed("Reflection")), nullptr);
    EXPECT_NE(dynamic_cast<UnderWaterSetting*>(typed("UnderWater")), nullptr);
    EXPECT_NE(dynamic_cast<GrabSetting*>(typed("Grab")), nullptr);
    EXPECT_NE(dynamic_cast<PlanarShadowSetting*>(typed("PlanarShadow")), nullptr);
    EXPECT_NE(dynamic_cast<ToonMaskSetting*>(typed("ToonMask")), nullptr);
    EXPECT_NE(dynamic_cast<RoleOcclusionSetting*>(typed("RoleOcclusion")), nullptr);
    EXPECT_NE(dynamic_cast<VolumeCloudSetting*>(typed("VolumeCloud")), nullptr);
    EXPECT_NE(dynamic_cast<SnapshotSetting*>(typed("Snapshot")), nullptr);
    auto* shadow = dynamic_cast<SceneShadowProjectorSetting*>(typed("SceneShadowProjector"));
    auto* water = dynamic_cast<WaterReflectionSetting*>(typed("WaterReflection"));
    auto* light = dynamic_cast<VolumeLightSetting*>(typed("VolumeLight"));
    // A failed cast gives null; stopping here keeps the size checks from dereferencing it.
    ASSERT_TRUE(shadow && water && light);
    EXPECT_EQ(shadow->rtSize, RtDimensionSize::Percent50);
    EXPECT_EQ(water->reflectionSize, RtDimensionSize::Percent50);
    EXPECT_EQ(water->grabSize, RtDimensionSize::Percent50);
    EXPECT_EQ(light->rtSize, RtDimensionSize::Percent50);
    // The typed slot is the registered object.
    EXPECT_EQ(typed("VolumeLight"), settings->volumeLight.get());
}
