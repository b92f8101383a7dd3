// HUD followers placed through real cameras on both paths, the distance scaling with its fade
// and sorting order, and the HUD graphics' once-per-frame rebuild queue.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/math/Plane.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "ui/GameUIServices.h"
#include "ui/HUDContext.h"
#include "ui/HUDGraphic.h"
#include "ui/HUDUIFollow.h"
#include "ui/UIAttachName.h"
#include "ui/UIFollowDistance.h"
#include "ui/UIFollowDistanceAnimationCurve.h"
#include "ui/UIFollowTarget.h"

using namespace Zemble;

namespace {

// Compares each axis on its own. The default tolerance of 0.01 leaves room for float error from
// the conversions out to the screen and back into the world.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-2f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Keeps two separate views: the main camera looks at the targets near the origin, while the UI
// camera and the world-space HUD canvas stand 1000 units to the side. A follower is right when it
// covers, in the UI camera, the screen point its target has in the main camera.
class HUDFollow : public ::testing::Test {
protected:
    FrameStepper frames;
    Camera* main = nullptr;
    Camera* ui = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        Screen::SetResolution(800, 600);
        // The registry is a singleton that outlasts each test, so followers left by an earlier one
        // would spoil the counts and the order.
        HUDUIFollow::Instance().Dispose();
        GameObject* m = GameObject::Create("Main");
        m->SetTag("MainCamera");
        main = m->AddComponent<Camera>();
        m->transform()->SetPosition({0, 5, -20});
        m->transform()->SetRotation(Quaternion::Euler(10, 0, 0));
        GameObject* u = GameObject::Create("UICamera");
        ui = u->AddComponent<Camera>();
        u->transform()->SetPosition({1000, 0, -10});
        GameUIServices::Get().mainCameraQuery = [this] { return main; };
        GameUIServices::Get().uiCameraQuery = [this] { return ui; };
        GameObject* c = GameObject::Create("HUD");
        canvas = c->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::WorldSpace);
        c->transform()->SetPosition({1000, 0, 0});
    }
    // The camera queries capture this fixture, so they must be reset before it is gone.
    void TearDown() override {
        GameUIServices::Reset();
        HUDUIFollow::Instance().Dispose();
        Screen::Reset();
    }

    // A follower on the HUD canvas's plane over a world target at `at`.
    UIFollowTarget* Follower(const Vector3& at, bool withCanvas = true) {
        GameObject* t = GameObject::Create("Target");
        t->transform()->SetPosition(at);
        GameObject* go = GameObject::Create("Plate");
        go->AddComponent<RectTransform>();
        go->transform()->SetParent(canvas->transform(), false);
        auto* f = go->AddComponent<UIFollowTarget>();
        f->Target = t->transform();
        f->OffsetPos = Vector3(0, 1, 0);
        // Left unset when withCanvas is false, which is the one input the direct path and the job
        // path treat differently.
        if (withCanvas) f->Canvas = canvas;
        return f;
    }
    // Where the follower belongs, worked out through the engine's own screen conversions.
    Vector3 Expected(UIFollowTarget* f) const {
        Vector3 screen = main->WorldToScreenPoint(f->Target->position() + f->OffsetPos);
        // Only x and y of the screen point are used. The depth belongs to the main camera and
        // means nothing to the UI camera.
        Ray ray = ui->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
        Plane plane(f->transform()->rotation() * Vector3(0, 0, -1), f->transform()->position());
        float enter = 0;
        // A ray that misses the plane gives the origin, the same answer the followers are expected
        // to give for a parallel ray.
        return plane.Raycast(ray, enter) ? ray.GetPoint(enter) : Vector3(0, 0, 0);
    }
    // Spreads the targets over rows of 20 so that they land on different screen points. Number 25,
    // for example, stands at x = 25 % 20 - 10 = -5 and y = 1 * 0.5, at a depth of 10.
    std::vector<UIFollowTarget*> Many(int n, bool withCanvas = true) {
        std::vector<UIFollowTarget*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Follower({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) * 0.5f, 10}, withCanvas));
        return out;
    }
};

TEST_F(HUDFollow, BothPathsPlaceFollowersOnTheIndependentHit) {
    // The two sizes sit on either side of the switch between the paths: 64 followers are placed
    // directly and jobCount stays 0, while 65 go through jobs.
    for (int n : {64, 65}) {
        SCOPED_TRACE(n);
        std::vector<UIFollowTarget*> fs = Many(n);
        std::vector<Vector3> expected;
        // Worked out before the update, because Expected reads the follower's current position and
        // rotation to build its plane.
        for (auto* f : fs) expected.push_back(Expected(f));
        HUDUIFollow::Instance().UpdateBeforeRender();
        EXPECT_EQ(HUDUIFollow::Instance().jobCount(), n == 65 ? 65 : 0);
        for (int i = 0; i < n; ++i) ExpectNear(fs[static_cast<size_t>(i)]->transform()->position(), expected[static_cast<size_t>(i)]);
        EXPECT_NE(fs[0]->transform()->position(), Vector3(0, 0, 0));
        // The next round needs an empty registry, or the 64 followers of this one would be added
        // to its 65.
        for (auto* f : fs) Object::DestroyImmediate(f->gameObject());
        EXPECT_EQ(HUDUIFollow::Instance().FollowerCount(), 0);
    }
}

TEST_F(HUDFollow, WithoutCanvasTheDirectPathPlacesAndTheJobPathSkips) {
    for (int n : {64, 65}) {
        SCOPED_TRACE(n);
        std::vector<UIFollowTarget*> fs = Many(n, false);
        const Vector3 start = fs[0]->transform()->position();
        HUDUIFollow::Instance().UpdateBeforeRender();
        // With 64 followers the direct path places them without a canvas. With 65 the job path
        // leaves such a follower exactly where it was.
        if (n == 64)
            ExpectNear(fs[0]->transform()->position(), Expected(fs[0]));
        else
            EXPECT_EQ(fs[0]->transform()->position(), start);
        for (auto* f : fs) Object::DestroyImmediate(f->gameObject());
    }
}

// One update handles at most 512 followers, counted in registry order. So index 511 is the last
// one placed, and 512 and 599 stay at the start position that all the followers share.
TEST_F(HUDFollow, OnlyTheFirst512OfManyMove) {
    std::vector<UIFollowTarget*> fs = Many(600);
    const Vector3 start = fs[599]->transform()->position();
    HUDUIFollow::Instance().UpdateBeforeRender();
    EXPECT_EQ(HUDUIFollow::Instance().jobCount(), 512);
    ExpectNear(fs[511]->transform()->position(), Expected(fs[511]));
    EXPECT_EQ(fs[512]->transform()->position(), start);
    EXPECT_EQ(fs[599]->transform()->position(), start);
}

TEST_F(HUDFollow, NoCameraMovesNothingAndAParallelRayGivesTheOrigin) {
    UIFollowTarget* f = Follower({0, 0, 10});
    const Vector3 start = f->transform()->position();
    // Without a UI camera there is no ray to cast, so the follower must keep its exact position
    // instead of falling back to the origin.
    GameUIServices::Get().uiCameraQuery = [] { return nullptr; };
    HUDUIFollow::Instance().UpdateBeforeRender();
    EXPECT_EQ(f->transform()->position(), start);

    // The follower plane turned edge-on to the UI camera's rays.
    GameUIServices::Get().uiCameraQuery = [this] { return ui; };
    // The plane's normal turns from the z axis to the x axis, while the UI camera still looks
    // along z.
    f->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // Puts the followed point exactly 10 units ahead of the main camera; the subtracted (0, 1, 0)
    // cancels OffsetPos. It then falls on the screen centre, where the UI ray runs straight along
    // z and so parallel to the turned plane.
    f->Target->SetPosition(main->transform()->position() + main->transform()->forward() * 10.0f - Vector3(0, 1, 0));
    HUDUIFollow::Instance().UpdateBeforeRender();
    ExpectNear(f->transform()->position(), Vector3(0, 0, 0));
}

// The job path reads each follower's target and canvas afresh every frame, whatever changed
// since the last one.
TEST_F(HUDFollow, JobPathFollowsChangesMadeBetweenFrames) {
    // 70 is above 64, so these followers take the job path, and it stays above it after the
    // removals below.
    std::vector<UIFollowTarget*> fs = Many(70);
    HUDUIFollow& follow = HUDUIFollow::Instance();
    follow.UpdateBeforeRender();
    ASSERT_EQ(follow.jobCount(), 70);

    // Everything is put back at the canvas's origin, so that only what this frame moves differs.
    for (auto* f : fs) f->transform()->SetLocalPosition(Vector3(0, 0, 0));
    const Vector3 start = fs[0]->transform()->position();
    UIFollowTarget* removed = fs[10];
    UIFollowTarget* lostTarget = fs[20];
    UIFollowTarget* retargeted = fs[30];
    UIFollowTarget* lostCanvas = fs[40];
    // Read before disabling, since a disabled follower's ID goes back to 0.
    const int removedId = removed->ID;
    // Kept for the guard below: old and new answers must lie more than 0.1 apart, or a follower
    // still using its old target could pass within the 0.01 tolerance.
    const Vector3 viaOldTarget = Expected(retargeted);
    removed->SetEnabled(false);
    Object::DestroyImmediate(lostTarget->Target->gameObject());
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({3, 4, 12});
    retargeted->Target = other->transform();
    lostCanvas->Canvas = nullptr;
    std::vector<Vector3> expected;
    // The follower whose target was destroyed has nothing to project, so its start position stands
    // in.
    for (auto* f : fs) expected.push_back(f->Target ? Expected(f) : start);
    ASSERT_GT((expected[30] - viaOldTarget).magnitude(), 0.1f);

    follow.UpdateBeforeRender();
    EXPECT_EQ(follow.FollowerCount(), 69);
    EXPECT_FALSE(follow.Contains(removedId));
    // Of 70 followers one was disabled, leaving 69 registered. The ones without a target and
    // without a canvas stay registered but get no job, which leaves 67.
    EXPECT_EQ(follow.jobCount(), 67);
    for (std::size_t i = 0; i < fs.size(); ++i) {
        SCOPED_TRACE(i);
        if (fs[i] == removed || fs[i] == lostTarget || fs[i] == lostCanvas)
            EXPECT_EQ(fs[i]->transform()->position(), start);
        else
            ExpectNear(fs[i]->transform()->position(), expected[i]);
    }
}

// Followers keep the order they were enabled in, which decides who is left out past 512.
TEST_F(HUDFollow, ARemovedFollowerComesBackLastAndTheOthersKeepTheirOrder) {
    // One more than the 512 that an update handles, so exactly one follower is left out and shows
    // who is last in the order.
    std::vector<UIFollowTarget*> fs = Many(513);
    HUDUIFollow& follow = HUDUIFollow::Instance();
    const Vector3 start = fs[0]->transform()->position();
    // Tells whether the last update moved the follower and puts it back at the canvas's origin, so
    // the next update can be judged afresh. Calling it twice without an update between gives false
    // the second time.
    auto moved = [&](UIFollowTarget* f) {
        const bool was = f->transform()->position() != start;
        f->transform()->SetLocalPosition(Vector3(0, 0, 0));
        return was;
    };
    // Many removals at once, the first one among them enabled again at the end.
    for (int i = 0; i < 300; ++i) fs[static_cast<std::size_t>(i)]->SetEnabled(false);
    fs[0]->SetEnabled(true);
    follow.UpdateBeforeRender();
    // Disabling 300 of 513 leaves 213, and the one enabled again makes 214.
    EXPECT_EQ(follow.FollowerCount(), 214);
    EXPECT_TRUE(moved(fs[0]));
    EXPECT_TRUE(moved(fs[512]));
    EXPECT_FALSE(moved(fs[1]));

    // Back to 513: the 299 enabled again come after the rest, and the last of them waits.
    for (int i = 1; i < 300; ++i) fs[static_cast<std::size_t>(i)]->SetEnabled(true);
    follow.UpdateBeforeRender();
    EXPECT_EQ(follow.jobCount(), 512);
    // The order is now 300 to 512, then 0, then 1 to 299. That puts 298 in place 512, the last one
    // served, and 299 in place 513.
    EXPECT_TRUE(moved(fs[300]));
    EXPECT_TRUE(moved(fs[512]));
    EXPECT_TRUE(moved(fs[0]));
    EXPECT_TRUE(moved(fs[298]));
    EXPECT_FALSE(moved(fs[299]));
    for (auto* f : fs) EXPECT_TRUE(follow.Contains(f->ID));
    // Called only to put the followers back, so that the check after the next update sees just
    // that update's moves.
    for (auto* f : fs) moved(f);

    // Later removals (the first, a middle one and the last in the order) take out just those.
    for (std::size_t i : {300u, 150u, 299u}) fs[i]->SetEnabled(false);
    follow.UpdateBeforeRender();
    EXPECT_EQ(follow.FollowerCount(), 510);
    EXPECT_EQ(follow.jobCount(), 510);
    for (std::size_t i = 0; i < fs.size(); ++i) {
        const bool gone = i == 300 || i == 150 || i == 299;
        EXPECT_EQ(moved(fs[i]), !gone) << i;
        EXPECT_EQ(follow.Contains(fs[i]->ID), !gone) << i;
    }
}

TEST_F(HUDFollow, ReEnablingGivesANewIdAndADisposedRegistryStartsEmpty) {
    UIFollowTarget* f = Follower({0, 0, 10});
    const int first = f->ID;
    EXPECT_GT(first, 0);
    f->SetEnabled(false);
    EXPECT_EQ(f->ID, 0);
    f->SetEnabled(true);
    EXPECT_GT(f->ID, first);
    // Disposing empties the registry while the follower is still enabled. Disabling it afterwards
    // must cope with an entry that is already gone, and enabling it must count it once.
    HUDUIFollow::Instance().Dispose();
    EXPECT_EQ(HUDUIFollow::Instance().FollowerCount(), 0);
    f->SetEnabled(false);
    f->SetEnabled(true);
    EXPECT_EQ(HUDUIFollow::Instance().FollowerCount(), 1);
}

TEST_F(HUDFollow, CalculateScreenPositionByCanvasMode) {
    GameObject* go = GameObject::Create("Plate");
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(canvas->transform(), false);
    // CalculateScreenPosition is given only the main camera, so the second camera has to come from
    // the canvas.
    canvas->SetWorldCamera(ui);
    const Vector3 world(0, 0, 10);
    Vector3 got = UIFollowTarget::CalculateScreenPosition(main, canvas, rt, world);
    Vector3 screen = main->WorldToScreenPoint(world);
    Ray ray = ui->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
    Plane plane(rt->rotation() * Vector3::back, rt->position());
    float enter = 0;
    ASSERT_TRUE(plane.Raycast(ray, enter));
    ExpectNear(got, ray.GetPoint(enter));
    // Without a canvas the answer is the origin.
    EXPECT_EQ(UIFollowTarget::CalculateScreenPosition(main, nullptr, rt, world), Vector3(0, 0, 0));
}

// Distance scaling: a target straight ahead of the main camera at a chosen distance.
class FollowDistance : public HUDFollow {
protected:
    GameObject* target = nullptr;
    UIFollowDistance* d = nullptr;
    void SetUp() override {
        HUDFollow::SetUp();
        // With the main camera at the origin and unturned, a target at (0, 0, z) is z units away
        // and a negative z is behind the camera.
        main->transform()->SetPosition({0, 0, 0});
        main->transform()->SetRotation(Quaternion::identity);
        target = GameObject::Create("Target");
        GameObject* parent = GameObject::Create("Parent");
        Canvas* parentCanvas = parent->AddComponent<Canvas>();
        // The element's own order is counted from the parent canvas's 10, which is why the
        // expected orders below have the form 10 + scale * 1000.
        parentCanvas->SetSortingOrder(10);
        GameObject* go = GameObject::Create("Bar");
        go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<Canvas>();
        d = go->AddComponent<UIFollowDistance>();
        d->minDistance = 10;
        d->maxDistance = 30;
        d->fadeTime = 0.5f;
        auto* curve = ScriptableObject::Create<UIFollowDistanceAnimationCurve>();
        // Scale falls from 1 at minDistance to 0 at maxDistance. At 15 the range is (15 - 10) /
        // (30 - 10) = 0.25 and the scale 0.75.
        curve->curve = AnimationCurve::Linear(0, 1, 1, 0);
        d->animationCurve = curve;
        frames.Step();  // Start
    }
    // Asks for the update directly, so the result does not depend on which frame the element would
    // next look at its target.
    void At(float z) {
        target->transform()->SetPosition({0, 0, z});
        d->UpdateDistance();
    }
    float Scale() const { return d->transform()->localScale().x; }
    int Order() const { return d->GetComponent<Canvas>()->sortingOrder(); }
};

TEST_F(FollowDistance, HiddenBehindOrBeyondFullAtMinimum) {
    d->SetTargetTransform(target->transform());
    At(10);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    At(31);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    // 15 units away would give 0.75 in front of the camera; behind it the element is hidden.
    At(-15);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    // With no target there is no distance to scale by, and the element shows at full size.
    d->targetTransform = nullptr;
    d->UpdateDistance();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(FollowDistance, FromZeroJumpsBetweenMiddlesFades) {
    // 50 lies beyond maxDistance, so the element starts from scale 0, the case in which the next
    // change jumps.
    target->transform()->SetPosition({0, 0, 50});
    d->SetTargetTransform(target->transform());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    At(15);  // curve at 0.25 of the range: 0.75
    EXPECT_NEAR(Scale(), 0.75f, 1e-4f);
    EXPECT_FALSE(d->Fading());
    EXPECT_EQ(Order(), 10 + 750);
    At(20);  // 0.5 of the range: fades there
    EXPECT_TRUE(d->Fading());
    // The fade has begun but no frame has passed, so the old scale still stands.
    EXPECT_NEAR(Scale(), 0.75f, 1e-4f);
    EXPECT_EQ(Order(), 10 + 750);  // untouched while fading
    // 0.6 seconds outlast the fadeTime of 0.5, so the fade is over and the scale has reached its
    // end value.
    frames.StepSeconds(0.6, 0.1);
    EXPECT_FALSE(d->Fading());
    EXPECT_NEAR(Scale(), 0.5f, 1e-4f);
}

TEST_F(FollowDistance, ImmediateChangeSetsTheSortingOrderFromTheScale) {
    // Starting from 0.5 and not from 0 shows that setting a target changes the scale at once by
    // itself, not through the jump from zero.
    d->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    target->transform()->SetPosition({0, 0, 15});
    d->SetTargetTransform(target->transform());  // immediate: 0.5 -> 0.75 at once
    EXPECT_NEAR(Scale(), 0.75f, 1e-4f);
    EXPECT_EQ(Order(), 760);
}

TEST_F(FollowDistance, ZeroFadeTimeSetsTheScaleAtOnce) {
    d->fadeTime = 0;
    d->SetTargetTransform(target->transform());
    At(15);
    // A change from 0.75 to 0.5 would fade with a positive fadeTime; with 0 it must not even start
    // one.
    At(20);
    EXPECT_FALSE(d->Fading());
    EXPECT_NEAR(Scale(), 0.5f, 1e-4f);
}

TEST_F(FollowDistance, EachOfNElementsChecksOnceEveryNFrames) {
    d->SetTargetTransform(target->transform());
    At(10);
    std::vector<UIFollowDistance*> others;
    // These two have no target. They only raise the number of enabled elements to 3, which sets
    // how many frames pass between two looks.
    for (int i = 0; i < 2; ++i) others.push_back(GameObject::Create("Other")->AddComponent<UIFollowDistance>());
    ASSERT_EQ(UIFollowDistance::enabledCount(), 3);
    frames.Step(3);  // every countdown restarted at 3 by now
    // Moved without calling UpdateDistance, so the element has to notice by its own countdown.
    target->transform()->SetPosition({0, 0, 40});
    int framesUntilSeen = 0;
    // The limit of 10 ends the loop with a failed check, not a hang, if the element never looks.
    while (Scale() != 0.0f && framesUntilSeen < 10) {
        frames.Step();
        ++framesUntilSeen;
    }
    EXPECT_GE(framesUntilSeen, 1);
    EXPECT_LE(framesUntilSeen, 3);
    target->transform()->SetPosition({0, 0, 10});
    frames.Step(3);  // within three frames it looks again
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(FollowDistance, AttachNameFollowsAndCopiesScale) {
    GameObject* go = GameObject::Create("Name");
    auto* attach = go->AddComponent<UIAttachName>();
    target->transform()->SetPosition({3, 4, 5});
    attach->target = target->transform();
    GameObject* scaled = GameObject::Create("Scaled");
    scaled->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    attach->parent = scaled->transform();
    frames.Step();
    ExpectNear(go->transform()->position(), Vector3(3, 4, 5));
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.3f);
    // Under a distance-scaled element the grandparent's scale is copied.
    scaled->transform()->SetParent(d->transform(), false);
    // The direct parent still has a local scale of 0.3, so a result of 0.6 can only come from the
    // distance element above it.
    d->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
    attach->Follow();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.6f);
    // An inactive target hides the name by scale 0.
    target->SetActive(false);
    attach->Follow();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.0f);
}

// A HUD graphic that records its rebuilds; it can dirty itself during one or throw.
class RecordingGraphic : public HUDGraphic {
    ZEMBLE_COMPONENT(RecordingGraphic, HUDGraphic)
public:
    int materials = 0, vertices = 0;
    bool redirty = false, fail = false;
    void UpdateMaterial() override { ++materials; }
    void UpdateVertices() override {
        ++vertices;
        if (redirty) {
            // Cleared before dirtying, so the graphic queues itself again only once.
            redirty = false;
            SetVerticesDirty();
        }
        // Thrown last, after the count and the new request, so a single pass covers both a failure
        // and a graphic dirtied while it runs.
        if (fail) throw std::runtime_error("broken mesh");
    }
};

TEST(HUDContextQueue, RebuildsOncePerPassAndCarriesOnAfterAFailure) {
    FrameStepper frames;
    testsupport::LogCapture log;
    HUDContext::Instance().Dispose();
    auto* a = GameObject::Create("A")->AddComponent<RecordingGraphic>();
    auto* b = GameObject::Create("B")->AddComponent<RecordingGraphic>();
    // Dirtied twice, but queued once: one pass must rebuild its material and its vertices a single
    // time each.
    a->SetAllDirty();
    a->SetAllDirty();
    b->SetVerticesDirty();
    a->redirty = true;
    a->fail = true;
    // The exception from a's rebuild is logged and must not keep b from being rebuilt in the same
    // pass.
    HUDContext::Instance().UpdateBeforeRender();
    EXPECT_EQ(a->materials, 1);
    EXPECT_EQ(a->vertices, 1);
    EXPECT_EQ(b->vertices, 1);
    EXPECT_TRUE(log.Contains("broken mesh"));
    EXPECT_TRUE(HUDContext::Instance().VerticesPending(a));  // dirtied during the pass
    a->fail = false;
    HUDContext::Instance().UpdateBeforeRender();
    // The request made during the first pass is served in the second, while b, which asked for
    // nothing new, stays at 1.
    EXPECT_EQ(a->vertices, 2);
    EXPECT_EQ(b->vertices, 1);
    // Destroyed while its rebuild is still queued, so the next pass must cope with a graphic that
    // is gone.
    b->SetVerticesDirty();
    Object::DestroyImmediate(b->gameObject());
    HUDContext::Instance().UpdateBeforeRender();
    HUDContext::Instance().Dispose();
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(RecordingGraphic)
