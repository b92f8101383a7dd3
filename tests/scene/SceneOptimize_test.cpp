// Distance classes, the rotating cull pass and the scripts' manager on a real scene layout
// ("Main" with "Models", "Animations", "Waters"), meshes and renderers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/materials/QualityConfig.h"
#include "render/materials/QualityControlActive.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "scene/CameraCullObjMgr.h"
#include "scene/SceneOptimize.h"
#include "scene/SceneOptimizeMgr.h"
#include "support/LogCapture.h"
#include "tests/scene/GameRootStandIn.h"

using namespace Zemble;
using testsupport::LogCapture;


namespace {

// Each test builds its scene under an inactive "Main", then calls Wake(), which adds the optimiser
// and activates the root. Objects, meshes and masks the optimiser should find at waking therefore
// have to be in place before that call.
class SceneOptimizeTest : public ::testing::Test {
protected:
    FrameStepper frames;
    GameObject* main = nullptr;
    GameObject* models = nullptr;

    // The quality level is static state and decides how many entries a cull pass visits. It is set
    // to 0 before a test and again in TearDown, so a test that raises it cannot change the pass
    // size of the next one.
    void SetUp() override {
        QualityConfig::SetQualityLevel(0);
        main = GameObject::Create("Main");
        main->SetActive(false);  // the optimiser wakes once the layout is complete
        models = Child("Models", main);
    }
    void TearDown() override { QualityConfig::SetQualityLevel(0); }

    // The parent is set first and the position afterwards as a local one, so `position` is
    // relative to the parent whatever its own place is.
    static GameObject* Child(const std::string& name, GameObject* parent, Vector3 position = Vector3::zero) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(position);
        return go;
    }
    // A box mesh of the given size with `vertices` vertices.
    static Mesh* Box(Vector3 size, int vertices) {
        // Only the first two vertices carry the corners, and the rest stay at the origin inside
        // the box. The count can therefore change without changing the bounds: size {4, 4, 4}
        // spans -2 to 2 on each axis with 24 vertices as with 10. It takes at least two vertices
        // to get the full size, and 0 gives an empty mesh.
        auto* mesh = Object::Create<Mesh>();
        std::vector<Vector3> v(static_cast<size_t>(vertices), Vector3::zero);
        if (vertices > 0) v[0] = size * -0.5f;
        if (vertices > 1) v[1] = size * 0.5f;
        mesh->SetVertices(std::move(v));
        mesh->RecalculateBounds();
        return mesh;
    }
    // Returns the renderer without a material, so that callers can set a mask or a shared material
    // on it before waking.
    static MeshRenderer* Model(GameObject* go, Mesh* mesh) {
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        return go->AddComponent<MeshRenderer>();
    }
    // The component is added while "Main" is still inactive and wakes with the activation. Calling
    // this before the children exist would give a list without them.
    SceneOptimize* Wake() {
        auto* optimizer = main->AddComponent<SceneOptimize>();
        main->SetActive(true);
        return optimizer;
    }
    // The optimiser is not handed this camera: with no centre set, it has to find it, which is why
    // the tag matters.
    static Camera* MainCamera() {
        GameObject* eye = GameObject::Create("Eye");
        eye->SetTag("MainCamera");
        return eye->AddComponent<Camera>();
    }
};

// Classify is called on plain measures, with no scene or fixture, so a class can be checked from
// numbers alone.
TEST(SceneOptimizeClasses, SizeVerticesAndTransparencyGiveTheDistanceClass) {
    struct Case {
        const char* what;
        Vector3 size;
        int vertices;
        bool alpha;
        bool important;
        int expected;
    };
    // The rows come in contrasting pairs around a limit. The two 70x1x1 rows differ by one vertex:
    // 4001 gives class 6 and 4000 stays at 7, so the limit itself does not yet cost a class. The
    // two 4x4x4 rows with vertices differ only in the important layer, 2 against 4. The last row
    // shows that the bonus cannot lift a class above 10.
    const Case cases[] = {
        {"cube 4x4x4 of 24 vertices: small solid", {4, 4, 4}, 24, false, false, 2},
        {"beam 40x1x1: no thin bonus above class 3", {40, 1, 1}, 24, false, false, 5},
        {"rail 12x1x1: thin +2, no small-solid bonus", {12, 1, 1}, 24, false, false, 3},
        {"ratio 3: +1", {6, 2, 2}, 24, true, false, 1},
        {"ratio 2 of a flat size: no ratio test", {8, 4, 0}, 24, true, false, 0},
        {"no vertices: not listed", {4, 4, 4}, 0, false, false, SceneOptimize::kNoVertices},
        {"ImportantCulling2 adds 2", {4, 4, 4}, 24, false, true, 4},
        {"above 5, alpha tested and over 4000 vertices: -1", {70, 1, 1}, 4001, true, false, 6},
        {"above 5, alpha tested, 4000 vertices: kept", {70, 1, 1}, 4000, true, false, 7},
        {"huge and important: clamped", {400, 1, 1}, 10, false, true, 10},
    };
    for (const Case& c : cases) {
        SceneOptimize::Measure m;
        m.size = c.size;
        m.vertexCount = c.vertices;
        m.alphaTest = c.alpha;
        m.importantLayer = c.important;
        EXPECT_EQ(SceneOptimize::Classify(m), c.expected) << c.what;
    }
}

// Five objects sit directly under "Models" and "Waters", and three become entries. "Empty" has a
// renderer but no vertices and "Bare" has no renderer, so both are left out. The entries keep the
// order Models first, then Waters.
TEST_F(SceneOptimizeTest, WakingListsTheModelsWithRenderersAndVertices) {
    LogCapture log;
    Model(Child("Cube", models), Box({4, 4, 4}, 24));
    Model(Child("Empty", models), Box({4, 4, 4}, 0));
    Child("Bare", models);
    // A child with renderers further down is one entry, not one for each renderer: A and B share a
    // class and are hidden or shown together.
    GameObject* group = Child("Group", models);
    Material* alpha = Material::Create(static_cast<Shader*>(nullptr));
    alpha->EnableKeyword("ENABLE_ALPHA_TEST");
    Model(Child("A", group, {0, 0, 0}), Box({2, 2, 2}, 10))->SetSharedMaterial(alpha);
    // A covers z from -1 to 1 and B from 19 to 21, so together they reach from -1 to 21, a length
    // of 22. The squared sides add up to 4 + 4 + 484 = 492.
    Model(Child("B", group, {0, 0, 20}), Box({2, 2, 2}, 10));
    Model(Child("Lake", Child("Waters", main)), Box({200, 1, 200}, 4));

    SceneOptimize* optimizer = Wake();
    const auto& entries = optimizer->cullEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].transform->gameObject()->name(), "Cube");
    EXPECT_EQ(entries[0].distanceClass, 2);
    EXPECT_EQ(entries[1].transform->gameObject()->name(), "Group");
    EXPECT_EQ(entries[1].renderers.size(), 2u);
    // The box grows from the group's position over both: 2 x 2 x 22, s = 492 (class 1), thin +2.
    EXPECT_EQ(entries[1].distanceClass, 3);
    EXPECT_EQ(entries[2].transform->gameObject()->name(), "Lake");
    EXPECT_TRUE(log.Contains("total CullingObj 3"));
}

TEST_F(SceneOptimizeTest, OutsideMainItLogsAndListsNothing) {
    LogCapture log;
    // This object is active from the start, so the optimiser wakes as soon as it is added. "Main"
    // is complete and active as well, which leaves the host object's name as the reason for the
    // empty list.
    GameObject* other = GameObject::Create("NotMain");
    Model(Child("Cube", models), Box({4, 4, 4}, 24));
    main->SetActive(true);
    auto* optimizer = other->AddComponent<SceneOptimize>();
    EXPECT_TRUE(optimizer->cullEntries().empty());
    EXPECT_TRUE(log.Contains("请将SceneOptimize脚本挂在Main节点上"));
}

// Follows the cursor through a list of 250 entries: at level 0 a pass covers 200 of them, so a
// full round takes two passes, and the second ends at the end of the list instead of wrapping into
// the start.
TEST_F(SceneOptimizeTest, ThePassVisitsTwoHundredAtLevelZeroAndGivesBackTheRecordedMasks) {
    std::vector<Ref<MeshRenderer>> renderers;
    Mesh* mesh = Box({4, 4, 4}, 24);
    for (int i = 0; i < 249; ++i) {
        MeshRenderer* r = Model(Child("M" + std::to_string(i), models, {0, 0, 100}), mesh);
        // 5 differs from the mask 1 that an untouched renderer has, so giving back the recorded
        // mask can be told from resetting to a default. It has to be set before waking, when the
        // mask is recorded.
        r->renderingLayerMask = 5;
        renderers.emplace_back(r);
    }
    Ref<MeshRenderer> tower(Model(Child("Tower", models, {0, 0, 1000}), Box({400, 400, 400}, 24)));  // class 10
    SceneOptimize* optimizer = Wake();
    ASSERT_EQ(optimizer->cullEntries().size(), 250u);
    Camera* eye = MainCamera();
    // Eleven distances, one for each class from 0 to 10. Giving the tower's class a distance of 50
    // as well shows that its staying visible does not come from a missing value.
    optimizer->SetCullingDistances({50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50});

    optimizer->UpdateCull();  // no centre yet: the camera's transform becomes it
    EXPECT_EQ(optimizer->centerPoint.get(), eye->transform());
    EXPECT_EQ(renderers[0]->renderingLayerMask, 5u);

    // The call before this one only took the centre: it hid nothing and left the cursor at 0. This
    // one visits entries 0 to 199, which are 100 away from the camera against a limit of 50.
    optimizer->UpdateCull();
    EXPECT_EQ(renderers[0]->renderingLayerMask, 0u);
    EXPECT_EQ(renderers[199]->renderingLayerMask, 0u);
    EXPECT_EQ(renderers[200]->renderingLayerMask, 5u);
    EXPECT_EQ(optimizer->cullCursor, 200);
    optimizer->UpdateCull();
    EXPECT_EQ(renderers[248]->renderingLayerMask, 0u);
    EXPECT_EQ(optimizer->cullCursor, 0);
    EXPECT_EQ(tower->renderingLayerMask, 1u) << "class 10 is never hidden";

    // The models are now 10 away. The cursor is back at 0, so this pass shows entries 0 to 199
    // again, while entry 200 stays hidden until the next pass reaches it.
    eye->transform()->SetPosition({0, 0, 90});
    optimizer->UpdateCull();
    EXPECT_EQ(renderers[0]->renderingLayerMask, 5u) << "shown with the mask found at registration";
    EXPECT_EQ(renderers[200]->renderingLayerMask, 0u);

    QualityConfig::SetQualityLevel(2);
    optimizer->UpdateCull();  // 200..249: the end of the list
    EXPECT_EQ(renderers[200]->renderingLayerMask, 5u);
    EXPECT_EQ(optimizer->cullCursor, 0);
    // At level 2 a pass covers 50 entries, so the cursor stops at 50 rather than 200. The pass
    // before also covered 50, the last ones of the list.
    optimizer->UpdateCull();
    EXPECT_EQ(optimizer->cullCursor, 50);

    QualityConfig::SetQualityLevel(0);
    eye->transform()->SetPosition({0, 0, -900});
    // The cursor stands at 50 here, and a pass from there would not touch entry 0, which the next
    // check reads.
    optimizer->cullCursor = 0;
    optimizer->UpdateCull();
    EXPECT_EQ(renderers[0]->renderingLayerMask, 0u);
    // Switching culling off does not show anything by itself at this point. The entries get their
    // masks back as passes reach them, so the cursor is put back to 0 to have entry 0 visited.
    optimizer->SetCullEnable(false);
    optimizer->cullCursor = 0;
    optimizer->UpdateCull();
    EXPECT_EQ(renderers[0]->renderingLayerMask, 5u) << "culling off shows every visited entry";
}

// Covers the pass that runs with the frames, without a call to UpdateCull.
TEST_F(SceneOptimizeTest, TheFramePassRunsOnlyWithoutAGameRoot) {
    Mesh* mesh = Box({4, 4, 4}, 24);
    Ref<MeshRenderer> near(Model(Child("Near", models, {0, 0, 10}), mesh));
    Ref<MeshRenderer> far(Model(Child("Far", models, {0, 0, 500}), mesh));
    SceneOptimize* optimizer = Wake();
    MainCamera();
    // These cubes are of class 2, like the 4x4x4 row of the class table, so three distances reach
    // just far enough.
    optimizer->SetCullingDistances({50, 50, 50});
    // More than one frame is needed, because the first pass merely takes the camera as its centre.
    frames.Step(3);
    EXPECT_EQ(far->renderingLayerMask, 0u);
    EXPECT_EQ(near->renderingLayerMask, 1u);

    // The mask is switched back on by hand as a marker. If the frame pass still ran beside a
    // GameRoot, it would hide the object, 500 away, once more.
    far->renderingLayerMask = 1;
    GameObject::Create("GameRoot")->AddComponent<GameRoot>();
    frames.Step(3);
    EXPECT_EQ(far->renderingLayerMask, 1u);
}

// The levels are set in the order 0, 2, 1, so the last step has to get from `low` to `mid`. That
// works only if the row is looked up by the material recorded first, `high`, and not by the one
// the renderer has now.
TEST_F(SceneOptimizeTest, MaterialLevelsMapFromTheMaterialsFirstFound) {
    auto make = [] { return Material::Create(static_cast<Shader*>(nullptr)); };
    Material *high = make(), *mid = make(), *low = make(), *other = make();
    MeshRenderer* rock = Model(Child("Rock", models), Box({4, 4, 4}, 24));
    rock->SetSharedMaterial(high);
    MeshRenderer* tree = Model(Child("Tree", models), Box({4, 4, 4}, 24));
    tree->SetSharedMaterial(other);
    SceneOptimize* optimizer = Wake();
    // The row is added after waking, so the list must not be read before SetMaterialQuality is
    // called.
    optimizer->materialList.push_back({high, mid, low});

    optimizer->SetMaterialQuality(0);
    EXPECT_EQ(rock->sharedMaterial(), high);
    optimizer->SetMaterialQuality(2);
    EXPECT_EQ(rock->sharedMaterial(), low);
    optimizer->SetMaterialQuality(1);
    EXPECT_EQ(rock->sharedMaterial(), mid);
    EXPECT_EQ(tree->sharedMaterial(), other);
    // Level 3 has no column in the row. The number is stored all the same, but the renderer keeps
    // the material of the last level that had one.
    optimizer->SetMaterialQuality(3);
    EXPECT_EQ(optimizer->materialQuality, 3);
    EXPECT_EQ(rock->sharedMaterial(), mid);
}

TEST_F(SceneOptimizeTest, TheManagerChecksTheSceneAndForwardsToIt) {
    LogCapture log;
    MeshRenderer* rock = Model(Child("Rock", models), Box({4, 4, 4}, 24));
    auto make = [] { return Material::Create(static_cast<Shader*>(nullptr)); };
    Material *high = make(), *mid = make(), *low = make();
    rock->SetSharedMaterial(high);
    // Stands at the root, outside "Main", and is active until StaticBatch switches it off.
    GameObject* lights = GameObject::Create("Lights");
    SceneOptimize* optimizer = Wake();
    optimizer->materialList.push_back({high, mid, low});

    SceneOptimizeMgr::StaticBatch();  // the test scene's name lacks the suffix
    EXPECT_EQ(log.Count("场景名字请以_Main结尾, "), 1);
    EXPECT_FALSE(lights->activeSelf()) << "the lights still go off";

    // The manager drops levels outside 0 to 2 before they reach the optimiser, whose own setter
    // would store a 3.
    SceneOptimizeMgr::SetMaterialQuality(-1);
    SceneOptimizeMgr::SetMaterialQuality(3);
    EXPECT_EQ(optimizer->materialQuality, 0);
    // Low material means the middle level 1, not the lowest level 2.
    SceneOptimizeMgr::SetIsLowMaterial(true);
    EXPECT_EQ(optimizer->materialQuality, 1);
    EXPECT_EQ(rock->sharedMaterial(), mid);
    SceneOptimizeMgr::SetCullDistances({1, 2});
    SceneOptimizeMgr::SetCullDistanceFactor(2.5f);
    SceneOptimizeMgr::SetForceCulling(true);
    EXPECT_EQ(optimizer->cullDistances->size(), 2u);
    EXPECT_EQ(optimizer->cullDistanceFactor, 2.5f);
    EXPECT_TRUE(optimizer->forceCulling);

    // The distance-cull registry follows the scene's switch.
    CameraCullObjMgr::Instance().Reset();
    SceneOptimizeMgr::SetCullEnable(false);
    EXPECT_FALSE(CameraCullObjMgr::Instance().isEnabled());
    EXPECT_FALSE(optimizer->cullEnabled);
    SceneOptimizeMgr::SetCullEnable(true);
    EXPECT_TRUE(CameraCullObjMgr::Instance().isEnabled());
    // The registry is one shared instance that outlives the test, so it is reset before the test
    // goes on.
    SceneOptimizeMgr::SetCullEnable(false);
    CameraCullObjMgr::Instance().Reset();

    // With "Models" moved away and renamed, the manager cannot find its path, logs that and
    // forwards nothing: the factor stays at 2.5. The same path was found a few calls earlier, so
    // the scene is checked again at this call.
    models->transform()->SetParent(nullptr, false);
    models->SetName("Elsewhere");
    log.Clear();
    SceneOptimizeMgr::SetCullDistanceFactor(1.0f);
    EXPECT_TRUE(log.Contains("not found Main/Models   "));
    EXPECT_EQ(optimizer->cullDistanceFactor, 2.5f);
}

TEST_F(SceneOptimizeTest, WaterAndEffectLevelsGoToTheirQualityControls) {
    LogCapture log;
    // There are "Waters" but no effects object in this layout. The effect query therefore takes
    // the missing-control path, which logs and answers 0 instead of failing.
    GameObject* waters = Child("Waters", main);
    QualityControlActive* control = waters->AddComponent<QualityControlActive>();
    Wake();
    SceneOptimizeMgr::SetWatersQualityLevel(2);
    EXPECT_EQ(control->GetQualityLevel(), 2);
    EXPECT_EQ(SceneOptimizeMgr::GetWatersQualityLevel(), 2);
    EXPECT_EQ(SceneOptimizeMgr::GetEffectsQualityLevel(), 0);
    EXPECT_TRUE(log.Contains("Effects quality control active component not exits."));

    SceneOptimizeMgr::SetIsEnableGPUInstancing(false);
    EXPECT_FALSE(SceneOptimizeMgr::GetIsEnableGPUInstancing());
    SceneOptimizeMgr::SetIsEnableGPUInstancing(true);
    EXPECT_TRUE(SceneOptimizeMgr::GetIsEnableGPUInstancing());
}

} // namespace
