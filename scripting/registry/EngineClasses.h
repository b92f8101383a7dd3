#pragma once
// The engine, standard-library and package classes that the module tree registers, in their
// places: the engine's everyday classes with the members a script needs for ordinary work
// (README.md lists them), the others as class tables with their base chain.
namespace ZLua {
class LuaState;
}

namespace Takrel {

class EngineClasses {
public:
    // Global module: the layer's debug log and the package classes that stand among own classes.
    static void RegisterDebugger(ZLua::LuaState& L);
    static void RegisterTouchDriver(ZLua::LuaState& L);
    static void RegisterGesture(ZLua::LuaState& L);
    static void RegisterCameraShake(ZLua::LuaState& L);
    static void RegisterAnimatorCullingMode(ZLua::LuaState& L);

    // The contents of each module, in the order they are registered there.
    static void RegisterLayerModule(ZLua::LuaState& L);       // ZLua
    static void RegisterEngineModule(ZLua::LuaState& L);      // Zemble
    static void RegisterRectTransformTable(ZLua::LuaState& L); // Zemble.RectTransform
    static void RegisterUIModule(ZLua::LuaState& L);          // Zemble.UI
    // Zemble.UI.<widget> tables: index 0..7 (Selectable, Button, Toggle, Image, ScrollRect,
    // InputField, Dropdown, Slider); the widget names come with it.
    static const char* UIWidgetTable(int index);
    static void RegisterUIWidgetTable(ZLua::LuaState& L, int index);
    static void RegisterEventsModule(ZLua::LuaState& L);
    static void RegisterEventSystemsModule(ZLua::LuaState& L);
    static void RegisterSceneManagementModule(ZLua::LuaState& L);
    static void RegisterAudioModule(ZLua::LuaState& L);
    static void RegisterProfilingModule(ZLua::LuaState& L);
    static void RegisterPlayablesModule(ZLua::LuaState& L);
    static void RegisterNetworkingModule(ZLua::LuaState& L);
    static void RegisterWebRequestTable(ZLua::LuaState& L);
    static void RegisterVideoModule(ZLua::LuaState& L);
    static void RegisterSystemModule(ZLua::LuaState& L);
    static void RegisterSystemIOModule(ZLua::LuaState& L);
    static void RegisterGenericCollectionsModule(ZLua::LuaState& L);
    static void RegisterScrollerModule(ZLua::LuaState& L);
    static void RegisterScrollerTable(ZLua::LuaState& L);
    static void RegisterTouchModule(ZLua::LuaState& L);
    static void RegisterTouchDriverTable(ZLua::LuaState& L);
    static void RegisterSkeletonModule(ZLua::LuaState& L);
    static void RegisterSkeletonRuntimeModule(ZLua::LuaState& L);
    static void RegisterTweenModule(ZLua::LuaState& L);
    static void RegisterTweenCoreModule(ZLua::LuaState& L);
    static void RegisterUIKitModule(ZLua::LuaState& L);

    // The twelve classes registered on first require, in their entry order.
    static constexpr int kPreloadCount = 12;
    static const char* PreloadKey(int index);       // "Zemble.MeshRenderer" ...
    static int PreloadTypeId(int index);            // the class's host type id
    static void RegisterPreloaded(ZLua::LuaState& L, int index);
};

} // namespace Takrel
