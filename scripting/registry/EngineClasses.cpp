/*
 * Registers the Lua tables of the engine, UI, tween, touch, networking and widget classes, a
 * module or a nested table at a time. A class is identified by its C++ type, so the base type
 * given to a builder has to be the very type under which the base gets its own table. Table,
 * Placeholder and PlaceholderOf serve classes with no members to bind; the others chain their
 * members on a builder and finish with End. Small free functions in the anonymous namespaces adapt
 * overloaded or awkward signatures. A last group sits in an indexed table, from which a caller
 * registers one class at a time.
 */
#include "scripting/registry/EngineClasses.h"

#include "platform/engine/base/Errors.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Application.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/animation/RuntimeAnimatorController.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/render/LODGroup.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/animation/AnimatorStateInfo.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/assets/AssetBundleRequest.h"
#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/render/TrailRenderer.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/SystemLanguage.h"
#include "platform/engine/assets/TextAnchor.h"
#include "platform/engine/core/RenderTextureFormat.h"
#include "platform/engine/math/WrapMode.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/web/DownloadHandler.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/animation/PlayableDirector.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/video/VideoPlayer.h"
#include "platform/engine/web/WebRequest.h"
#include "platform/gestures/Gesture.h"
#include "platform/gestures/TouchDriver.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaDebug.h"
#include "platform/scroller/ReelScroller.h"
#include "platform/skeleton/PoseState.h"
#include "platform/skeleton/BoneAnimator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/MaskableGraphic.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/engine/math/RectOffset.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/uikit/Package.h"
#include "scripting/registry/StandInEnums.h"

namespace Takrel {

namespace {

using ZLua::ClassBuilder;
using ZLua::Ctor;
using ZLua::EnumBuilder;
using ZLua::Fn;
using ZLua::LuaState;
using ZLua::StaticLibraryBuilder;
using ZLua::StaticFn;
using namespace Zemble;

// A class table for a host class this build does not have: its own type (so it has a table,
// a metatable reference and a place in base chains), with the base it stands on.
template <ZLua::Name N>
struct Named {};
// The name is part of the type, so two placeholders over the same base are still two types with
// separate ids. B has to be a complete class, since this derives from it.
template <ZLua::Name N, class B>
struct NamedOf : B {};

// Opens and closes a builder at once, which registers T with no members of its own. B stays void
// for a class that has no base.
template <class T, class B = void>
void Table(LuaState& L, const char* fullName) {
    ClassBuilder<T, B>(L, fullName).End();
}
// N is a template parameter object, which lives as long as the program, so N.text stays valid
// after the call.
template <ZLua::Name N>
void Placeholder(LuaState& L) {
    Table<Named<N>>(L, N.text);
}
// B is given twice: as the C++ base NamedOf derives from, and as the base the builder links the
// table to. The two must agree.
template <ZLua::Name N, class B>
void PlaceholderOf(LuaState& L) {
    Table<NamedOf<N, B>, B>(L, N.text);
}

// The engine's own classes stand where the engine has them, so an object of any kind passes where
// one of its bases is asked.
using RendererBase = Zemble::Renderer;
using ColliderBase = Zemble::Collider;
// Placeholder bases shared by several classes.
using AudioBehaviourBase = NamedOf<"Zemble.AudioBehaviour", Behaviour>;
// The UI toolkit's own classes stand where the chains need them.
using UIBehaviourBase = EventSystems::UIBehaviour;
using GraphicBase = UI::Graphic;
using MaskableGraphicBase = UI::MaskableGraphic;
using SelectableBase = UI::Selectable;
using LayoutGroupBase = UI::LayoutGroup;
using HVLayoutGroupBase = UI::HorizontalOrVerticalLayoutGroup;
using BaseMeshEffectBase = UI::BaseMeshEffect;
using ShadowBase = UI::Shadow;
using UIEventBaseBase = Events::UIEventBase;
using AbstractEventDataBase = EventSystems::AbstractEventData;

// ---- enumerations the scripts index by value ----

void RegisterCameraClearFlags(LuaState& L) {
    using F = CameraClearFlags;
    // Each name is written out beside its value, here and in the similar lists below. A constant
    // added to the C++ enumeration stays unknown to scripts until it gets a Value line.
    EnumBuilder<F>(L, "Zemble.CameraClearFlags")
        .Value("Skybox", F::Skybox).Value("SolidColor", F::SolidColor).Value("Depth", F::Depth).Value("Nothing", F::Nothing)
        .End();
}

void RegisterLightType(LuaState& L) {
    EnumBuilder<LightType>(L, "Zemble.LightType")
        .Value("Spot", LightType::Spot).Value("Directional", LightType::Directional).Value("Point", LightType::Point)
        .End();
}

void RegisterRenderTextureFormat(LuaState& L) {
    using F = RenderTextureFormat;
    EnumBuilder<F>(L, "Zemble.RenderTextureFormat")
        .Value("ARGB32", F::ARGB32).Value("Depth", F::Depth).Value("ARGBHalf", F::ARGBHalf).Value("Shadowmap", F::Shadowmap)
        .Value("RGB565", F::RGB565).Value("ARGB4444", F::ARGB4444).Value("ARGB1555", F::ARGB1555).Value("Default", F::Default)
        .Value("ARGB2101010", F::ARGB2101010).Value("DefaultHDR", F::DefaultHDR).Value("ARGB64", F::ARGB64)
        .Value("ARGBFloat", F::ARGBFloat).Value("RGFloat", F::RGFloat).Value("RGHalf", F::RGHalf).Value("RFloat", F::RFloat)
        .Value("RHalf", F::RHalf).Value("R8", F::R8).Value("ARGBInt", F::ARGBInt).Value("RGInt", F::RGInt).Value("RInt", F::RInt)
        .Value("BGRA32", F::BGRA32).Value("RGB111110Float", F::RGB111110Float).Value("RG32", F::RG32)
        .Value("RGBAUShort", F::RGBAUShort).Value("RG16", F::RG16).Value("R16", F::R16)
        .End();
}

void RegisterTextAnchor(LuaState& L) {
    using A = TextAnchor;
    EnumBuilder<A>(L, "Zemble.TextAnchor")
        .Value("UpperLeft", A::UpperLeft).Value("UpperCenter", A::UpperCenter).Value("UpperRight", A::UpperRight)
        .Value("MiddleLeft", A::MiddleLeft).Value("MiddleCenter", A::MiddleCenter).Value("MiddleRight", A::MiddleRight)
        .Value("LowerLeft", A::LowerLeft).Value("LowerCenter", A::LowerCenter).Value("LowerRight", A::LowerRight)
        .End();
}

// The first three enumerations are declared in StandInEnums.h, while WrapMode is the engine's own.
// Each gets a table of its own under the Zemble name.
void RegisterLegacyAnimationEnums(LuaState& L) {
    using B = StandIn::AnimationBlendMode;
    EnumBuilder<B>(L, "Zemble.AnimationBlendMode").Value("Blend", B::Blend).Value("Additive", B::Additive).End();
    using Q = StandIn::QueueMode;
    EnumBuilder<Q>(L, "Zemble.QueueMode").Value("CompleteOthers", Q::CompleteOthers).Value("PlayNow", Q::PlayNow).End();
    using P = StandIn::PlayMode;
    EnumBuilder<P>(L, "Zemble.PlayMode").Value("StopSameLayer", P::StopSameLayer).Value("StopAll", P::StopAll).End();
    // Once and Clamp share a number; the first name is the value's text.
    EnumBuilder<WrapMode>(L, "Zemble.WrapMode")
        .Value("Default", WrapMode::Default).Value("Once", WrapMode::Once).Value("Clamp", WrapMode::Clamp)
        .Value("Loop", WrapMode::Loop).Value("PingPong", WrapMode::PingPong).Value("ClampForever", WrapMode::ClampForever)
        .End();
}

// The languages scripts hand to the localisation service (Takrel.I18N.Language takes a boxed
// value of this enumeration, never a plain number).
void RegisterSystemLanguage(LuaState& L) {
    using S = SystemLanguage;
    EnumBuilder<S> languages(L, "Zemble.SystemLanguage");
    // Walks the numbers from Afrikaans to Unknown inclusive. This needs Unknown to be the last
    // value and the numbers between to have no gaps: a language numbered after Unknown would be
    // left out, and a gap would be registered under whatever text SystemLanguageName gives for it.
    for (int v = static_cast<int>(S::Afrikaans); v <= static_cast<int>(S::Unknown); ++v)
        languages.Value(SystemLanguageName(static_cast<S>(v)), static_cast<S>(v));
    languages.End();
}

void RegisterKeyCode(LuaState& L) {
    using K = KeyCode;
    // Kept in a variable because the loops below add to the same builder. End has to follow the
    // last of them.
    EnumBuilder<K> keys(L, "Zemble.KeyCode");
    keys.Value("None", K::None).Value("Backspace", K::Backspace).Value("Tab", K::Tab).Value("Return", K::Return)
        .Value("Escape", K::Escape).Value("Space", K::Space).Value("BackQuote", K::BackQuote).Value("Delete", K::Delete)
        .Value("UpArrow", K::UpArrow).Value("DownArrow", K::DownArrow).Value("RightArrow", K::RightArrow)
        .Value("LeftArrow", K::LeftArrow).Value("Home", K::Home).Value("End", K::End)
        .Value("Mouse0", K::Mouse0).Value("Mouse1", K::Mouse1).Value("Mouse2", K::Mouse2);
    static const char* const digits[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    // Counts up from Alpha0, so the ten digit values must be consecutive: "Alpha7" gets Alpha0 +
    // 7.
    for (int i = 0; i < 10; ++i) keys.Value(digits[i], static_cast<K>(static_cast<int>(K::Alpha0) + i));
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // The same scheme over 26 consecutive letters: "D" has index 3 and gets A + 3. The order of
    // the names is what ties each one to its value.
    for (int i = 0; i < 26; ++i) keys.Value(letters[i], static_cast<K>(static_cast<int>(K::A) + i));
    static const char* const functionKeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    // F1 to F12 must be consecutive as well; index 11 gives F12. The bound repeats the array's
    // length, so a further key needs both changed.
    for (int i = 0; i < 12; ++i) keys.Value(functionKeys[i], static_cast<K>(static_cast<int>(K::F1) + i));
    keys.End();
}

void RegisterDeviceEnums(LuaState& L) {
    // Not an enumeration in the engine but a class of two constants.
    StaticLibraryBuilder(L, "Zemble.SleepTimeout").Constant("NeverSleep", -1).Constant("SystemSetting", -2).End();
    using T = StandIn::ThreadPriority;
    // Unlike SleepTimeout above, this is a true enumeration, so its values carry a type and are
    // not plain numbers.
    EnumBuilder<T>(L, "Zemble.ThreadPriority")
        .Value("Low", T::Low).Value("BelowNormal", T::BelowNormal).Value("Normal", T::Normal).Value("High", T::High)
        .End();
}

void RegisterPrimitiveType(LuaState& L) {
    using P = StandIn::PrimitiveType;
    EnumBuilder<P>(L, "Zemble.PrimitiveType")
        .Value("Sphere", P::Sphere).Value("Capsule", P::Capsule).Value("Cylinder", P::Cylinder).Value("Cube", P::Cube)
        .Value("Plane", P::Plane).Value("Quad", P::Quad)
        .End();
}

// ---- engine everyday members ----

Object* Instantiate1(Object* original) { return Object::Instantiate(original); }
// One function for each parameter list, because an overloaded name cannot be passed as a template
// argument without a cast. RegisterObject gathers the four under the single Lua name Instantiate.
Object* Instantiate2(Object* original, Transform* parent) { return Object::Instantiate(original, parent); }
Object* Instantiate3(Object* original, Transform* parent, bool worldStays) { return Object::Instantiate(original, parent, worldStays); }
// Takes three arguments just as Instantiate3 does, so the count cannot separate the two. The type
// of the second argument does: a Transform there means a parent, a Vector3 means a position.
Object* Instantiate4(Object* original, Vector3 position, Quaternion rotation) { return Object::Instantiate(original, position, rotation); }
void Destroy1(Object* object) { Object::Destroy(object); }
void DestroyImmediate1(Object* object) { Object::DestroyImmediate(object); }
// Pairs with Destroy1 under the Lua name Destroy. A call without a delay goes to the engine's
// one-argument form, so no default is repeated here.
void Destroy2(Object* object, float delay) { Object::Destroy(object, delay); }

// The body of GameObject.New: no argument makes an object with the engine's default name, one
// argument is its name. The count is tested first, and CheckString runs as the argument of Create,
// so a refused name leaves no half-made object behind. The returned 1 tells Lua that one result is
// on the stack.
int NewGameObject(lua_State* L) {
    int n = lua_gettop(L);
    if (n > 1) ZLua::LuaStack::ThrowInvalidCtor(L, "Zemble.GameObject");
    GameObject* go = n == 1 ? GameObject::Create(ZLua::LuaStack::CheckString(L, 1)) : GameObject::Create();
    ZLua::StackTraits<GameObject*>::Push(L, go);
    return 1;
}

// Called with a destroyed object or nil as self, these are the script's null reference.
template <class T>
T* Alive(T* self) {
    // Thrown before the wrapped call runs, so GetOnObject, AddToObject and GetBeside can use self
    // without testing it.
    if (!self) throw Zemble::NullReferenceException("Object reference not set to an instance of an object");
    return self;
}
// The component type a script names at index: its registered name ("Image"), the full name of
// its bound class ("Zemble.UI.Image"), or that class's table itself. `name` is the name given
// (for the log line of an unknown one); null when nothing of that name is a component type.
const ComponentType* NamedComponentType(lua_State* L, int index, std::string& name) {
    // index must be a positive stack index. The key pushed next would shift what a negative one
    // refers to, and rawget would then read the wrong value.
    if (lua_istable(L, index)) {
        // The lookup is raw, so no __index metamethod can answer for the table: the string has to
        // be stored under ".name" in the table itself.
        lua_pushliteral(L, ".name");
        lua_rawget(L, index);
        // Compares the exact type. lua_isstring would also accept a number, and lua_tostring would
        // then convert it in place.
        const bool isClass = lua_type(L, -1) == LUA_TSTRING;
        // Copied before the pop, because Lua promises the pointer only while the value is still
        // reachable from the stack or elsewhere.
        if (isClass) name = lua_tostring(L, -1);
        lua_pop(L, 1);
        // Any other table is refused as the string it is not.
        if (!isClass) ZLua::LuaStack::CheckStringView(L, index);
    } else {
        name = std::string(ZLua::LuaStack::CheckStringView(L, index));
    }
    // The engine's registry is asked first and the state's bound classes second, so a registered
    // name wins when both know it. "Image" is answered by the registry, "Zemble.UI.Image" by the
    // bound classes. A null result is no error at this point; the caller decides what an unknown
    // name means.
    if (const ComponentType* type = ComponentRegistry::Find(name)) return type;
    LuaState* state = LuaState::Get(L);
    return state ? state->BoundComponentType(name) : nullptr;
}

// The shared body of GetComponent and AddComponent. Self and Call are template arguments, so each
// pairing is a separate plain function that Lua can hold without any captured data. It takes
// exactly two arguments, self and the type. Self is tested for null only when Call is about to
// run, so with a nil self and a bad type argument the error names the type argument.
template <class Self, Component* (*Call)(Self* self, const ComponentType* type, const std::string& name)>
int ComponentByTypeBody(lua_State* L) {
    ZLua::LuaStack::CheckArgCount(L, 2);
    Self* self = ZLua::StackTraits<Self*>::Check(L, 1);
    std::string name;
    const ComponentType* type = NamedComponentType(L, 2, name);
    ZLua::StackTraits<Component*>::Push(L, Call(Alive(self), type, name));
    return 1;
}
// An unknown type gives null and not an error, so a script can test the result. The name is
// ignored; it is in the signature for AddToObject, which hands it to the engine.
Component* GetOnObject(GameObject* self, const ComponentType* type, const std::string&) {
    return type ? self->GetComponent(*type) : nullptr;
}
Component* AddToObject(GameObject* self, const ComponentType* type, const std::string& name) {
    // An unknown name goes the engine's way: it logs the name and adds nothing.
    return type ? self->AddComponent(*type) : self->AddComponent(std::string_view(name));
}
// Searches the game object the component sits on. The result is null when the type is unknown or
// the component has no game object.
Component* GetBeside(Component* self, const ComponentType* type, const std::string&) {
    GameObject* go = self->gameObject();
    return type && go ? go->GetComponent(*type) : nullptr;
}
// The registry as the program holds it: every registered type's name, in registration order,
// and whether a name makes a component (abstract bases do not).
std::vector<std::string> RegisteredTypeNames() {
    std::vector<std::string> names;
    for (const ComponentType* type : ComponentRegistry::All()) names.push_back(type->name());
    return names;
}
// False for an unknown name as well as for an abstract type. It asks the registry alone and,
// unlike NamedComponentType, does not try the class names bound in a Lua state.
bool IsCreatableType(std::string_view name) {
    const ComponentType* type = ComponentRegistry::Find(name);
    return type && type->CanCreate();
}
GameObject* FindGameObject(std::string_view path) { return GameObject::Find(path); }
void SetParent1(Transform* self, Transform* parent) { self->SetParent(parent); }
// Lets the caller decide whether the world placement is kept. SetParent1 leaves that choice to the
// engine's one-argument form.
void SetParent2(Transform* self, Transform* parent, bool worldStays) { self->SetParent(parent, worldStays); }
// The setter behind an assignment such as t.parent = p. It makes the same call as SetParent1, so
// assigning the property and calling SetParent(p) give the same result.
void SetParentProperty(Transform* self, Transform* parent) { self->SetParent(parent); }
void Translate1(Transform* self, Vector3 v) { self->Translate(v); }
void Translate2(Transform* self, Vector3 v, Space space) { self->Translate(v, space); }
void Rotate1(Transform* self, Vector3 eulers) { self->Rotate(eulers); }
void Rotate2(Transform* self, Vector3 eulers, Space space) { self->Rotate(eulers, space); }
void LookAtPoint(Transform* self, Vector3 point) { self->LookAt(point); }
// The engine takes the target by reference, so a null has to be refused before it is dereferenced.
// The point form above has no such case, since a Vector3 is a value.
void LookAtTransform(Transform* self, Transform* target) {
    if (!target) throw ArgumentNullException("target");
    self->LookAt(*target);
}
bool IsChildOf(Transform* self, Transform* ancestor) { return self->IsChildOf(ancestor); }
Transform* FindChild(Transform* self, std::string_view path) { return self->Find(path); }

// These three getters serve calls that give a key and no fallback. A default argument is not part
// of a function's type, so a binding made from the address of PlayerPrefs::GetInt always expects
// both parameters. The short form needs a function of its own, which lets the engine supply the
// default.
int GetInt1(std::string_view key) { return PlayerPrefs::GetInt(key); }
float GetFloat1(std::string_view key) { return PlayerPrefs::GetFloat(key); }
std::string GetString1(std::string_view key) { return PlayerPrefs::GetString(key); }
// Calls the real PlayerPrefs::Save, whatever its name suggests, and is what scripts reach as
// PlayerPrefs.Save.
void SaveStub() { PlayerPrefs::Save(); }

void DebugLog(std::string_view message) { Debug::Log(std::string(message)); }
void DebugLogWarning(std::string_view message) { Debug::LogWarning(std::string(message)); }
void DebugLogError(std::string_view message) { Debug::LogError(std::string(message)); }

void RegisterObject(LuaState& L) {
    // The root of the scene classes: it names no base, while GameObject and Component name Object
    // as theirs. name is given a getter and a setter, so scripts can assign it. A property given
    // one function, as many below are, has only a getter.
    ClassBuilder<Object>(L, "Zemble.Object")
        .Property<&Object::name, &Object::SetName>("name")
        .Method<&Object::GetInstanceID>("GetInstanceID")
        // Static members over an object argument: nil is theirs to answer.
        .Overload<"Destroy", StaticFn<&Destroy1>, StaticFn<&Destroy2>>()
        .StaticMethod<&DestroyImmediate1>("DestroyImmediate")
        .StaticMethod<&Object::DontDestroyOnLoad>("DontDestroyOnLoad")
        .Overload<"Instantiate", StaticFn<&Instantiate1>, StaticFn<&Instantiate2>, StaticFn<&Instantiate3>, StaticFn<&Instantiate4>>()
        .End();
}

void RegisterGameObject(LuaState& L) {
    // GetComponent and AddComponent go in as raw Lua functions because their second argument may
    // be a string or a class table, which one C++ parameter type cannot express. They read the
    // stack themselves in ComponentByTypeBody. New is raw too, since it counts its own arguments.
    ClassBuilder<GameObject, Object>(L, "Zemble.GameObject")
        .Function<&NewGameObject>("New")
        .Property<&GameObject::activeSelf>("activeSelf")
        .Property<&GameObject::activeInHierarchy>("activeInHierarchy")
        .Method<&GameObject::SetActive>("SetActive")
        .Property<&GameObject::layer, &GameObject::SetLayer>("layer")
        .Property<&GameObject::tag, &GameObject::SetTag>("tag")
        .Method<&GameObject::CompareTag>("CompareTag")
        .Property<&GameObject::transform>("transform")
        .Function<&ComponentByTypeBody<GameObject, &GetOnObject>>("GetComponent")
        .Function<&ComponentByTypeBody<GameObject, &AddToObject>>("AddComponent")
        .Method<&FindGameObject>("Find")
        .End();
}

void RegisterComponent(LuaState& L) {
    // GetComponent shares its body with GameObject but starts from a component, through GetBeside.
    // The last two entries describe the component registry as a whole, so their functions take no
    // component.
    ClassBuilder<Component, Object>(L, "Zemble.Component")
        .Property<&Component::gameObject>("gameObject")
        .Property<&Component::transform>("transform")
        .Function<&ComponentByTypeBody<Component, &GetBeside>>("GetComponent")
        .Method<&RegisteredTypeNames>("RegisteredTypeNames")
        .Method<&IsCreatableType>("IsCreatableType")
        .End();
}

void RegisterBehaviour(LuaState& L) {
    // Every class that names Behaviour as a base, directly or further up, has these two on its
    // chain, so a table registered below with no members is still not without use.
    ClassBuilder<Behaviour, Component>(L, "Zemble.Behaviour")
        .Property<&Behaviour::enabled, &Behaviour::SetEnabled>("enabled")
        .Property<&Behaviour::isActiveAndEnabled>("isActiveAndEnabled")
        .End();
}

void RegisterTransform(LuaState& L) {
    // The overload sets are told apart in two ways. SetParent, Translate and Rotate differ in the
    // number of arguments. LookAt takes a single argument in both forms, so its type decides
    // between a point and a transform. root, childCount and lossyScale are given no setter.
    ClassBuilder<Transform, Component>(L, "Zemble.Transform")
        .Property<&Transform::parent, &SetParentProperty>("parent")
        .Property<&Transform::root>("root")
        .Property<&Transform::childCount>("childCount")
        .Method<&Transform::GetChild>("GetChild")
        .Method<&FindChild>("Find")
        .Overload<"SetParent", Fn<&SetParent1>, Fn<&SetParent2>>()
        .Method<&Transform::GetSiblingIndex>("GetSiblingIndex")
        .Method<&Transform::SetSiblingIndex>("SetSiblingIndex")
        .Method<&Transform::SetAsFirstSibling>("SetAsFirstSibling")
        .Method<&Transform::SetAsLastSibling>("SetAsLastSibling")
        .Method<&IsChildOf>("IsChildOf")
        .Method<&Transform::DetachChildren>("DetachChildren")
        .Property<&Transform::position, &Transform::SetPosition>("position")
        .Property<&Transform::localPosition, &Transform::SetLocalPosition>("localPosition")
        .Property<&Transform::rotation, &Transform::SetRotation>("rotation")
        .Property<&Transform::localRotation, &Transform::SetLocalRotation>("localRotation")
        .Property<&Transform::eulerAngles, &Transform::SetEulerAngles>("eulerAngles")
        .Property<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>("localEulerAngles")
        .Property<&Transform::localScale, &Transform::SetLocalScale>("localScale")
        .Property<&Transform::lossyScale>("lossyScale")
        .Property<&Transform::forward, &Transform::SetForward>("forward")
        .Property<&Transform::up, &Transform::SetUp>("up")
        .Property<&Transform::right, &Transform::SetRight>("right")
        .Overload<"Translate", Fn<&Translate1>, Fn<&Translate2>>()
        .Overload<"Rotate", Fn<&Rotate1>, Fn<&Rotate2>>()
        .Overload<"LookAt", Fn<&LookAtPoint>, Fn<&LookAtTransform>>()
        .Method<&Transform::TransformPoint>("TransformPoint")
        .Method<&Transform::InverseTransformPoint>("InverseTransformPoint")
        .Method<&Transform::TransformDirection>("TransformDirection")
        .Method<&Transform::InverseTransformDirection>("InverseTransformDirection")
        .End();
}

void RegisterRectTransform(LuaState& L) {
    // Binds only the five values that place a rectangle. Position, parenting and the rest come
    // from Transform, which is its base.
    ClassBuilder<RectTransform, Transform>(L, "Zemble.RectTransform")
        .Property<&RectTransform::anchorMin, &RectTransform::SetAnchorMin>("anchorMin")
        .Property<&RectTransform::anchorMax, &RectTransform::SetAnchorMax>("anchorMax")
        .Property<&RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition>("anchoredPosition")
        .Property<&RectTransform::sizeDelta, &RectTransform::SetSizeDelta>("sizeDelta")
        .Property<&RectTransform::pivot, &RectTransform::SetPivot>("pivot")
        .End();
}

void RegisterCamera(LuaState& L) {
    // These are data members and not accessor functions, so a write from a script changes the
    // member directly and runs no setter. Code that must react to a change cannot count on being
    // called from here.
    ClassBuilder<Camera, Behaviour>(L, "Zemble.Camera")
        .Field<&Camera::fieldOfView>("fieldOfView")
        .Field<&Camera::nearClipPlane>("nearClipPlane")
        .Field<&Camera::farClipPlane>("farClipPlane")
        .Field<&Camera::aspect>("aspect")
        .Field<&Camera::orthographic>("orthographic")
        .Field<&Camera::orthographicSize>("orthographicSize")
        .End();
}

void RegisterTime(LuaState& L) {
    // A library has no C++ type and no instances, so every entry is static. Of these only
    // timeScale and fixedDeltaTime have setters; the clocks and counters can only be read.
    StaticLibraryBuilder(L, "Zemble.Time")
        .StaticProperty<&Time::deltaTime>("deltaTime")
        .StaticProperty<&Time::unscaledDeltaTime>("unscaledDeltaTime")
        .StaticProperty<&Time::time>("time")
        .StaticProperty<&Time::unscaledTime>("unscaledTime")
        .StaticProperty<&Time::realtimeSinceStartup>("realtimeSinceStartup")
        .StaticProperty<&Time::timeSinceLevelLoad>("timeSinceLevelLoad")
        .StaticProperty<&Time::frameCount>("frameCount")
        .StaticProperty<&Time::timeScale, &Time::SetTimeScale>("timeScale")
        .StaticProperty<&Time::fixedDeltaTime, &Time::SetFixedDeltaTime>("fixedDeltaTime")
        .End();
}

void RegisterApplication(LuaState& L) {
    // Every entry has a getter alone, so scripts can read these values but have no way to assign
    // them.
    StaticLibraryBuilder(L, "Zemble.Application")
        .StaticProperty<&Application::persistentDataPath>("persistentDataPath")
        .StaticProperty<&Application::streamingAssetsPath>("streamingAssetsPath")
        .StaticProperty<&Application::temporaryCachePath>("temporaryCachePath")
        .StaticProperty<&Application::dataPath>("dataPath")
        .StaticProperty<&Application::platform>("platform")
        .StaticProperty<&Application::isMobilePlatform>("isMobilePlatform")
        .StaticProperty<&Application::isEditor>("isEditor")
        .StaticProperty<&Application::version>("version")
        .StaticProperty<&Application::productName>("productName")
        .StaticProperty<&Application::identifier>("identifier")
        .End();
}

void RegisterPlayerPrefs(LuaState& L) {
    // Each getter pairs a short form with the engine's full one: GetInt("k") goes to GetInt1, and
    // GetInt("k", 5) to PlayerPrefs::GetInt with 5 as the fallback. The overload body needs a
    // class to name, so PlayerPrefs is passed explicitly, although the table itself is a library
    // without a type.
    StaticLibraryBuilder(L, "Zemble.PlayerPrefs")
        .Function<&ZLua::bind::OverloadBody<PlayerPrefs, "GetInt", Fn<&GetInt1>, Fn<&PlayerPrefs::GetInt>>>("GetInt")
        .Function<&ZLua::bind::OverloadBody<PlayerPrefs, "GetFloat", Fn<&GetFloat1>, Fn<&PlayerPrefs::GetFloat>>>("GetFloat")
        .Function<&ZLua::bind::OverloadBody<PlayerPrefs, "GetString", Fn<&GetString1>, Fn<&PlayerPrefs::GetString>>>("GetString")
        .Method<&PlayerPrefs::SetInt>("SetInt")
        .Method<&PlayerPrefs::SetFloat>("SetFloat")
        .Method<&PlayerPrefs::SetString>("SetString")
        .Method<&PlayerPrefs::HasKey>("HasKey")
        .Method<&PlayerPrefs::DeleteKey>("DeleteKey")
        .Method<&PlayerPrefs::DeleteAll>("DeleteAll")
        .Method<&SaveStub>("Save")
        .End();
}

void RegisterDebug(LuaState& L) {
    StaticLibraryBuilder(L, "Zemble.Debug")
        .Method<&DebugLog>("Log")
        .Method<&DebugLogWarning>("LogWarning")
        .Method<&DebugLogError>("LogError")
        .End();
}

} // namespace

void EngineClasses::RegisterDebugger(LuaState& L) {
    // The layer's own "Debugger" table becomes a registered library under the same name.
    StaticLibraryBuilder(L, "ZLua.Debugger", "Debugger").End();
}
void EngineClasses::RegisterTouchDriver(LuaState& L) { Table<Fingertip::Touch::TouchDriver, Behaviour>(L, "Fingertip.Touch.TouchDriver"); }
void EngineClasses::RegisterGesture(LuaState& L) {
    // Finger is the base but gets its table in RegisterTouchModule, with no members bound. These
    // four fields are thus all that a gesture offers to scripts through this pair of classes.
    ClassBuilder<Fingertip::Touch::Gesture, Fingertip::Touch::Finger>(L, "Fingertip.Touch.Gesture")
        .Field<&Fingertip::Touch::Gesture::swipeLength>("swipeLength")
        .Field<&Fingertip::Touch::Gesture::twistAngle>("twistAngle")
        .Field<&Fingertip::Touch::Gesture::deltaPinch>("deltaPinch")
        .Field<&Fingertip::Touch::Gesture::isOverGui>("isOverGui")
        .End();
}
// The Lua name has no module prefix, so this class sits at the top level. With ScriptBehaviour as
// its base it has Behaviour's members on its chain.
void EngineClasses::RegisterCameraShake(LuaState& L) { PlaceholderOf<"CameraShake", ScriptBehaviour>(L); }
void EngineClasses::RegisterAnimatorCullingMode(LuaState& L) {
    using M = AnimatorCullingMode;
    EnumBuilder<M>(L, "Zemble.AnimatorCullingMode")
        .Value("AlwaysAnimate", M::AlwaysAnimate).Value("CullUpdateTransforms", M::CullUpdateTransforms)
        .Value("CullCompletely", M::CullCompletely)
        .End();
}

void EngineClasses::RegisterLayerModule(LuaState& L) {
    Placeholder<"ZLua.LuaInjectionStation">(L);
    Placeholder<"ZLua.InjectType">(L);
}

// The component types come first and the tables follow, grouped by area. Tables for nested types
// and for the UI, event and networking modules are filled by methods of their own, which name the
// types registered here as their bases.
void EngineClasses::RegisterEngineModule(LuaState& L) {
    // Components the scripts add by name must be known to the engine by then.
    EnsureRegistered<Camera>();
    EnsureRegistered<Canvas>();
    EnsureRegistered<RectTransform>();
    EnsureRegistered<UI::InputField>();
    EnsureRegistered<PlayableDirector>();
    EnsureRegistered<VideoPlayer>();
    EnsureRegistered<MeshRenderer>();
    EnsureRegistered<SkinnedMeshRenderer>();
    EnsureRegistered<TrailRenderer>();
    // Scene objects and components.
    RegisterObject(L);
    RegisterGameObject(L);
    RegisterComponent(L);
    RegisterBehaviour(L);
    // No members of its own, yet a needed link: CameraShake, UIBehaviour and EventTrigger name it
    // as their base, and through it they reach Behaviour.
    Table<ScriptBehaviour, Behaviour>(L, "Zemble.ScriptBehaviour");
    RegisterTransform(L);
    RegisterRectTransform(L);
    Placeholder<"Zemble.TrackedReference">(L);
    // Rendering.
    RegisterCamera(L);
    RegisterCameraClearFlags(L);
    Table<Light, Behaviour>(L, "Zemble.Light");
    RegisterLightType(L);
    // Material and the other member-less tables below still give each class an identity of its
    // own, with Object as the shared base that carries name and GetInstanceID.
    Table<Material, Object>(L, "Zemble.Material");
    Table<Shader, Object>(L, "Zemble.Shader");
    PlaceholderOf<"Zemble.ShaderVariantCollection", Object>(L);
    Table<Texture, Object>(L, "Zemble.Texture");
    Table<Texture2D, Texture>(L, "Zemble.Texture2D");
    RegisterRenderTextureFormat(L);
    // Renderer is placed on Behaviour, so enabled is on the chain of every renderer. The sprite,
    // line, trail and skinned renderers below name RendererBase and share that chain.
    Table<RendererBase, Behaviour>(L, "Zemble.Renderer");
    Table<Sprite, Object>(L, "Zemble.Sprite");
    PlaceholderOf<"Zemble.SpriteRenderer", RendererBase>(L);
    Table<SkinnedMeshRenderer, RendererBase>(L, "Zemble.SkinnedMeshRenderer");
    PlaceholderOf<"Zemble.LineRenderer", RendererBase>(L);
    Table<TrailRenderer, RendererBase>(L, "Zemble.TrailRenderer");
    PlaceholderOf<"Zemble.TextMesh", Component>(L);
    // Stands on Component and not on Behaviour, so enabled is not on its chain, unlike the
    // renderers above.
    Table<ParticleSystem, Component>(L, "Zemble.ParticleSystem");
    Table<LODGroup, Behaviour>(L, "Zemble.LODGroup");
    // These three have neither a base nor members: a script can name the tables, but nothing is
    // bound on them here. Further placeholders without a base in this method are the same.
    Placeholder<"Zemble.StaticBatchingUtility">(L);
    Placeholder<"Zemble.RenderSettings">(L);
    Placeholder<"Zemble.QualitySettings">(L);
    // UI support.
    Table<Canvas, Behaviour>(L, "Zemble.Canvas");
    Table<CanvasGroup, Behaviour>(L, "Zemble.CanvasGroup");
    Placeholder<"Zemble.Rect">(L);
    // A class without a base. The four sides are fields a script can write, while horizontal and
    // vertical are functions with no setter, so a script changes the sides and reads the totals.
    ClassBuilder<RectOffset>(L, "Zemble.RectOffset")
        .Field<&RectOffset::left>("left")
        .Field<&RectOffset::right>("right")
        .Field<&RectOffset::top>("top")
        .Field<&RectOffset::bottom>("bottom")
        .Property<&RectOffset::horizontal>("horizontal")
        .Property<&RectOffset::vertical>("vertical")
        .End();
    Placeholder<"Zemble.RectTransformUtility">(L);
    RegisterTextAnchor(L);
    // Animation.
    Table<Animator, Behaviour>(L, "Zemble.Animator");
    // Two hashes and a time, bound as plain fields. There is no base, since a state description is
    // not a scene object.
    ClassBuilder<AnimatorStateInfo>(L, "Zemble.AnimatorStateInfo")
        .Field<&AnimatorStateInfo::fullPathHash>("fullPathHash")
        .Field<&AnimatorStateInfo::shortNameHash>("shortNameHash")
        .Field<&AnimatorStateInfo::normalizedTime>("normalizedTime")
        .End();
    Table<RuntimeAnimatorController, Object>(L, "Zemble.RuntimeAnimatorController");
    RegisterLegacyAnimationEnums(L);
    // Audio.
    // The engine's audio source stands directly on Behaviour; the scripts' AudioBehaviour table
    // stays a class of its own.
    Table<AudioSource, Behaviour>(L, "Zemble.AudioSource");
    Table<AudioClip, Object>(L, "Zemble.AudioClip");
    Table<AudioBehaviourBase, Behaviour>(L, "Zemble.AudioBehaviour");
    // Physics.
    Placeholder<"Zemble.Physics">(L);
    // The box, mesh, sphere and capsule colliders and the character controller name this as their
    // base. Their own tables are registered later, one at a time, from the preload table at the
    // end.
    Table<ColliderBase, Behaviour>(L, "Zemble.Collider");
    // Assets.
    Table<AssetBundle, Object>(L, "Zemble.AssetBundle");
    Table<AssetBundleManifest, Object>(L, "Zemble.AssetBundleManifest");
    // This class and the two requests after it name AsyncOperation as their base before its own
    // table is registered a few lines down. They add nothing themselves; isDone and progress come
    // from that base.
    Table<AssetBundleCreateRequest, AsyncOperation>(L, "Zemble.AssetBundleCreateRequest");
    Table<AssetBundleRequest, AsyncOperation>(L, "Zemble.AssetBundleRequest");
    // Has the same effect as Placeholder with this name, written out in full.
    Table<Named<"Zemble.Resources">>(L, "Zemble.Resources");
    PlaceholderOf<"Zemble.ResourceRequest", AsyncOperation>(L);
    ClassBuilder<AsyncOperation>(L, "Zemble.AsyncOperation")
        .Property<&AsyncOperation::isDone>("isDone")
        .Property<&AsyncOperation::progress>("progress")
        .End();
    Table<TextAsset, Object>(L, "Zemble.TextAsset");
    Table<ScriptableObject, Object>(L, "Zemble.ScriptableObject");
    // Application and device.
    RegisterApplication(L);
    Placeholder<"Zemble.Screen">(L);
    Placeholder<"Zemble.SystemInfo">(L);
    RegisterPlayerPrefs(L);
    RegisterTime(L);
    Placeholder<"Zemble.Input">(L);
    RegisterKeyCode(L);
    RegisterSystemLanguage(L);
    RegisterDeviceEnums(L);
    EnumBuilder<RuntimePlatform>(L, "Zemble.RuntimePlatform")
        .Value("OSXEditor", RuntimePlatform::OSXEditor)
        .Value("OSXPlayer", RuntimePlatform::OSXPlayer)
        .Value("WindowsPlayer", RuntimePlatform::WindowsPlayer)
        .Value("WindowsEditor", RuntimePlatform::WindowsEditor)
        .Value("IPhonePlayer", RuntimePlatform::IPhonePlayer)
        .Value("Android", RuntimePlatform::Android)
        .Value("LinuxPlayer", RuntimePlatform::LinuxPlayer)
        .Value("LinuxEditor", RuntimePlatform::LinuxEditor)
        .End();
    EnumBuilder<LogType>(L, "Zemble.LogType")
        .Value("Error", LogType::Error)
        .Value("Assert", LogType::Assert)
        .Value("Warning", LogType::Warning)
        .Value("Log", LogType::Log)
        .Value("Exception", LogType::Exception)
        .End();
    RegisterDebug(L);
    RegisterPrimitiveType(L);
    // The values that Translate2 and Rotate2 take as their last argument.
    EnumBuilder<Space>(L, "Zemble.Space").Value("World", Space::World).Value("Self", Space::Self).End();
    Placeholder<"Zemble.WWW">(L);
}

// Covers a type nested in RectTransform, whose own table comes from RegisterEngineModule. The Lua
// name repeats the nesting, so Edge is found beneath the class.
void EngineClasses::RegisterRectTransformTable(LuaState& L) {
    using E = RectTransform::Edge;
    EnumBuilder<E>(L, "Zemble.RectTransform.Edge").Value("Left", E::Left).Value("Right", E::Right).Value("Top", E::Top).Value("Bottom", E::Bottom).End();
}

// Several classes come ahead of their bases: HorizontalLayoutGroup before
// HorizontalOrVerticalLayoutGroup, that one before LayoutGroup, and Outline before Shadow. The
// builder is therefore given base types that have no table yet. UIBehaviour, on which most of
// these chains end, gets its table in RegisterEventSystemsModule.
void EngineClasses::RegisterUIModule(LuaState& L) {
    PlaceholderOf<"Zemble.UI.GridLayoutGroup", LayoutGroupBase>(L);
    Table<UI::HorizontalLayoutGroup, HVLayoutGroupBase>(L, "Zemble.UI.HorizontalLayoutGroup");
    Table<UI::VerticalLayoutGroup, HVLayoutGroupBase>(L, "Zemble.UI.VerticalLayoutGroup");
    Table<HVLayoutGroupBase, LayoutGroupBase>(L, "Zemble.UI.HorizontalOrVerticalLayoutGroup");
    Table<LayoutGroupBase, UIBehaviourBase>(L, "Zemble.UI.LayoutGroup");
    Table<UI::LayoutElement, UIBehaviourBase>(L, "Zemble.UI.LayoutElement");
    Table<UI::LayoutRebuilder>(L, "Zemble.UI.LayoutRebuilder");
    Table<SelectableBase, UIBehaviourBase>(L, "Zemble.UI.Selectable");
    Table<GraphicBase, UIBehaviourBase>(L, "Zemble.UI.Graphic");
    Table<MaskableGraphicBase, GraphicBase>(L, "Zemble.UI.MaskableGraphic");
    Table<UI::Button, SelectableBase>(L, "Zemble.UI.Button");
    Table<UI::ColorBlock>(L, "Zemble.UI.ColorBlock");
    Table<UI::Toggle, SelectableBase>(L, "Zemble.UI.Toggle");
    Table<UI::ToggleGroup, UIBehaviourBase>(L, "Zemble.UI.ToggleGroup");
    // Text, Image and RawImage all stand on MaskableGraphic, which stands on Graphic. The aliases
    // name the toolkit's own classes, so the Lua chain follows the C++ one.
    Table<UI::Text, MaskableGraphicBase>(L, "Zemble.UI.Text");
    Table<UI::Image, MaskableGraphicBase>(L, "Zemble.UI.Image");
    Table<UI::RawImage, MaskableGraphicBase>(L, "Zemble.UI.RawImage");
    Table<UI::Outline, ShadowBase>(L, "Zemble.UI.Outline");
    Table<ShadowBase, BaseMeshEffectBase>(L, "Zemble.UI.Shadow");
    Table<BaseMeshEffectBase, UIBehaviourBase>(L, "Zemble.UI.BaseMeshEffect");
    Table<UI::ScrollRect, UIBehaviourBase>(L, "Zemble.UI.ScrollRect");
    // The one widget in this method with members bound. Its three fields are written directly,
    // without a setter, so Append is the only entry here that runs the widget's own code.
    ClassBuilder<UI::InputField, SelectableBase>(L, "Zemble.UI.InputField")
        .Field<&UI::InputField::text>("text")
        .Field<&UI::InputField::characterLimit>("characterLimit")
        .Field<&UI::InputField::onValidateInput>("onValidateInput")
        .Method<&UI::InputField::Append>("Append")
        .End();
    Table<UI::Dropdown, SelectableBase>(L, "Zemble.UI.Dropdown");
    Table<UI::Slider, SelectableBase>(L, "Zemble.UI.Slider");
    Table<UI::GraphicRaycaster, EventSystems::BaseRaycaster>(L, "Zemble.UI.GraphicRaycaster");
    Table<UI::RectMask2D, UIBehaviourBase>(L, "Zemble.UI.RectMask2D");
}

// Names the widget that owns the nested types RegisterUIWidgetTable adds for the same index. The
// two lists have to stay in the same order: 3 is "Image" here and Image.Type there. Any index
// outside 0 to 7 gives null, so -1 and 8 are both answered without a read past the array.
const char* EngineClasses::UIWidgetTable(int index) {
    static const char* const names[] = {"Selectable", "Button", "Toggle", "Image", "ScrollRect", "InputField", "Dropdown", "Slider"};
    // The 8 repeats the length of the array, so a ninth name needs a new bound here and a new case
    // in the switch below.
    return index >= 0 && index < 8 ? names[index] : nullptr;
}

// Adds only what is nested inside a widget; the widget's own table comes from RegisterUIModule. An
// index with no case registers nothing.
void EngineClasses::RegisterUIWidgetTable(LuaState& L, int index) {
    switch (index) {
    // The braces give the alias T a scope of its own. Case 3 declares another T, and the two would
    // clash in one scope.
    case 0: {
        using T = UI::Selectable::Transition;
        EnumBuilder<T>(L, "Zemble.UI.Selectable.Transition")
            .Value("None", T::None).Value("ColorTint", T::ColorTint).Value("SpriteSwap", T::SpriteSwap).Value("Animation", T::Animation)
            .End();
        break;
    }
    // Each event name becomes a type of its own over UIEventBase. ButtonClickedEvent and
    // ToggleEvent therefore stay distinct to the binding layer, although neither has members.
    case 1: PlaceholderOf<"Zemble.UI.Button.ButtonClickedEvent", UIEventBaseBase>(L); break;
    case 2: PlaceholderOf<"Zemble.UI.Toggle.ToggleEvent", UIEventBaseBase>(L); break;
    case 3: {
        using T = UI::Image::Type;
        EnumBuilder<T>(L, "Zemble.UI.Image.Type").Value("Simple", T::Simple).Value("Sliced", T::Sliced).Value("Tiled", T::Tiled).Value("Filled", T::Filled).End();
        break;
    }
    case 4: PlaceholderOf<"Zemble.UI.ScrollRect.ScrollRectEvent", UIEventBaseBase>(L); break;
    // An input field has two events, so this index registers two tables.
    case 5:
        PlaceholderOf<"Zemble.UI.InputField.SubmitEvent", UIEventBaseBase>(L);
        PlaceholderOf<"Zemble.UI.InputField.OnChangeEvent", UIEventBaseBase>(L);
        break;
    case 6:
        // OptionData is a class the toolkit really has, so it is registered under its C++ type and
        // without a base, next to the event placeholder.
        Table<UI::Dropdown::OptionData>(L, "Zemble.UI.Dropdown.OptionData");
        PlaceholderOf<"Zemble.UI.Dropdown.DropdownEvent", UIEventBaseBase>(L);
        break;
    case 7: PlaceholderOf<"Zemble.UI.Slider.SliderEvent", UIEventBaseBase>(L); break;
    default: break;
    }
}

void EngineClasses::RegisterEventsModule(LuaState& L) {
    // The common base of the typed events below and of the widgets' event placeholders in
    // RegisterUIWidgetTable.
    Table<UIEventBaseBase>(L, "Zemble.Events.UIEventBase");
    Table<Events::UIEvent<>, UIEventBaseBase>(L, "Zemble.Events.UIEvent");
    Table<Events::UIEvent_bool, UIEventBaseBase>(L, "Zemble.Events.UIEvent_bool");
    // The Lua name spells out the event's argument type with underscores for dots, so
    // Zemble.Vector2 becomes Zemble_Vector2. The C++ name is shorter, and the two have to be
    // paired by hand.
    Table<Events::UIEvent_Vector2, UIEventBaseBase>(L, "Zemble.Events.UIEvent_Zemble_Vector2");
    Table<Events::UIEvent_string, UIEventBaseBase>(L, "Zemble.Events.UIEvent_string");
    Table<Events::UIEvent_int, UIEventBaseBase>(L, "Zemble.Events.UIEvent_int");
    Table<Events::UIEvent_float, UIEventBaseBase>(L, "Zemble.Events.UIEvent_float");
}

void EngineClasses::RegisterEventSystemsModule(LuaState& L) {
    // The base that the widgets in RegisterUIModule name. It stands on ScriptBehaviour, so a
    // Button's chain runs through Selectable, UIBehaviour and ScriptBehaviour to Behaviour, where
    // enabled is found.
    Table<UIBehaviourBase, ScriptBehaviour>(L, "Zemble.EventSystems.UIBehaviour");
    Table<AbstractEventDataBase>(L, "Zemble.EventSystems.AbstractEventData");
    Table<EventSystems::BaseEventData, AbstractEventDataBase>(L, "Zemble.EventSystems.BaseEventData");
    // The only event data class here with members. Its chain goes through BaseEventData to
    // AbstractEventData, neither of which has any bound.
    ClassBuilder<EventSystems::PointerEventData, EventSystems::BaseEventData>(L, "Zemble.EventSystems.PointerEventData")
        .Field<&EventSystems::PointerEventData::pointerId>("pointerId")
        .Field<&EventSystems::PointerEventData::position>("position")
        .Field<&EventSystems::PointerEventData::delta>("delta")
        .Field<&EventSystems::PointerEventData::clickCount>("clickCount")
        .End();
    Table<EventSystems::AxisEventData, EventSystems::BaseEventData>(L, "Zemble.EventSystems.AxisEventData");
    Table<EventSystems::EventTrigger, ScriptBehaviour>(L, "Zemble.EventSystems.EventTrigger");
    // GraphicRaycaster in RegisterUIModule names this class as its base.
    Table<EventSystems::BaseRaycaster, UIBehaviourBase>(L, "Zemble.EventSystems.BaseRaycaster");
}

void EngineClasses::RegisterSceneManagementModule(LuaState& L) {
    Table<SceneManager>(L, "Zemble.SceneManagement.SceneManager");
    // The three properties have getters only. IsValid is bound as a method, so a script has to
    // call it with parentheses, while isLoaded is read like a field.
    ClassBuilder<Scene>(L, "Zemble.SceneManagement.Scene")
        .Property<&Scene::name>("name")
        .Property<&Scene::buildIndex>("buildIndex")
        .Property<&Scene::isLoaded>("isLoaded")
        .Method<&Scene::IsValid>("IsValid")
        .End();
    EnumBuilder<LoadSceneMode>(L, "Zemble.SceneManagement.LoadSceneMode")
        .Value("Single", LoadSceneMode::Single)
        .Value("Additive", LoadSceneMode::Additive)
        .End();
}

void EngineClasses::RegisterAudioModule(LuaState& L) { PlaceholderOf<"Zemble.Audio.AudioMixer", Object>(L); }
void EngineClasses::RegisterProfilingModule(LuaState& L) { Placeholder<"Zemble.Profiling.Profiler">(L); }

void EngineClasses::RegisterPlayablesModule(LuaState& L) {
    // Binds the table only. The component type itself is made known to the engine in
    // RegisterEngineModule, which AddComponent depends on.
    Table<PlayableDirector, Behaviour>(L, "Zemble.Playables.PlayableDirector");
    EnumBuilder<PlayState>(L, "Zemble.Playables.PlayState").Value("Paused", PlayState::Paused).Value("Playing", PlayState::Playing).End();
}

namespace {
// Returns a shared pointer, so a script that keeps the handler holds it alive in its own right and
// can read the text after letting go of the request.
std::shared_ptr<DownloadHandler> RequestHandler(WebRequest* request) { return request->sharedDownloadHandler(); }
// Takes over the caller's shared pointer by moving it, so the request gets its own share of the
// handler without an extra count change.
void SetRequestHandler(WebRequest* request, std::shared_ptr<DownloadHandler> handler) { request->SetDownloadHandler(std::move(handler)); }
// HTTP status codes are small: a plain number for the scripts.
int ResponseCode(WebRequest* request) { return static_cast<int>(request->responseCode()); }
// Fixes the signature to an address and a body, both strings, so the binding has exactly one form
// of Post to offer.
std::shared_ptr<WebRequest> PostText(const std::string& url, const std::string& postData) { return WebRequest::Post(url, postData); }
std::shared_ptr<WebRequest> OperationRequest(WebRequestAsyncOperation* operation) {
    // The operation gives out a bare pointer. shared_from_this turns it into a handle that shares
    // ownership with the existing ones; wrapping the pointer in a new shared_ptr would delete the
    // request twice. It needs the request to be owned by a shared_ptr already. An operation
    // without a request gives null.
    WebRequest* request = operation->webRequest();
    return request ? request->shared_from_this() : nullptr;
}
std::string HandlerText(DownloadHandler* handler) { return handler->text(); }
std::string HandlerError(DownloadHandler* handler) { return handler->error(); }
} // namespace

// Requests and handlers pass to scripts as shared pointers, so ownership is spread over every
// handle. The three constructors differ in argument count, which is enough to choose between them.
// downloadHandler, responseCode and Post go through the small adapters above, the rest binds
// WebRequest's own functions.
void EngineClasses::RegisterNetworkingModule(LuaState& L) {
    // The scripts' own requests: made with an address (and a method, and a handler), sent, then
    // read once isDone; a running one ends when disposed or when its last handle goes.
    ClassBuilder<WebRequest>(L, "Zemble.Networking.WebRequest")
        .Constructors<Ctor<std::string>, Ctor<std::string, std::string>, Ctor<std::string, std::string, std::shared_ptr<DownloadHandler>>>()
        .Method<&WebRequest::Get>("Get")
        .Method<&PostText>("Post")
        .Method<&WebRequest::EscapeURL>("EscapeURL")
        .Property<&WebRequest::url>("url")
        .Property<&WebRequest::method>("method")
        .Property<&RequestHandler, &SetRequestHandler>("downloadHandler")
        .Property<&WebRequest::timeout, &WebRequest::SetTimeout>("timeout")
        .Method<&WebRequest::SetRequestHeader>("SetRequestHeader")
        .Method<&WebRequest::GetRequestHeader>("GetRequestHeader")
        .Method<&WebRequest::GetResponseHeader>("GetResponseHeader")
        .Method<&WebRequest::SendWebRequest>("SendWebRequest")
        .Method<&WebRequest::Abort>("Abort")
        .Method<&WebRequest::Dispose>("Dispose")
        .Property<&WebRequest::isDone>("isDone")
        .Property<&WebRequest::result>("result")
        .Property<&WebRequest::isNetworkError>("isNetworkError")
        .Property<&WebRequest::isHttpError>("isHttpError")
        .Property<&WebRequest::error>("error")
        .Property<&ResponseCode>("responseCode")
        .Property<&WebRequest::downloadProgress>("downloadProgress")
        .Property<&WebRequest::uploadProgress>("uploadProgress")
        .Property<&WebRequest::downloadedBytes>("downloadedBytes")
        .End();
    // isDone and progress come from the base AsyncOperation; only the way back to the request is
    // added here.
    ClassBuilder<WebRequestAsyncOperation, AsyncOperation>(L, "Zemble.Networking.WebRequestAsyncOperation")
        .Property<&OperationRequest>("webRequest")
        .End();
    // No constructor is bound for this class in this chain. text and error go through HandlerText
    // and HandlerError, which return copies as strings, while isDone is bound directly.
    ClassBuilder<DownloadHandler>(L, "Zemble.Networking.DownloadHandler")
        .Property<&HandlerText>("text")
        .Property<&DownloadHandler::isDone>("isDone")
        .Property<&HandlerError>("error")
        .End();
    PlaceholderOf<"Zemble.Networking.DownloadHandlerAssetBundle", DownloadHandler>(L);
    Table<DownloadHandlerScript, DownloadHandler>(L, "Zemble.Networking.DownloadHandlerScript");
}

// Registers the enumeration nested in WebRequest under a matching nested name; the class table
// itself comes from RegisterNetworkingModule.
void EngineClasses::RegisterWebRequestTable(LuaState& L) {
    using R = WebRequest::Result;
    EnumBuilder<R>(L, "Zemble.Networking.WebRequest.Result")
        .Value("InProgress", R::InProgress).Value("Success", R::Success).Value("ConnectionError", R::ConnectionError)
        .Value("ProtocolError", R::ProtocolError).Value("DataProcessingError", R::DataProcessingError)
        .End();
}
void EngineClasses::RegisterVideoModule(LuaState& L) { Table<VideoClip, Object>(L, "Zemble.Video.VideoClip"); }

void EngineClasses::RegisterSystemModule(LuaState& L) {
    Placeholder<"System.GC">(L);
    Placeholder<"System.Uri">(L);
}

// Directory, File and Path are tables with no functions bound. SearchOption is the only entry here
// that carries values.
void EngineClasses::RegisterSystemIOModule(LuaState& L) {
    Placeholder<"System.IO.Directory">(L);
    Placeholder<"System.IO.File">(L);
    Placeholder<"System.IO.Path">(L);
    using S = StandIn::SearchOption;
    EnumBuilder<S>(L, "System.IO.SearchOption").Value("TopDirectoryOnly", S::TopDirectoryOnly).Value("AllDirectories", S::AllDirectories).End();
}

void EngineClasses::RegisterGenericCollectionsModule(LuaState& L) {
    // Host arrays keep the layer's own array handles; these are the generic lists' tables.
    ClassBuilder<Named<"System.Collections.Generic.List_string">>(L, "System.Collections.Generic.List_string").End();
    // The element type is spelled into the name, with underscores for dots: a list of
    // Zemble.Sprite is List_Zemble_Sprite. Written out here, this does the same as Placeholder.
    ClassBuilder<Named<"System.Collections.Generic.List_Zemble_Sprite">>(L, "System.Collections.Generic.List_Zemble_Sprite").End();
}

void EngineClasses::RegisterScrollerModule(LuaState& L) {
    // scrollPosition and spacing are data members, so assigning them from a script stores the
    // number and calls no function of the scroller.
    ClassBuilder<Reel::Scrolling::ReelScroller, Behaviour>(L, "Reel.Scrolling.ReelScroller")
        .Field<&Reel::Scrolling::ReelScroller::scrollPosition>("scrollPosition")
        .Field<&Reel::Scrolling::ReelScroller::spacing>("spacing")
        .End();
    ClassBuilder<Reel::Scrolling::ReelCellView, Behaviour>(L, "Reel.Scrolling.ReelCellView")
        .Field<&Reel::Scrolling::ReelCellView::cellIdentifier>("cellIdentifier")
        .Field<&Reel::Scrolling::ReelCellView::cellIndex>("cellIndex")
        .Field<&Reel::Scrolling::ReelCellView::dataIndex>("dataIndex")
        .End();
}

void EngineClasses::RegisterScrollerTable(LuaState& L) {
    using T = Reel::Scrolling::ReelScroller::TweenType;
    // The lower-case names are the enumeration's own spelling, and scripts have to use them as
    // they stand.
    EnumBuilder<T>(L, "Reel.Scrolling.ReelScroller.TweenType").Value("immediate", T::immediate).Value("linear", T::linear).End();
}

void EngineClasses::RegisterTouchModule(LuaState& L) { Table<Fingertip::Touch::Finger>(L, "Fingertip.Touch.Finger"); }

// The enumeration is nested in TouchDriver, whose table RegisterTouchDriver makes. It names single
// directions as well as the wider values Other and All.
void EngineClasses::RegisterTouchDriverTable(LuaState& L) {
    using S = Fingertip::Touch::TouchDriver::SwipeDirection;
    EnumBuilder<S>(L, "Fingertip.Touch.TouchDriver.SwipeDirection")
        .Value("None", S::None).Value("Left", S::Left).Value("Right", S::Right).Value("Up", S::Up).Value("Down", S::Down)
        .Value("UpLeft", S::UpLeft).Value("UpRight", S::UpRight).Value("DownLeft", S::DownLeft).Value("DownRight", S::DownRight)
        .Value("Other", S::Other).Value("All", S::All)
        .End();
}

void EngineClasses::RegisterSkeletonModule(LuaState& L) {
    Table<Bones::PoseState>(L, "Bones.PoseState");
    Table<Bones::PoseTrack>(L, "Bones.PoseTrack");
}

void EngineClasses::RegisterSkeletonRuntimeModule(LuaState& L) {
    // The animation the graphic starts with: what a skeleton action clip switches.
    ClassBuilder<Bones::Runtime::BoneGraphic, Behaviour>(L, "Bones.Runtime.BoneGraphic")
        .Field<&Bones::Runtime::BoneGraphic::startingAnimation>("startingAnimation")
        .End();
}

void EngineClasses::RegisterTweenModule(LuaState& L) {
    Placeholder<"Twine.Tweening.TweenManager">(L);
    using Tw = Twine::Tweening::Tween;
    // duration and the two callbacks can be replaced by a script, while elapsed is bound for
    // reading only, so a script cannot move a tween along by writing to it. Kill, IsActive and
    // IsComplete are calls on the tween itself.
    ClassBuilder<Tw>(L, "Twine.Tweening.Tween")
        .Field<&Tw::duration>("duration")
        .ReadOnlyField<&Tw::elapsed>("elapsed")
        .Field<&Tw::onComplete>("onComplete")
        .Field<&Tw::onUpdate>("onUpdate")
        .Method<&Tw::Kill>("Kill")
        .Method<&Tw::IsActive>("IsActive")
        .Method<&Tw::IsComplete>("IsComplete")
        .End();
    // A placeholder over Tween, so a sequence has Tween's fields and Kill on its chain without any
    // members of its own.
    PlaceholderOf<"Twine.Tweening.Sequence", Twine::Tweening::Tween>(L);
    Table<Twine::Tweening::TweenRunner, Twine::Tweening::Tween>(L, "Twine.Tweening.TweenRunner");
    using LT = Twine::Tweening::LoopType;
    // LoopType and Ease are the tween library's own enumerations. PathMode, PathType and
    // RotateMode, between them, are declared in StandInEnums.h.
    EnumBuilder<LT>(L, "Twine.Tweening.LoopType").Value("Restart", LT::Restart).Value("Yoyo", LT::Yoyo).Value("Incremental", LT::Incremental).End();
    using PM = StandIn::PathMode;
    EnumBuilder<PM>(L, "Twine.Tweening.PathMode")
        .Value("Ignore", PM::Ignore).Value("Full3D", PM::Full3D).Value("TopDown2D", PM::TopDown2D).Value("Sidescroller2D", PM::Sidescroller2D)
        .End();
    using PT = StandIn::PathType;
    EnumBuilder<PT>(L, "Twine.Tweening.PathType").Value("Linear", PT::Linear).Value("CatmullRom", PT::CatmullRom).Value("CubicBezier", PT::CubicBezier).End();
    using RM = StandIn::RotateMode;
    EnumBuilder<RM>(L, "Twine.Tweening.RotateMode")
        .Value("Fast", RM::Fast).Value("FastBeyond360", RM::FastBeyond360).Value("WorldAxisAdd", RM::WorldAxisAdd).Value("LocalAxisAdd", RM::LocalAxisAdd)
        .End();
    using E = Twine::Tweening::Ease;
    // Names two values only, so a script finds no other easing by name in this table.
    EnumBuilder<E>(L, "Twine.Tweening.Ease").Value("Unset", E::Unset).Value("Linear", E::Linear).End();
}

void EngineClasses::RegisterTweenCoreModule(LuaState& L) {
    // The third link of a chain: FloatTweenRunner stands on TweenRunner, which stands on Tween.
    // The members bound on Tween are two steps up, and the suffix of the Lua name spells the value
    // type.
    Table<Twine::Tweening::FloatTweenRunner, Twine::Tweening::TweenRunner>(L, "Twine.Tweening.Core.TweenRunnerCore_float");
}

void EngineClasses::RegisterUIKitModule(LuaState& L) {
    Table<Paper::EventInfo>(L, "Paper.EventInfo");
    Placeholder<"Paper.EventSubscription">(L);
    Placeholder<"Paper.PointerInput">(L);
    Placeholder<"Paper.DisplayNode">(L);
    Placeholder<"Paper.DisplayGroup">(L);
    Placeholder<"Paper.Surface">(L);
    Placeholder<"Paper.StateSwitch">(L);
    // The base of the widget classes below, and the only one of them with members bound. The four
    // are data members, so writing x or visible from a script sets the value without running a
    // setter.
    ClassBuilder<Paper::Widget>(L, "Paper.Widget")
        .Field<&Paper::Widget::name>("name")
        .Field<&Paper::Widget::x>("x")
        .Field<&Paper::Widget::y>("y")
        .Field<&Paper::Widget::visible>("visible")
        .End();
    // Shape and the similar entries below have no host class named here. Each gets a type of its
    // own over Widget, so name, x, y and visible are on its chain.
    PlaceholderOf<"Paper.Shape", Paper::Widget>(L);
    PlaceholderOf<"Paper.Group", Paper::Widget>(L);
    PlaceholderOf<"Paper.Picture", Paper::Widget>(L);
    Table<Paper::ContentBox, Paper::Widget>(L, "Paper.ContentBox");
    PlaceholderOf<"Paper.Flipbook", Paper::Widget>(L);
    Placeholder<"Paper.TextStyle">(L);
    PlaceholderOf<"Paper.TextLabel", Paper::Widget>(L);
    PlaceholderOf<"Paper.RichTextLabel", Paper::Widget>(L);
    PlaceholderOf<"Paper.TextEntry", Paper::Widget>(L);
    // Panel is a real class over Widget, and the panel placeholders after it stand on Panel. A
    // ListPanel is therefore accepted both as a Panel and as a Widget.
    Table<Paper::Panel, Paper::Widget>(L, "Paper.Panel");
    PlaceholderOf<"Paper.ListPanel", Paper::Panel>(L);
    PlaceholderOf<"Paper.RootPanel", Paper::Panel>(L);
    PlaceholderOf<"Paper.TitledPanel", Paper::Panel>(L);
    PlaceholderOf<"Paper.ButtonPanel", Paper::Panel>(L);
    PlaceholderOf<"Paper.DropdownPanel", Paper::Panel>(L);
    PlaceholderOf<"Paper.ProgressPanel", Paper::Panel>(L);
    PlaceholderOf<"Paper.SliderPanel", Paper::Panel>(L);
    Placeholder<"Paper.ContextMenu">(L);
    Placeholder<"Paper.ScrollArea">(L);
    Placeholder<"Paper.MotionSequence">(L);
    // Packages are added, found and removed through the four methods. name and data are read-only
    // to scripts, so a loaded package cannot be renamed from Lua.
    ClassBuilder<Paper::Package>(L, "Paper.Package")
        .Method<&Paper::Package::AddPackage>("AddPackage")
        .Method<&Paper::Package::GetByName>("GetByName")
        .Method<&Paper::Package::RemovePackage>("RemovePackage")
        .Method<&Paper::Package::RemoveAllPackages>("RemoveAllPackages")
        .ReadOnlyField<&Paper::Package::name>("name")
        .ReadOnlyField<&Paper::Package::data>("data")
        .End();
    PlaceholderOf<"Paper.DialogPanel", Paper::Panel>(L);
    Table<Paper::WidgetPool>(L, "Paper.WidgetPool");
    Placeholder<"Paper.Anchors">(L);
    Placeholder<"Paper.AnchorKind">(L);
    Placeholder<"Paper.TimerQueue">(L);
    // Distinct from Twine.Tweening.Tween: the full name is part of the placeholder's type, so the
    // two never share an id.
    Placeholder<"Paper.Tween">(L);
    Table<Paper::TweenPlayback>(L, "Paper.TweenPlayback");
    Placeholder<"Paper.Easing">(L);
    Placeholder<"Paper.TweenSample">(L);
    Table<Paper::WidgetFactory>(L, "Paper.WidgetFactory");
    Placeholder<"Paper.EventSource">(L);
}

// ---- the twelve classes registered on first require ----

namespace {
using MeshRendererT = Zemble::MeshRenderer;
using BoxColliderT = Zemble::BoxCollider;
using MeshColliderT = Zemble::MeshCollider;
using SphereColliderT = Zemble::SphereCollider;
// The engine has no character controller: a class of its own over the collider.
using CharacterControllerT = NamedOf<"Zemble.CharacterController", ColliderBase>;
using CapsuleColliderT = Zemble::CapsuleCollider;
using AnimationT = Zemble::Animation;
using AnimationClipT = Zemble::AnimationClip;
using AnimationStateT = Named<"Zemble.AnimationState">;
using SkinWeightsT = StandIn::SkinWeights;

// Kept apart from the preload table because an enumeration needs its values listed, where the
// other entries there need a single Table call.
void RegisterSkinWeights(LuaState& L) {
    using W = SkinWeightsT;
    EnumBuilder<W>(L, "Zemble.SkinWeights")
        .Value("None", W::None).Value("OneBone", W::OneBone).Value("TwoBones", W::TwoBones).Value("FourBones", W::FourBones)
        .Value("Unlimited", W::Unlimited)
        .End();
}
using RenderTextureT = Zemble::RenderTexture;
using RigidbodyT = Zemble::Rigidbody;

// One class that can be registered by itself: its full Lua name, a function giving its type id,
// and a function that registers it. The id comes from a function so that it is asked for when
// needed and not fixed while the table is built.
struct PreloadEntry {
    const char* key;
    int (*type)();
    void (*reg)(LuaState&);
};

const PreloadEntry* Preloads() {
    // The array's size is fixed by kPreloadCount. One initialiser too many fails to compile, while
    // one too few would leave a last entry of null pointers, so the constant and this list have to
    // change together. Each key is repeated in its registration call and must be spelled the same.
    // None of the lambdas captures anything, which is what lets them convert to plain function
    // pointers.
    static const PreloadEntry entries[EngineClasses::kPreloadCount] = {
        {"Zemble.MeshRenderer", [] { return ZLua::TypeIdOf<MeshRendererT>(); }, [](LuaState& L) { Table<MeshRendererT, RendererBase>(L, "Zemble.MeshRenderer"); }},
        {"Zemble.BoxCollider", [] { return ZLua::TypeIdOf<BoxColliderT>(); }, [](LuaState& L) { Table<BoxColliderT, ColliderBase>(L, "Zemble.BoxCollider"); }},
        {"Zemble.MeshCollider", [] { return ZLua::TypeIdOf<MeshColliderT>(); }, [](LuaState& L) { Table<MeshColliderT, ColliderBase>(L, "Zemble.MeshCollider"); }},
        {"Zemble.SphereCollider", [] { return ZLua::TypeIdOf<SphereColliderT>(); }, [](LuaState& L) { Table<SphereColliderT, ColliderBase>(L, "Zemble.SphereCollider"); }},
        {"Zemble.CharacterController", [] { return ZLua::TypeIdOf<CharacterControllerT>(); },
         [](LuaState& L) { Table<CharacterControllerT, ColliderBase>(L, "Zemble.CharacterController"); }},
        {"Zemble.CapsuleCollider", [] { return ZLua::TypeIdOf<CapsuleColliderT>(); }, [](LuaState& L) { Table<CapsuleColliderT, ColliderBase>(L, "Zemble.CapsuleCollider"); }},
        {"Zemble.Animation", [] { return ZLua::TypeIdOf<AnimationT>(); }, [](LuaState& L) { Table<AnimationT, Behaviour>(L, "Zemble.Animation"); }},
        {"Zemble.AnimationClip", [] { return ZLua::TypeIdOf<AnimationClipT>(); }, [](LuaState& L) { Table<AnimationClipT, Object>(L, "Zemble.AnimationClip"); }},
        {"Zemble.AnimationState", [] { return ZLua::TypeIdOf<AnimationStateT>(); }, [](LuaState& L) { Table<AnimationStateT>(L, "Zemble.AnimationState"); }},
        {"Zemble.SkinWeights", [] { return ZLua::TypeIdOf<SkinWeightsT>(); }, [](LuaState& L) { RegisterSkinWeights(L); }},
        {"Zemble.RenderTexture", [] { return ZLua::TypeIdOf<RenderTextureT>(); }, [](LuaState& L) { Table<RenderTextureT, Texture>(L, "Zemble.RenderTexture"); }},
        {"Zemble.Rigidbody", [] { return ZLua::TypeIdOf<RigidbodyT>(); }, [](LuaState& L) { Table<RigidbodyT, Component>(L, "Zemble.Rigidbody"); }},
    };
    return entries;
}
} // namespace

// Gives null outside 0 to kPreloadCount - 1, so a caller can use it to find out whether an index
// is valid.
const char* EngineClasses::PreloadKey(int index) { return index >= 0 && index < kPreloadCount ? Preloads()[index].key : nullptr; }
// Indexes the table without a range test, as does RegisterPreloaded. The index must be one for
// which PreloadKey gives a name.
int EngineClasses::PreloadTypeId(int index) { return Preloads()[index].type(); }
// Registers the one class at index and nothing else. Its base, Collider for a BoxCollider, is
// named by type and gets its table in RegisterEngineModule.
void EngineClasses::RegisterPreloaded(LuaState& L, int index) { Preloads()[index].reg(L); }

} // namespace Takrel
