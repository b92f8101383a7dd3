// The small self-animating components of effect and character templates.
#include <gtest/gtest.h>

#include <string>

#include "actors/components/DelayAnimator.h"
#include "actors/components/ExpressionChange.h"
#include "actors/components/Fazhen.h"
#include "actors/components/ListenTrigger.h"
#include "actors/components/LockRotation.h"
#include "actors/components/TrailRendererController.h"
#include "actors/components/UVAnimation.h"
#include "render/materials/MaterialMgr.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/BoxCollider2D.h"
#include "platform/engine/physics/CircleCollider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/MeshRenderer.h"

namespace {

using Zemble::GameObject;
using Zemble::Quaternion;
using Zemble::Vector3;

TEST(SmallComponents, LockRotationKeepsOnlyTheParentsHeadingPlusTheOffset) {
    Zemble::FrameStepper frames;
    auto* parent = GameObject::Create("Rider");
    // All three angles are set so that the test can tell them apart: only the 30 of heading may
    // come through, while the pitch of 20 and the roll of 10 must vanish.
    parent->transform()->SetRotation(Quaternion::Euler(20, 30, 10));
    auto* lock = GameObject::Create("Bar")->AddComponent<Takrel::LockRotation>();
    const Quaternion untouched = Quaternion::Euler(5, 6, 7);
    lock->transform()->SetRotation(untouched);
    frames.Step();
    EXPECT_LT(Quaternion::Angle(lock->transform()->rotation(), untouched), 0.01f) << "no parent: left alone";
    lock->SetParentTransform(parent->transform());
    lock->SetOffY(15);
    frames.Step();
    // 30 + 15 = 45 degrees. The heading is read back from the parent as the expected value, so
    // both sides go through the same conversion to Euler angles.
    const float heading = parent->transform()->eulerAngles().y + 15.0f;
    EXPECT_LT(Quaternion::Angle(lock->transform()->rotation(), Quaternion::Euler(0, heading, 0)), 0.01f);
}

TEST(SmallComponents, DelayAnimatorCountsPhysicsStepsNotFrameTime) {
    Zemble::FrameStepper frames;
    auto* go = GameObject::Create("Fx");
    auto* animator = go->AddComponent<Zemble::Animator>();
    auto* delay = go->AddComponent<Takrel::DelayAnimator>();
    // The delay lies between two steps on purpose: four steps give 0.08, still short of 0.09, and
    // the fifth gives 0.10. A delay that counted frame time would be over after the first frame of
    // 1.0.
    delay->delayTime = 0.09f;
    Zemble::Ref<Zemble::Animator> held(animator);
    frames.Step(4, 1.0); // long frames: still only 4 steps of 0.02
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(delay->waiting);
    frames.Step(1, 1.0);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(delay->waiting);
}

TEST(SmallComponents, ExpressionChangeShowsOneOrNone) {
    auto* owner = GameObject::Create("Face")->AddComponent<Takrel::ExpressionChange>();
    std::vector<GameObject*> faces;
    for (const char* name : {"Smile", "Frown", "Blink"}) {
        faces.push_back(GameObject::Create(name));
        owner->expressions.emplace_back(faces.back());
    }
    struct Case {
        // Indexes 3 and -1 lie just outside the list of three and must hide every face rather than
        // fail. The valid index after them shows that a face can come back from that state.
        int index;
        const char* shown;
    } cases[] = {{1, "Frown"}, {0, "Smile"}, {3, ""}, {-1, ""}, {2, "Blink"}};
    for (const auto& c : cases) {
        owner->SetExpression(c.index);
        std::string shown;
        for (auto* f : faces)
            if (f->activeSelf()) shown += f->name();
        EXPECT_EQ(shown, c.shown) << c.index;
    }
    // The null entry sits at index 3 while index 0 is asked for. The throw shows that
    // SetExpression goes through the whole list to switch the others off, not just to the chosen
    // one.
    owner->expressions.emplace_back(nullptr);
    EXPECT_THROW(owner->SetExpression(0), Zemble::NullReferenceException);
}

TEST(SmallComponents, TrailRefreshClearsTrailsThatJumpedAndDropsDestroyedOnes) {
    Zemble::FrameStepper frames;
    auto* root = GameObject::Create("Effect");
    auto trailAt = [&](const char* name, Vector3 at) {
        auto* go = GameObject::Create(name);
        // The root stays at the origin, so the position given to each trail is also its distance
        // from where the first refresh measures.
        go->transform()->SetParent(root->transform(), false);
        go->transform()->SetPosition(at);
        return go->AddComponent<Zemble::TrailRenderer>();
    };
    auto* near = trailAt("Near", Vector3(1, 0, 0));
    auto* far = trailAt("Far", Vector3(0, 0, 4));
    auto* gone = trailAt("Gone", Vector3(9, 0, 0));
    auto* controller = root->AddComponent<Takrel::TrailRendererController>();
    // The controller is handed no trails; it has found them below its object by now, so they must
    // exist before it is added.
    ASSERT_EQ(controller->trails.size(), 3u);
    for (auto* t : {near, far, gone}) t->Step();
    Zemble::Object::Destroy(gone->gameObject());
    // Destroy takes effect with the frame, not at the call, so a step is needed before the refresh
    // can find the trail gone.
    frames.Step();
    // Both trails must hold points first, otherwise the zero expected of the far one below would
    // prove nothing.
    ASSERT_GT(near->positionCount(), 0);
    ASSERT_GT(far->positionCount(), 0);
    controller->RefreshTrailRender();
    EXPECT_GT(near->positionCount(), 0) << "1 unit from the origin";
    EXPECT_EQ(far->positionCount(), 0) << "exactly 4 units counts as a jump";
    EXPECT_EQ(controller->trails.size(), 2u);
    // Next time the distance is from where each trail was.
    near->transform()->SetPosition(Vector3(4, 0, 0));
    near->Step();
    controller->RefreshTrailRender();
    EXPECT_GT(near->positionCount(), 0) << "3 units since the last refresh";
}

TEST(SmallComponents, UVAnimationEndsACycleOnTheLastTileNotOnePast) {
    Zemble::FrameStepper frames;
    // One fixed step now matches one frame below, so each pass of the loop moves the sheet on by a
    // quarter of its cycle.
    Zemble::Time::SetFixedDeltaTime(0.25f);
    auto* go = GameObject::Create("Sheet");
    // Inactive while it is put together, so that the component starts only once the shared
    // material and the tile counts are in place.
    go->SetActive(false);
    auto* renderer = go->AddComponent<Zemble::MeshRenderer>();
    auto* shared = Zemble::Object::Create<Zemble::Material>();
    renderer->SetSharedMaterials({Zemble::Ref<Zemble::Material>(shared)});
    auto* uv = go->AddComponent<Takrel::UVAnimation>();
    uv->tiles = Zemble::Vector2(2, 2);
    go->SetActive(true);
    Zemble::Material* m = uv->material.get();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, shared) << "its own copy in play";
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        frames.Step(1, 0.25);
        // With 2 by 2 tiles, frame n reads as n / 2 and n % 2: frame 1 gives "0,1", frame 2 gives
        // "1,0" and frame 3 gives "1,1". Frame 4 would give "2,0", a tile the sheet does not have.
        const Zemble::Vector4 f = m->GetVector("_FrameAnimCurrent");
        shown.push_back(std::to_string(int(f.x)) + "," + std::to_string(int(f.y)));
    }
    // Frames 1, 2, 3, then the curve's end (4) stays on tile 3; the cycle ends and the last
    // frame stays.
    EXPECT_EQ(shown, (std::vector<std::string>{"0,1", "1,0", "1,1", "1,1", "1,1", "1,1"}));
    EXPECT_TRUE(uv->finished);
    EXPECT_EQ(m->GetVector("_FrameAnimCtrl"), Zemble::Vector4(2, 2, 0.5f, 0.5f));
    go->SetActive(false);
    EXPECT_EQ(renderer->sharedMaterial(), shared) << "the shared material is back";
    // The fixed step is a global setting and outlives this test; the delay test above counts on
    // steps of 0.02.
    Zemble::Time::SetFixedDeltaTime(0.02f);
}

const char* kCircle = R"({
  "clips": [{"name": "Spin", "length": 1.0, "loop": false}],
  "layers": [{"name": "Base Layer", "defaultState": "Spin", "states": [{"name": "Spin", "clip": "Spin"}]}]
})";

TEST(SmallComponents, FazhenPlaysItsStateOverTheGivenDurationFromTheStartTime) {
    Zemble::FrameStepper frames;
    std::string error;
    auto* controller = Zemble::AnimatorController::FromJson(kCircle, error);
    ASSERT_NE(controller, nullptr) << error;
    auto* go = GameObject::Create("Circle");
    // The speed of 2 has to be set before activation, because that is when Fazhen takes it as the
    // base speed and reads the length of the state.
    go->SetActive(false);
    auto* animator = go->AddComponent<Zemble::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    animator->SetSpeed(2.0f);
    auto* fazhen = go->AddComponent<Takrel::Fazhen>();
    fazhen->animator = animator;
    fazhen->originalSize = Zemble::Vector2(2, 4);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(fazhen->animatorBaseSpeed, 2.0f);
    EXPECT_FLOAT_EQ(fazhen->stateLength, 1.0f);

    // The speed is base speed * length / duration = 2 * 1 / 2 = 1, and the start lies at 0.5 / 2 =
    // 0.25 of the state.
    fazhen->Play(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f) << "half its base speed";
    // A frame of zero length lets the animator take up the new state without moving on, so the
    // start position can be read exactly.
    frames.Step(1, 0.0);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f);
    fazhen->Play(0.5f, 0.0f); // no duration: nothing
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f);

    fazhen->SetSize(Zemble::Vector2(4, 2));
    // Each scale is the new size over the original: 4 / 2 = 2 for x and 2 / 4 = 0.5 for y, and z
    // takes the same value as y. A size of zero is ignored and leaves the scale as it was.
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 0.5f, 0.5f));
    fazhen->SetSize(Zemble::Vector2(0, 0));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 0.5f, 0.5f));
    fazhen->SetRotateY(90);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

} // namespace

namespace {

TEST(SmallComponents, ListenTriggerHandsEachEnteringObjectToTheCallbackOnce) {
    Zemble::FrameStepper frames;
    auto* zone = GameObject::Create("Zone");
    zone->AddComponent<Zemble::BoxCollider2D>()->SetIsTrigger(true);
    auto* listen = zone->AddComponent<Takrel::ListenTrigger>();
    std::vector<std::string> entered;
    listen->triggerenter = [&](GameObject* other) {
        entered.push_back(other ? other->name() : "null");
        // Replaced from inside its own call, as a script may: the running call is unharmed.
        listen->triggerenter = [&](GameObject* o) { entered.push_back("second " + o->name()); };
    };
    auto* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 3, 0});
    ball->AddComponent<Zemble::CircleCollider2D>();
    auto* body = ball->AddComponent<Zemble::Rigidbody2D>();
    // Without gravity the ball keeps its 5 units a second: from y = 3 it is at -7 after two
    // seconds, having crossed the whole zone once.
    body->SetGravityScale(0);
    body->SetVelocity({0, -5});
    frames.StepSeconds(2.0, 0.05);
    EXPECT_EQ(entered, (std::vector<std::string>{"Ball"})) << "one entry, none on the way out";
    ball->transform()->SetPosition({0, 3, 0});
    body->SetVelocity({0, -5});
    frames.StepSeconds(2.0, 0.05);
    EXPECT_EQ(entered, (std::vector<std::string>{"Ball", "second Ball"}));
    // An empty callback must be accepted, as the ball crosses the zone once more with nothing to
    // call.
    listen->triggerenter = nullptr;
    ball->transform()->SetPosition({0, 3, 0});
    frames.StepSeconds(2.0, 0.05); // no callback: nothing happens
    EXPECT_EQ(entered.size(), 2u);
}

} // namespace
