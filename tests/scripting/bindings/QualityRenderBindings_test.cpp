// The quality and rendering bindings (quality levels, the pipeline's quality switches and
// overrides, temporary textures and the asset-bundle loader, the budget, the scene render
// components and the UI render helpers) from Lua against the real host classes.
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "render/materials/QualityConfig.h"
#include "render/materials/QualityControlActive.h"
#include "platform/android/DesktopJavaRuntime.h"
#include "platform/android/FakeJavaClass.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/RenderTextureFormat.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Volume.h"
#include "platform/engine/render/VolumeProfile.h"
#include "render/environment/scene/DecalTexture.h"
#include "render/environment/sky/BackgroundDome.h"
#include "render/environment/sky/QzCreateMesh.h"
#include "render/environment/scene/OcclusionObject.h"
#include "render/environment/scene/ReflectionCom.h"
#include "render/environment/scene/WaterWaveCom.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "render/modules/Effects.h"
#include "render/modules/SRPActor.h"
#include "render/modules/SRPActors.h"
#include "render/modules/SRPEffect.h"
#include "render/environment/scene/PostEffectDistortion.h"
#include "render/environment/scene/PostEffectHelper.h"
#include "render/environment/scene/ShadowProjector.h"
#include "render/environment/scene/UI3DShadow.h"
#include "framework/native/ApplicationBrightness.h"
#include "scene/CameraCullingDistance.h"
#include "scene/CameraResolutionLimit.h"
#include "render/pipeline/frame/MsaaControl.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "render/pipeline/frame/QualityBudget.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/driver/SRPManager.h"
#include "render/pipeline/passes/post/Distortion.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/FontTextureReBuild.h"
#include "ui/MeshSprite.h"
#include "ui/MipmapControl.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using List = std::vector<std::string>;
using Vesk::Rendering::SRP::MsaaControl;
using Vesk::Rendering::SRP::PipelineModules;
using Vesk::Rendering::SRP::PipelineQualityManager;
using Vesk::Rendering::SRP::QualitySettingOverride;
using Vesk::Rendering::SRP::SRPManager;

// Checks the quality and rendering bindings by running Lua snippets and comparing the text they
// give, error messages included, with the state of the C++ objects. Many of the classes keep
// process-wide state, so the fixture puts it back to a known start before and after a test. Within
// a test the order of snippets matters, since Lua globals, overrides and counters carry over from
// one to the next. Some tests close the Lua state halfway to see how host objects that still hold
// Lua callbacks behave, and count log messages to prove it.
class QualityRenderBindings : public BindingsFixture {
protected:
    // The shared state is reset before the base fixture sets up, so leftovers of an earlier test
    // cannot reach the new Lua state. The two resolution limits are not covered by Reset; they are
    // saved here because a test assigns 720.9 to one of them, and TearDown writes them back.
    void SetUp() override {
        Reset();
        mainLimit = CameraResolutionLimit::MainCameraResolutionLimit();
        uiLimit = CameraResolutionLimit::UICameraResolutionLimit();
        BindingsFixture::SetUp();
    }
    // Runs in the reverse order of SetUp: the base fixture finishes first, then the process-wide
    // state is reset and the saved limits return. The last step gives the engine one more frame
    // after that cleanup, before the next test begins.
    void TearDown() override {
        BindingsFixture::TearDown();
        Reset();
        CameraResolutionLimit::SetMainCameraResolutionLimit(mainLimit);
        CameraResolutionLimit::SetUICameraResolutionLimit(uiLimit);
        frames.Step(1);
    }
    // The process-wide quality state back to its start.
    static void Reset() {
        // The order matters. OnGameStop drops the quality listeners and stores level 2 without
        // calling them, so the first stop makes sure that writing 0 reaches no listener left by an
        // earlier test. The second stop then leaves the level at 2, which is why the listener test
        // sees a change when it assigns 1.
        QualityConfig::ClearInstance();
        QualityConfig::OnGameStop();
        QualityConfig::SetQualityLevel(0);
        QualityConfig::OnGameStop();
        QualitySettingOverride::ResetOverrides();
        MsaaControl::ResetAll();
        PipelineQualityManager::Instance().Clear();
        SRPManager::Instance().OnGameStop();
        FontTextureReBuild::Instance().SetIsOpen(false);
        FontTextureReBuild::Instance().SetCanRefresh(false);
        FontTextureReBuild::Instance().OnGameStop();
    }
    template <class C>
    C* Make(const char* global) {
        auto* go = Zemble::GameObject::Create(global);
        C* c = go->AddComponent<C>();
        SetGlobal(global, c);
        return c;
    }
    template <class T>
    T* Global(const char* name) {
        // Pushes the global, converts it and pops it again, so the Lua stack ends at the depth it
        // started with. The returned pointer is borrowed: it is good for as long as the object
        // behind the global lives.
        lua_getglobal(L(), name);
        T* value = ZLua::StackTraits<T*>::Get(L(), -1);
        lua_pop(L(), 1);
        return value;
    }

    Zemble::FrameStepper frames;
    // Collects engine log messages. Tests compare counts taken before and after a step, because
    // messages from earlier in the same test are still in it.
    LogCapture log;
    int mainLimit = 0, uiLimit = 0;
};

TEST_F(QualityRenderBindings, LiveTablesMatchTheGoldenLists) {
    struct Golden {
        const char* path;
        List members;  // "F()" function, "V" read-write, "V [r]" read-only
    };
    const std::vector<Golden> tables = {
        {"QualityConfig", {"ClearInstance()", "GetLevel()", "GetLevelCount()", "GetMaxQualityLevel()", "Instance [r]", "ListenQualityChanged()",
                           "New()", "OnGameStop()", "QualityLevel", "UnlistenQualtiy()"}},
        {"QualityControlActive", {"ResetOverrideLevel()", "SetOverrideLevel()", "isBestFlagByArt"}},
        {"Vesk.Rendering.SRP.QualitySettingOverride",
         {"SetOverrideSupportShadow()", "IsSupportShadow()", "SetOverrideDayShadowRenderingLayerMask()",
          "SetOverrideNightShadowRenderingLayerMask()", "GetOverrideShadowRenderingLayerMask()", "SetOverrideCullingSetting()",
          "GetOverrideCullingSetting()", "GetOriginCullingSetting()", "ClearOverrideCullingSetting()", "SetEffectsOverrideQualityLevel()",
          "GetEffectsOriginQualityLevel()", "GetEffectsOverrideQualityLevel()", "SetActorOverrideCullingSetting()",
          "GetActorOverrideCullingSetting()", "GetActorOriginCullingSetting()", "ClearActorOverrideCullingSetting()",
          "SetSceneLODOverrideMinDistance()", "SetSceneLODOverrideMaxDistance()", "GetSceneLODOriginMinDistance()",
          "GetSceneLODOriginMaxDistance()", "GetSceneLODOverrideMinDistance()", "GetSceneLODOverrideMaxDistance()"}},
        {"Vesk.Rendering.SRP.PipelineQualityManager",
         {"SetFeatureEnabled()", "IsFeatureEnabled()", "RemoveFeatureOverrideState()", "SetPostProcessingEnabled()", "IsPostProcessingEnabled()",
          "RemovePostProcessingOverrideState()", "SetUIPostProcessingEnabled()", "IsUIPostProcessingEnabled()",
          "RemoveUIPostProcessingOverrideState()", "AddUIModelCount()", "GetUIModelCount()", "AddUIEffectCount()", "GetUIEffectCount()",
          "Clear()", "New()", "Instance [r]"}},
        {"Vesk.Rendering.SRP.SRPManager",
         {"DisposeAllTerrains()", "GetTemporaryRT()", "ReleaseTemporaryRT()", "CreateAssetBundleLoader()", "OnAssetBundleLoaded()",
          "SetIsABMode()", "ReleaseAssetBundleLoader()", "OnGameStop()", "New()", "Instance [r]"}},
        {"Vesk.Rendering.SRP.MsaaControl",
         {"SetMainCameraOverrideMsaaSamples()", "SetUICameraOverrideMsaaSamples()", "IncreaseMsaaUICount()", "DecreaseMsaaUICount()"}},
        {"CameraResolutionLimit", {"MainCameraResolutionLimit", "UICameraResolutionLimit"}},
        {"QualityDebugWindow", {"CloseDebugWindow()", "CreateDebugWindow()"}},
        {"QualityBudget", {"AddPayload()", "Budget [r]", "New()", "Payload [r]", "RemovePayload()", "SetBudget()"}},
        {"PostEffectHelper", {"ApplySetting()", "EnableBloomMask()", "EnablePostEffect()", "OpenAntiAliasing()", "OpenBloom()",
                              "OpenDepthOfField()", "StartDistortion()"}},
        {"ShadowProjector", {"SetCullingMasks()", "SetIsReplaceShadow()", "SetLightForward()", "SetTarget()"}},
        {"DecalTexture", {"MainTexture"}},
        {"CameraCullingDistance", {"SetDistance()", "UpdateDistances()", "cullDistances"}},
        {"ApplicationBrightness", {"GetApplicationBrightness()", "SetApplicationBrightnessTo()"}},
        {"FontTextureReBuild", {"New()", "OnGameStop()", "SetCanRefresh()", "SetIsOpen()", "Update()"}},
        {"Takrel.Singleton_FontTextureReBuild", {"Instance [r]", "New()"}},
        {"MeshSprite", {"GenerateFilter()", "sprite"}},
        {"MipmapControl", {}},
        {"UI3DShadow", {"SetTarget()"}},
        {"OcclusionObject", {"Items [r]"}},
        {"OcclusionObject.OcclusionItme", {"New()", "occlusionMaterial", "renderer"}},
        {"WaterWaveCom", {"StartWave()", "StopWave()", "shader"}},
        {"ReflectionCom", {"clipPlaneOffset", "isUIReflection"}},
        {"BackgroundDome", {"ChangeSceneAtmosphere()", "Draw()", "DrawLayer", "MainTexST", "RecoverSceneAtmosphere()", "Shader", "SkyDome",
                            "preTexture", "texture"}},
        {"Vesk.Rendering.SRP.Modules.SRPActor",
         {"Start()", "OnDestroy()", "OnEnable()", "OnDisable()", "SetAssetMask()", "SetDirtyCulling()", "TryCreateRenderingFlags()",
          "SetOverrideCalcRenderingFlag()", "SetOverrideQualityLevel()", "SetForceRendereringOff()", "IsRenderActive()", "SetQualityLevel()",
          "TryCalcBounds()", "TryEnableCulling()", "TryDisableCulling()", "InVisible()", "OutVisible()", "UpdateQualityLod()",
          "TryDisableQualityLod()", "SetGlobalOverrideQualityLevel()", "SetGlobalCullingEnabled()", "assetMask", "cullingFlag", "maxDistance",
          "cullingRendererList [r]"}},
        {"Vesk.Rendering.SRP.Modules.SRPEffect",
         {"Awake()", "Start()", "OnDestroy()", "OnEnable()", "OnDisable()", "SetDirtyCulling()", "TryCreateRenderingFlags()",
          "SetOverrideCalcRenderingFlag()", "SetOverrideQualityLevel()", "SetForceRendereringOff()", "SetQualityLevel()",
          "UpdateRendererOrder()", "TryCalcBounds()", "TryEnableCulling()", "TryDisableCulling()", "OnCullingInvoke()", "UpdateQualityLod()",
          "TryDisableQualityLod()", "SetGlobalCullingEnabled()", "assetMask", "cullingFlag", "cullingNear", "screenSizeCulling",
          "cullingRendererList"}},
    };
    for (const Golden& g : tables) {
        // The golden lists are grouped by topic, not by alphabet, so a sorted copy is compared
        // with the sequence from Members. A new, lost or renamed member, or one that changes
        // between read-write and read-only, makes the comparison fail.
        List expected = g.members;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Members(g.path), expected) << g.path;
    }
    // Each class only in its own module.
    for (const char* name : {"PipelineQualityManager", "SRPManager", "QualitySettingOverride", "MsaaControl", "Singleton_FontTextureReBuild"})
        EXPECT_EQ(Eval(name), "nil") << name;
    // QualityConfig is a plain global, although its error messages call it Takrel.QualityConfig.
    // The table's place in Lua and the name in its messages are separate things.
    EXPECT_EQ(Eval("Takrel.QualityConfig"), "nil");
    EXPECT_EQ(Eval("OcclusionItme"), "nil");
}

// The registry calls the pipeline and render-module classes in their modules' order, the font service
// before the singleton it derives from (which the layer links to it afterwards), and the occlusion item
// only once its component's table exists.
std::vector<std::string>* registered = nullptr;
// The position in this array ties three things together: the catalog name, the saved function in
// originals and the template argument of Recording. Reordering the names is harmless; the order
// the test expects is that of registration, not of this list.
const char* const kWatched[] = {"Vesk_Rendering_SRP_PipelineQualityManagerWrap", "Vesk_Rendering_SRP_SRPManagerWrap",
                                "Vesk_Rendering_SRP_QualitySettingOverrideWrap", "Vesk_Rendering_SRP_MsaaControlWrap",
                                "FontTextureReBuildWrap", "Takrel_Singleton_FontTextureReBuildWrap",
                                "Vesk_Rendering_SRP_Modules_SRPEffectWrap", "Vesk_Rendering_SRP_Modules_SRPActorWrap",
                                "OcclusionObjectWrap", "OcclusionObject_OcclusionItmeWrap", "BackgroundDomeWrap",
                                "WaterWaveComWrap", "ReflectionComWrap"};
// Has to equal the number of names above, because it sizes originals and the index sequence. A
// smaller value would leave the last names unwatched, and a larger one would read past the end of
// kWatched.
constexpr int kWatchedCount = 13;
// Holds the real registration functions while the recorders stand in the catalog. Recording
// forwards to them, and the test puts them back from here.
Takrel::BindingCatalog::RegisterFn originals[kWatchedCount] = {};
template <int I>
void Recording(ZLua::LuaState& state) {
    // Each instantiation carries its own index, so a function without captures can still tell
    // which name it stands for. The name is noted before the real function runs, and registered
    // must point to a list by then, since it is dereferenced without a check.
    registered->push_back(kWatched[I]);
    originals[I](state);
}
// The fold over the comma operator works from left to right, and within each pair Find comes
// before Add. With the two swapped, originals would hold the recorder itself, and a call to it
// would recurse without end.
template <int... I>
void Watch(std::integer_sequence<int, I...>) {
    ((originals[I] = Takrel::BindingCatalog::Find(kWatched[I]), Takrel::BindingCatalog::Add(kWatched[I], &Recording<I>)), ...);
}

TEST_F(QualityRenderBindings, RegistrationOrderAndTheLateBaseLink) {
    std::vector<std::string> order;
    registered = &order;
    Watch(std::make_integer_sequence<int, kWatchedCount>());
    {
        // A second Lua state is bound so that registration runs again with the recorders in the
        // catalog. It is disposed inside this block, before the real functions return and before
        // the order is compared.
        ZLua::LuaState fresh;
        fresh.Start();
        Takrel::LuaBinder::Bind(fresh);
        fresh.Dispose();
    }
    // The catalog is restored ahead of the comparison, so a wrong order fails this test without
    // leaving recorders behind for later ones.
    for (int i = 0; i < kWatchedCount; ++i) Takrel::BindingCatalog::Add(kWatched[i], originals[i]);
    registered = nullptr;
    EXPECT_EQ(order, List({"FontTextureReBuildWrap", "OcclusionObjectWrap", "BackgroundDomeWrap", "WaterWaveComWrap", "ReflectionComWrap",
                           "Takrel_Singleton_FontTextureReBuildWrap", "OcclusionObject_OcclusionItmeWrap",
                           "Vesk_Rendering_SRP_PipelineQualityManagerWrap",
                           "Vesk_Rendering_SRP_SRPManagerWrap", "Vesk_Rendering_SRP_QualitySettingOverrideWrap",
                           "Vesk_Rendering_SRP_MsaaControlWrap", "Vesk_Rendering_SRP_Modules_SRPEffectWrap",
                           "Vesk_Rendering_SRP_Modules_SRPActorWrap"}));

    // The service inherits the singleton's members; a bare holder has none of the service's.
    EXPECT_EQ(Eval("rawequal(FontTextureReBuild.Instance, Takrel.Singleton_FontTextureReBuild.Instance)"), "true");
    EXPECT_EQ(Eval("Takrel.Singleton_FontTextureReBuild.Instance.SetIsOpen ~= nil"), "true");
    EXPECT_EQ(Eval("Takrel.Singleton_FontTextureReBuild.New().SetIsOpen"), "nil");
    // The service's own New makes a separate object; it neither returns nor replaces the shared
    // instance.
    EXPECT_EQ(Eval("rawequal(FontTextureReBuild.New(), FontTextureReBuild.Instance)"), "false");
    EXPECT_EQ(EvalFirstLine("Takrel.Singleton_FontTextureReBuild.New(1)"),
              "error: invalid arguments to ctor method: Takrel.Singleton<FontTextureReBuild>.New");
    EXPECT_EQ(EvalFirstLine("FontTextureReBuild.New(1)"), "error: invalid arguments to ctor method: FontTextureReBuild.New");
    ASSERT_EQ(Run("local f = Takrel.Singleton_FontTextureReBuild.Instance f:SetIsOpen(true) f:SetCanRefresh(true)"), "");
    // The colon call passes the instance as argument 1, so the value that is refused counts as
    // argument 2. The same numbering shows up in the other method errors in these tests.
    EXPECT_EQ(Eval("Takrel.Singleton_FontTextureReBuild.Instance:SetIsOpen(nil)"),
              "error: bad argument #2 to 'SetIsOpen' (boolean expected, got nil)");
    ASSERT_EQ(Run("FontTextureReBuild.Instance:Update() FontTextureReBuild.Instance:OnGameStop()"), "");
    EXPECT_EQ(FontTextureReBuild::Instance().pendingCount(), 0u);
}

TEST_F(QualityRenderBindings, QualityLevelsListenersAndTheArtFlag) {
    QualityLevel low, high;
    low.name = "Low";
    high.name = "High";
    // Low gets index 0 and High index 1, the two positions the lookups below use by number and by
    // name.
    QualityConfig* config = QualityConfig::Create({low, high});
    Zemble::Ref<QualityConfig> keep(config);
    SetGlobal("config", config);

    EXPECT_EQ(EvalFirstLine("QualityConfig.GetLevel(config)"), "error: invalid arguments to method: Takrel.QualityConfig.GetLevel");
    // Together with its neighbours this covers three ways to match no overload: too few values,
    // too many, and a type that is neither a number nor a string. All three end in the same
    // message, since overload choice looks at count and types together.
    EXPECT_EQ(EvalFirstLine("config:GetLevel(1, 2)"), "error: invalid arguments to method: Takrel.QualityConfig.GetLevel");
    EXPECT_EQ(EvalFirstLine("config:GetLevel(true)"), "error: invalid arguments to method: Takrel.QualityConfig.GetLevel");
    EXPECT_EQ(Eval("config:GetLevel('Ultra')"), "nil");
    EXPECT_EQ(Eval("config:GetLevelCount()"), "2");
    // A number picks the index overload, truncated; a name the name overload: the same level.
    EXPECT_EQ(Eval("rawequal(config:GetLevel(1.9), config:GetLevel('High'))"), "true");
    EXPECT_EQ(Eval("type(config:GetLevel(0))"), "userdata");
    // An index past the two levels gives nil, just as the unknown name 'Ultra' does. A script can
    // therefore test the result instead of catching an error.
    EXPECT_EQ(Eval("config:GetLevel(5)"), "nil");
    EXPECT_EQ(Eval("QualityConfig.GetMaxQualityLevel()"), "0");
    EXPECT_EQ(Eval("QualityConfig.New():GetLevelCount()"), "0");
    EXPECT_EQ(EvalFirstLine("QualityConfig.New(1)"), "error: invalid arguments to ctor method: Takrel.QualityConfig.New");

    // Listeners run in order on a change, not on the same value; OnGameStop stores 2 silently.
    ASSERT_EQ(Run("calls = {} h1 = QualityConfig.ListenQualityChanged(function() calls[#calls + 1] = 'a' .. QualityConfig.QualityLevel end) "
                  "h2 = QualityConfig.ListenQualityChanged(function() calls[#calls + 1] = 'b' end) "
                  "QualityConfig.QualityLevel = 1.9 QualityConfig.QualityLevel = 1"),
              "");
    // Traced from the starting level 2: 1.9 is truncated to 1, a change, so both listeners run and
    // the first already reads the new level. Assigning 1 afterwards changes nothing and calls
    // nobody.
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "a1,b");
    EXPECT_EQ(QualityConfig::QualityLevel(), 1);
    ASSERT_EQ(Run("QualityConfig.UnlistenQualtiy(h2) QualityConfig.QualityLevel = 3"), "");
    // With h2 removed, the change to 3 reaches the first listener alone. The value is stored as
    // given and reported back as 3.
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "a1,b,a3");
    ASSERT_EQ(Run("QualityConfig.OnGameStop()"), "");
    EXPECT_EQ(Eval("QualityConfig.QualityLevel"), "2");
    ASSERT_EQ(Run("QualityConfig.QualityLevel = 0"), "");
    // The level went from 2 to 0, a real change, yet no entry was added although h1 was not
    // removed by hand: OnGameStop had dropped it.
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "a1,b,a3");
    EXPECT_THAT(Eval("QualityConfig.QualityLevel = 'x'"), HasSubstr("chunk:"));

    // The component: nil stores false for the flag (the framework classes' booleans).
    auto* control = Make<QualityControlActive>("control");
    Zemble::Ref<QualityControlActive> keepControl(control);
    ASSERT_EQ(Run("control.isBestFlagByArt = true"), "");
    EXPECT_TRUE(control->isBestFlagByArt);
    ASSERT_EQ(Run("control.isBestFlagByArt = nil"), "");
    EXPECT_FALSE(control->isBestFlagByArt);
    ASSERT_EQ(Run("control:SetOverrideLevel(3.7)"), "");
    // The level is truncated from 3.7 to 3. Resetting brings back -1, the value that stands for no
    // override.
    EXPECT_EQ(control->overrideLevel(), 3);
    ASSERT_EQ(Run("control:ResetOverrideLevel()"), "");
    EXPECT_EQ(control->overrideLevel(), -1);
    Zemble::Object::DestroyImmediate(control->gameObject());
    // The Lua variable still exists after its object is destroyed, but the binding treats it as
    // nil and names the member that was asked for. Scripts get a readable error instead of
    // reaching into a dead component.
    EXPECT_EQ(Eval("control.isBestFlagByArt"), "error: attempt to index isBestFlagByArt on a nil value");
}

TEST_F(QualityRenderBindings, OverridesSwitchesAndStaticLibraries) {
    // The two long paths are kept in the globals Q and M because each case below is run as a
    // snippet of its own, where a local from here would not be visible.
    ASSERT_EQ(Run("Q = Vesk.Rendering.SRP.QualitySettingOverride M = Vesk.Rendering.SRP.PipelineQualityManager"), "");
    // The code is evaluated as an expression, so a case that has to change something first wraps
    // its statements in a function that is called on the spot and returns the value to compare.
    struct Case {
        const char* code;
        const char* expected;
    };
    // The cases share one state and depend on their order. AddUIModelCount(1.5) adds 1, the next
    // case reads that 1, and after Clear the count is 0 on a new instance. Post-processing flags
    // are looked up as whole values: switching off 3 leaves 1 enabled. The long 0.0099999997764826
    // is the float 0.01 widened to a Lua number and printed with 14 digits. A scene culling
    // distance of 0 falls back to 100, while the actor setting accepts 0 as an override.
    const Case cases[] = {
        // No asset and no override: the built-in values.
        {"Q.IsSupportShadow()", "false"},
        {"Q.GetEffectsOriginQualityLevel()", "0"},
        {"select('#', Q.GetOverrideCullingSetting(4, nil, nil))", "2"},
        {"select(2, Q.GetOverrideCullingSetting(4, nil, nil))", "0.0099999997764826"},
        {"Q.GetOverrideCullingSetting(4, nil, nil)", "100"},
        {"select('#', Q.GetActorOverrideCullingSetting(4, 0))", "1"},
        {"Q.GetActorOriginCullingSetting(4, 0)", "100"},
        // The placeholders count; a static library takes no self.
        {"Q.GetOverrideCullingSetting(4)", "error: no overload for method takes '1' arguments"},
        {"Q.GetActorOverrideCullingSetting(4)", "error: no overload for method takes '1' arguments"},
        {"Q:IsSupportShadow()", "error: no overload for method takes '1' arguments"},
        {"Vesk.Rendering.SRP.MsaaControl:IncreaseMsaaUICount()", "error: no overload for method takes '1' arguments"},
        {"(function() Q.SetOverrideSupportShadow(1.8) return Q.IsSupportShadow() end)()", "true"},
        {"(function() Q.SetOverrideSupportShadow(2) return Q.IsSupportShadow() end)()", "false"},
        {"(function() Q.SetOverrideCullingSetting(4, 30, 0.5) return select(2, Q.GetOverrideCullingSetting(4, 1, 1)) end)()", "0.5"},
        {"(function() Q.SetOverrideCullingSetting(4, 0, 0.5) return Q.GetOverrideCullingSetting(4, 1, 1) end)()", "100"},
        {"(function() Q.SetActorOverrideCullingSetting(32, 0) return Q.GetActorOverrideCullingSetting(32, 0) end)()", "0"},
        {"(function() Q.SetEffectsOverrideQualityLevel(2.9) return Q.GetEffectsOverrideQualityLevel() end)()", "2"},
        {"(function() Q.SetSceneLODOverrideMinDistance(-0.5) return Q.GetSceneLODOverrideMinDistance() end)()", "0"},
        // The day override answers without a context; without one the context is needed.
        {"(function() Q.SetOverrideDayShadowRenderingLayerMask(6) return Q.GetOverrideShadowRenderingLayerMask(nil) end)()", "6"},
        {"(function() Q.SetOverrideDayShadowRenderingLayerMask(-1) return Q.GetOverrideShadowRenderingLayerMask(nil) end)()",
         "error: Object reference not set to an instance of an object"},
        {"Q.GetOverrideShadowRenderingLayerMask(5)", "error: bad argument #1 to 'GetOverrideShadowRenderingLayerMask' (Vesk.Rendering.SRP.PipelineContext expected, got number)"},
        // The shared manager: one object, and a fresh one after Clear.
        {"rawequal(M.Instance, M.Instance)", "true"},
        {"M.Instance:IsFeatureEnabled('ToonMask')", "false"},
        {"(function() M.Instance:AddUIEffectCount(1) return M.Instance:IsFeatureEnabled('ToonMask') end)()", "true"},
        {"M.Instance:IsUIPostProcessingEnabled(16)", "false"},
        {"(function() M.Instance:AddUIModelCount(1.5) return M.Instance:IsUIPostProcessingEnabled(16) end)()", "true"},
        {"M.Instance:GetUIModelCount()", "1"},
        {"M.Instance:IsPostProcessingEnabled(32)", "true"},
        {"(function() M.Instance:SetPostProcessingEnabled(3, false) return M.Instance:IsPostProcessingEnabled(1) end)()", "true"},
        {"M.Instance:IsPostProcessingEnabled(3)", "false"},
        {"M.Instance:SetFeatureEnabled('Bloom', nil)", "error: bad argument #3 to 'SetFeatureEnabled' (boolean expected, got nil)"},
        {"(function() local old = M.Instance old:Clear() return rawequal(old, M.Instance) end)()", "false"},
        {"M.Instance:GetUIModelCount()", "0"},
        {"rawequal(M.New(), M.Instance)", "false"},
        {"M.New(1)", "error: invalid arguments to ctor method: Vesk.Rendering.SRP.PipelineQualityManager.New"},
        {"Vesk.Rendering.SRP.SRPManager.New(1)", "error: invalid arguments to ctor method: Vesk.Rendering.SRP.SRPManager.New"},
        // Resolution caps: static variables truncated.
        {"(function() CameraResolutionLimit.MainCameraResolutionLimit = 720.9 return CameraResolutionLimit.MainCameraResolutionLimit end)()",
         "720"},
    };
    // Just the first line of a result is compared, so whatever follows an error message does not
    // matter. The snippet is printed with a failure, because the line number would be the same for
    // every case.
    for (const Case& c : cases) EXPECT_EQ(EvalFirstLine(c.code), c.expected) << c.code;
    // The override set to 2.9 by one of the cases is read from the C++ side here, which shows that
    // the Lua call reached the static variable itself.
    EXPECT_EQ(QualitySettingOverride::effectsQualityLevelOverride, 2);

    // Multisampling: no lower bound on the UI count.
    ASSERT_EQ(Run("local C = Vesk.Rendering.SRP.MsaaControl C.DecreaseMsaaUICount() C.SetUICameraOverrideMsaaSamples(4.5)"), "");
    // One decrease from 0 gives -1, and the increase below brings it back to 0, so calls that come
    // in the opposite order still balance out.
    EXPECT_EQ(MsaaControl::uiMsaaCount, -1);
    EXPECT_EQ(MsaaControl::uiCameraOverrideSamples, 4);
    ASSERT_EQ(Run("Vesk.Rendering.SRP.MsaaControl.IncreaseMsaaUICount()"), "");
    EXPECT_EQ(MsaaControl::uiMsaaCount, 0);
}

TEST_F(QualityRenderBindings, TemporaryTexturesAndTheLoaderPastARestart) {
    ASSERT_EQ(Run("S = Vesk.Rendering.SRP.SRPManager.Instance"), "");
    EXPECT_EQ(Eval("rawequal(S, Vesk.Rendering.SRP.SRPManager.Instance)"), "true");
    // Omitted values: no depth buffer and the default format, as if given.
    ASSERT_EQ(Run("short = S:GetTemporaryRT(50.7) full = S:GetTemporaryRT(50, 0, Zemble.RenderTextureFormat.Default)"), "");
    auto* shortForm = Global<Zemble::RenderTexture>("short");
    auto* fullForm = Global<Zemble::RenderTexture>("full");
    // Both pointers are dereferenced in the checks that follow, so a failed conversion has to end
    // the test here.
    ASSERT_NE(shortForm, nullptr);
    ASSERT_NE(fullForm, nullptr);
    EXPECT_EQ(shortForm->depth(), 0);
    EXPECT_EQ(shortForm->format(), fullForm->format());
    // The short form asked for 50.7 and the full one for 50. Equal widths show that the size is
    // truncated to a whole number before the texture is made.
    EXPECT_EQ(shortForm->width(), fullForm->width());
    // Default is a request, not a final format. The texture carries whatever ResolveColorFormat
    // makes of it, so the check goes through the same function instead of naming a format.
    EXPECT_EQ(shortForm->format(), Vesk::Rendering::SRP::RenderTextures::ResolveColorFormat(Zemble::RenderTextureFormat::Default, false));
    ASSERT_EQ(Run("deep = S:GetTemporaryRT(50, 24)"), "");
    EXPECT_EQ(Global<Zemble::RenderTexture>("deep")->depth(), 24);
    // The manager keeps track of what it handed out: short, full and deep make three.
    EXPECT_EQ(SRPManager::Instance().trackedCount(), 3u);
    EXPECT_EQ(EvalFirstLine("S:GetTemporaryRT()"), "error: invalid arguments to method: Vesk.Rendering.SRP.SRPManager.GetTemporaryRT");
    // Nil and a wrong type fail in different ways. Nil passes as a missing object and fails when
    // its value is needed, while the number 7 is refused by the type check, which names argument 4
    // because self is counted.
    EXPECT_EQ(EvalFirstLine("S:GetTemporaryRT(50, 0, nil)"), "error: Object reference not set to an instance of an object");
    EXPECT_EQ(EvalFirstLine("S:GetTemporaryRT(50, 0, 7)"), "error: bad argument #4 to 'GetTemporaryRT' (Zemble.RenderTextureFormat expected, got number)");
    ASSERT_EQ(Run("S:ReleaseTemporaryRT(short) S:ReleaseTemporaryRT(nil)"), "");
    // Three textures minus the one released leaves two. Releasing nil changed nothing, and the
    // refused requests above did not add to the count.
    EXPECT_EQ(SRPManager::Instance().trackedCount(), 2u);

    // The loader: the render modules receive host callbacks that call the Lua functions.
    PipelineModules& modules = PipelineModules::Get();
    // The module hooks belong to a process-wide object, so the present ones are kept and put back
    // at the end of the test.
    auto savedCreate = modules.createAssetBundleLoader;
    auto savedLoaded = modules.onAssetBundleLoaded;
    std::function<void(const std::string&, bool)> load;
    std::function<void(const std::string&)> release;
    // Keeps the two host callbacks in the test's own variables so that it can call them whenever
    // it wants, even after the Lua state is gone. Returning true accepts the loader.
    modules.createAssetBundleLoader = [&](auto l, auto r) {
        load = std::move(l);
        release = std::move(r);
        return true;
    };
    // Answers a loaded bundle by asking for its release at once. That makes OnAssetBundleLoaded in
    // Lua run the Lua release function, which the test can then see.
    modules.onAssetBundleLoaded = [&](const std::string& name, Zemble::AssetBundle*) { release(name); };
    // Without a load function the call reports false and installs nothing, so the valid call that
    // follows can still succeed.
    EXPECT_EQ(Eval("S:CreateAssetBundleLoader(nil, function() end)"), "false");
    ASSERT_EQ(Run("asked = {} ok = S:CreateAssetBundleLoader(function(name, isLoad) asked[#asked + 1] = name .. tostring(isLoad) end, "
                  "Vesk.Rendering.SRP.Modules.AssetABDelegateLoader.ReleaseAssetBundleDelegate(function(name) asked[#asked + 1] = 'free ' .. name end))"),
              "");
    EXPECT_EQ(Eval("ok"), "true");
    // One loader at a time: while the first is in place, a second creation is turned down with
    // false, and the first one's callbacks stay in use, as the entries below show.
    EXPECT_EQ(Eval("S:CreateAssetBundleLoader(function() end, function() end)"), "false");
    load("terrain", true);
    ASSERT_EQ(Run("S:OnAssetBundleLoaded('sky', nil)"), "");
    // The first entry comes from calling load directly with true, which Lua prints as "true"
    // behind the name. The second went from Lua to the manager, through the hook and back into the
    // Lua release function.
    EXPECT_EQ(Eval("table.concat(asked, ',')"), "terraintrue,free sky");

    // A restart closes the state; the loader's callbacks then refuse to run.
    state->Dispose();
    state.reset();
    // Counted after the state is closed and before the callbacks are used, so messages from the
    // closing itself do not matter. One call goes to load and one reaches release through the
    // hook, which makes two refusals.
    const int before = log.Count("after its Lua state was disposed");
    load("late", false);
    SRPManager::Instance().OnAssetBundleLoaded("late", nullptr);
    EXPECT_EQ(log.Count("after its Lua state was disposed") - before, 2);
    // Stopping the game drops the loader and the two textures still tracked, without a Lua state
    // to help.
    SRPManager::Instance().OnGameStop();
    EXPECT_FALSE(SRPManager::Instance().hasLoader());
    EXPECT_EQ(SRPManager::Instance().trackedCount(), 0u);
    // The test's hooks refer to its local variables, so they must be out of the process-wide
    // object before this function returns.
    modules.createAssetBundleLoader = savedCreate;
    modules.onAssetBundleLoaded = savedLoaded;
}

TEST_F(QualityRenderBindings, BudgetCallbacksRunInsideTheCallAndRefuseAfterARestart) {
    ASSERT_EQ(Run("b = QualityBudget.New(10.9) log = {} "
                  "h = b:AddPayload(1, 4, function() log[#log + 1] = 'on1:' .. b.Payload end, function() log[#log + 1] = 'off1' end)"),
              "");
    // The budget is truncated from 10.9 to 10. The Lua table named log in these snippets has
    // nothing to do with the fixture's log, which collects engine messages.
    EXPECT_EQ(Eval("b.Budget"), "10");
    EXPECT_EQ(Eval("table.concat(log, ',')"), "on1:0");  // before the budget counted it
    EXPECT_EQ(Eval("b.Payload"), "4");
    ASSERT_EQ(Run("h2 = b:AddPayload(2, 2.7, function() log[#log + 1] = 'on2' end, nil)"), "");
    // The second payload is truncated from 2.7 to 2, and 4 + 2 = 6 still fits into 10, so both are
    // on.
    EXPECT_EQ(Eval("b.Payload"), "6");
    ASSERT_EQ(Run("b:SetBudget(3)"), "");
    // A budget of 3 cannot hold 6. Switching off the payload of 4 leaves 2, which fits, so the
    // second one stays on and just the first one's off function runs.
    EXPECT_EQ(Eval("table.concat(log, ',')"), "on1:0,on2,off1");
    ASSERT_EQ(Run("b:RemovePayload(h2)"), "");
    EXPECT_EQ(Eval("b.Payload"), "0");
    // Removing the second payload logs nothing, since its off function is nil. The first one stays
    // off although the sum is now 0, because its 4 is still more than the budget of 3.
    EXPECT_EQ(Eval("table.concat(log, ',')"), "on1:0,on2,off1");

    struct Case {
        const char* code;
        const char* expected;
    };
    // In these calls the trailing nil counts: AddPayload(1, 2, nil) is four values with self and
    // matches no form, while four values after self do. A handle is tied to the budget that made
    // it, so one from another budget is refused even though its type is right.
    const Case cases[] = {
        {"QualityBudget.New()", "error: invalid arguments to ctor method: QualityBudget.New"},
        {"QualityBudget.New(1, 2)", "error: invalid arguments to ctor method: QualityBudget.New"},
        {"b:AddPayload(1, 2, nil)", "error: no overload for method takes '4' arguments"},
        {"b:RemovePayload(5)", "error: bad argument #2 to 'RemovePayload' (QualityBudget.PayloadHandle expected, got number)"},
        {"b:RemovePayload(nil)", "error: Object reference not set to an instance of an object"},
        {"b:RemovePayload(QualityBudget.New(5):AddPayload(1, 1, nil, nil))",
         "error: RemovePayload: the payload handle belongs to another QualityBudget"},
        {"b:AddPayload(1, 2, 3, nil)", "error: bad argument #4 to 'AddPayload' (System.Action expected, got number)"},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalFirstLine(c.code), c.expected) << c.code;
    // The refused calls left this budget alone. The AddPayload inside one of them worked, but on a
    // temporary budget of its own.
    EXPECT_EQ(Eval("b.Payload"), "0");

    // The budget outlives the state of a restart; moving its payloads calls nothing there.
    lua_getglobal(L(), "b");
    // Copying the shared pointer out of the Lua value gives the test its own share of the budget.
    // Without it the object could go away together with the Lua state closed below.
    std::shared_ptr<QualityBudget> budget = ZLua::StackTraits<std::shared_ptr<QualityBudget>>::Get(L(), -1);
    lua_pop(L(), 1);
    ASSERT_NE(budget, nullptr);
    state->Dispose();
    state.reset();
    const int before = log.Count("after its Lua state was disposed");
    budget->SetBudget(10);  // enables the first payload again
    // A budget of 10 has room for the payload of 4 again, so it is switched on and counted even
    // though its Lua function cannot run any more. The refusal is logged once and does not stop
    // the bookkeeping.
    EXPECT_EQ(budget->payload(), 4);
    EXPECT_EQ(log.Count("after its Lua state was disposed") - before, 1);
}

// An activity whose window attributes are real fields; the UI thread's tasks wait for the test.
class BrightnessBridge {
public:
    // Installs a desktop Java runtime with just the calls the brightness code needs. The handlers
    // capture this object, so it has to stay in place for as long as the runtime is the current
    // one.
    BrightnessBridge() {
        using namespace Zemble::Android;
        java = DesktopJavaRuntime::Install();
        auto activityClass = std::make_shared<FakeJavaClass>("android.app.Activity");
        auto windowClass = std::make_shared<FakeJavaClass>("android.view.Window");
        activity = java->NewObject("android.app.Activity");
        window = java->NewObject("android.view.Window");
        attributes = java->NewObject("android.view.WindowManager$LayoutParams");
        activityClass->OnCall("getWindow", [this](const JavaObject&, const JavaArgs&) { return JavaValue(window); });
        // Stores the task instead of running it, so a test can see that the change was handed to
        // the UI thread and decide when it takes place.
        activityClass->OnCall("runOnUiThread", [this](const JavaObject&, const JavaArgs& args) {
            posted.push_back(args.at(0).As<std::shared_ptr<JavaProxy>>());
            return JavaValue();
        });
        // The same attributes object is handed out each time, so what a task writes into it is
        // still there for the next read. That is why setAttributes below has nothing to do.
        windowClass->OnCall("getAttributes", [this](const JavaObject&, const JavaArgs&) { return JavaValue(attributes); });
        windowClass->OnCall("setAttributes", [](const JavaObject&, const JavaArgs&) { return JavaValue(); });
        java->RegisterClass(activityClass);
        java->RegisterClass(windowClass);
        // The activity is found through this static field, so it is set last, when the activity
        // and its window can already answer calls.
        java->SetStaticField(ApplicationBrightness::PlayerClass, "currentActivity", JavaValue(activity));
    }
    // Takes the runtime out of use before the members go, because its handlers point into this
    // object.
    ~BrightnessBridge() { Zemble::Android::JavaRuntime::SetCurrent(nullptr); }
    // Runs the stored tasks in the order they were posted and then forgets them, so a second call
    // does not repeat them. A task must not post another one while it runs, since the loop walks
    // the same vector.
    void RunUiTasks() {
        for (auto& task : posted) task->Invoke("run", {});
        posted.clear();
    }
    std::shared_ptr<Zemble::Android::DesktopJavaRuntime> java;
    Zemble::Android::JavaObject activity, window, attributes;
    std::vector<std::shared_ptr<Zemble::Android::JavaProxy>> posted;
};

TEST_F(QualityRenderBindings, SceneRenderComponents) {
    // Distortion: the short form is a total factor of 20 that runs once.
    auto profile = Zemble::Object::Create<Zemble::VolumeProfile>();
    // The test keeps a pointer to the effect inside the profile that the camera's volume shares.
    // What the helper sets from Lua can therefore be read directly from the effect.
    auto* distortion = profile->Add<Vesk::Rendering::SRP::Distortion>();
    auto* cameraGo = Zemble::GameObject::Create("camera");
    cameraGo->AddComponent<Zemble::Camera>();
    cameraGo->AddComponent<Zemble::Volume>()->sharedProfile = profile;
    auto* helper = cameraGo->AddComponent<Vesk::Rendering::PostEffectHelper>();
    Zemble::Ref<Vesk::Rendering::PostEffectHelper> keepHelper(helper);
    SetGlobal("pe", helper);
    ASSERT_EQ(Run("pe:StartDistortion(0, 1, 0.5, 7)"), "");
    EXPECT_FLOAT_EQ(distortion->totalFactor.value(), 7.0f);
    // Three frames of 0.25 make 0.75 seconds, longer than the 0.5 seconds of a single run, so the
    // distortion has ended by the next line.
    frames.Step(3, 0.25);
    EXPECT_FALSE(keepHelper->distortion()->isPlaying());
    ASSERT_EQ(Run("pe:StartDistortion(0, 1, 0.5)"), "");
    EXPECT_FLOAT_EQ(distortion->totalFactor.value(), 20.0f);
    ASSERT_TRUE(keepHelper->distortion()->isPlaying());
    frames.Step(3, 0.25);
    EXPECT_FALSE(keepHelper->distortion()->isPlaying());
    ASSERT_EQ(Run("pe:StartDistortion(0, 1, 0.5, 7, 2.9)"), "");
    // The same 0.75 seconds are not enough here: two runs of 0.5 take a full second, so the effect
    // is still playing in its second run.
    frames.Step(3, 0.25);
    EXPECT_TRUE(keepHelper->distortion()->isPlaying()) << "a second run";
    EXPECT_EQ(EvalFirstLine("pe:StartDistortion(0, 1)"), "error: invalid arguments to method: PostEffectHelper.StartDistortion");
    EXPECT_EQ(EvalFirstLine("pe:OpenBloom(nil)"), "error: bad argument #2 to 'OpenBloom' (boolean expected, got nil)");
    ASSERT_EQ(Run("pe:OpenBloom(true) pe:ApplySetting()"), "");

    // Culling distances: a Lua table becomes the host's float array, handed on only later.
    auto* culling = Make<CameraCullingDistance>("cull");
    Zemble::Ref<CameraCullingDistance> keepCulling(culling);
    ASSERT_EQ(Run("cull.cullDistances = {1, 2, 3, 4, 5, 6, 7, 8.5}"), "");
    // The eight numbers of the Lua table arrive as floats in the component's own array. Read back,
    // the property is a host array that counts from 0, so index 7 is the last entry, 8.5.
    EXPECT_EQ(keepCulling->cullDistances, std::vector<float>({1, 2, 3, 4, 5, 6, 7, 8.5f}));
    EXPECT_EQ(Eval("type(cull.cullDistances)"), "userdata");
    EXPECT_EQ(Eval("cull.cullDistances.Length"), "8");
    EXPECT_EQ(Eval("cull.cullDistances[7]"), "8.5");
    ASSERT_EQ(Run("cull:SetDistance(10, 50) cull:SetDistance(-1, 50) cull:SetDistance(2.8, 9)"), "");
    // Of the three calls one takes effect: indexes 10 and -1 lie outside the eight entries and are
    // ignored without an error, while 2.8 is truncated to 2 and puts 9 in place of the 3.
    EXPECT_EQ(keepCulling->cullDistances, std::vector<float>({1, 2, 9, 4, 5, 6, 7, 8.5f}));
    EXPECT_THAT(Eval("(function() cull.cullDistances = {'a'} end)()"), HasSubstr("number expected"));

    // The shadow projector: nil names the default layer, an empty table none.
    auto* projector = Make<Vesk::Rendering::ShadowProjector>("shadow");
    Zemble::Ref<Vesk::Rendering::ShadowProjector> keepProjector(projector);
    ASSERT_EQ(Run("shadow:SetCullingMasks({'UI3D', 'CastShadow'})"), "");
    EXPECT_EQ(keepProjector->layerNames(), std::optional<std::vector<std::string>>(std::vector<std::string>{"UI3D", "CastShadow"}));
    ASSERT_EQ(Run("shadow:SetCullingMasks({})"), "");
    EXPECT_EQ(keepProjector->layerNames(), std::optional<std::vector<std::string>>(std::vector<std::string>{}));
    ASSERT_EQ(Run("shadow:SetCullingMasks(nil)"), "");
    EXPECT_EQ(keepProjector->layerNames(), std::optional<std::vector<std::string>>(std::vector<std::string>{"CastShadow"}));
    ASSERT_EQ(Run("shadow:SetLightForward(Vector3.New(0, 0, 2)) shadow:SetIsReplaceShadow(false) shadow:SetTarget(nil)"), "");
    // The direction is stored as given, with its length of 2, and is not normalised on the way in.
    EXPECT_EQ(keepProjector->lightForward(), Zemble::Vector3(0, 0, 2));
    EXPECT_FALSE(keepProjector->isReplaceShadow());
    EXPECT_EQ(EvalFirstLine("shadow:SetLightForward(1)"), "error: bad argument #2 to 'SetLightForward' (Vector3 expected, got number)");

    // The decal, the UI shadow and the mipmap component.
    auto* decal = Make<Vesk::Rendering::DecalTexture>("decal");
    Zemble::Ref<Vesk::Rendering::DecalTexture> keepDecal(decal);
    EXPECT_EQ(Eval("decal.MainTexture"), "nil");
    ASSERT_EQ(Run("decal.MainTexture = nil"), "");
    Make<Vesk::Rendering::UI3DShadow>("uishadow");
    ASSERT_EQ(Run("uishadow:SetTarget(nil)"), "");
    Make<MipmapControl>("mip");
    EXPECT_EQ(Eval("mip == mip"), "true");
    auto* sprite = Make<MeshSprite>("ms");
    // With no sprite set, GenerateFilter has to return quietly; the empty result of Run shows that
    // it raised no error.
    ASSERT_EQ(Run("ms.sprite = nil ms:GenerateFilter()"), "");
    EXPECT_EQ(Eval("ms.sprite"), "nil");
    Zemble::Object::DestroyImmediate(sprite->gameObject());
    EXPECT_EQ(Eval("ms.sprite"), "error: attempt to index sprite on a nil value");
    Zemble::Object::DestroyImmediate(decal->gameObject());
    EXPECT_EQ(Eval("decal.MainTexture"), "error: attempt to index MainTexture on a nil value");
    Zemble::Object::Destroy(cameraGo);

    // The background dome: the short atmosphere form uses the pre-texture; fields only store.
    auto* domeGo = Zemble::GameObject::Create("dome");
    // Kept inactive so that the dome has no material yet. The first Draw calls below rely on that,
    // and activation comes later, once the mesh, shader and texture are set.
    domeGo->SetActive(false);
    auto* dome = domeGo->AddComponent<Vesk::Rendering::Environment::BackgroundDome>();
    Zemble::Ref<Vesk::Rendering::Environment::BackgroundDome> keepDome(dome);
    SetGlobal("dome", dome);
    Zemble::Ref<Zemble::Texture2D> pre(Zemble::Object::Create<Zemble::Texture2D>(2, 2));
    dome->preTexture = pre;
    ASSERT_EQ(Run("dome:ChangeSceneAtmosphere(Color.New(1, 0, 0, 1), 10, 20)"), "");
    EXPECT_EQ(keepDome->selectedTexture.get(), pre.get());
    // Cleared so that the next check proves something: after the call with false the selection
    // must still be empty, which a leftover from the first call would hide.
    keepDome->selectedTexture = nullptr;
    ASSERT_EQ(Run("dome:ChangeSceneAtmosphere(Color.New(1, 0, 0, 1), 10, 20, false) dome:RecoverSceneAtmosphere()"), "");
    EXPECT_EQ(keepDome->selectedTexture.get(), nullptr);
    EXPECT_EQ(EvalFirstLine("dome:ChangeSceneAtmosphere(Color.New(1, 0, 0, 1), 10)"),
              "error: invalid arguments to method: BackgroundDome.ChangeSceneAtmosphere");
    EXPECT_EQ(EvalFirstLine("dome:ChangeSceneAtmosphere(Color.New(1, 0, 0, 1), 10, 20, true, 1)"),
              "error: invalid arguments to method: BackgroundDome.ChangeSceneAtmosphere");
    ASSERT_EQ(Run("dome.DrawLayer = 2.9 local st = dome.MainTexST st.x = 5"), "");
    EXPECT_EQ(Eval("dome.DrawLayer"), "2");
    // MainTexST is handed to Lua by value, so setting st.x to 5 changed the script's copy and the
    // component still has (1, 1, 0, 0). DrawLayer, assigned directly, was stored and truncated
    // from 2.9 to 2.
    EXPECT_EQ(keepDome->MainTexST, Zemble::Vector4(1, 1, 0, 0));
    EXPECT_EQ(Eval("dome.preTexture == dome.preTexture"), "true");
    ASSERT_EQ(Run("dome:Draw(nil)"), "");  // no mesh and no material yet: nothing to draw
    EXPECT_EQ(EvalFirstLine("dome:Draw(5)"), "error: bad argument #2 to 'Draw' (Vesk.Rendering.SRP.PipelineContext expected, got number)");
    // With its mesh and material the dome draws into the context it is given, and needs one.
    auto* sky = Zemble::GameObject::Create("sky");
    sky->AddComponent<Zemble::MeshFilter>()->sharedMesh = Vesk::Rendering::Environment::QzCreateMesh::CreateSphere(
        "Dome", 2, Vesk::Rendering::Environment::UVMode::Dome);
    dome->SkyDome = sky;
    dome->Shader = Zemble::Shader::Create("Sky/Dome");
    dome->texture = pre;
    // The fields are filled in before this line because the material is there once the dome has
    // become active, as the following check demands. Without it the drawing checks below would say
    // nothing.
    domeGo->SetActive(true);
    ASSERT_TRUE(keepDome->runtimeMaterial);
    // The frame log is shared by the whole process, so its switch is remembered and later
    // restored. Clearing it first means that the one mesh draw expected below can only come from
    // this test.
    const bool frameLogWasOn = Zemble::FrameLog::instance().enabled();
    Zemble::FrameLog::instance().SetEnabled(true);
    Zemble::FrameLog::instance().Clear();
    auto* cameraObject = Zemble::GameObject::Create("skycam");
    Zemble::RenderContext renderContext;
    Vesk::Rendering::SRP::PipelineContext context{nullptr};
    context.camera = cameraObject->AddComponent<Zemble::Camera>();
    context.renderContext = &renderContext;
    // The global is set from the address of a local variable, so it is taken back with ctx = nil
    // before the local goes out of scope.
    SetGlobal("ctx", &context);
    ASSERT_EQ(Run("dome:Draw(ctx)"), "");
    renderContext.Submit();
    // The recorded commands are checked after Submit has passed them on. The filter picks mesh
    // draws in the "DrawSkybox" section, and one dome must give exactly one.
    EXPECT_EQ(Zemble::FrameLog::instance().Filter("DrawSkybox", Zemble::CommandOp::DrawMesh).size(), 1u);
    // The same call with nil passed quietly earlier, when there was nothing to draw. Now that a
    // mesh and a material exist, the context is really used and its absence is an error.
    EXPECT_EQ(EvalFirstLine("dome:Draw(nil)"), "error: Object reference not set to an instance of an object");
    Zemble::FrameLog::instance().Clear();
    Zemble::FrameLog::instance().SetEnabled(frameLogWasOn);
    ASSERT_EQ(Run("ctx = nil"), "");
    Zemble::Object::DestroyImmediate(cameraObject);
    Zemble::Object::DestroyImmediate(sky);
    Zemble::Object::DestroyImmediate(domeGo);
    EXPECT_EQ(Eval("dome.DrawLayer"), "error: attempt to index DrawLayer on a nil value");
}

TEST_F(QualityRenderBindings, OcclusionItemsAreValuesTheComponentKeeps) {
    using Vesk::Rendering::OcclusionObject;
    auto* occlusion = Make<OcclusionObject>("occ");
    Zemble::Ref<OcclusionObject> keep(occlusion);
    EXPECT_EQ(Eval("occ.Items"), "nil");  // never filled in
    // New takes no notice of what it is given.
    EXPECT_EQ(Eval("OcclusionObject.OcclusionItme.New().renderer == nil and OcclusionObject.OcclusionItme.New().occlusionMaterial == nil"),
              "true");
    EXPECT_EQ(Eval("OcclusionObject.OcclusionItme.New(1, 2).renderer == nil and OcclusionObject.OcclusionItme.New(1, 2).occlusionMaterial == nil"),
              "true");

    Zemble::Ref<Zemble::GameObject> wall(Zemble::GameObject::Create("wall"));
    Zemble::Ref<Zemble::Material> glass(Zemble::Material::Create(Zemble::Shader::Create("Test/Occlusion")));
    SetGlobal("wall", wall.get());
    SetGlobal("glass", glass.get());
    // The item is put in from C++ with a material and no renderer, so the checks below can tell a
    // field that was changed from one that was kept.
    occlusion->items.push_back({nullptr, glass});
    // A setter changes the Lua value it was called on, keeping the other field.
    ASSERT_EQ(Run("item = OcclusionObject.OcclusionItme.New() item.occlusionMaterial = glass item.renderer = wall"), "");
    // Both fields were set by two separate assignments on one Lua value, so the second has kept
    // what the first one stored.
    EXPECT_EQ(Eval("item.renderer == wall and item.occlusionMaterial == glass"), "true");
    ASSERT_EQ(Run("item.renderer = nil"), "");
    EXPECT_EQ(Eval("item.renderer == nil and item.occlusionMaterial == glass"), "true");
    // An item read from the list is a copy: changing it leaves the component's list alone.
    EXPECT_EQ(Eval("occ.Items.Length"), "1");
    ASSERT_EQ(Run("local it = occ.Items[0] it.renderer = wall seen = it"), "");
    EXPECT_EQ(Eval("seen.renderer == wall and seen.occlusionMaterial == glass"), "true");
    // Lua indexes the list from 0, like the C++ vector. The copy called seen has the wall as its
    // renderer, while the element it was read from is still empty.
    EXPECT_EQ(keep->items[0].renderer.get(), nullptr);
    EXPECT_EQ(Eval("occ.Items[0].renderer"), "nil");
    EXPECT_THAT(Eval("(function() item.renderer = glass end)()"), HasSubstr("GameObject expected, got"));
    EXPECT_THAT(Eval("(function() item.occlusionMaterial = 3 end)()"), HasSubstr("Material expected, got number"));

    // The list is the component's own: an item stored back into an element reaches it.
    ASSERT_EQ(Run("list = occ.Items list[0] = seen"), "");
    // Storing the whole item into the list is the way to change an element: the wall set on the
    // copy earlier gets to the component with this assignment.
    EXPECT_EQ(keep->items[0].renderer.get(), wall.get());
    // Reading the property again gives the very same Lua object, so a script may keep the list and
    // compare it by identity.
    EXPECT_EQ(Eval("rawequal(list, occ.Items)"), "true");
    keep->items.push_back({wall, nullptr});
    EXPECT_EQ(Eval("list.Length"), "2") << "items the component gains show in the list Lua holds";

    // A destroyed component reads as a nil value, and the list kept from it as a null reference.
    Zemble::Object::DestroyImmediate(occlusion->gameObject());
    EXPECT_EQ(Eval("occ.Items"), "error: attempt to index Items on a nil value");
    // The kept list does not hold on to the items: once its component is gone, both an element and
    // the length give the null reference error instead of old data.
    EXPECT_THAT(Eval("list[0].renderer"), HasSubstr("Object reference not set to an instance of an object"));
    EXPECT_THAT(Eval("list.Length"), HasSubstr("Object reference not set to an instance of an object"));
    ASSERT_EQ(Run("item = nil seen = nil list = nil"), "");
}

TEST_F(QualityRenderBindings, WaterWaveAndReflectionComponents) {
    using Vesk::Rendering::ReflectionCom;
    using Vesk::Rendering::WaterWaveCom;
    using Vesk::Rendering::SRP::Features;
    // The feature list is shared by the whole process. Starting from a fresh instance makes the
    // sizes checked below exact, and the reset at the end leaves nothing for other tests.
    Features::ResetInstance();
    auto* cameraGo = Zemble::GameObject::Create("wavecam");
    cameraGo->AddComponent<Zemble::Camera>();
    Zemble::Ref<WaterWaveCom> wave(cameraGo->AddComponent<WaterWaveCom>());
    SetGlobal("wave", wave.get());
    Zemble::Ref<Zemble::Shader> shader(Zemble::Shader::Create("Test/WaterWave"));
    SetGlobal("waveShader", shader.get());
    // No shader: nothing starts.
    EXPECT_EQ(Eval("wave.shader"), "nil");
    ASSERT_EQ(Run("wave:StartWave(0, 1, 2, 512, 3)"), "");
    // The call is accepted and raises no error, but without a shader the component does not start,
    // so scripts have to set the shader first.
    EXPECT_FALSE(wave->isWaving());
    ASSERT_EQ(Run("wave.shader = waveShader wave:StartWave(0.5, 1, 2, 512, 3)"), "");
    EXPECT_EQ(Eval("wave.shader == waveShader"), "true");
    ASSERT_TRUE(wave->isWaving());
    ASSERT_NE(wave->feature(), nullptr);
    // The first argument, 0.5, arrives in y and the last, 3, in z. The values were chosen to
    // differ, so a mix-up in the order of arguments would show.
    EXPECT_FLOAT_EQ(wave->feature()->waveParams.y, 0.5f);
    EXPECT_FLOAT_EQ(wave->feature()->waveParams.z, 3.0f);
    ASSERT_EQ(Features::Instance().items().size(), 1u);
    // Self is counted: wave plus four numbers make five, and the method takes five numbers after
    // self.
    EXPECT_EQ(EvalFirstLine("wave:StartWave(0, 1, 2, 512)"), "error: no overload for method takes '5' arguments");
    EXPECT_EQ(EvalFirstLine("wave:StopWave(1)"), "error: no overload for method takes '2' arguments");
    ASSERT_EQ(Run("wave:StopWave()"), "");
    EXPECT_FALSE(wave->isWaving());
    // Stopping takes the feature out of the shared list, so the wave leaves nothing behind for the
    // pipeline to run.
    EXPECT_TRUE(Features::Instance().items().empty());
    EXPECT_THAT(Eval("(function() wave.shader = 1 end)()"), HasSubstr("Shader expected, got number"));

    // Reflection settings are read at the next enable: here for the UI cameras, at that offset.
    auto* reflectGo = Zemble::GameObject::Create("reflect");
    // Inactive while it is set up, because the two settings are picked up when the component is
    // enabled. Set afterwards, they would wait for the next enable.
    reflectGo->SetActive(false);
    Zemble::Ref<ReflectionCom> reflection(reflectGo->AddComponent<ReflectionCom>());
    SetGlobal("refl", reflection.get());
    ASSERT_EQ(Run("refl.clipPlaneOffset = 0.25 refl.isUIReflection = true"), "");
    EXPECT_EQ(Eval("refl.clipPlaneOffset"), "0.25");
    EXPECT_EQ(Eval("refl.isUIReflection"), "true");
    // Nil is an error for this flag, unlike isBestFlagByArt of QualityControlActive, which stores
    // false for it. The two bindings follow different rules for booleans.
    EXPECT_EQ(Eval("(function() refl.isUIReflection = nil end)()"), "error: bad argument #2 to 'isUIReflection' (boolean expected, got nil)");
    EXPECT_THAT(Eval("(function() refl.clipPlaneOffset = 'x' end)()"), HasSubstr("number expected, got string"));
    // Nothing exists before the object becomes active. Together with the check after activation
    // this shows that enabling builds the reflection, with the offset of 0.25 already in it.
    EXPECT_EQ(reflection->reflection(), nullptr);
    reflectGo->SetActive(true);
    ASSERT_NE(reflection->reflection(), nullptr);
    EXPECT_FLOAT_EQ(reflection->reflection()->clipPlaneOffset, 0.25f);
    ASSERT_EQ(Features::Instance().items().size(), 1u);
    EXPECT_EQ(Features::Instance().items()[0].cameraTags, Vesk::Rendering::SRP::CameraTagFlag::UICamera);

    Zemble::Object::DestroyImmediate(reflectGo);
    Zemble::Object::DestroyImmediate(cameraGo);
    // Destroying the object of an enabled component also removes its feature, without a separate
    // stop or disable call from the script.
    EXPECT_TRUE(Features::Instance().items().empty());
    EXPECT_EQ(Eval("refl.clipPlaneOffset"), "error: attempt to index clipPlaneOffset on a nil value");
    EXPECT_EQ(Eval("wave.shader"), "error: attempt to index shader on a nil value");
    Features::ResetInstance();
}

TEST_F(QualityRenderBindings, BrightnessThroughTheAndroidBridgeAndTheDeveloperWindow) {
    BrightnessBridge bridge;
    ASSERT_EQ(Run("ApplicationBrightness.SetApplicationBrightnessTo(0.25)"), "");
    // The call has returned, but the change is just one waiting task. The brightness reads 0.25
    // once that task has been run.
    ASSERT_EQ(bridge.posted.size(), 1u);
    bridge.RunUiTasks();
    EXPECT_EQ(Eval("ApplicationBrightness.GetApplicationBrightness()"), "0.25");
    EXPECT_EQ(EvalFirstLine("ApplicationBrightness.SetApplicationBrightnessTo()"), "error: no overload for method takes '0' arguments");

    // Outside a development build the quality window stays shut.
    const bool wasDebug = Zemble::Debug::isDebugBuild();
    // The build flag is process-wide, so its old value is kept and written back at the end. Both
    // settings are forced in turn, which makes the test independent of how it was built.
    Zemble::Debug::SetDebugBuild(false);
    ASSERT_EQ(Run("QualityDebugWindow.CreateDebugWindow()"), "");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "opens only in a development build"));
    Zemble::Debug::SetDebugBuild(true);
    const int warnings = log.Count("opens only in a development build");
    ASSERT_EQ(Run("QualityDebugWindow.CreateDebugWindow() QualityDebugWindow.CloseDebugWindow()"), "");
    // The warning from the first call is still in the log, so the check is that the number did not
    // grow, not that there is no warning.
    EXPECT_EQ(log.Count("opens only in a development build"), warnings);
    Zemble::Debug::SetDebugBuild(wasDebug);
}

TEST_F(QualityRenderBindings, ActorAndEffectMasksCrossAsEnumValues) {
    using Vesk::Rendering::SRP::Modules::SRPActor;
    using Vesk::Rendering::SRP::Modules::SRPEffect;
    auto* actor = Make<SRPActor>("actor");
    auto* role = Make<SRPActor>("role");
    auto* copy = Make<SRPActor>("copy");
    Zemble::Ref<SRPActor> keepActor(actor), keepCopy(copy);
    // With 32 on the role and the default of 1 on the actor the two masks share no bit, so adding,
    // removing and comparing give clearly different numbers below.
    role->assetMask = 32;
    EXPECT_EQ(Eval("actor:IsRenderActive()"), "true");
    EXPECT_EQ(Eval("actor.cullingRendererList"), "nil");  // no actor render on its object
    // A getter's value goes back in; adding is the short form's default.
    actor->isCullingDirty = false;
    ASSERT_EQ(Run("actor:SetAssetMask(role.assetMask)"), "");
    // Adding joins the bits: 1 and 32 give 33. The dirty flag was cleared beforehand, so finding
    // it set shows that SetAssetMask asks for the culling to be worked out again.
    EXPECT_EQ(keepActor->assetMask, 33);
    EXPECT_TRUE(keepActor->isCullingDirty);
    EXPECT_EQ(Eval("type(actor.assetMask)"), "userdata");
    EXPECT_EQ(Eval("actor.assetMask == actor.assetMask"), "true");
    // A plain assignment stores the combination and nothing else.
    copy->isCullingDirty = false;
    ASSERT_EQ(Run("copy.assetMask = actor.assetMask"), "");
    EXPECT_EQ(keepCopy->assetMask, 33);
    // The plain assignment copied 33 but left the culling flag alone. A script that needs the
    // culling refreshed has to go through SetAssetMask.
    EXPECT_FALSE(keepCopy->isCullingDirty);
    ASSERT_EQ(Run("actor:SetAssetMask(role.assetMask, false)"), "");
    // False removes the given bits: 33 without 32 leaves 1.
    EXPECT_EQ(keepActor->assetMask, 1);
    ASSERT_EQ(Run("actor:SetAssetMask(copy.assetMask)"), "");  // shares a bit: no change
    // The actor has 1 and is offered 33. The two already share bit 1, so nothing is added and the
    // mask stays at 1 instead of becoming 33.
    EXPECT_EQ(keepActor->assetMask, 1);
    ASSERT_EQ(Run("copy.cullingFlag = actor.cullingFlag actor:SetOverrideQualityLevel(2.9)"), "");
    EXPECT_EQ(keepActor->overrideQualityLevel, 2);
    EXPECT_EQ(keepCopy->cullingFlag, 3);

    struct Case {
        const char* code;
        const char* expected;
    };
    // Enum parameters take enum values of exactly their own type. A plain number is refused even
    // where it equals a valid combination such as 33, and so is a value of another enum, which is
    // why the snippets pass values read from other components.
    const Case cases[] = {
        {"actor:SetAssetMask(33)", "error: bad argument #2 to 'SetAssetMask' (Vesk.Rendering.SRP.Modules.AssetMaskFlag expected, got number)"},
        {"actor:SetAssetMask(role.assetMask, true, 1)", "error: invalid arguments to method: Vesk.Rendering.SRP.Modules.SRPActor.SetAssetMask"},
        {"actor:SetAssetMask()", "error: invalid arguments to method: Vesk.Rendering.SRP.Modules.SRPActor.SetAssetMask"},
        {"actor:SetAssetMask(nil)", "error: Object reference not set to an instance of an object"},
        {"(function() actor.assetMask = 1 end)()", "error: bad argument #2 to 'assetMask' (Vesk.Rendering.SRP.Modules.AssetMaskFlag expected, got number)"},
        {"(function() actor.cullingFlag = actor.assetMask end)()",
         "error: bad argument #2 to 'cullingFlag' (Vesk.Rendering.SRP.Modules.SRPActor.CullingFlag expected, got Vesk.Rendering.SRP.Modules.AssetMaskFlag)"},
        {"actor:SetQualityLevel(1)", "error: bad argument #2 to 'SetQualityLevel' (Vesk.Rendering.SRP.SRPQualityLevel expected, got number)"},
        {"actor:TryCalcBounds(nil)", "0"},
        {"actor:SetForceRendereringOff(nil)", "error: bad argument #2 to 'SetForceRendereringOff' (boolean expected, got nil)"},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalFirstLine(c.code), c.expected) << c.code;
    // The refused calls and assignments above left the mask as it was, so a failed type check has
    // no partial effect.
    EXPECT_EQ(keepActor->assetMask, 1);
    // Known values print by name, a combination of flags by its number.
    EXPECT_EQ(Eval("tostring(actor.assetMask) .. ' ' .. tostring(copy.assetMask) .. ' ' .. tostring(actor.cullingFlag)"), "Default 33 3");

    auto* effect = Make<SRPEffect>("effect");
    Zemble::Ref<SRPEffect> keepEffect(effect);
    ASSERT_EQ(Run("effect.assetMask = copy.assetMask effect.cullingNear = 12.5"), "");
    EXPECT_EQ(keepEffect->assetMask, 33);
    EXPECT_EQ(keepEffect->cullingNear, 12.5f);
    // The object has no renderers to put in order, so the returned value is 0, and the list
    // checked next is empty rather than nil as it is for the actor.
    EXPECT_EQ(Eval("effect:UpdateRendererOrder(10)"), "0");
    EXPECT_EQ(Eval("effect.cullingRendererList.Length"), "0");
    // Both classes have a nested type called CullingFlag, but these are two different enums, so a
    // value of one does not fit the other. The full names in the message tell them apart.
    EXPECT_EQ(EvalFirstLine("(function() effect.cullingFlag = actor.cullingFlag end)()"),
              "error: bad argument #2 to 'cullingFlag' (Vesk.Rendering.SRP.Modules.SRPEffect.CullingFlag expected, got "
              "Vesk.Rendering.SRP.Modules.SRPActor.CullingFlag)");
    Zemble::Object::DestroyImmediate(actor->gameObject());
    Zemble::Object::DestroyImmediate(effect->gameObject());
    EXPECT_EQ(Eval("actor.assetMask"), "error: attempt to index assetMask on a nil value");
    EXPECT_EQ(Eval("effect.screenSizeCulling"), "error: attempt to index screenSizeCulling on a nil value");
}

// A script may run an effect's or actor's Start or OnEnable itself, on an object that never
// woke (so never gets OnDestroy): the module registries still forget the component when it is
// destroyed, instead of visiting freed memory on the next frame (found by the chaos run).
TEST_F(QualityRenderBindings, StepsRunFromLuaOnAnUnwokenComponentLeaveNoRegistryEntryBehind) {
    using Vesk::Rendering::SRP::Modules::Effects;
    using Vesk::Rendering::SRP::Modules::SRPActor;
    using Vesk::Rendering::SRP::Modules::SRPActors;
    using Vesk::Rendering::SRP::Modules::SRPEffect;
    auto* go = Zemble::GameObject::Create("asleep");
    // Inactive before the components are added, so they do not wake and the engine runs none of
    // their steps itself. The calls from Lua below are then the only ones.
    go->SetActive(false);
    auto* effect = go->AddComponent<SRPEffect>();
    auto* actor = go->AddComponent<SRPActor>();
    effect->assetMask = 8;  // a soft particle: counted while enabled
    SetGlobal("fx", effect);
    SetGlobal("act", actor);
    // The count is shared by the whole process, so it is remembered here and compared at the end,
    // instead of being expected to be zero.
    const int32_t softBefore = Effects::Instance().softParticleCount;
    ASSERT_EQ(Run("fx:Start() fx:OnEnable() act:Start() act:OnEnable()"), "");
    // Makes sure that the steps run from Lua really put the components into the registries.
    // Otherwise the checks after the destruction would pass without proving anything.
    ASSERT_EQ(Effects::Instance().effectIndices.count(effect), 1u);
    ASSERT_EQ(SRPActors::Instance().actorIndices.count(actor), 1u);
    Zemble::Object::DestroyImmediate(go);
    // From here on the two pointers are used as plain keys for a lookup and are not followed,
    // since the components behind them are gone.
    EXPECT_EQ(Effects::Instance().effectIndices.count(effect), 0u);
    // The registry keeps a list beside its index map, and both have to forget the component; an
    // entry left in the list alone would still be found by code that walks it.
    EXPECT_EQ(std::count(Effects::Instance().effects.begin(), Effects::Instance().effects.end(), effect), 0);
    // The effect raised this count when it was enabled from Lua, so its destruction has to take
    // that back as well as the registry entry.
    EXPECT_EQ(Effects::Instance().softParticleCount, softBefore);
    EXPECT_EQ(SRPActors::Instance().actorIndices.count(actor), 0u);
    EXPECT_EQ(std::count(SRPActors::Instance().actors.begin(), SRPActors::Instance().actors.end(), actor), 0);
}

} // namespace
} // namespace BindingsTest
