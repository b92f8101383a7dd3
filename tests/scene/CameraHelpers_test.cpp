/*
 * Checks how objects are switched off and on by their place relative to one camera, and how
 * distance and resolution limits are passed on. A helper builds objects with a culling component;
 * they join one shared manager, which rechecks them on a timed cadence while frames are stepped.
 * Some tests ask a component directly and so bypass the cadence; others step frames until a
 * refresh is due. The manager outlives a test, so the fixture resets it before and after.
 */
#include <gtest/gtest.h>

#include <array>

#include "actors/components/GameObjectAttach.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Transform.h"
#include "scene/CameraCullObj.h"
#include "scene/CameraFollow.h"
#include "scene/CameraCullObjMgr.h"
#include "scene/CameraCullingDistance.h"
#include "scene/CameraResolutionLimit.h"
#include "scene/SceneOptimize.h"
#include "tests/render/pipeline/PipelineTestFixture.h"


using namespace pipelinetest;

namespace {

class CameraHelpersTest : public PipelineTest {
protected:
    CameraHelpersTest() {
        CameraCullObjMgr::Instance().Reset();
        camera = MakeCamera("Main", "MainCamera");
        // With the camera at the origin, an object's z gives both distance and side: 10 is in
        // front, -1 is behind.
        camera->transform()->SetPosition(Zemble::Vector3(0, 0, 0));  // looking along +z
    }
    ~CameraHelpersTest() override { CameraCullObjMgr::Instance().Reset(); }
    // The attachment goes on before the culling component, so cull->attach can already name it
    // when the helper returns.
    static CameraCullObj* Decoration(const Zemble::Vector3& at, int distance = 50, bool onlyDistance = false, bool attach = false) {
        auto* go = Zemble::GameObject::Create("Decoration");
        go->transform()->SetPosition(at);
        if (attach) go->AddComponent<Game::GameObjectAttach>();
        // Fields set before Awake, as a template's values are.
        auto* cull = static_cast<CameraCullObj*>(go->AddComponent("CameraCullObj"));
        cull->cullDistance = distance;
        cull->onlyCullDistance = onlyDistance;
        return cull;
    }
    // Runs the camera follow's per-frame call for that long.
    void Follow(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.25 s gives 7.5 and so 8 frames (about 0.27 s),
        // 0.1 s gives 3.
        const int steps = int(seconds * 30.0 + 0.5);
        for (int i = 0; i < steps; ++i) {
            frames.Step(1, 1.0 / 30.0);
            CameraCullObjMgr::Instance().Refresh();
        }
    }
    Zemble::Camera* camera = nullptr;
};

} // namespace

TEST_F(CameraHelpersTest, ANewObjectHidesUntilTheFirstRefreshAtMostAFifthOfASecondLater) {
    Follow(0.25);  // the manager's last refresh is now
    CameraCullObj* near = Decoration(Zemble::Vector3(0, 0, 5));
    Zemble::Ref<Zemble::GameObject> object(near->gameObject());
    EXPECT_TRUE(near->isCulled);
    EXPECT_FALSE(object->activeSelf());
    // Three frames, 0.1 s, since the last refresh. The five more below bring it to about 0.27 s,
    // past the 0.2 s cadence. At 5 units the object is in view, so it is hidden by the wait alone.
    Follow(0.1);
    EXPECT_FALSE(object->activeSelf()) << "refreshed sooner than the cadence";
    Follow(0.15);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(near->isCulled);
}

TEST_F(CameraHelpersTest, DistanceAndBehindTheCameraDecide) {
    struct Case {
        const char* what;
        Zemble::Vector3 at;
        bool onlyDistance;
        bool culled;
    };
    // The limit is exclusive: at 50 with a limit of 50 the object is culled, at 49.9 it is not.
    // The last two cases sit well within the distance, so they isolate the direction check, which
    // onlyCullDistance turns off.
    const std::array<Case, 5> cases{{
        {"in front", Zemble::Vector3(0, 0, 10), false, false},
        {"exactly at the distance", Zemble::Vector3(0, 0, 50), false, true},
        {"just inside", Zemble::Vector3(0, 0, 49.9f), true, false},
        {"one unit behind", Zemble::Vector3(0, 0, -1), false, true},
        {"behind, distance only", Zemble::Vector3(0, 0, -1), true, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraCullObj* cull = Decoration(c.at, 50, c.onlyDistance);
        cull->RefreshCullStatus(true);
        EXPECT_EQ(cull->isCulled, c.culled);
        EXPECT_EQ(cull->gameObject()->activeSelf(), !c.culled);
    }
}

TEST_F(CameraHelpersTest, TheActorAttachmentIsSwitchedInsteadOfTheObject) {
    CameraCullObj* cull = Decoration(Zemble::Vector3(0, 0, 100), 50, false, true);
    auto* attach = cull->gameObject()->GetComponent<Game::GameObjectAttach>();
    EXPECT_EQ(cull->attach.get(), attach);
    // At 100 units the limit of 50 is passed, yet the object stays active; the culled state shows
    // in the attachment's enabled flag.
    EXPECT_TRUE(cull->gameObject()->activeSelf());
    EXPECT_FALSE(attach->enabled());
    cull->transform()->SetPosition(Zemble::Vector3(0, 0, 5));
    cull->RefreshCullStatus(true);
    EXPECT_TRUE(attach->enabled());
    // Once the attachment is destroyed the object itself is switched.
    Zemble::Object::DestroyImmediate(attach);
    cull->transform()->SetPosition(Zemble::Vector3(0, 0, 100));
    cull->RefreshCullStatus(true);
    EXPECT_TRUE(cull->isCulled);
    EXPECT_FALSE(cull->gameObject()->activeSelf());
}

TEST_F(CameraHelpersTest, SwitchingCullingOffShowsEveryObjectNowOrAtTheNextRefresh) {
    for (bool refreshNow : {true, false}) {
        SCOPED_TRACE(refreshNow ? "refresh now" : "next refresh");
        // The first pass leaves culling off in the shared manager; without a reset the far object
        // would be shown and the ASSERT below would fail.
        CameraCullObjMgr::Instance().Reset();
        Zemble::Ref<Zemble::GameObject> far(Decoration(Zemble::Vector3(0, 0, 100))->gameObject());
        Follow(0.25);
        ASSERT_FALSE(far->activeSelf());
        CameraCullObjMgr::Instance().SetEnabled(false, refreshNow);
        EXPECT_EQ(far->activeSelf(), refreshNow);
        Follow(0.25);
        EXPECT_TRUE(far->activeSelf());
    }
}

TEST_F(CameraHelpersTest, GameStopForgetsTheObjectsAndLeavesCullingOff) {
    Zemble::Ref<Zemble::GameObject> before(Decoration(Zemble::Vector3(0, 0, 100))->gameObject());
    CameraCullObjMgr::Instance().OnGameStop();
    EXPECT_EQ(CameraCullObjMgr::Instance().objectCount(), 0u);
    Zemble::Ref<Zemble::GameObject> after(Decoration(Zemble::Vector3(0, 0, 100))->gameObject());
    // The first object was hidden when created and, no longer listed, is not switched on again.
    // The second joined with culling off, so a refresh shows it although 100 is past its limit of
    // 50.
    Follow(0.25);
    EXPECT_FALSE(before->activeSelf()) << "a forgotten object is not refreshed";
    EXPECT_TRUE(after->activeSelf()) << "culling stays off after the stop";
    CameraCullObjMgr::Instance().SetEnabled(true, true);
    EXPECT_FALSE(after->activeSelf());
}

TEST_F(CameraHelpersTest, CullingDistancesReachTheLoadedScenesOptimisation) {
    // The scene: "Main" with its optimiser above "Main/Models".
    auto* main = Zemble::GameObject::Create("Main");
    main->SetActive(false);
    Zemble::GameObject::Create("Models")->transform()->SetParent(main->transform(), false);
    auto* scene = main->AddComponent<SceneOptimize>();
    main->SetActive(true);
    ASSERT_FALSE(scene->cullDistances);

    auto* distances = camera->gameObject()->AddComponent<CameraCullingDistance>();
    distances->cullDistances[1] = 40.0f;
    frames.Step();
    ASSERT_TRUE(scene->cullDistances) << "Start hands the distances over";
    EXPECT_EQ(scene->cullDistances->size(), 32u);
    EXPECT_EQ((*scene->cullDistances)[1], 40.0f);
    EXPECT_EQ(distances->camera, camera);
    distances->SetDistance(3, 120.0f);
    EXPECT_EQ((*scene->cullDistances)[3], 120.0f);
    // Refused: the scene keeps what it had.
    scene->cullDistances->assign(32, 7.0f);
    // With 32 entries the valid indexes are 0 to 31; the third case has a valid index but a
    // negative distance. The 7s differ from the component's own values, so even re-sending
    // unchanged distances would be noticed.
    for (auto [index, distance] : std::array<std::pair<int, float>, 3>{{{32, 10.0f}, {-1, 10.0f}, {0, -1.0f}}}) {
        distances->SetDistance(index, distance);
    }
    EXPECT_EQ(*scene->cullDistances, std::vector<float>(32, 7.0f));
    EXPECT_EQ(distances->cullDistances[0], 0.0f);
}

TEST_F(CameraHelpersTest, ResolutionLimitsAreTheCameraRegistrysOwn) {
    CameraResolutionLimit::SetMainCameraResolutionLimit(720);
    CameraResolutionLimit::SetUICameraResolutionLimit(1080);
    EXPECT_EQ(Cameras::mainCameraSizeLimit, 720);
    EXPECT_EQ(CameraResolutionLimit::UICameraResolutionLimit(), 1080);
    // The limits are static and would otherwise carry over into later tests.
    CameraResolutionLimit::SetMainCameraResolutionLimit(0);
    CameraResolutionLimit::SetUICameraResolutionLimit(0);
}

TEST_F(CameraHelpersTest, TheCameraRigRefreshesTheDecorationsEachFrame) {
    Zemble::Ref<Zemble::GameObject> far(Decoration(Zemble::Vector3(0, 0, 100))->gameObject());
    Zemble::Ref<Zemble::GameObject> near(Decoration(Zemble::Vector3(0, 0, 10))->gameObject());
    Zemble::Ref<Zemble::GameObject> rig(Zemble::GameObject::Create("Rig"));
    CameraFollow::Bind(rig.get());
    // The test makes no Refresh call itself, so the bound rig has to. Nine frames make 0.3 s,
    // longer than the cadence, and the near object starts hidden, so finding it active proves a
    // refresh ran.
    frames.Step(9, 1.0 / 30.0);
    EXPECT_GT(CameraCullObjMgr::Instance().lastRefreshTime(), 0.0f);
    EXPECT_FALSE(far->activeSelf());
    EXPECT_TRUE(near->activeSelf());
}
