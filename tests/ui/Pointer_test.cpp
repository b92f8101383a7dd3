// The touch-driven components of the game UI: the movement stick, the scene click manager and the
// pointer components (drag and drop, falling-through events, press to front).
#include <gtest/gtest.h>

#include <cstdlib>

#include <vector>

#include "ui/IClickTarget.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/render/Camera.h"
#include "platform/gestures/TouchDriver.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Image.h"
#include "support/LogCapture.h"
#include "support/UITestSupport.h"
#include "ui/ClickManager.h"
#include "framework/core/GameLayers.h"
#include "ui/PressActivator.h"
#include "ui/UIDrag.h"
#include "ui/UIJoystick.h"
#include "ui/UIMouseClick.h"
#include "ui/UIRaycastPass.h"
#include "ui/GameUIServices.h"
#include "platform/engine/core/SceneManager.h"

using namespace Zemble;
using Fingertip::Touch::Gesture;
using Fingertip::Touch::TouchDriver;
using UITests::UIScene;

namespace {

// What the joystick's listeners reported, in order of arrival. A touched entry pairs the on/off
// flag with the finger index, and a release is expected to arrive as (false, -1).
struct Stick {
    std::vector<Vector2> begins, updates, ends;
    std::vector<std::pair<bool, int>> touched;
};

// Drives a UIJoystick in two ways: Touch() sends queued input through the TouchDriver and a frame,
// while a Gesture from At() is handed straight to FingerDown, FingerMove or FingerUp without one.
class JoystickTest : public ::testing::Test {
protected:
    UIScene ui{800, 600};
    Ref<UIJoystick> joy;
    Ref<RectTransform> thumb;
    Stick seen;

    // The TouchDriver turns queued touches into finger and swipe events, so without it Touch()
    // would not reach the stick.
    void SetUp() override { GameObject::Create("Touch")->AddComponent<TouchDriver>(); }

    // A 200 x 200 stick centred at screen `at`, with a thumb child.
    void Make(JoystickMode mode, Vector2 at = {150, 150}) {
        // Add() takes an offset from the canvas centre, which is (400, 300) here. The default
        // (150, 150) therefore becomes (-250, -150), the home position that later tests check with
        // localPosition().
        auto* rt = ui.Add<UI::Image>("Joystick", {200, 200}, {at.x - 400, at.y - 300})->GetComponent<RectTransform>();
        // The object stays inactive while the component is added and set up, so the stick first
        // becomes active with its mode and visible root already in place.
        rt->gameObject()->SetActive(false);
        auto* t = ui.Add<UI::Image>("thumb", {50, 50}, {0, 0}, rt)->GetComponent<RectTransform>();
        thumb = t;
        joy = rt->gameObject()->AddComponent<UIJoystick>();
        joy->mode = mode;
        joy->visibleRoot = rt->gameObject();
        rt->gameObject()->SetActive(true);
        // All sticks made by one test write into the same record, so a test that makes several has
        // to clear it or count on its own.
        joy->AddDragBeginListener([this](float x, float y) { seen.begins.push_back({x, y}); });
        joy->AddDragUpdateListener([this](float x, float y) { seen.updates.push_back({x, y}); });
        joy->AddDragEndListener([this](float x, float y) { seen.ends.push_back({x, y}); });
        joy->AddIsTouchedListener([this](bool on, int finger) { seen.touched.push_back({on, finger}); });
        ui.frames.Step();
    }
    // Queues one touch and runs exactly one frame, so its effect can be checked on return. The
    // delta lets a test decide how much time that frame covers.
    void Touch(int finger, Vector2 at, TouchPhase phase, double delta = FrameStepper::kDefaultDelta) {
        Input::QueueTouch({finger, at, phase});
        ui.frames.Step(1, delta);
    }
    static Gesture At(int finger, Vector2 p) {
        Gesture g;
        g.fingerIndex = finger;
        g.position = p;
        return g;
    }
};

TEST_F(JoystickTest, TheThumbIsHeldInsideTheRadius) {
    Make(JoystickMode::Fixed);
    Touch(0, {150, 150}, TouchPhase::Began);
    ASSERT_TRUE(joy->touched());
    // The finger is 200 to the right of the centre but the direction is held at 80, and the thumb
    // stops at the same distance.
    Touch(0, {350, 150}, TouchPhase::Moved);
    EXPECT_NEAR(joy->direction().x, 80, 1e-3);
    EXPECT_NEAR(joy->direction().y, 0, 1e-3);
    EXPECT_NEAR(thumb->localPosition().x, 80, 1e-3);
    // The offset (30, 40) has length 50, which is below 80, so it comes through unscaled.
    Touch(0, {180, 190}, TouchPhase::Moved);
    EXPECT_NEAR(joy->direction().x, 30, 1e-3);
    EXPECT_NEAR(joy->direction().y, 40, 1e-3);
    // The end report must carry the last direction, (30, 40), although the stick's own direction
    // is already zero when the test reads it afterwards. The report therefore has to be made with
    // the value from before the reset.
    Touch(0, {180, 190}, TouchPhase::Ended);
    EXPECT_FALSE(joy->touched());
    ASSERT_EQ(seen.ends.size(), 1u);
    EXPECT_NEAR(seen.ends[0].x, 30, 1e-3);
    EXPECT_EQ(joy->direction().x, 0);
    EXPECT_EQ(thumb->localPosition().x, 0) << "the thumb goes back to the centre once released";
    EXPECT_EQ(seen.touched.back(), std::make_pair(false, -1));
}

TEST_F(JoystickTest, AHeldDragReportsAboutTenTimesASecond) {
    Make(JoystickMode::Fixed);
    Touch(0, {150, 150}, TouchPhase::Began);
    // A hundred frames of 0.01 make one second. The finger rests 10 beside the centre, so the
    // updates come from time passing and not from movement.
    for (int i = 0; i < 100; ++i) Touch(0, {160, 150}, TouchPhase::Stationary, 0.01);
    // One report more or less than ten is accepted, because summed frame times need not land
    // exactly on a tenth of a second.
    EXPECT_GE(seen.updates.size(), 9u);
    EXPECT_LE(seen.updates.size(), 11u);
    EXPECT_EQ(seen.begins.size(), 1u);
}

TEST_F(JoystickTest, LocalDynamicMovesTheStickOnlyInsideItsCornerSquare) {
    Make(JoystickMode::LocalDynamic);
    // Screen (100, 100) is (-300, -200) from the canvas centre, and that is where the stick has to
    // jump. Its home is at (-250, -150).
    Gesture near = At(0, {100, 100});
    joy->FingerDown(&near);
    ASSERT_TRUE(joy->touched());
    EXPECT_NEAR(joy->transform()->localPosition().x, -300, 1e-3);
    EXPECT_NEAR(joy->transform()->localPosition().y, -200, 1e-3);
    joy->FingerUp(&near);
    EXPECT_NEAR(joy->transform()->localPosition().x, -250, 1e-3) << "back home on release";

    // Screen (500, 100) is (100, -200) from the centre, far from the home position. The same
    // gesture is refused first and accepted once the stick has been moved under it.
    Gesture far = At(0, {500, 100});
    joy->FingerDown(&far);
    EXPECT_FALSE(joy->touched()) << "outside the corner square and outside the stick";
    joy->transform()->SetLocalPosition({100, -200, 0});  // the stick now lies under (500, 100)
    joy->FingerDown(&far);
    EXPECT_TRUE(joy->touched());
    EXPECT_NEAR(joy->transform()->localPosition().x, 100, 1e-3) << "accepted where it is, not moved";
}

TEST_F(JoystickTest, ASecondFingerIsIgnoredAndTheSameFingerRestartsTheDrag) {
    Make(JoystickMode::Fixed);
    Gesture first = At(0, {150, 150});
    joy->FingerDown(&first);
    Gesture move = At(0, {170, 150});
    joy->FingerMove(&move);
    // Finger 1 goes down, moves and lifts while finger 0 holds the stick. The direction has to
    // stay at 20, which is 170 - 150 from finger 0, and no end may be reported.
    Gesture other = At(1, {150, 150});
    joy->FingerDown(&other);
    other.position = {150, 100};
    joy->FingerMove(&other);
    joy->FingerUp(&other);
    EXPECT_TRUE(joy->touched());
    EXPECT_EQ(joy->fingerIndex(), 0);
    EXPECT_NEAR(joy->direction().x, 20, 1e-3);
    EXPECT_TRUE(seen.ends.empty());

    // Finger 0 comes down again without having lifted. The stick closes the old drag with its last
    // direction, 20, before it opens a new one, hence one end and two begins.
    joy->FingerDown(&first);
    ASSERT_EQ(seen.ends.size(), 1u) << "the running drag ends first";
    EXPECT_NEAR(seen.ends[0].x, 20, 1e-3);
    EXPECT_EQ(seen.begins.size(), 2u);
    EXPECT_TRUE(joy->touched());
}

TEST_F(JoystickTest, ASwipeMovesTheDynamicStickAndASceneChangeEndsTheDragWithoutReport) {
    Make(JoystickMode::Dynamic);
    // This touch is at the screen centre, well away from the stick's home. In this mode the drag
    // begins with a swipe, so coming down is not enough.
    Touch(0, {400, 300}, TouchPhase::Began);
    EXPECT_FALSE(joy->touched()) << "a touch is not yet a swipe";
    Touch(0, {430, 300}, TouchPhase::Moved);
    ASSERT_TRUE(joy->touched()) << "beyond the swipe tolerance";
    EXPECT_NEAR(joy->transform()->localPosition().x, 30, 1e-3) << "the stick jumps under the finger";
    // The stick's centre now lies at x = 430, so a finger at 480 gives a direction of 50.
    Touch(0, {480, 300}, TouchPhase::Moved);
    EXPECT_NEAR(joy->direction().x, 50, 1e-3);
    SceneManager::RegisterScene(7, "Other", [](Scene) {});
    Scene first = SceneManager::GetActiveScene();
    // An additive load leaves the stick's own scene loaded. What ends the drag is the change of
    // the active scene and not the removal of the stick.
    SceneManager::LoadScene(7, LoadSceneMode::Additive);
    ui.frames.Step();
    SceneManager::SetActiveScene(SceneManager::GetSceneByBuildIndex(7));
    // Confirms that the active scene really changed, since the checks below would mean little
    // otherwise.
    EXPECT_NE(SceneManager::GetActiveScene().handle(), first.handle());
    EXPECT_FALSE(joy->touched());
    EXPECT_TRUE(seen.ends.empty()) << "no drag-end report";
    EXPECT_NEAR(joy->transform()->localPosition().x, -250, 1e-3) << "back home";
}

// A script that ends the drag by removing the stick: from the drag-end or touched listener, at
// once or at the end of the frame, on a lift, a cancel or the same finger coming down again.
// The stick stops touching itself once it is gone, and a second stick whose handler the first
// one's listener removed in the same notification is not called.
TEST_F(JoystickTest, AListenerThatRemovesTheStickEndsItsDrag) {
    // One way of removing the stick: which listener does it, whether the object goes immediately
    // or at the end of the frame, and what ended the drag.
    struct Case {
        const char* name;
        bool fromTouched;  // the touched listener destroys, else the drag-end one
        bool atOnce;
        int end;  // 0 lift, 1 cancel, 2 the same finger down again
    };
    const Case cases[] = {
        {"drag end, lift, at once", false, true, 0},
        {"drag end, lift, end of frame", false, false, 0},
        {"drag end, same finger again, at once", false, true, 2},
        {"touched off, lift, at once", true, true, 0},
        {"touched off, cancel, at once", true, true, 1},
        {"touched off, cancel, end of frame", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(JoystickMode::Fixed);
        // The handle turns false once the object is destroyed. The listener uses it to skip a
        // second removal, and the test uses it to see that the stick is gone.
        Ref<GameObject> stick = joy->gameObject();
        // Captures the loop's locals by reference. That holds because the stick, which owns the
        // listener, is gone before the turn of the loop ends.
        auto kill = [&] {
            if (!stick) return;
            if (c.atOnce) Object::DestroyImmediate(stick.get());
            else Object::Destroy(stick.get());
        };
        if (c.fromTouched) {
            joy->AddIsTouchedListener([kill](bool on, int) {
                // The listener also hears the touch begin. Acting on that report would remove the
                // stick before there is a drag to end.
                if (!on) kill();
            });
        } else {
            joy->AddDragEndListener([kill](float, float) { kill(); });
        }
        Touch(0, {150, 150}, TouchPhase::Began);
        ASSERT_TRUE(joy->touched());
        if (c.end == 0) Touch(0, {150, 150}, TouchPhase::Ended);
        if (c.end == 1) Touch(0, {150, 150}, TouchPhase::Canceled);
        if (c.end == 2) {
            // Sent directly, because the finger is still held as far as the queued input is
            // concerned. The stick ends its running drag inside this call, so it may be destroyed
            // while its own FingerDown is still on the stack.
            Gesture again = At(0, {150, 150});
            joy->FingerDown(&again);
            ui.frames.Step();
        }
        // Gives a removal put off to the end of the frame time to happen before the handle is
        // checked.
        ui.frames.Step();
        EXPECT_FALSE(stick);
        // Later touches reach no handler of the gone stick.
        Touch(0, {150, 150}, TouchPhase::Began);
        Touch(0, {150, 150}, TouchPhase::Ended);
        // The next case starts with an empty record and a new stick from Make().
        seen = {};
    }
}

TEST_F(JoystickTest, AStickRemovedByAnotherOnesDragEndIsNotCalledForTheSameLift) {
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "at once" : "end of frame");
        Make(JoystickMode::Fixed, {150, 150});
        // Make() overwrites joy, so the first stick needs a handle of its own before the second is
        // made.
        Ref<UIJoystick> first = joy;
        Make(JoystickMode::Fixed, {150, 150});  // the same place: one finger holds both
        Ref<UIJoystick> second = joy;
        int secondEnds = 0;
        second->AddDragEndListener([&](float, float) { ++secondEnds; });
        // The first stick hears the lift before the second. Its listener can thus remove the
        // second one while the same lift is still being handed round.
        first->AddDragEndListener([&](float, float) {
            if (!second) return;
            if (atOnce) Object::DestroyImmediate(second->gameObject());
            else Object::Destroy(second->gameObject());
        });
        Touch(0, {150, 150}, TouchPhase::Began);
        ASSERT_TRUE(first->touched());
        ASSERT_TRUE(second->touched());
        Touch(0, {150, 150}, TouchPhase::Ended);
        ui.frames.Step();
        EXPECT_FALSE(second);
        // Removed at once, it missed the lift; removed at the end of the frame, it had it.
        EXPECT_EQ(secondEnds, atOnce ? 0 : 1);
        EXPECT_FALSE(first->touched());
        // Nothing in the test's listeners removes the first stick. It is taken away here so that
        // the next turn's touches meet just the two sticks made in that turn.
        Object::DestroyImmediate(first->gameObject());
        seen = {};
    }
}

// A tap target of the test's own: counts the owner's clicks.
class TestClickable : public ScriptBehaviour, public Takrel::IClickTarget {
    ZEMBLE_COMPONENT(TestClickable, ScriptBehaviour)
public:
    // Set to false, the target still has a collider and can be hit, but it reports no owner and so
    // must not take the tap.
    bool owned = true;
    int clicks = 0;
    bool HasClickOwner() const override { return owned; }
    void TriggerOwnerClick() override { ++clicks; }
};

// The camera stands at z = -10 and looks along +z, and boxes are placed on the z axis. A tap at
// the screen centre therefore passes through all of them, nearest z first.
class ClickManagerTest : public ::testing::Test {
protected:
    FrameStepper frames;
    Ref<ClickManager> manager;
    int groundClicks = 0;
    Vector3 groundPoint;

    void SetUp() override {
        // The names have to be set before GameLayers is asked for a layer, because the result is
        // kept for the rest of the process.
        LayerMask::SetLayerName(8, "Walkable");
        LayerMask::SetLayerName(9, "Clickable");
        Screen::SetResolution(800, 600);
        GameObject* cam = GameObject::Create("SceneCamera");
        cam->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        manager = cam->AddComponent<ClickManager>();
        manager->ListenClickGround([this](const RaycastHit& hit) {
            ++groundClicks;
            groundPoint = hit.point;
        });
    }
    // The resolution is global state and would otherwise carry over into later tests.
    void TearDown() override { Screen::Reset(); }
    GameObject* Box(const char* name, float z, int layer, Vector3 size = {1, 1, 1}) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({0, 0, z});
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // Calls the manager directly at the centre of the 800 x 600 screen, with no gesture or frame
    // involved.
    void Tap() { manager->Tap({400, 300}); }
};

TEST_F(ClickManagerTest, ANpcOnTheGroundTakesTheTapAlone) {
    auto* npc = Box("Npc", 0, GameLayers::Clickable())->AddComponent<TestClickable>();
    // The ground lies behind the NPC on the same ray, so it is hit as well. Its listeners stay
    // silent because an owner took the tap.
    Box("Ground", 5, GameLayers::Walkable(), {20, 20, 1});
    Tap();
    EXPECT_EQ(npc->clicks, 1);
    EXPECT_EQ(groundClicks, 0);
}

TEST_F(ClickManagerTest, AColliderWithoutOwnerLetsTheGroundListenersHearTheTap) {
    // Two kinds of collider without an owner: the fence has a click target that reports none, the
    // wall has no click target at all. The search has to go past both to the NPC at z = 2.
    Box("Fence", 0, GameLayers::Clickable())->AddComponent<TestClickable>()->owned = false;
    Box("Wall", 1, GameLayers::Clickable());
    auto* behind = Box("Npc", 2, GameLayers::Clickable())->AddComponent<TestClickable>();
    Tap();
    EXPECT_EQ(behind->clicks, 1) << "a nearer collider without an owner does not block";
    Object::DestroyImmediate(behind->gameObject());
    Box("Ground", 5, GameLayers::Walkable(), {20, 20, 1});
    Tap();
    EXPECT_EQ(groundClicks, 1);
    // The ground box is centred at z = 5 and is 1 thick, so its near face is at 5 - 0.5 = 4.5.
    EXPECT_NEAR(groundPoint.z, 4.5f, 1e-3);
}

TEST_F(ClickManagerTest, TapsInTheReservedRectangleAndBeyondTwentyHitsAreLeftOut) {
    auto* npc = Box("Npc", 0, GameLayers::Clickable())->AddComponent<TestClickable>();
    GameObject* area = GameObject::Create("Reserved");
    auto* rt = area->AddComponent<RectTransform>();
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition({400, 300});
    // The rectangle lies at the tap point, so the tap is dropped although the NPC is straight
    // under it.
    manager->SetResearveArea(rt);
    Tap();
    EXPECT_EQ(npc->clicks, 0);
    // This point is outside the rectangle and does get as far as the ray, which passes the small
    // box by.
    manager->Tap({10, 10});
    EXPECT_EQ(npc->clicks, 0) << "the ray misses the NPC there";

    manager->SetResearveArea(nullptr);
    // An area of zero size must not swallow taps, even one exactly at its position. The ground
    // click counted at the end depends on it.
    rt->SetSizeDelta({0, 0});
    manager->SetResearveArea(rt);
    Object::DestroyImmediate(npc->gameObject());
    // Twenty-five ownerless boxes at z = 0 to 24 fill the twenty places, so the owned target at z
    // = 40 is hit number 26 and is not considered.
    for (int i = 0; i < 25; ++i) Box("Crowd", static_cast<float>(i), GameLayers::Clickable())->AddComponent<TestClickable>()->owned = false;
    auto* last = Box("Far", 40, GameLayers::Clickable())->AddComponent<TestClickable>();
    // The ground is farther away than everything else and still hears the tap, so the crowd in
    // front does not use up its place.
    Box("Ground", 50, GameLayers::Walkable(), {20, 20, 1});
    Tap();
    EXPECT_EQ(last->clicks, 0) << "only the nearest twenty hits count";
    EXPECT_EQ(groundClicks, 1);
}

TEST_F(ClickManagerTest, TheSimpleTapGestureReachesTheManagerAndInstanceFollowsItsLife) {
    GameObject::Create("Touch")->AddComponent<TouchDriver>();
    auto* npc = Box("Npc", 0, GameLayers::Clickable())->AddComponent<TestClickable>();
    Input::QueueMouseMove({400, 300});
    // Press and release each get a frame of their own, so that the driver sees a button going down
    // and then up, which makes a tap.
    Input::QueueMouseButton(0, true);
    frames.Step();
    Input::QueueMouseButton(0, false);
    frames.Step();
    EXPECT_EQ(npc->clicks, 1);
    EXPECT_EQ(ClickManager::Instance(), manager.get());
    // Removes the component alone and leaves the camera object. A second tap at the same place
    // must then find no manager, and the click count stays at 1.
    Object::DestroyImmediate(manager.get());
    EXPECT_EQ(ClickManager::Instance(), nullptr);
    Input::QueueMouseButton(0, true);
    frames.Step();
    Input::QueueMouseButton(0, false);
    frames.Step();
    EXPECT_EQ(npc->clicks, 1);
}

// The layer table is read once per process, so a project without "Clickable" and "Walkable"
// runs in a fresh copy of this program (the thread-safe death-test style re-executes it).
TEST(ClickManagerWithoutLayers, NothingIsHitWhenTheProjectLacksTheLayers) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process reports through its exit code, npc->clicks * 10 + ground. An NPC click
    // alone would give 10 and a ground report alone 1, so 0 means that neither happened.
    EXPECT_EXIT(
        {
            LayerMask::ResetNames();
            Screen::SetResolution(800, 600);
            GameObject* cam = GameObject::Create("SceneCamera");
            cam->AddComponent<Camera>();
            cam->transform()->SetPosition({0, 0, -10});
            Ref<ClickManager> manager(cam->AddComponent<ClickManager>());
            int ground = 0;
            manager->ListenClickGround([&](const RaycastHit&) { ++ground; });
            // Objects on the top layer are what a missing layer's mask used to reach.
            for (float z : {0.0f, 5.0f}) {
                GameObject* go = GameObject::Create("Box");
                go->SetLayer(31);
                go->transform()->SetPosition({0, 0, z});
                go->AddComponent<BoxCollider>()->SetSize({20, 20, 1});
            }
            auto* npc = GameObject::Find("Box")->AddComponent<TestClickable>();
            manager->Tap({400, 300});
            std::exit(npc->clicks * 10 + ground);
        },
        ::testing::ExitedWithCode(0), "");
}

// Mostly calls the pointer handlers directly with an event built by Event(). The canvas is 400 x
// 300, so elements added without an offset are centred at (200, 150).
class PointerTest : public ::testing::Test {
protected:
    UIScene ui{400, 300};
    EventSystems::PointerEventData Event(Vector2 at) {
        // The event takes the event system that the scene holds at this moment, so a test that
        // needs one has to call AddEventSystem() first.
        EventSystems::PointerEventData e(ui.eventSystem);
        e.position = at;
        return e;
    }
};

TEST_F(PointerTest, ADragReturnsToItsStartUnlessThatWasTheOrigin) {
    ui.AddEventSystem();
    auto* item = ui.Add<UIDrag>("Item", {50, 50}, {0, 0});
    item->isCanDrag = true;
    int begun = 0, ended = 0;
    item->ListenBeginDragCallback([&] { ++begun; });
    item->ListenEndDragCallback([&] { ++ended; });
    auto e = Event({300, 200});
    item->OnBeginDrag(e);
    Canvas* dragCanvas = item->GetComponent<Canvas>();
    ASSERT_NE(dragCanvas, nullptr);
    // While dragged, the item sorts by its own canvas with a very high order, which draws it above
    // the rest of the UI wherever it sits in the hierarchy.
    EXPECT_TRUE(dragCanvas->overrideSorting());
    EXPECT_EQ(dragCanvas->sortingOrder(), 999999);
    item->OnDrag(e);
    EXPECT_NEAR(item->transform()->position().x, 300, 1e-3);
    item->OnEndDrag(e);
    EXPECT_NEAR(item->transform()->position().x, 200, 1e-3) << "back to where it started";
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 1);

    ui.frames.Step();
    // A start position of exactly (0, 0, 0) counts as no start position. The item is then left
    // where the drag ended, at x = 300, and is not sent back.
    item->transform()->SetPosition({0, 0, 0});
    item->OnBeginDrag(e);
    item->OnDrag(e);
    item->OnEndDrag(e);
    EXPECT_NEAR(item->transform()->position().x, 300, 1e-3) << "dragged from the origin: stays";
}

TEST_F(PointerTest, ADropHandsOverTheDraggedData) {
    ui.AddEventSystem();
    auto* target = ui.Add<UIDrag>("Slot", {50, 50});
    target->isCanDrop = true;
    int drops = 0;
    std::any got;
    target->ListenDropCallback([&](const std::any& data, GameObject* go) {
        ++drops;
        got = data;
        // The callback receives the dragged object and not the slot it was dropped on.
        EXPECT_EQ(go->name(), "Item");
    });
    auto* item = ui.Add<UIDrag>("Item", {50, 50});
    item->SetDragData(std::any(7));
    auto* plain = ui.Add<UI::Image>("Plain", {50, 50});
    auto e = Event({200, 150});
    // Three drops follow, and a drop needs both a dragged element with UIDrag and a slot with
    // isCanDrop set. The first lacks the former, the second the latter, and the third has both.
    e.pointerDrag = plain->gameObject();
    target->OnDrop(e);
    EXPECT_EQ(drops, 0) << "an element without UIDrag drops nothing";
    e.pointerDrag = item->gameObject();
    target->isCanDrop = false;
    target->OnDrop(e);
    EXPECT_EQ(drops, 0);
    target->isCanDrop = true;
    target->OnDrop(e);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(std::any_cast<int>(got), 7);
}

TEST_F(PointerTest, ATouchOnTheUiReportsTheClickEffectWithTheEffects) {
    int reports = 0;
    Zemble::Transform* reported = nullptr;
    size_t effectCount = 0;
    GameUIServices::Startup services;
    services.onUIMouseClickEffect = [&](GameObject*, const std::vector<GameObject*>& effects, Component*, Zemble::Transform* t) {
        ++reports;
        reported = t;
        effectCount = effects.size();
    };
    // The callback refers to this test's local counters, which is why the services are reset
    // before the test ends.
    GameUIServices::Get().startup = services;
    auto* panel = ui.Add<UI::Image>("Panel", {100, 100});
    auto* click = panel->gameObject()->AddComponent<UIMouseClick>();
    click->effects.push_back(GameObject::Create("Spark"));
    ui.AddEventSystem();
    // The event system learns what the pointer is over in its own step: point first.
    ui.MoveMouse({200, 150});
    ui.Click({200, 150});
    ui.Click({200, 150});
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(reported, panel->transform());
    EXPECT_EQ(effectCount, 1u);
    // The panel covers x from 150 to 250 and y from 100 to 200, so (5, 5) is over no element and
    // the count stays at 2.
    ui.MoveMouse({5, 5});
    ui.Click({5, 5});
    EXPECT_EQ(reports, 2) << "off the UI: nothing";
    GameUIServices::Reset();
}

// Counts the pointer downs that reach it.
class DownCounter : public EventSystems::UIBehaviour, public EventSystems::IPointerDownHandler {
    ZEMBLE_COMPONENT(DownCounter, EventSystems::UIBehaviour)
public:
    int downs = 0;
    void OnPointerDown(EventSystems::PointerEventData&) override { ++downs; }
};

TEST_F(PointerTest, StackedPassElementsHandTheEventDownWithoutLooping) {
    // All three have the same size and place, and later ones lie on top. An event given to Top has
    // to pass through Middle, itself a pass element, to reach Bottom.
    auto* bottom = ui.Add<UI::Image>("Bottom", {100, 100});
    auto* counter = bottom->gameObject()->AddComponent<DownCounter>();
    auto* middle = ui.Add<UI::Image>("Middle", {100, 100});
    middle->gameObject()->AddComponent<UIRaycastPass>();
    auto* top = ui.Add<UI::Image>("Top", {100, 100});
    auto* pass = top->gameObject()->AddComponent<UIRaycastPass>();
    ui.AddEventSystem();
    auto e = Event({200, 150});
    e.pointerCurrentRaycast.gameObject = top->gameObject();
    pass->OnPointerDown(e);
    // Exactly one: the event arrives, and the two pass elements neither hand it back and forth nor
    // deliver it twice.
    EXPECT_EQ(counter->downs, 1);
    // The flag that marks a hand-over in progress has to be cleared afterwards, or the element
    // would look busy for the next event.
    EXPECT_FALSE(pass->passing());
}

TEST_F(PointerTest, APressedElementComesToTheFrontAndReturnsHome) {
    // The three siblings have indices 0, 1 and 2. Coming to the front means index 2 for First, and
    // home is the index it had before, 0.
    auto* first = ui.Add<UI::Image>("First", {50, 50});
    auto* activator = first->gameObject()->AddComponent<PressActivator>();
    ui.Add<UI::Image>("Second", {50, 50});
    ui.Add<UI::Image>("Third", {50, 50});
    ui.frames.Step();
    auto e = Event({0, 0});
    activator->OnPointerDown(e);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 2);
    activator->OnPointerExit(e);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);
    activator->OnPointerEnter(e);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 2) << "back on it while pressed: front again";
    activator->OnPointerUp(e);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);
    activator->OnPointerEnter(e);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0) << "not pressed: stays";
    // Hiding the element while it is pressed has to do the work of the pointer up that may not
    // come: put it back at index 0 and forget the press.
    activator->OnPointerDown(e);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);
    EXPECT_FALSE(activator->pressed());
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(TestClickable)
ZEMBLE_REGISTER_COMPONENT(DownCounter)

namespace {

// Below a pass element: its submit dismisses the pass element (destroys or hides it) and it
// counts the clicks that still reach it.
class DismissOnSubmit : public EventSystems::UIBehaviour, public EventSystems::ISubmitHandler, public EventSystems::IPointerClickHandler {
    ZEMBLE_COMPONENT(DismissOnSubmit, EventSystems::UIBehaviour)
public:
    // A handle rather than a raw pointer, so that it can be tested after the object has been
    // destroyed.
    Ref<GameObject> target;
    bool destroy = true;
    int submits = 0, clicks = 0;
    void OnSubmit(EventSystems::BaseEventData&) override {
        ++submits;
        if (!target) return;
        // Runs while the pass element is still in the middle of handing over the click, which is
        // the situation the test is about.
        if (destroy) Object::DestroyImmediate(target.get());
        else target->SetActive(false);
    }
    void OnPointerClick(EventSystems::PointerEventData&) override { ++clicks; }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(DismissOnSubmit)

TEST_F(PointerTest, APassElementDismissedByTheSubmitBelowPassesNothingMore) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        auto* bottom = ui.Add<UI::Image>("Bottom", {100, 100});
        auto* below = bottom->gameObject()->AddComponent<DismissOnSubmit>();
        auto* top = ui.Add<UI::Image>("Top", {100, 100});
        // Handles are needed because OnPointerClick may destroy the top object. After that call
        // the raw pointer top must not be used.
        Ref<GameObject> topObject(top->gameObject());
        Ref<UIRaycastPass> pass(top->gameObject()->AddComponent<UIRaycastPass>());
        below->target = topObject;
        below->destroy = destroy;
        ui.AddEventSystem();
        auto e = Event({200, 150});
        e.pointerCurrentRaycast.gameObject = top->gameObject();
        // The pass element gives the element below a submit first and then the click. Here the
        // submit takes the pass element away in between, so one submit and no click are expected.
        pass->OnPointerClick(e);
        EXPECT_EQ(below->submits, 1);
        EXPECT_EQ(below->clicks, 0) << "the click is not handed over after the pass element went";
        if (!destroy) {
            ASSERT_TRUE(pass);
            EXPECT_FALSE(pass->passing());
        }
        // Clears both elements so that the next turn's event meets its own pair. The top one is
        // still there in the hidden case and already gone in the destroyed one.
        Object::DestroyImmediate(bottom->gameObject());
        if (topObject) Object::DestroyImmediate(topObject.get());
    }
}

TEST_F(PointerTest, EveryDropListenerGetsTheDataWhenAnEarlierOneDestroysTheItem) {
    ui.AddEventSystem();
    auto* target = ui.Add<UIDrag>("Slot", {50, 50});
    target->isCanDrop = true;
    auto* item = ui.Add<UIDrag>("Item", {50, 50});
    // The text is too long to be stored inside the string object itself, so its characters live in
    // a separate allocation that is released with the last copy.
    item->SetDragData(std::any(std::string("a sword with a long enough name to live on the heap")));
    std::vector<std::string> got;
    target->ListenDropCallback([&](const std::any& data, GameObject* go) {
        got.push_back(std::any_cast<std::string>(data));
        // Destroys the dragged item, and the data it holds, between the two callbacks. OnDrop must
        // keep the data alive by itself until the last listener has read it.
        Object::DestroyImmediate(go);
    });
    target->ListenDropCallback([&](const std::any& data, GameObject*) { got.push_back(std::any_cast<std::string>(data)); });
    auto e = Event({200, 150});
    e.pointerDrag = item->gameObject();
    target->OnDrop(e);
    // Stops the test here if a listener was skipped, since the lines below index both entries.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[1], "a sword with a long enough name to live on the heap");
}
