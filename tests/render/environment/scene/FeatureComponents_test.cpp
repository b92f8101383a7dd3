/*
 * Checks the scene components that put render features into the shared Features registry when
 * enabled and take them out when disabled or destroyed. A table test runs the same enable,
 * disable, enable and destroy cycle over the components and compares the registry entries with the
 * features they hold. Other tests cover missing cameras, when settings are read, the cloud's debug
 * box and the projector's timed textures. Objects are created inactive, so a test can add
 * components and set fields first; SetActive(true) is then the moment of registration. The
 * registry and the main camera are global, so the fixture sets them up and clears them around each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/DebugLines.h"
#include "platform/engine/render/DebugOverlay.h"
#include "platform/engine/render/Projector.h"
#include "render/environment/scene/DepthMapCom.h"
#include "render/environment/scene/GrabCom.h"
#include "render/environment/scene/HightFogStartup.h"
#include "render/environment/scene/LensFareCom.h"
#include "render/environment/scene/OcclusionObject.h"
#include "render/environment/scene/OutlineCom.h"
#include "render/environment/scene/PlanarShadowCom.h"
#include "render/environment/scene/ProjectorCom.h"
#include "render/environment/scene/ProjectorStartup.h"
#include "render/environment/scene/RoleOcclusionCom.h"
#include "render/environment/scene/SnapshotCom.h"
#include "render/environment/scene/ToonMaskCom.h"
#include "render/environment/scene/UnderWaterCom.h"
#include "render/environment/scene/VolumeCloudCom.h"
#include "render/environment/scene/VolumeLightStartup.h"
#include "render/environment/sky/VolumLightSys.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering;
using namespace Vesk::Rendering::SRP;
using Zemble::GameObject;
using Zemble::Ref;

namespace {

// Which camera a registration must name: the one on the component's own object, the main camera,
// or none at all with a tag mask in its place.
enum class Target { Own, Main, Tag };

// One component's expected registration. The number of events is also the number of features it
// must register, and tag is read for Target::Tag rows alone.
struct Row {
    const char* label;
    // Adds the component to an inactive object that has a camera; returns the features it holds.
    std::function<std::function<std::vector<const void*>()>(GameObject*)> add;
    Target target;
    CameraTagFlag tag;
    std::vector<PassEvent> events;
    std::string name;
    bool sceneView;
    // True if the component holds on to its feature objects while disabled, false if it drops them
    // and makes new ones on the next enable.
    bool keep;
};

template <typename C>
std::function<std::function<std::vector<const void*>()>(GameObject*)> Single(std::function<void(C*)> setUp = {}) {
    return [setUp](GameObject* go) -> std::function<std::vector<const void*>()> {
        Ref<C> c = go->AddComponent<C>();
        if (setUp) setUp(c.get());
        return [c]() -> std::vector<const void*> {
            if (!c->feature()) return {};
            return {c->feature()};
        };
    };
}

class FeatureComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from an empty registry, whatever an earlier test left in it.
        Features::ResetInstance();
        mainGo = GameObject::Create("main");
        mainGo->SetTag("MainCamera");
        mainCamera = mainGo->AddComponent<Zemble::Camera>();
        // The main camera is published by hand, as components that target it look here and no
        // pipeline runs to fill it in.
        Cameras::mainCamera = mainCamera;
    }
    void TearDown() override {
        for (auto& go : made) Zemble::Object::Destroy(go.get());
        Zemble::Object::Destroy(mainGo.get());
        // Destroy is followed by a frame step so that the destruction is carried out while the
        // registry and the main camera are still in place; both are cleared afterwards.
        frames.Step(1);
        Cameras::mainCamera = nullptr;
        Features::ResetInstance();
    }
    Ref<GameObject> Make(const char* name, bool withCamera) {
        Ref<GameObject> go = GameObject::Create(name);
        // Has to come before any component is added, otherwise the component would be enabled, and
        // would register, before the test has configured it.
        go->SetActive(false);
        if (withCamera) go->AddComponent<Zemble::Camera>();
        made.push_back(go);
        return go;
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    Ref<GameObject> mainGo;
    Ref<Zemble::Camera> mainCamera;
    std::vector<Ref<GameObject>> made;
};

} // namespace

TEST_F(FeatureComponentsTest, EachComponentRegistersItsFeatureWhileEnabled) {
    using E = PassEvent;
    // Fields in order: label, add, target, tag, events, name, includeSceneCamera, keep. Rows with
    // two features list their events in registration order, and the getter must return the
    // features in that same order.
    const std::vector<Row> rows = {
        {"DepthMapCom", Single<DepthMapCom>(), Target::Own, CameraTagFlag::None, {E::BeforeRenderingTransparents}, "DepthMap", true, false},
        {"GrabCom main", Single<GrabCom>(), Target::Tag, CameraTagFlag::MainCamera, {E::AfterRenderingOpaques}, "Grab", false, false},
        {"GrabCom UI", Single<GrabCom>([](GrabCom* c) { c->isUICamera = true; }), Target::Tag, CameraTagFlag::UICamera,
         {E::AfterRenderingTransparents}, "Grab", false, false},
        {"HightFogStartup",
         [](GameObject* go) -> std::function<std::vector<const void*>()> {
             // Written out because Single handles one feature. This getter never returns an empty
             // list, which fits a row whose keep is true.
             Ref<HightFogStartup> c = go->AddComponent<HightFogStartup>();
             return [c]() -> std::vector<const void*> { return {c->first(), c->second()}; };
         },
         Target::Main, CameraTagFlag::None, {E::BeforeRenderingTransparents, E::AfterRenderingTransparents}, "", true, true},
        {"LensFareCom", Single<LensFareCom>(), Target::Tag, CameraTagFlag::MainCamera, {E::BeforeRenderingPostProcessing}, "LensFare", true, true},
        {"OutlineCom", Single<OutlineCom>(), Target::Own, CameraTagFlag::None, {E::AfterRenderingOpaques}, "Outline", true, false},
        {"PlanarShadowCom", Single<PlanarShadowCom>(), Target::Own, CameraTagFlag::None, {E::AfterRenderingTransparents}, "PlanarShadow", false, false},
        {"ProjectorCom",
         [](GameObject* go) {
             // The Projector goes on before the component that works with it, and then Single does
             // the rest.
             go->AddComponent<Zemble::Projector>();
             return Single<ProjectorCom>()(go);
         },
         Target::Main, CameraTagFlag::None, {E::AfterRenderingOpaques}, "Projector", false, true},
        {"ProjectorStartup",
         [](GameObject* go) {
             go->AddComponent<Zemble::Projector>();
             return Single<ProjectorStartup>()(go);
         },
         Target::Main, CameraTagFlag::None, {E::AfterRenderingOpaques}, "", false, true},
        {"RoleOcclusionCom", Single<RoleOcclusionCom>(), Target::Own, CameraTagFlag::None, {E::AfterRenderingOpaques}, "RoleOcclusion", false, false},
        {"SnapshotCom", Single<SnapshotCom>(), Target::Own, CameraTagFlag::None, {E::AfterRenderingTransparents}, "Snapshot", false, false},
        {"ToonMaskCom", Single<ToonMaskCom>(), Target::Own, CameraTagFlag::None, {E::AfterRenderingTransparents}, "ToonMask", false, false},
        {"UnderWaterCom", Single<UnderWaterCom>(), Target::Main, CameraTagFlag::None, {E::AfterRenderingTransparents}, "UnderWater", true, true},
        {"VolumeCloudCom", Single<VolumeCloudCom>(), Target::Main, CameraTagFlag::None, {E::BeforeRenderingPostProcessing}, "VolumeCloud", true, false},
        {"VolumeLightStartup",
         [](GameObject* go) -> std::function<std::vector<const void*>()> {
             Ref<VolumeLightStartup> c = go->AddComponent<VolumeLightStartup>();
             return [c]() -> std::vector<const void*> { return {c->sun(), c->volumLight()}; };
         },
         Target::Main, CameraTagFlag::None, {E::BeforeRenderingPostProcessing, E::BeforeRenderingPostProcessing}, "VolumeLight", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Each row gets a fresh registry, so entry indices start at 0. The reference to items
        // below is taken after this reset for the same reason.
        Features::ResetInstance();
        // The object gets a camera of its own beside the separate main camera, so the Own and Main
        // targets give different answers.
        Ref<GameObject> go = Make(row.label, true);
        auto held = row.add(go.get());
        go->SetActive(true);
        const auto& items = Features::Instance().items();
        // Stops the test here on a mismatch, because the loop indexes row.events and first by the
        // registry's size.
        ASSERT_EQ(items.size(), row.events.size());
        std::vector<const void*> first = held();
        ASSERT_EQ(first.size(), row.events.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].feature, first[i]);
            EXPECT_EQ(items[i].passEvent, row.events[i]);
            EXPECT_EQ(items[i].featureName, row.name);
            EXPECT_EQ(items[i].includeSceneCamera, row.sceneView);
            switch (row.target) {
            case Target::Own: EXPECT_EQ(items[i].camera.get(), go->GetComponent<Zemble::Camera>()); break;
            case Target::Main: EXPECT_EQ(items[i].camera.get(), mainCamera.get()); break;
            case Target::Tag:
                // A tagged entry names no camera, even though this object has one.
                EXPECT_EQ(items[i].camera.get(), nullptr);
                EXPECT_EQ(items[i].cameraTags, row.tag);
                break;
            }
        }
        // Disabling must remove the entries for both kinds of component; keep is about the feature
        // objects and not the registration.
        go->SetActive(false);
        EXPECT_TRUE(Features::Instance().items().empty());
        if (row.keep) {
            EXPECT_EQ(held(), first) << "kept across the disable";
            go->SetActive(true);
            EXPECT_EQ(held(), first) << "reused on the next enable";
            EXPECT_EQ(Features::Instance().items().size(), row.events.size());
        } else {
            EXPECT_TRUE(held().empty()) << "dropped, so the next enable makes a new one";
            go->SetActive(true);
            // Counted and not compared with the old pointers, since a new feature may be given the
            // address of the dropped one.
            EXPECT_EQ(held().size(), row.events.size());
            EXPECT_EQ(Features::Instance().items().size(), row.events.size());
        }
        // The object is destroyed while enabled, so this covers removal without a separate disable
        // by the test.
        Zemble::Object::Destroy(go.get());
        frames.Step(1);
        EXPECT_TRUE(Features::Instance().items().empty()) << "destroying removes the registration";
    }
    // Covers the whole run: no row may have made the registry log an error, for instance while
    // removing an entry.
    EXPECT_FALSE(log.Contains(Zemble::LogType::Error, "[Features]"));
}

TEST_F(FeatureComponentsTest, CameraBoundComponentsDoNothingWithoutTheirOwnCamera) {
    // The main camera still exists in this test, so an empty registry shows that these components
    // do not fall back to it.
    Ref<GameObject> go = Make("bare", false);
    Ref<OutlineCom> outline = go->AddComponent<OutlineCom>();
    Ref<PlanarShadowCom> planar = go->AddComponent<PlanarShadowCom>();
    Ref<RoleOcclusionCom> role = go->AddComponent<RoleOcclusionCom>();
    Ref<SnapshotCom> snapshot = go->AddComponent<SnapshotCom>();
    Ref<ToonMaskCom> toon = go->AddComponent<ToonMaskCom>();
    go->SetActive(true);
    EXPECT_TRUE(Features::Instance().items().empty());
    EXPECT_FALSE(outline->feature() || planar->feature() || role->feature() || snapshot->feature() || toon->feature());
    // Missing a camera is a silent case: neither a warning nor an error is expected.
    EXPECT_TRUE(log.Lines().empty());

    // The depth map falls back to main cameras by tag.
    Ref<GameObject> depthGo = Make("depth", false);
    depthGo->AddComponent<DepthMapCom>();
    depthGo->SetActive(true);
    ASSERT_EQ(Features::Instance().items().size(), 1u);
    EXPECT_EQ(Features::Instance().items()[0].camera.get(), nullptr);
    EXPECT_EQ(Features::Instance().items()[0].cameraTags, CameraTagFlag::MainCamera);
}

TEST_F(FeatureComponentsTest, SettingsAreReadWhenTheFeatureIsMadeOrEnabled) {
    Ref<GameObject> go = Make("toon", true);
    Ref<ToonMaskCom> toon = go->AddComponent<ToonMaskCom>();
    toon->cullingMask = 1 << 3;
    go->SetActive(true);
    // The mask was set between adding and enabling, so the feature starts with bit 3, which is 8.
    EXPECT_EQ(toon->feature()->layer, 1 << 3);
    go->SetActive(false);
    // Changed while disabled. ToonMaskCom drops its feature on disable, so the next enable builds
    // one from the new mask, 32.
    toon->cullingMask = 1 << 5;
    go->SetActive(true);
    EXPECT_EQ(toon->feature()->layer, 1 << 5) << "a changed mask is picked up on the next enable";

    Ref<GameObject> grabGo = Make("grab", false);
    Ref<GrabCom> grab = grabGo->AddComponent<GrabCom>();
    grabGo->SetActive(true);
    // Nothing was assigned to the component, so this pins its default colour format.
    EXPECT_EQ(grab->feature()->colorRtForamt, ColorRtForamt::RGB565);

    Ref<GameObject> fogGo = Make("fog", false);
    Ref<HightFogStartup> fog = fogGo->AddComponent<HightFogStartup>();
    Ref<Zemble::Material> m1 = Zemble::Material::Create(Zemble::Shader::Create("Test/Fog1"));
    Ref<Zemble::Material> m2 = Zemble::Material::Create(Zemble::Shader::Create("Test/Fog2"));
    // Two different materials, so that handing them to the features the wrong way round would
    // fail.
    fog->material1 = m1;
    fog->material2 = m2;
    fogGo->SetActive(true);
    EXPECT_EQ(fog->first()->material.get(), m1.get());
    EXPECT_EQ(fog->second()->material.get(), m2.get());

    Ref<GameObject> cloudGo = Make("cloud", false);
    Ref<VolumeCloudCom> cloud = cloudGo->AddComponent<VolumeCloudCom>();
    cloudGo->SetActive(true);
    // The component's own transform serves as the cloud box, so moving or scaling the object
    // changes the clouds' bounds.
    EXPECT_EQ(cloud->feature()->bounds.get(), cloudGo->transform());

    Ref<GameObject> lightGo = Make("light", false);
    Ref<GameObject> sunGo = GameObject::Create("sun");
    // The sun object was not created through Make, so it has to be added to the clean-up list by
    // hand.
    made.push_back(sunGo);
    Ref<Environment::QzSunObject> sun = sunGo->AddComponent<Environment::QzSunObject>();
    Ref<VolumeLightStartup> light = lightGo->AddComponent<VolumeLightStartup>();
    light->sunObject = sun;
    lightGo->SetActive(true);
    // Enabling publishes the sun in the shared VolumLightSys and also passes it to the sun
    // feature.
    EXPECT_EQ(Environment::VolumLightSys::Instance().sunObject.get(), sun.get());
    EXPECT_EQ(light->sun()->sunObject.get(), sun.get());
    // VolumLightSys outlives the test while the sun object is destroyed in TearDown, so the shared
    // pointer is cleared here.
    Environment::VolumLightSys::Instance().sunObject = nullptr;
}

TEST_F(FeatureComponentsTest, VolumeCloudShowsItsBoxInTheOverlayWhileEnabled) {
    using Zemble::Color;
    using Zemble::DebugLines;
    using Zemble::DebugOverlay;
    using Zemble::Vector3;
    Ref<GameObject> go = Make("cloud", false);
    go->transform()->SetPosition(Vector3(1, 2, 3));
    go->transform()->SetLocalScale(Vector3(4, 6, 8));
    go->AddComponent<VolumeCloudCom>();
    go->SetActive(true);

    struct Case {
        GameObject* selected;
        Color color;
    };
    Ref<GameObject> other = Make("other", false);
    // The box is drawn at a tenth of the green with nothing selected or another object selected,
    // and at full green when the cloud's own object is selected.
    for (const Case& c : {Case{nullptr, Color::green * 0.1f}, Case{other.get(), Color::green * 0.1f},
                          Case{go.get(), Color::green}}) {
        DebugLines::Clear();
        DebugOverlay::Draw(c.selected);
        // A box has 12 edges. The clear at the top of the loop keeps the lines of earlier cases
        // out of the count.
        ASSERT_EQ(DebugLines::lines().size(), 12u);
        // Starts inside out, so the first point replaces both bounds and the loop ends with the
        // box around all line ends.
        Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        for (const auto& line : DebugLines::lines()) {
            EXPECT_EQ(line.color, c.color);
            for (const Vector3& p : {line.from, line.to}) {
                lo = Vector3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
                hi = Vector3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
            }
        }
        // Centred on the object, as large as its local scale.
        EXPECT_EQ(lo, Vector3(-1, -1, -1));
        EXPECT_EQ(hi, Vector3(3, 5, 7));
    }

    go->SetActive(false);
    DebugLines::Clear();
    // Even with its own object selected, a disabled cloud draws nothing.
    DebugOverlay::Draw(go.get());
    EXPECT_TRUE(DebugLines::lines().empty());
}

TEST_F(FeatureComponentsTest, WithoutAMainCameraTheRegistryComplainsAndNothingRuns) {
    // Both the published pointer and the camera object itself are taken out of play before the
    // component is enabled.
    Cameras::mainCamera = nullptr;
    mainGo->SetActive(false);
    Ref<GameObject> go = Make("water", false);
    go->AddComponent<UnderWaterCom>();
    go->SetActive(true);
    EXPECT_TRUE(Features::Instance().items().empty());
    // Compared as literal text, so rewording the registry's message means changing it here too.
    EXPECT_TRUE(log.Contains("[Features] camera 不存在，考虑改用带CameraTagFlag 参数的AddFeature接口"));
}

namespace {

class ProjectorFramesTest : public FeatureComponentsTest {
protected:
    void SetUp() override {
        // Comes first, because it resets the registry and publishes the main camera. The object
        // then stays inactive, leaving each test to choose when the animation starts.
        FeatureComponentsTest::SetUp();
        go = Make("projector", false);
        projector = go->AddComponent<Zemble::Projector>();
        projector->material = Zemble::Material::Create(Zemble::Shader::Create("Test/Projector"));
        com = go->AddComponent<ProjectorCom>();
        // Two frames a second, so a texture stays for 0.5 seconds.
        com->fps = 2;
        for (int i = 0; i < 3; ++i) {
            textures.push_back(Zemble::Object::Create<Zemble::Texture2D>(2, 2));
            // The same textures go into both lists in the same order, so an index from Shown() is
            // also a frame index.
            com->frames.push_back(textures.back());
        }
    }
    // Finds the displayed frame by looking up the material's texture in textures. A result of -1
    // means that no frame of this component has been put on the material.
    int Shown() const {
        auto* t = projector->material->GetTexture("_Texture");
        for (size_t i = 0; i < textures.size(); ++i)
            if (textures[i].get() == t) return static_cast<int>(i);
        return -1;
    }

    Ref<GameObject> go;
    Ref<Zemble::Projector> projector;
    Ref<ProjectorCom> com;
    std::vector<Ref<Zemble::Texture2D>> textures;
};

} // namespace

TEST_F(ProjectorFramesTest, FramesCycleAtFpsAndTheTimerStopsWithTheComponent) {
    go->SetActive(true);
    EXPECT_EQ(Shown(), 0) << "the first frame at once";
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        // A step of 0.25 is half of a frame's time, so the texture must change on every second
        // step. Three rounds give 1, 2 and then 0 again, past the end of the list.
        frames.Step(1, 0.25);
        EXPECT_EQ(Shown(), seen.empty() ? 0 : seen.back()) << "not before 1/fps";
        frames.Step(1, 0.25);
        seen.push_back(Shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));

    go->SetActive(false);
    // The index now points at 1: each display moves it on, and frame 0 was the last one shown.
    EXPECT_FALSE(com->animating());
    // Two seconds would be four flips if the timer were still running.
    frames.Step(4, 0.5);
    EXPECT_EQ(Shown(), 0) << "a disabled component flips nothing";

    go->SetActive(true);
    // Enabling shows a frame at once, and it is the next one, not frame 0 again.
    EXPECT_EQ(Shown(), 1) << "the index carries over";
    frames.Step(1, 0.25);
    // A timer left over from the first enable could flip the texture early here.
    EXPECT_EQ(Shown(), 1) << "one timer after the re-enable, at the same rate";
    frames.Step(1, 0.25);
    EXPECT_EQ(Shown(), 2);

    // Destroys the component alone. The projector and its material remain, so Shown() can still
    // tell whether a late timer touched the texture.
    Zemble::Object::Destroy(com.get());
    frames.Step(4, 0.5);
    EXPECT_EQ(Shown(), 2) << "a destroyed component flips nothing";
    EXPECT_TRUE(Features::Instance().items().empty());
}

TEST_F(ProjectorFramesTest, NoFramesOrNoRateRegistersButDoesNotAnimate) {
    struct Case {
        float fps;
        size_t frameCount;
    };
    // Zero rate, negative rate, and a good rate with no frames. Any one of these is enough to stop
    // the animation.
    for (Case c : {Case{0, 3}, Case{-1, 3}, Case{2, 0}}) {
        SCOPED_TRACE(c.fps);
        // Drops the previous case's warning, which would otherwise satisfy the check below.
        log.Clear();
        com->fps = c.fps;
        com->frames.resize(c.frameCount);
        // Refills the list, because resizing alone does not restore the textures.
        if (c.frameCount) com->frames.assign(textures.begin(), textures.end());
        go->SetActive(true);
        // The feature is still registered: bad animation settings cost the animation and not the
        // projector itself.
        EXPECT_EQ(Features::Instance().items().size(), 1u);
        EXPECT_FALSE(com->animating());
        // Not even the first frame is put on the material, although two of the cases have frames.
        EXPECT_EQ(Shown(), -1);
        EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "[ProjectorCom] projector: needs at least one frame and fps above 0"));
        frames.Step(2, 0.5);
        EXPECT_EQ(Shown(), -1);
        // Back to inactive, so the next case goes through a real enable with its own values.
        go->SetActive(false);
    }
}

TEST_F(FeatureComponentsTest, OcclusionObjectHoldsItsItemsForTheScripts) {
    Ref<GameObject> go = Make("occluder", false);
    Ref<OcclusionObject> occlusion = go->AddComponent<OcclusionObject>();
    Ref<Zemble::Material> m = Zemble::Material::Create(Zemble::Shader::Create("Test/Occlusion"));
    // The first member of the item is left null; the entry must be kept all the same. The object
    // is never activated, so access to the items does not depend on being enabled.
    occlusion->items.push_back({nullptr, m});
    ASSERT_EQ(occlusion->Items().size(), 1u);
    EXPECT_EQ(occlusion->Items()[0].occlusionMaterial.get(), m.get());
}
