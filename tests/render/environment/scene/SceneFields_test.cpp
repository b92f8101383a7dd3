// The projector frames, the flare's light data and the occlusion items as scene documents set
// them (the object-template reader bundled scenes are built with).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplate.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Projector.h"
#include "render/environment/features/LensFlareAsset.h"
#include "render/environment/scene/LensFareCom.h"
#include "render/environment/scene/OcclusionObject.h"
#include "render/environment/scene/ProjectorCom.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering;
using Zemble::GameObject;
using Zemble::Object;
using Zemble::Ref;
using nlohmann::json;

namespace {

class SceneFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The features are one shared instance, so it is reset before and after each test and no
        // registration passes from one to the next.
        SRP::Features::ResetInstance();
        for (const char* name : {"water_0", "water_1", "water_2"}) Add(name, Object::Create<Zemble::Texture2D>(2, 2));
        Add("shadow", Zemble::Material::Create(Zemble::Shader::Create("Test/Occlusion")));
        Add("sunflare", Object::Create<SRP::LensFlareAsset>());
    }
    void TearDown() override {
        // The built object goes first, because its components refer to the assets destroyed after
        // it. If a test has already destroyed it, the Ref is empty and the call is skipped.
        if (built) Object::DestroyImmediate(built.get());
        for (auto& [name, asset] : assets) Object::DestroyImmediate(asset.get());
        SRP::Features::ResetInstance();
    }
    void Add(const std::string& name, Object* asset) {
        // The name goes on the asset as well as into the map: documents reach the asset through
        // the map, while the reader's error messages quote the name the asset carries.
        asset->SetName(name);
        assets[name] = asset;
    }
    static json Asset(const char* name) { return {{"asset", name}}; }

    // One object with the component and its fields; the occluder's objects are children.
    GameObject* Build(const char* type, json fields) {
        // The two children are in each document, though only the occlusion items refer to them.
        // The fixture keeps just the latest object for TearDown, so a test that builds several
        // destroys each one before the next call.
        json document = {{"name", "Root"},
                         {"components", {{{"type", type}, {"fields", std::move(fields)}}}},
                         {"children",
                          {{{"name", "Body"}, {"components", {{{"type", "MeshRenderer"}}}}},
                           {{"name", "Hat"}, {"components", {{{"type", "MeshRenderer"}}}}}}}};
        // An unknown name gives null. The second argument is not used, so textures, materials and
        // flares share one set of names and checking the type is left to the reader.
        auto resolve = [this](const std::string& name, const std::string&) -> Object* {
            auto it = assets.find(name);
            return it == assets.end() ? nullptr : it->second.get();
        };
        std::string error;
        built = Zemble::ObjectTemplate::Build(document, resolve, error);
        // ASSERT cannot be used in a function that returns a value, so a caller has to test for
        // null itself before it goes on.
        EXPECT_NE(built.get(), nullptr) << error;
        return built.get();
    }
    // With a component name the reference means the component on the object at that path; Child,
    // without one, means the object itself. Occlusion items want the object, so this form serves
    // as the wrong type in the refusal test.
    static json Renderer(const char* path) { return {{"path", path}, {"component", "MeshRenderer"}}; }
    static json Child(const char* path) { return {{"path", path}}; }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    std::map<std::string, Ref<Object>> assets;
    Ref<GameObject> built;
};

} // namespace

TEST_F(SceneFieldsTest, ADocumentSetsTheFramesTheLightDataAndTheItems) {
    GameObject* projector = Build("ProjectorCom", {{"fps", 4}, {"frames", {Asset("water_0"), Asset("Water_1"), Asset("water_2")}}});
    ASSERT_NE(projector, nullptr);
    auto* com = projector->GetComponent<ProjectorCom>();
    ASSERT_EQ(com->frames.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(com->frames[i].get(), assets["water_" + std::to_string(i)].get());
    EXPECT_EQ(com->fps, 4.0f);
    Object::DestroyImmediate(projector);

    GameObject* flare = Build("LensFareCom", {{"lightData",
                                               {{"asset", Asset("sunflare")},
                                                {"color", {{"r", 1}, {"g", 0.5}, {"b", 0}, {"a", 1}}},
                                                {"directional", true},
                                                {"ignoreLayers", 6}}}});
    ASSERT_NE(flare, nullptr);
    const SRP::FlareLightData& data = flare->GetComponent<LensFareCom>()->lightData;
    EXPECT_EQ(data.asset.get(), assets["sunflare"].get());
    EXPECT_EQ(data.color, Zemble::Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(data.directional);
    EXPECT_EQ(data.ignoreLayers, 6);
    EXPECT_EQ(data.Brightness, 1.0f) << "left out: the default";
    Object::DestroyImmediate(flare);

    GameObject* occluder = Build("OcclusionObject", {{"items",
                                                      {{{"renderer", Child("Body")}, {"occlusionMaterial", Asset("shadow")}},
                                                       {{"renderer", Child("Hat")}}}}});
    ASSERT_NE(occluder, nullptr);
    const auto& items = occluder->GetComponent<OcclusionObject>()->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].renderer.get(), occluder->transform()->Find("Body")->gameObject());
    EXPECT_EQ(items[0].occlusionMaterial.get(), assets["shadow"].get());
    EXPECT_EQ(items[1].renderer.get(), occluder->transform()->Find("Hat")->gameObject());
    EXPECT_EQ(items[1].occlusionMaterial.get(), nullptr);

    // Placed in the scene, the copy's items point at the copy's own objects.
    GameObject* placed = Object::Instantiate(occluder);
    // References within the copied tree are redirected to the copy; the material is an asset
    // outside it and stays the same one.
    const auto& placedItems = placed->GetComponent<OcclusionObject>()->Items();
    ASSERT_EQ(placedItems.size(), 2u);
    EXPECT_EQ(placedItems[1].renderer.get(), placed->transform()->Find("Hat")->gameObject());
    EXPECT_EQ(placedItems[0].occlusionMaterial.get(), assets["shadow"].get());
    Object::DestroyImmediate(placed);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SceneFieldsTest, FieldsLeftOutKeepTheirDefaults) {
    GameObject* projector = Build("ProjectorCom", {{"waterLevel", 2}});
    ASSERT_NE(projector, nullptr);
    EXPECT_TRUE(projector->GetComponent<ProjectorCom>()->frames.empty());
    Object::DestroyImmediate(projector);
    // json::object() is an empty set of fields, whereas a default json value would be null.
    GameObject* flare = Build("LensFareCom", json::object());
    const SRP::FlareLightData& data = flare->GetComponent<LensFareCom>()->lightData;
    EXPECT_EQ(data.asset.get(), nullptr);
    EXPECT_EQ(data.color, Zemble::Color::white);
    EXPECT_EQ(data.Brightness, 1.0f);
    EXPECT_FALSE(data.directional);
    EXPECT_EQ(data.ignoreLayers, 0);
    Object::DestroyImmediate(flare);
    GameObject* occluder = Build("OcclusionObject", json::object());
    EXPECT_TRUE(occluder->GetComponent<OcclusionObject>()->Items().empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SceneFieldsTest, AWrongTypeIsRefusedNamingTheFieldAndNothingIsHalfLoaded) {
    // The expected text leads to the bad spot: the field, then the index or member, as in
    // frames[1] or lightData.Brightness. For Brightness it stops after the path and leaves the
    // reason open. Several cases put good values beside the bad one, and the checks for untouched
    // fields below rely on those.
    struct Case {
        const char* type;
        json fields;
        std::string error;
    } cases[] = {
        {"ProjectorCom", {{"frames", {Asset("water_0"), Asset("shadow")}}}, "field 'frames' could not be read: frames[1]: refers to a Material 'shadow', not a Texture2D"},
        {"ProjectorCom", {{"frames", Asset("water_0")}}, "field 'frames' could not be read: must be an array, not object"},
        {"LensFareCom", {{"lightData", {{"directional", true}, {"Brightness", "bright"}}}}, "field 'lightData' could not be read: lightData.Brightness: "},
        {"LensFareCom", {{"lightData", {{"asset", Asset("water_1")}}}}, "field 'lightData' could not be read: lightData.asset: refers to a Texture2D 'water_1', not a LensFlareAsset"},
        {"LensFareCom", {{"lightData", {{"colour", {1, 1, 1, 1}}}}}, "field 'lightData' could not be read: has no member \"colour\""},
        {"OcclusionObject", {{"items", {{{"renderer", Child("Body")}}, {{"renderer", Renderer("Hat")}}}}}, "field 'items' could not be read: items[1].renderer: refers to a MeshRenderer 'Hat', not a GameObject"},
        {"OcclusionObject", {{"items", {{{"occlusionMaterial", Asset("shadow")}}, {{"occlusionMaterial", 3}}}}}, "field 'items' could not be read: items[1].occlusionMaterial: an object reference must be a JSON object or null, not number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Cleared so that a message from an earlier case cannot satisfy the check.
        log.Clear();
        GameObject* go = Build(c.type, c.fields);
        // A field that cannot be read does not fail the build: the object exists, and the refusal
        // is found in the log under the component type and the object's name.
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[" + std::string(c.type) + "] on Root: " + c.error))
            << ::testing::PrintToString(log.Messages());
        if (auto* p = go->GetComponent<ProjectorCom>()) { EXPECT_TRUE(p->frames.empty()); }
        if (auto* f = go->GetComponent<LensFareCom>()) {
            // The Brightness case gives directional as a readable true, so false here shows that
            // the whole lightData is back at its default.
            EXPECT_FALSE(f->lightData.directional) << "the members that did read are dropped too";
            EXPECT_EQ(f->lightData.asset.get(), nullptr);
        }
        // The first item is good in both occlusion cases, and still none is kept.
        if (auto* o = go->GetComponent<OcclusionObject>()) { EXPECT_TRUE(o->Items().empty()); }
        Object::DestroyImmediate(go);
    }
}

TEST_F(SceneFieldsTest, PlacedFramesAnimateTheProjector) {
    Add("projection", Zemble::Material::Create(Zemble::Shader::Create("Test/Projector")));
    auto resolve = [this](const std::string& name, const std::string&) -> Object* {
        auto it = assets.find(name);
        return it == assets.end() ? nullptr : it->second.get();
    };
    std::string error;
    // The fixture's Build makes one component, and this object needs two: Projector, which holds
    // the material, and ProjectorCom, which puts the frames into it.
    built = Zemble::ObjectTemplate::Build(
        {{"name", "Pool"},
         {"components",
          {{{"type", "Projector"}, {"fields", {{"material", Asset("projection")}}}},
           {{"type", "ProjectorCom"}, {"fields", {{"fps", 2}, {"frames", {Asset("water_0"), Asset("water_1")}}}}}}}},
        resolve, error);
    ASSERT_NE(built.get(), nullptr) << error;
    Ref<GameObject> mainGo = GameObject::Create("main");
    mainGo->SetTag("MainCamera");
    // This static pointer outlives the test, so it is set back to null below once the camera is
    // destroyed.
    SRP::Cameras::mainCamera = mainGo->AddComponent<Zemble::Camera>();
    Ref<GameObject> placed = Object::Instantiate(built.get());
    // Reads the asset material itself, not a copy. The cast rests on "projection" having been
    // added as a Material.
    auto shown = [&] { return static_cast<Zemble::Material*>(assets["projection"].get())->GetTexture("_Texture"); };
    // The first frame shows as soon as the object is placed, before any step. At 2 fps a frame
    // lasts 0.5 s, which is two steps of 0.25 s: water_1 after the first pair, and after the
    // second pair the two-frame list wraps round to water_0.
    EXPECT_EQ(shown(), assets["water_0"].get());
    frames.Step(2, 0.25);
    EXPECT_EQ(shown(), assets["water_1"].get());
    frames.Step(2, 0.25);
    EXPECT_EQ(shown(), assets["water_0"].get());
    Object::DestroyImmediate(placed.get());
    Object::DestroyImmediate(mainGo.get());
    SRP::Cameras::mainCamera = nullptr;
}
