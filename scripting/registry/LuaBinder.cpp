#include "scripting/registry/LuaBinder.h"

#include <string>
#include <vector>

#include "platform/engine/base/Format.h"
#include "platform/engine/core/Time.h"
#include "platform/lua/Bridge.h"
#include "platform/lua/LuaDebug.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "scripting/registry/BindingCatalog.h"
#include "scripting/registry/DelegateFactory.h"
#include "scripting/registry/EngineClasses.h"

namespace Takrel {

namespace {

// The 169 registrations of the global module, in order: binding classes by name, "@..." for
// the engine and package classes that stand among them.
const char* const kGlobalModule[] = {
    "@Debugger",
    "LuaConsoleWrap",
    "ProjectileWrap",
    "ProjectileSingleWrap",
    "DropdownExWrap",
    "UtilGrentWrap",
    "MoveableObjectWrap",
    "LockRotationWrap",
    "CameraFollowWrap",
    "GuideMaskWrap",
    "ClickManagerWrap",
    "ClickableObjectWrap",
    "ActorControllerWrap",
    "ActorBlinkerWrap",
    "ActorAttachmentWrap",
    "AttachObjectWrap",
    "FollowTargetWrap",
    "CGControllerWrap",
    "CameraFollow2Wrap",
    "FazhenWrap",
    "MipmapControlWrap",
    "UIJoystickWrap",
    "FPSSamplerWrap",
    "ActorFadeoutWrap",
    "ActorAttachEffectWrap",
    "UIPrefabLoaderWrap",
    "UIPrefabLoaderAsyncWrap",
    "GameLayersWrap",
    "QualityBudgetWrap",
    "@CameraShake",
    "ZipUtilsWrap",
    "QingGongStateWrap",
    "ActorQingGongObjectWrap",
    "EmojiTableObjectWrap",
    "RoleTypeWrap",
    "SwaychainWrap",
    "SwaychainColliderWrap",
    "Takrel_TakrelRendererWrap",
    "Takrel_AssetIDWrap",
    "Takrel_I18NWrap",
    "Takrel_SchedulerWrap",
    "Takrel_UINameTableWrap",
    "Takrel_UIEventTableWrap",
    "Takrel_SignalHandleWrap",
    "Takrel_UIVariableTableWrap",
    "Takrel_UIVariableWrap",
    "Takrel_AccordionElementWrap",
    "Takrel_UI3DDisplayWrap",
    "Takrel_UIFollowTargetWrap",
    "Takrel_AssetBundleFileInfoWrap",
    "Takrel_EventTriggerListenerWrap",
    "Takrel_UIGrayscaleWrap",
    "Takrel_MinimapCameraWrap",
    "Takrel_SortingOrderOverriderWrap",
    "Takrel_RichTextGroupWrap",
    "Takrel_RichTextGroup2Wrap",
    "NodePrefabListWrap",
    "NodePrefabElementWrap",
    "FontTextureReBuildWrap",
    "SceneOptimizeMgrWrap",
    "OverrideOrderGroupMgrWrap",
    "TrailRendererControllerWrap",
    "LuaUInt64Wrap",
    "Takrel_CircleRawImageWrap",
    "Takrel_TexturePoolWrap",
    "Takrel_InstantiateQueueWrap",
    "Takrel_EffectControlWrap",
    "Takrel_DeviceToolWrap",
    "Takrel_NetWorkStateWrap",
    "Takrel_WebViewWrap",
    "Takrel_AudioRecorderWrap",
    "Takrel_AudioGVoiceWrap",
    "Takrel_AudioPlayerWrap",
    "Takrel_ImagePickerWrap",
    "Vesk_Rendering_SRP_Modules_NetClientWrap",
    "Takrel_PageViewWrap",
    "Takrel_QualityConfigWrap",
    "Takrel_QualityControlActiveWrap",
    "Takrel_ChannelAgentWrap",
    "Takrel_ChannelUserInfoWrap",
    "Takrel_DialogManagerWrap",
    "Takrel_LocalNotificationWrap",
    "Takrel_LocalNotification_CalendarUnitWrap",
    "Takrel_UIVariableBindSliderWrap",
    "Takrel_SimpleShadowWrap",
    "Takrel_FlowLayoutGroupWrap",
    "Takrel_UIGradientWrap",
    "Takrel_AudioItemWrap",
    "Takrel_AudioSourcePoolWrap",
    "Takrel_AudioDummyControllerWrap",
    "Takrel_AudioSingleControllerWrap",
    "Takrel_AudioSequenceControllerWrap",
    "Takrel_UIImageMirrorWrap",
    "Takrel_ClipboardToolWrap",
    "Takrel_ImageToolWrap",
    "MD5Wrap",
    "MD52Wrap",
    "StringUtilWrap",
    "UIDragWrap",
    "CurveMoveWrap",
    "ListViewDelegateWrap",
    "ListViewCellWrap",
    "ListViewPageScrollWrap",
    "ListViewPageScroll2Wrap",
    "ListViewSimpleDelegateWrap",
    "PageViewSimpleDelegateWrap",
    "ListenTriggerWrap",
    "GameRootWrap",
    "GridFindWayWrap",
    "@TouchDriver",
    "@Gesture",
    "ShrinkButtonWrap",
    "ApplicationBrightnessWrap",
    "OcclusionObjectWrap",
    "RuntimeAssetHelperWrap",
    "EditorResourceMgrWrap",
    "CharacterGhostWrap",
    "Takrel_StreamingAssetsWrap",
    "UIEffectWrap",
    "CircleLayoutGroupWrap",
    "Glintfield_GlintfieldWrap",
    "EffectOrderGroupWrap",
    "ActorRenderWrap",
    "UIOverrideOrderWrap",
    "UI3DModelWrap",
    "MeshSpriteWrap",
    "BackgroundDomeWrap",
    "EmojiTextSpace_EmojiTextWrap",
    "UIGreyWrap",
    "EncryptMgrWrap",
    "RuntimeGUIMgrWrap",
    "ShadowProjectorWrap",
    "CameraSnapshotWrap",
    "UI3DShadowWrap",
    "RuntimeAssetHelper_WriteHandleWrap",
    "@AnimatorCullingMode",
    "SafeAreaAdpaterWrap",
    "MaterialMgrWrap",
    "UIAttachNameWrap",
    "UIFollowTargetWrap",
    "PhysicsMgrWrap",
    "AnimatorCullWrap",
    "DownloadHandlerBundleWrap",
    "DecalTextureWrap",
    "OptimizeShaderKeywordAssetWrap",
    "DownloadBufferMgrWrap",
    "Game_AttachSkinWrap",
    "Game_AttachSkinObjectWrap",
    "CameraCullingDistanceWrap",
    "ShowFPSWrap",
    "UIFollowDistanceWrap",
    "EventDispatcherWrap",
    "RegExMgrWrap",
    "VideoControllerWrap",
    "VideoMovieWrap",
    "PostEffectHelperWrap",
    "ExpressionChangeWrap",
    "LoopSceneWrap",
    "UIBrushWrap",
    "ShaderPropertyWrap",
    "QualityDebugWindowWrap",
    "ProfilerToolsWrap",
    "FixButtonComponentWrap",
    "WaterWaveComWrap",
    "ReflectionComWrap",
    "LuaTracertToolWrap",
    "CameraResolutionLimitWrap",
    "LuaDynamicAtlasWrap",
    "ServerGeoIndicatorWrap"
};

// Opens modules and keeps their dotted path, so each module's delegate constructors (the rows
// whose module is that path) can be registered after its classes.
class Tree {
public:
    explicit Tree(ZLua::LuaState& L) : L_(L) {}
    void Open(const char* name) {
        L_.BeginModule(name);
        path_.push_back(name ? name : "");
    }
    void Close() {
        L_.EndModule();
        path_.pop_back();
    }
    std::string Path() const {
        std::string out;
        for (size_t i = 1; i < path_.size(); ++i) out += (out.empty() ? "" : ".") + path_[i];
        return out;
    }
    // A binding class by name, when the program has it.
    void Wrap(const char* wrapName) {
        if (auto fn = BindingCatalog::Find(wrapName)) fn(L_);
    }
    void Constructors() {
        std::string path = Path();
        for (const auto& row : DelegateFactory::Rows()) {
            if (path == row.module) L_.RegFunction(row.luaName, row.constructor);
        }
    }
    // A module holding only binding classes and constructors.
    void Module(const char* name, std::initializer_list<const char*> wraps) {
        Open(name);
        for (const char* w : wraps) Wrap(w);
        Constructors();
        Close();
    }
    ZLua::LuaState& L_;

private:
    std::vector<std::string> path_;
};

void GlobalEntry(Tree& t, const char* name) {
    std::string n(name);
    if (n == "@Debugger") EngineClasses::RegisterDebugger(t.L_);
    else if (n == "@CameraShake") EngineClasses::RegisterCameraShake(t.L_);
    else if (n == "@TouchDriver") EngineClasses::RegisterTouchDriver(t.L_);
    else if (n == "@Gesture") EngineClasses::RegisterGesture(t.L_);
    else if (n == "@AnimatorCullingMode") EngineClasses::RegisterAnimatorCullingMode(t.L_);
    else t.Wrap(name);
}

template <int I>
int OpenerBody(lua_State* L) {
    ZLua::LuaState* state = ZLua::LuaState::Main();
    if (!state) throw ZLua::LuaException("no Lua state to register into");
    state->BeginPreModule("Zemble");
    EngineClasses::RegisterPreloaded(*state, I);
    int reference = state->GetMetaReference(EngineClasses::PreloadTypeId(I));
    state->EndPreModule(L, reference);
    return 1;
}

template <int... I>
void AddPreloads(ZLua::LuaState& L, std::integer_sequence<int, I...>) {
    (L.AddPreLoad(EngineClasses::PreloadKey(I), &ZLua::Guarded<&OpenerBody<I>>, EngineClasses::PreloadTypeId(I)), ...);
}

void EngineModule(Tree& t) {
    ZLua::LuaState& L = t.L_;
    t.Open("Zemble");
    EngineClasses::RegisterEngineModule(L);
    t.Constructors();
    t.Open("RectTransform");
    EngineClasses::RegisterRectTransformTable(L);
    t.Constructors();
    t.Close();
    t.Open("UI");
    EngineClasses::RegisterUIModule(L);
    t.Constructors();
    for (int i = 0; EngineClasses::UIWidgetTable(i); ++i) {
        t.Open(EngineClasses::UIWidgetTable(i));
        EngineClasses::RegisterUIWidgetTable(L, i);
        t.Constructors();
        t.Close();
    }
    t.Close();
    t.Open("Events");
    EngineClasses::RegisterEventsModule(L);
    t.Constructors();
    t.Close();
    t.Open("EventSystems");
    EngineClasses::RegisterEventSystemsModule(L);
    t.Close();
    t.Open("SceneManagement");
    EngineClasses::RegisterSceneManagementModule(L);
    t.Close();
    t.Open("Audio");
    EngineClasses::RegisterAudioModule(L);
    t.Close();
    t.Open("Profiling");
    EngineClasses::RegisterProfilingModule(L);
    t.Close();
    t.Open("Playables");
    EngineClasses::RegisterPlayablesModule(L);
    t.Close();
    t.Open("Networking");
    EngineClasses::RegisterNetworkingModule(L);
    t.Open("WebRequest");
    EngineClasses::RegisterWebRequestTable(L);
    t.Close();
    t.Close();
    t.Open("Video");
    EngineClasses::RegisterVideoModule(L);
    t.Close();
    for (const char* table : {"Canvas", "Camera", "Application", "AudioClip"}) t.Module(table, {});
    t.Close();
}

} // namespace

void LuaBinder::Bind(ZLua::LuaState& L) {
    float start = Zemble::Time::realtimeSinceStartup();
    Tree t(L);
    t.Open(nullptr);
    for (const char* name : kGlobalModule) GlobalEntry(t, name);
    t.Constructors();

    t.Open("ZLua");
    EngineClasses::RegisterLayerModule(L);
    t.Close();

    EngineModule(t);

    t.Open("Takrel");
    for (const char* w : {"Takrel_CircleImageWrap", "Takrel_ListViewWrap", "Takrel_CameraEnvLightingWrap", "Takrel_LoadRawImageURLWrap",
                          "Takrel_Singleton_FontTextureReBuildWrap", "Takrel_Singleton_OverrideOrderGroupMgrWrap",
                          "Takrel_Singleton_Takrel_TexturePoolWrap", "Takrel_UIVariableBindWrap", "Takrel_Singleton_RuntimeGUIMgrWrap",
                          "Takrel_Singleton_MaterialMgrWrap"})
        t.Wrap(w);
    t.Constructors();
    t.Module("EventTriggerListener", {});
    t.Module("ListView", {});
    t.Close();

    t.Module("UIJoystick", {"UIJoystick_JoystickModeWrap"});

    t.Open("System");
    EngineClasses::RegisterSystemModule(L);
    t.Constructors();
    t.Open("IO");
    EngineClasses::RegisterSystemIOModule(L);
    t.Close();
    t.Open("Collections");
    t.Open("Generic");
    EngineClasses::RegisterGenericCollectionsModule(L);
    t.Close();
    t.Close();
    t.Close();

    t.Open("Reel");
    t.Open("Scrolling");
    EngineClasses::RegisterScrollerModule(L);
    t.Constructors();
    t.Open("ReelScroller");
    EngineClasses::RegisterScrollerTable(L);
    t.Close();
    t.Close();
    t.Close();

    t.Open("Fingertip");
    t.Open("Touch");
    EngineClasses::RegisterTouchModule(L);
    t.Module("TouchDriver", {});
    t.Close();
    t.Close();

    t.Open("TouchDriver");
    EngineClasses::RegisterTouchDriverTable(L);
    t.Close();

    t.Module("OcclusionObject", {"OcclusionObject_OcclusionItmeWrap"});

    t.Open("Bones");
    EngineClasses::RegisterSkeletonModule(L);
    t.Open("Runtime");
    EngineClasses::RegisterSkeletonRuntimeModule(L);
    t.Constructors();
    t.Close();
    t.Module("AnimationState", {});
    t.Close();

    t.Open("Twine");
    t.Open("Tweening");
    EngineClasses::RegisterTweenModule(L);
    t.Constructors();
    t.Open("Core");
    EngineClasses::RegisterTweenCoreModule(L);
    t.Constructors();
    t.Close();
    t.Close();
    t.Close();

    t.Open("Game");
    t.Wrap("Game_LoadRawImageWrap");
    t.Wrap("Game_GameObjectAttachWrap");
    t.Module("GameObjectAttach", {});
    t.Close();

    t.Open("Paper");
    EngineClasses::RegisterUIKitModule(L);
    t.Constructors();
    for (const char* table : {"Package", "WidgetPool", "WidgetFactory"}) t.Module(table, {});
    t.Close();

    t.Open("Vesk");
    t.Open("Rendering");
    t.Open("SRP");
    for (const char* w : {"Vesk_Rendering_SRP_PipelineQualityManagerWrap", "Vesk_Rendering_SRP_SRPManagerWrap",
                          "Vesk_Rendering_SRP_QualitySettingOverrideWrap", "Vesk_Rendering_SRP_MsaaControlWrap"})
        t.Wrap(w);
    t.Open("Modules");
    t.Wrap("Vesk_Rendering_SRP_Modules_SRPEffectWrap");
    t.Wrap("Vesk_Rendering_SRP_Modules_SRPActorWrap");
    t.Module("NetClient", {});
    t.Module("AssetABDelegateLoader", {});
    t.Close();
    t.Close();
    t.Close();
    t.Close();

    for (const char* module : {"NetClientExtensions", "ClickManager", "UIDrag", "ListViewDelegate", "ListViewCell",
                               "ListViewSimpleDelegate", "PageViewSimpleDelegate", "ListenTrigger"})
        t.Module(module, {});

    t.Close();

    L.BeginPreLoad();
    AddPreloads(L, std::make_integer_sequence<int, EngineClasses::kPreloadCount>());
    L.EndPreLoad();

    float seconds = Zemble::Time::realtimeSinceStartup() - start;
    ZLua::LuaDebug::Log("Register lua type cost time: {0}", Zemble::ToString(seconds));
}

} // namespace Takrel
