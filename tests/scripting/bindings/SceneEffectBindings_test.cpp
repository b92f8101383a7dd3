// The scene and effect helper bindings (effect events, camera lighting, renderer wrapper,
// minimap, shader ids and keywords, attachments, node lists, raw-image loading, videos) from
// Lua against the real components.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "BindingsFixture.h"
#include "actors/components/ActorAttachEffect.h"
#include "actors/components/ActorAttachment.h"
#include "actors/components/EffectControl.h"
#include "render/materials/CameraEnvLighting.h"
#include "scene/MinimapCamera.h"
#include "render/materials/OptimizeShaderKeywordAsset.h"
#include "render/materials/ShaderProperty.h"
#include "render/materials/TakrelRenderer.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/video/VideoClip.h"
#include "platform/engine/video/VideoPlayer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "scene/LoadRawImage.h"
#include "scene/NodePrefabList.h"
#include "scene/VideoController.h"
#include "scene/VideoMovie.h"
#include "support/video/VideoEncoding.h"

namespace BindingsTest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using List = std::vector<std::string>;

// Each test publishes real components as Lua globals, drives them with Lua text and then checks
// the C++ side, or the reverse. Run gives an empty string when the chunk succeeds and the error
// text otherwise. Eval gives an expression's value as text, with a raised error shown as "error:
// ...".
class SceneEffectBindings : public BindingsFixture {
protected:
    // The shared keyword asset is static and outlives the fixture, so one left behind would still
    // be the Instance seen by the next test.
    void TearDown() override {
        BindingsFixture::TearDown();
        OptimizeShaderKeywordAsset::SetInstance(nullptr);
    }
    // The game object and the Lua global get the same name. The component is added to an object
    // that has not been deactivated, so a test that must set fields before the component wakes
    // builds its object by hand, as the video test does.
    template <class C>
    C* Make(const char* global) {
        auto* go = Zemble::GameObject::Create(global);
        C* c = go->AddComponent<C>();
        SetGlobal(global, c);
        return c;
    }
    Zemble::FrameStepper frames;
};

// The comparison is exact in both directions: a member that is added, lost, or changes between
// function, read-write, read-only and write-only fails here, and the list has to be updated with
// the binding.
TEST_F(SceneEffectBindings, LiveTablesMatchTheGoldenLists) {
    struct Golden {
        const char* path;
        List members;  // "F()" function, "V" read-write, "V [r]" read-only, "V [w]" write-only
    };
    List shaderIds;
// The macro turns each entry of the property list into its expected text, so an entry Foo becomes
// "Foo [r]". The count check after the expansion is the guard on the list itself, since the
// expectation is built from that list and would follow any change to it.
#define TAKREL_TEST_ID(Name) shaderIds.push_back(#Name " [r]");
    TAKREL_SHADER_PROPERTIES(TAKREL_TEST_ID)
#undef TAKREL_TEST_ID
    ASSERT_EQ(shaderIds.size(), 57u);
    const std::vector<Golden> tables = {
        {"Takrel.CameraEnvLighting", {"AmbientEquatorColor", "AmbientGroundColor", "AmbientIntensity", "AmbientLight", "AmbientMode",
                                      "AmbientSkyColor", "CustomReflection", "Fog", "ReflectionIntensity"}},
        {"TakrelRenderer", {"AddDefaultMaterial()", "ClearCustomBounds()", "ClearPropertyBlock()", "CustomBounds [r]", "FindAllEffect()",
                            "IsStatic", "Materials", "PropertyBlock [r]", "RenderQueue", "SetCustomBounds()", "SetDefaultMaterial()",
                            "SetKeyword()", "UnsetKeyword()", "ZembleRenderer [r]"}},
        {"MinimapCamera", {"Instance [r]", "MapTexture", "TransformUVToWorld()", "TransformWorldToUV()"}},
        {"ShaderProperty", shaderIds},
        {"OptimizeShaderKeywordAsset", {"DisableKeyword()", "EnableKeyword()", "GetKeyword()", "GetKeywordMask()", "Instance", "New()"}},
        {"TrailRendererController", {"RefreshTrailRender()"}},
        {"ActorAttachment", {"AddFightMount()", "AddMount()", "GetAttachPoint()", "GetMount()", "HasMount()", "JumpUp()", "Prof [r]",
                             "RemoveMount()", "SetMountUpTriggerEnable()"}},
        {"ActorAttachEffect", {"AttachTransform [w]", "EffectAsset", "PlayEffect()", "Scale [w]", "SetPosition [w]", "StopEffect()",
                               "playOnAwake"}},
        {"NodePrefabList", {"DestroyAllNodeInEditor()", "InstantiateAllNodeInEditor()", "nodeList"}},
        {"NodePrefabElement", {"New()", "prefab"}},
        {"Game.LoadRawImage", {"AssetName", "AutoFitNativeSize", "AutoUpdateAspectRatio", "BundleName", "SetTexture()"}},
        {"VideoMovie", {"GetFilePath()", "GetFilePath2()", "GetFrameRate()", "GetTime()", "GetTimeLength()", "LoadVideoClicp()", "Pause()",
                        "Play()", "PlayOrPause()", "SetPlayEndOrPlayLoopCallBack()", "SetPlayerDirectAudioVolume()", "SetPlayerErrorCallBack()",
                        "SetPlayerPlayCallBack()", "SetTime()", "SetVideoClip()", "SetVideoPlayingCallBack()", "Stop()"}},
        {"VideoController", {"PlayVideo()", "PlayVideoClip()", "SetDeleyCallBack()", "SetPlayFinishCallback()", "Stop()", "rawImage",
                             "videoPlayer"}},
    };
    for (const Golden& g : tables) {
        // Sorting a copy lets the tables above be written in any order. The order is by character
        // code, so capitals come before small letters: "Stop()" sorts before "rawImage".
        List expected = g.members;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Members(g.path), expected) << g.path;
    }
    // Only in the framework module; the others are globals; none of them is made from Lua.
    EXPECT_EQ(Eval("CameraEnvLighting"), "nil");
    // A missing member reads as nil instead of raising an error. EffectControl has no golden list
    // above, so this is its only check for a constructor in this test.
    for (const char* name : {"TakrelRenderer", "MinimapCamera", "EffectControl", "VideoMovie", "Game.LoadRawImage"})
        EXPECT_EQ(Eval(std::string(name) + ".New"), "nil") << name;
}

TEST_F(SceneEffectBindings, EffectControlEventsShareTheFinishList) {
    Takrel::EffectControl* effect = Make<Takrel::EffectControl>("effect");
    Zemble::Ref<Takrel::EffectControl> keep(effect);
    // Ten frames of 0.1 s make 1 s, twice the 0.5 s duration, so the effect has ended when this
    // returns. A failed ASSERT inside leaves only the lambda, not the test.
    auto play = [&] {
        ASSERT_EQ(Run("effect.Duration = 0.5 effect.Fadeout = 0 effect:Play()"), "");
        frames.Step(10, 0.1);
    };
    // Lua has no +=, so an event is read, combined with + or -, and assigned back. The list goes
    // a, then a,b, then a,b,a, and the removal takes the last a. Taking the first one would leave
    // b,a, which the order in the check below would catch.
    ASSERT_EQ(Run("calls = {} function a() calls[#calls + 1] = 'a' end function b() calls[#calls + 1] = 'b' end "
                  "effect.FinishEvent = effect.FinishEvent + a effect.FinishEvent = effect.FinishEvent + b "
                  "effect.FinishEvent = effect.FinishEvent + a effect.FinishEvent = effect.FinishEvent - a"),
              "");
    play();
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "a,b");  // -= took one of the two a's
    // Handlers are one-shot: the next play calls nothing; a removal of a raised one does nothing.
    ASSERT_EQ(Run("calls = {} effect.FinishEvent = effect.FinishEvent - b"), "");
    play();
    EXPECT_EQ(Eval("#calls"), "0");

    // WaitFinsh(nil) drops those added through the event too; the fade-out list is its own.
    ASSERT_EQ(Run("effect.FinishEvent = effect.FinishEvent + a effect.FadeoutEvent = effect.FadeoutEvent + b effect:WaitFinsh(nil)"), "");
    // The record of calls is still empty after the previous play, so the single b seen next can
    // only come from the fade-out list.
    EXPECT_EQ(keep->FinishEvent.Count(), 0u);
    play();
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "b");

    // The getter reads no self; the setter wants an event object.
    EXPECT_EQ(Eval("type(EffectControl.FinishEvent)"), "userdata");
    // An assignment is a statement and Eval takes an expression, hence the function that is called
    // on the spot. Only the first line of the error is compared.
    EXPECT_EQ(EvalFirstLine("(function() effect.FinishEvent = 1 end)()"),
              "error: The event 'Takrel.EffectControl.FinishEvent' can only appear on the left hand side of += or -= when used outside "
              "of the type 'Takrel.EffectControl'");
    // The event can still be read through the handle of a destroyed component, because the getter
    // never looks at its self.
    Zemble::Object::DestroyImmediate(effect->gameObject());
    EXPECT_EQ(Eval("type(effect.FadeoutEvent)"), "userdata");
}

TEST_F(SceneEffectBindings, CameraLightingRendererAndMinimapFromLua) {
    auto* lighting = Make<Takrel::CameraEnvLighting>("lighting");
    // The mode is read into a local and written back, since the property accepts its own enum
    // value but not a plain number, as the refused assignment of 1 below shows.
    ASSERT_EQ(Run("local m = lighting.AmbientMode lighting.AmbientIntensity = 0.25 lighting.Fog = true "
                  "lighting.AmbientSkyColor = Color.New(1, 0.5, 0, 1) lighting.AmbientMode = m"),
              "");
    // 0.25, 0.5 and 1 have exact float representations, so these values can be compared without a
    // tolerance after passing through Lua's numbers.
    EXPECT_EQ(lighting->AmbientIntensity(), 0.25f);
    EXPECT_TRUE(lighting->Fog());
    EXPECT_EQ(lighting->AmbientSkyColor(), Zemble::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(Eval("lighting.AmbientMode == lighting.AmbientMode"), "true");
    EXPECT_THAT(Eval("(function() lighting.AmbientMode = 1 end)()"), HasSubstr("expected"));

    auto* renderer = Make<Takrel::TakrelRenderer>("wrapper");
    Zemble::Ref<Takrel::TakrelRenderer> keep(renderer);
    // The cast gives the null argument a type. Materials without a shader are enough here, as only
    // their identity and number are checked.
    auto* m1 = Zemble::Material::Create(static_cast<Zemble::Shader*>(nullptr));
    auto* m2 = Zemble::Material::Create(static_cast<Zemble::Shader*>(nullptr));
    SetGlobal("m1", m1);
    SetGlobal("m2", m2);
    // Materials: nil while unset; a table becomes a host array of the materials.
    EXPECT_EQ(Eval("wrapper.Materials"), "nil");
    ASSERT_EQ(Run("wrapper.Materials = {m1, m2}"), "");
    // The C++ side holds an optional, so "never set" is distinct from an empty list. Assigning nil
    // from Lua must bring it back to the unset state, not to a list of length 0.
    ASSERT_TRUE(renderer->Materials().has_value());
    EXPECT_EQ(renderer->Materials()->size(), 2u);
    EXPECT_EQ(Eval("type(wrapper.Materials)"), "userdata");
    EXPECT_EQ(Eval("wrapper.Materials.Length"), "2");
    // The host array counts from 0, unlike the Lua table it was built from: m2 was entry 2 of the
    // table and is index 1 here.
    EXPECT_EQ(Eval("wrapper.Materials[1] == m2"), "true");
    ASSERT_EQ(Run("wrapper.Materials = nil"), "");
    EXPECT_FALSE(renderer->Materials().has_value());

    // Keywords are truncated indices; set then unset leaves the mask as it was.
    const uint32_t before = renderer->Keywords().value();
    // 2.9 must select keyword 2; rounding would select 3 and fail the check.
    ASSERT_EQ(Run("wrapper:SetKeyword(2.9)"), "");
    EXPECT_TRUE(renderer->Keywords().HasKeyword(2));
    ASSERT_EQ(Run("wrapper:UnsetKeyword(2)"), "");
    EXPECT_EQ(renderer->Keywords().value(), before);

    // One block until cleared; boxes read nil until set.
    // (Lua handle identity is not checked across the clear: a new block may take the freed
    // block's address, and a plain host object is then pushed through the same handle.)
    EXPECT_EQ(Eval("wrapper.PropertyBlock == wrapper.PropertyBlock"), "true");
    // A value is written from C++ first, so that the empty block after the clear proves the clear
    // took effect and not just that nothing was ever stored.
    renderer->PropertyBlock()->SetFloat(Zemble::Shader::PropertyToID("_Cleared"), 1.0f);
    ASSERT_EQ(Run("wrapper:ClearPropertyBlock()"), "");
    EXPECT_EQ(Eval("wrapper.PropertyBlock ~= nil"), "true");
    EXPECT_TRUE(renderer->PropertyBlock()->isEmpty());
    EXPECT_EQ(Eval("wrapper.CustomBounds"), "nil");
    ASSERT_EQ(Run("wrapper:SetCustomBounds({Bounds.New(Vector3.zero, Vector3.one)})"), "");
    EXPECT_EQ(Eval("wrapper.CustomBounds.Length"), "1");
    // Custom bounds and culling registration go together: setting bounds registers the renderer
    // and clearing them removes it again.
    EXPECT_TRUE(renderer->IsCullingRegistered());
    ASSERT_EQ(Run("wrapper:ClearCustomBounds()"), "");
    EXPECT_FALSE(renderer->IsCullingRegistered());
    EXPECT_EQ(Eval("wrapper:FindAllEffect().Length"), "0");
    EXPECT_THAT(Eval("wrapper:SetCustomBounds(5)"), HasSubstr("table"));
    // The colon call passes the wrapper itself as the first argument, and the message counts it.
    // So a call written with no arguments is reported as having 1.
    EXPECT_EQ(Eval("wrapper:SetKeyword()"), "error: no overload for method takes '1' arguments");
    // The queue is an integer, and the fraction is cut off: 3001.7 becomes 3001, not 3002.
    ASSERT_EQ(Run("wrapper.RenderQueue = 3001.7"), "");
    EXPECT_EQ(renderer->RenderQueue(), 3001);

    // The minimap: nil while there is none; UV and back give x and z on the ground.
    EXPECT_EQ(Eval("MinimapCamera.Instance"), "nil");
    auto* go = Zemble::GameObject::Create("map");
    auto* camera = go->AddComponent<Zemble::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 50;
    // The camera is placed away from the origin so that a conversion that ignored its position
    // would show. The point used below, x 12 and z -7, is 2 and 13 units away from it, within the
    // orthographic size of 50.
    go->transform()->SetPosition(Zemble::Vector3(10, 80, -20));
    Zemble::Ref<Takrel::MinimapCamera> map(go->AddComponent<Takrel::MinimapCamera>());
    EXPECT_EQ(Eval("MinimapCamera.Instance == MinimapCamera.Instance and MinimapCamera.Instance ~= nil"), "true");
    // The global "back" carries the result over to the next Eval, while the local uv ends with
    // this chunk.
    ASSERT_EQ(Run("local uv = MinimapCamera.Instance:TransformWorldToUV(Vector3.New(12, 5, -7)) "
                  "back = MinimapCamera.Instance:TransformUVToWorld(uv)"),
              "");
    // The height does not survive the round trip: the point went in with y = 5 and comes back with
    // exactly 0. The other two axes pass through float arithmetic and get a tolerance.
    EXPECT_EQ(Eval("math.abs(back.x - 12) < 1e-3 and math.abs(back.z + 7) < 1e-3 and back.y == 0"), "true");
    // Destroying the game object has to empty the static Instance, even though the Ref named map
    // is still in scope.
    Zemble::Object::DestroyImmediate(go);
    EXPECT_EQ(Eval("MinimapCamera.Instance"), "nil");
}

TEST_F(SceneEffectBindings, ShaderIdsAreLookedUpOnceAndKeywordFormsTestNumberFirst) {
    // Read each id twice from Lua: the second read is served from the slot.
    ASSERT_EQ(Run("ids = {} for k, v in pairs({'SrcBlend', 'MainTex', 'DissloveAmount', 'DissolveAmount'}) do ids[v] = ShaderProperty[v] end"), "");
    // The count is taken after the first reads, so reading the same names again must leave it
    // unchanged. A rise would mean that a cached id was looked up a second time.
    const int resolved = ShaderProperty::resolvedCount();
    EXPECT_EQ(Eval("ShaderProperty.SrcBlend == ids.SrcBlend and ShaderProperty.MainTex == ids.MainTex"), "true");
    EXPECT_EQ(ShaderProperty::resolvedCount(), resolved);
    // The Lua name lacks the leading underscore of the shader's own property name: MainTex stands
    // for "_MainTex".
    EXPECT_EQ(Eval("ShaderProperty.MainTex"), std::to_string(Zemble::Shader::PropertyToID("_MainTex")));
    // The two spellings are separate properties with separate ids, so neither may be folded into
    // the other.
    EXPECT_EQ(Eval("ShaderProperty.DissloveAmount ~= ShaderProperty.DissolveAmount"), "true");
    EXPECT_THAT(Run("ShaderProperty.MainTex = 1"), HasSubstr("read-only"));

    // The material keeps the combined keyword mask as an integer under this property, which is how
    // the cases below observe the result of each call.
    const int post = Zemble::Shader::PropertyToID("_PostEffectType");
    auto* material = Zemble::Material::Create(static_cast<Zemble::Shader*>(nullptr));
    material->SetInt(post, 0);
    SetGlobal("mat", material);
    // Creating the asset also makes it the shared Instance, which the static functions use to turn
    // names into masks. Here 1 is NormalGray and 4 is MultiColor.
    auto* asset = OptimizeShaderKeywordAsset::Create({{1, "NormalGray"}, {4, "MultiColor"}});
    Zemble::Ref<OptimizeShaderKeywordAsset> keepAsset(asset);

    struct Case {
        const char* code;
        int before;
        int after;
    };
    // Enabling combines bits unless the third argument is true: 1 with mask 2 gives 3, and 1 with
    // MultiColor (4) gives 5, but replacing 1 with mask 2 gives 2. The text '2' matches no keyword
    // name, so the value stays 1. Reading it as a number would have given 3.
    const Case cases[] = {
        {"OptimizeShaderKeywordAsset.EnableKeyword(mat, 2)", 1, 3},             // mask, combined
        {"OptimizeShaderKeywordAsset.EnableKeyword(mat, '2')", 1, 1},           // a text is a name, even a numeric one
        {"OptimizeShaderKeywordAsset.EnableKeyword(mat, 'MultiColor')", 1, 5},  // name
        {"OptimizeShaderKeywordAsset.EnableKeyword(mat, 2, true)", 1, 2},       // mask, replacing
        {"OptimizeShaderKeywordAsset.EnableKeyword(mat, 'MultiColor', false)", 1, 5},
        {"OptimizeShaderKeywordAsset.DisableKeyword(mat, 1)", 5, 5},  // the value stays, the keyword goes when none is left
    };
    for (const Case& c : cases) {
        // The mask is reset for each row, so the rows do not depend on one another or on their
        // order.
        material->SetInt(post, c.before);
        ASSERT_EQ(Run(c.code), "") << c.code;
        EXPECT_EQ(material->GetInt(post), c.after) << c.code;
    }
    // The second argument must be a number or a text, and the optional third must be a boolean.
    // DisableKeyword has no third argument, and the constructor takes none at all.
    const char* errors[][2] = {
        {"OptimizeShaderKeywordAsset.EnableKeyword(mat, true)", "invalid arguments to method: OptimizeShaderKeywordAsset.EnableKeyword"},
        {"OptimizeShaderKeywordAsset.EnableKeyword(mat, 1, 2)", "invalid arguments to method: OptimizeShaderKeywordAsset.EnableKeyword"},
        {"OptimizeShaderKeywordAsset.DisableKeyword(mat, 1, true)", "invalid arguments to method: OptimizeShaderKeywordAsset.DisableKeyword"},
        {"OptimizeShaderKeywordAsset.New(1)", "invalid arguments to ctor method: OptimizeShaderKeywordAsset.New"},
    };
    for (const auto& e : errors) EXPECT_EQ(EvalFirstLine(e[0]), std::string("error: ") + e[1]) << e[0];

    EXPECT_EQ(Eval("OptimizeShaderKeywordAsset.Instance:GetKeyword(4)"), "MultiColor");
    EXPECT_EQ(Eval("OptimizeShaderKeywordAsset.Instance:GetKeyword(64)"), "");
    // An unknown name gives mask 0, and combining with 0 changes no bit.
    EXPECT_EQ(Eval("OptimizeShaderKeywordAsset.Instance:GetKeywordMask('Nope')"), "0");
    // A new asset is empty and leaves the shared one in place.
    ASSERT_EQ(Run("fresh = OptimizeShaderKeywordAsset.New()"), "");
    EXPECT_EQ(OptimizeShaderKeywordAsset::Instance(), asset);
    // The new asset does not see MultiColor, although the shared asset has it: entries belong to
    // the instance.
    EXPECT_EQ(Eval("fresh:GetKeywordMask('MultiColor')"), "0");
    // Without a shared asset the name forms do nothing.
    ASSERT_EQ(Run("OptimizeShaderKeywordAsset.Instance = nil"), "");
    // Starting from 0 makes any effect visible, because a MultiColor that still resolved would
    // turn the value into 4.
    material->SetInt(post, 0);
    ASSERT_EQ(Run("OptimizeShaderKeywordAsset.EnableKeyword(mat, 'MultiColor')"), "");
    EXPECT_EQ(material->GetInt(post), 0);
    ASSERT_EQ(Run("OptimizeShaderKeywordAsset.Instance = fresh"), "");
    EXPECT_NE(OptimizeShaderKeywordAsset::Instance(), asset);
}

TEST_F(SceneEffectBindings, AttachmentsNodeListsAndRawImages) {
    auto* attachment = Make<Takrel::ActorAttachment>("attachment");
    EXPECT_EQ(Eval("attachment:HasMount()"), "false");
    EXPECT_EQ(Eval("attachment:GetMount()"), "nil");
    // An index equal to the number of attach points is the first one past the end. It must give
    // the actor's own transform and not an error or nil.
    const int points = static_cast<int>(attachment->attachPoints.size());
    EXPECT_EQ(Eval("attachment:GetAttachPoint(" + std::to_string(points) + ") == attachment.transform"), "true");
    EXPECT_THAT(Run("attachment.Prof = 3"), HasSubstr("read-only"));
    EXPECT_EQ(Eval("attachment:JumpUp()"), "error: no overload for method takes '1' arguments");

    // Write-only settings take values and give none back.
    auto* effect = Make<Takrel::ActorAttachEffect>("fx");
    // SetPosition is a property to assign to in spite of its name, and its value ends up in the
    // field named position.
    ASSERT_EQ(Run("fx.Scale = Vector3.New(2, 3, 4) fx.SetPosition = Vector3.New(0, 1, 0) fx.AttachTransform = fx.transform "
                  "fx.playOnAwake = true"),
              "");
    EXPECT_EQ(effect->scale, Zemble::Vector3(2, 3, 4));
    EXPECT_EQ(effect->position, Zemble::Vector3(0, 1, 0));
    EXPECT_EQ(effect->attachTransform.get(), effect->transform());
    EXPECT_TRUE(effect->playOnAwake);
    // Reading a write-only property gives nil without raising an error, so Lua code cannot tell it
    // from an unset value.
    for (const char* name : {"Scale", "SetPosition", "AttachTransform"}) EXPECT_EQ(Eval(std::string("fx.") + name), "nil") << name;
    // The asset id is a value: a changed copy changes nothing until assigned back.
    ASSERT_EQ(Run("fx.EffectAsset = AssetID.New('effects/a', 'Spark') local id = fx.EffectAsset id.AssetName = 'Other'"), "");
    EXPECT_EQ(effect->effectAsset.AssetName(), "Spark");
    ASSERT_EQ(Run("local id = fx.EffectAsset id.AssetName = 'Other' fx.EffectAsset = id"), "");
    EXPECT_EQ(effect->effectAsset.AssetName(), "Other");
    ASSERT_EQ(Run("fx:PlayEffect() fx:StopEffect()"), "");
    // Calling with a dot passes another component as self, which the binding has to refuse by type
    // before the method runs.
    EXPECT_THAT(Eval("ActorAttachEffect.PlayEffect(attachment)"), HasSubstr("ActorAttachEffect expected"));

    // Node lists: elements are shared host objects; the list crosses as an array.
    auto* nodes = Make<NodePrefabList>("nodes");
    auto* prefab = Zemble::GameObject::Create("tree");
    SetGlobal("tree", prefab);
    // The global "empty" and the second list entry are the same object. That is why setting its
    // prefab afterwards, without assigning the list again, shows up in nodeList[1] on the C++
    // side.
    ASSERT_EQ(Run("empty = NodePrefabElement.New() nodes.nodeList = {NodePrefabElement.New(tree), empty}"), "");
    ASSERT_EQ(nodes->nodeList.size(), 2u);
    EXPECT_EQ(nodes->nodeList[0]->prefab.get(), prefab);
    EXPECT_EQ(Eval("empty.prefab"), "nil");
    ASSERT_EQ(Run("empty.prefab = tree"), "");
    EXPECT_EQ(nodes->nodeList[1]->prefab.get(), prefab);
    EXPECT_EQ(Eval("nodes.nodeList[1].prefab == tree and nodes.nodeList.Length == 2"), "true");
    EXPECT_EQ(EvalFirstLine("NodePrefabElement.New(tree, tree)"), "error: invalid arguments to ctor method: NodePrefabElement.New");
    ASSERT_EQ(Run("nodes:InstantiateAllNodeInEditor() nodes:DestroyAllNodeInEditor()"), "");
    EXPECT_THAT(Eval("NodePrefabList.DestroyAllNodeInEditor(fx)"), HasSubstr("NodePrefabList expected"));

    // A raw image's names are plain fields; SetTexture wants a 2D texture.
    auto* raw = Make<Game::LoadRawImage>("raw");
    ASSERT_EQ(Run("raw.BundleName = 'ui/icons' raw.AssetName = 'Sword' raw.AutoFitNativeSize = true"), "");
    EXPECT_EQ(raw->BundleName, "ui/icons");
    EXPECT_EQ(raw->AssetName, "Sword");
    EXPECT_TRUE(raw->AutoFitNativeSize);
    EXPECT_THAT(Eval("raw:SetTexture(tree)"), HasSubstr("Texture2D expected"));
    // Nil does not count as false here: a boolean field takes only a real boolean.
    EXPECT_THAT(Run("raw.AutoUpdateAspectRatio = nil"), HasSubstr("boolean"));
    // A nil texture is accepted, in contrast to an object of the wrong type such as the game
    // object above.
    ASSERT_EQ(Run("local r = raw Game.LoadRawImage.SetTexture(r, nil)"), "");
    // Reading an instance property through the class table supplies no instance, and the error
    // names the property that was asked for.
    EXPECT_EQ(Eval("Game.LoadRawImage.BundleName"), "error: attempt to index BundleName on a nil value");
}

TEST_F(SceneEffectBindings, VideoCallFormsAndPaths) {
    auto* movie = Make<VideoMovie>("movie");
    Make<VideoController>("controller");
    // Both functions give a path to an asset inside the application package. They differ in the
    // slash after the exclamation mark, "!/assets/" against "!assets/", so the two must not be
    // swapped.
    EXPECT_THAT(Eval("movie:GetFilePath('intro.mp4')"), StartsWith("jar:file://"));
    EXPECT_THAT(Eval("movie:GetFilePath('intro.mp4')"), HasSubstr("!/assets/intro.mp4"));
    EXPECT_THAT(Eval("movie:GetFilePath2('intro.mp4')"), HasSubstr("!assets/intro.mp4"));
    // Before it starts: nothing to ask, a source is only stored.
    EXPECT_EQ(Eval("movie:GetTime()"), "0");
    EXPECT_EQ(Eval("movie:GetTimeLength()"), "0");
    // No frame is stepped in this test, so the movie has not started. These calls cover the
    // accepted forms: a text or nil source with or without the flag, and Play with or without its
    // own.
    ASSERT_EQ(Run("movie:SetVideoClip('intro.mp4') movie:SetVideoClip('intro.mp4', false) movie:SetVideoClip(nil, true) movie:Play() movie:Play(true)"), "");
    EXPECT_FALSE(movie->started());
    ASSERT_EQ(Run("movie:SetPlayerErrorCallBack(function() end) movie:SetPlayerErrorCallBack(nil)"), "");

    struct Case {
        const char* code;
        const char* error;
    };
    // Methods with several call forms report "invalid arguments", while those with a single form
    // report the number of arguments received. That number includes self: Pause(1) counts as 2,
    // and so does SetDeleyCallBack without its delay.
    const Case cases[] = {
        {"movie:SetVideoClip('a', true, 1)", "invalid arguments to method: VideoMovie.SetVideoClip"},
        {"movie:SetVideoClip()", "invalid arguments to method: VideoMovie.SetVideoClip"},
        {"movie:SetVideoClip(true)", "invalid arguments to method: VideoMovie.SetVideoClip"},
        {"movie:SetVideoClip('a', 1)", "invalid arguments to method: VideoMovie.SetVideoClip"},
        {"movie:Play(true, 1)", "invalid arguments to method: VideoMovie.Play"},
        {"movie:Pause(1)", "no overload for method takes '2' arguments"},
        {"movie:GetFilePath()", "no overload for method takes '1' arguments"},
        {"VideoMovie.GetFilePath(nil, 'a')", ZLua::LuaStack::NullReferenceText()},
        {"controller:SetDeleyCallBack(function() end)", "no overload for method takes '2' arguments"},
        {"VideoController.rawImage", "attempt to index rawImage on a nil value"},
        {"(function() VideoController.videoPlayer = nil end)()", "attempt to index videoPlayer on a nil value"},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalFirstLine(c.code), std::string("error: ") + c.error) << c.code;
    ASSERT_EQ(Run("controller:SetDeleyCallBack(function() end, 2) controller:SetPlayFinishCallback(nil) controller:Stop()"), "");
    EXPECT_EQ(Eval("controller.rawImage"), "nil");
}

// The decoder is a real worker thread: frames of no time until done, bounded by wall time.
bool Until(Zemble::FrameStepper& frames, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before anything is stepped, so a state already reached costs no
    // frame. A timeout returns false, which the callers turn into a failed ASSERT.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Zero-length frames let the components notice the worker's progress without advancing
        // game time, so a slow decoder cannot use up the delays measured later.
        frames.Step(1, 0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(SceneEffectBindings, VideosPlayFromLuaWithTheirLengthsAndDelayedCallbacks) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("video_bindings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "clip.mp4").string();
    const std::vector<uint8_t> bytes = testsupport::EncodeTestVideo(95, 30);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a player opens the file.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Handing the path over as a Lua value avoids having to quote and escape it inside the chunks
    // below.
    lua_pushstring(L(), file.c_str());
    lua_setglobal(L(), "file");
    // The object comes back inactive, so the caller can add its component and set fields before
    // anything wakes, and must activate it afterwards. Playing on awake is off, so playback starts
    // only on request. Each call points the Lua global "screen" at its own new image.
    auto stage = [&](const char* name, Zemble::Ref<Zemble::VideoPlayer>& player, Zemble::Ref<Zemble::UI::RawImage>& image) {
        auto* go = Zemble::GameObject::Create(name);
        go->SetActive(false);
        player = go->AddComponent<Zemble::VideoPlayer>();
        player->playOnAwake = false;
        auto* screen = Zemble::GameObject::Create("Screen");
        screen->AddComponent<Zemble::RectTransform>();
        image = screen->AddComponent<Zemble::UI::RawImage>();
        SetGlobal("screen", image.get());
        return go;
    };

    // A started movie switches to an address at once and plays it; the error callback that
    // nil did not clear stays.
    Zemble::Ref<Zemble::VideoPlayer> player;
    Zemble::Ref<Zemble::UI::RawImage> image;
    auto* go = stage("Movie", player, image);
    SetGlobal("movie", go->AddComponent<VideoMovie>());
    // The image is assigned from C++ because the movie's Lua table has no rawImage member; the
    // controller further down has one and gets its image from Lua.
    go->GetComponent<VideoMovie>()->rawImage = image.get();
    go->SetActive(true);
    // One frame of no time lets the movie start, after which setting a source acts at once instead
    // of only being stored.
    frames.Step(1, 0.0);
    ASSERT_EQ(Run("prepared = 0 movie:SetPlayerPlayCallBack(function(p) prepared = prepared + 1 end) "
                  "movie:SetPlayerErrorCallBack(function(p, m) err = m end) movie:SetPlayerErrorCallBack(nil) movie:SetVideoClip(file)"),
              "");
    ASSERT_TRUE(Until(frames, [&] { return player->isPlaying(); }));
    EXPECT_EQ(Eval("prepared"), "1");
    // The time is a whole number, 95 / 30 cut down to 3, while GetTimeLength keeps the fraction,
    // about 3.167.
    EXPECT_EQ(Eval("movie:GetTime()"), "3");  // 95 frames at 30 per second, whatever the position
    EXPECT_EQ(Eval("math.abs(movie:GetTimeLength() - 95 / 30) < 1e-6"), "true");
    EXPECT_EQ(Eval("movie:GetFrameRate()"), "30");
    ASSERT_EQ(Run("movie:Pause() movie:Play() movie:SetTime(1)"), "");
    // The file does not exist, so the player reports an error. The variable err is set nowhere but
    // in the first error callback, so a value in it proves that the nil passed afterwards did not
    // remove that callback.
    ASSERT_EQ(Run("movie:SetVideoClip(file .. '.missing')"), "");
    ASSERT_TRUE(Until(frames, [&] { return Eval("err") != "nil"; }));

    // The controller's delayed callback runs once, 2 s after the video started playing.
    Zemble::Ref<Zemble::VideoPlayer> player2;
    Zemble::Ref<Zemble::UI::RawImage> image2;
    auto* go2 = stage("Controller", player2, image2);
    SetGlobal("controller", go2->AddComponent<VideoController>());
    ASSERT_EQ(Run("controller.rawImage = screen"), "");
    go2->SetActive(true);
    frames.Step(1, 0.0);
    EXPECT_EQ(Eval("controller.videoPlayer ~= nil"), "true");
    ASSERT_EQ(Run("delays = 0 controller:SetDeleyCallBack(function() delays = delays + 1 end, 2) controller:SetPlayFinishCallback(nil) "
                  "controller:PlayVideo(file)"),
              "");
    // Waiting on zero-length frames keeps the decoder's real time out of the 2 s delay counted
    // below.
    ASSERT_TRUE(Until(frames, [&] { return player2->isPrepared(); }));
    // One second of game time takes the controller from prepared to playing. The delay must not be
    // counted from before this point, or the callback would already have run when the zero is
    // checked.
    frames.Step(4, 0.25);
    frames.Step(1, 0.0);
    ASSERT_TRUE(go2->GetComponent<VideoController>()->isPlaying());
    // Nineteen frames make 1.9 s, just short of the delay, and the two after them reach 2.1 s.
    // Neither check falls on exactly 2.0 s, where rounding of the summed steps could decide the
    // result.
    for (int i = 0; i < 19; ++i) frames.Step(1, 0.1);
    EXPECT_EQ(Eval("delays"), "0");
    frames.Step(2, 0.1);
    EXPECT_EQ(Eval("delays"), "1");
    // Twenty more frames bring the total to about 4.1 s, past the clip's length of about 3.17 s.
    // The count staying at 1 also shows that the delayed callback does not repeat.
    frames.Step(20, 0.1);  // the clip's length passes: the controller stops without calling Lua
    EXPECT_EQ(Eval("delays"), "1");
    EXPECT_FALSE(go2->GetComponent<VideoController>()->isPlaying());
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace BindingsTest
