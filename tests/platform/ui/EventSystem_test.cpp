/*
 * Drives simulated mouse and touch input through an event system and checks which objects receive
 * which events, and in what order. The fixtures build a scene, a test moves the pointer or queues
 * input for a frame, and Take hands over the lines that recorders and local handlers wrote. Other
 * tests bypass input and call RaycastAll, ExecuteEvents or UIEvent directly. The journal outlives
 * a test, so a test that compares its lines has to start from an empty one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventRecorder.h"
#include "support/UITestSupport.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/engine/physics/PolygonCollider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"

using namespace Zemble;
using namespace Zemble::UI;
using namespace Zemble::EventSystems;
using UITests::EventJournal;
using UITests::EventRecorder;
using UITests::UIScene;

ZEMBLE_REGISTER_COMPONENT(UITests::EventRecorder)

namespace {

using Lines = std::vector<std::string>;

// Copies the lines before clearing the journal, so the next call returns just what was noted in
// between. Calling it without using the result discards the lines so far.
Lines Take() {
    Lines lines = EventJournal();
    EventJournal().clear();
    return lines;
}

// Two images side by side on a panel, each with a recorder.
struct Board {
    UIScene ui;
    Image* panel = nullptr;
    Image* left = nullptr;
    Image* right = nullptr;
    Board() {
        // Drops lines left by an earlier test, which would otherwise show up in the first Take.
        EventJournal().clear();
        panel = ui.Add<Image>("Panel", {300, 200});
        // With the canvas centre at screen (200, 150), the panel covers x 50 to 350 and y 50 to
        // 250, Left covers x 70 to 170 and Right x 230 to 330. Points such as (5, 5) therefore
        // miss all three.
        left = ui.Add<Image>("Left", {100, 100}, {-80, 0}, panel->transform());
        right = ui.Add<Image>("Right", {100, 100}, {80, 0}, panel->transform());
        left->gameObject()->AddComponent<EventRecorder>();
        right->gameObject()->AddComponent<EventRecorder>();
        panel->gameObject()->AddComponent<EventRecorder>();
        ui.AddEventSystem();
    }
    Vector2 At(Graphic* g, Vector2 offset = {}) { return UIScene::ScreenCenter(g->rectTransform()) + offset; }
};

} // namespace

TEST(EventSystem, ClickGoesEnterDownUpClickOnTheObjectUnderThePointer) {
    Board b;
    b.ui.Click(b.At(b.left));
    // Enter runs from the object hit up to its ancestors, so the panel's line follows Left's
    // although the pointer is on Left. Down, up and click stay with Left, which has handlers of
    // its own.
    EXPECT_EQ(Take(), (Lines{"Left:enter", "Panel:enter", "Left:down", "Left:potential", "Left:up", "Left:click"}));
    // Moving across: left is exited, the shared panel stays entered.
    b.ui.MoveMouse(b.At(b.right));
    EXPECT_EQ(Take(), (Lines{"Left:exit", "Right:enter"}));
    b.ui.MoveMouse({5, 5});
    EXPECT_EQ(Take(), (Lines{"Right:exit", "Panel:exit"}));
}

TEST(EventSystem, AQuickSecondClickCountsTwoASlowOneStartsAgain) {
    Board b;
    auto* rec = b.left->GetComponent<EventRecorder>();
    b.ui.Click(b.At(b.left));
    EXPECT_EQ(rec->lastClickCount, 1);
    // One ordinary frame between the clicks keeps them close enough to count as a pair; the longer
    // step of 0.5 further down breaks the pair, and the count returns to 1.
    b.ui.frames.Step();
    b.ui.Click(b.At(b.left));
    EXPECT_EQ(rec->lastClickCount, 2);
    b.ui.frames.Step(1, 0.5);
    b.ui.Click(b.At(b.left));
    EXPECT_EQ(rec->lastClickCount, 1);
}

TEST(EventSystem, DragStartsOnlyPastTheThresholdAndDropsOnTheObjectBelow) {
    Board b;
    // The second argument leaves the button held, so the list ends at "potential" and the up waits
    // for Release.
    b.ui.Click(b.At(b.left), true);
    EXPECT_EQ(Take(), (Lines{"Left:enter", "Panel:enter", "Left:down", "Left:potential"}));
    b.ui.MoveMouse(b.At(b.left, {5, 0}));
    EXPECT_EQ(Take(), Lines{}) << "5 px is below the threshold";
    b.ui.MoveMouse(b.At(b.left, {15, 0}));
    // The move that passes the threshold sends both begin and the first drag. The offset of 15 is
    // measured from the press point, not from the 5 of the move before.
    EXPECT_EQ(Take(), (Lines{"Left:begin", "Left:drag"}));
    b.ui.MoveMouse(b.At(b.right));
    // Hovering goes on during a drag, so Right is entered, yet the drag event still goes to Left,
    // where it began.
    EXPECT_EQ(Take(), (Lines{"Left:exit", "Right:enter", "Left:drag"}));
    b.ui.Release();
    // Up and end go to the object that was pressed and dragged, drop to the one now under the
    // pointer, and drop comes before end.
    EXPECT_EQ(Take(), (Lines{"Left:up", "Right:drop", "Left:end"})) << "no click after a drag";

    // A small wobble keeps it a click.
    b.ui.Click(b.At(b.right), true);
    // Throws away the lines of the press, so that the last check sees just the wobble and the
    // release.
    Take();
    b.ui.MoveMouse(b.At(b.right, {5, 0}));
    b.ui.Release();
    EXPECT_EQ(Take(), (Lines{"Right:up", "Right:click"}));
}

TEST(EventSystem, ScrollReachesTheFirstScrollHandlerUpTheHierarchy) {
    Board b;
    auto* panelRec = b.panel->GetComponent<EventRecorder>();
    // Left's image stays and still takes the hit, but it no longer has a scroll handler, so the
    // search has to go on to its parent.
    Object::DestroyImmediate(b.left->GetComponent<EventRecorder>());
    b.ui.MoveMouse(b.At(b.left));
    Take();
    // Queued input is handled by the frame that follows, so the step has to come before the check.
    Input::QueueScroll({0, 3});
    b.ui.frames.Step();
    EXPECT_EQ(Take(), (Lines{"Panel:scroll"}));
    EXPECT_EQ(panelRec->lastScroll, Vector2(0, 3));
}

TEST(EventSystem, TouchesAreTrackedByFingerId) {
    Board b;
    auto* leftRec = b.left->GetComponent<EventRecorder>();
    Input::QueueTouch({7, b.At(b.left), TouchPhase::Began});
    Input::QueueTouch({9, b.At(b.right), TouchPhase::Began});
    b.ui.frames.Step();
    Lines lines = Take();
    // The panel is entered twice because hovering is tracked per pointer: once for finger 7
    // through Left, once for finger 9 through Right.
    EXPECT_EQ(lines, (Lines{"Left:enter", "Panel:enter", "Left:down", "Left:potential", "Right:enter", "Panel:enter", "Right:down",
                            "Right:potential"}));
    EXPECT_EQ(leftRec->lastPointerId, 7);
    EXPECT_TRUE(b.ui.eventSystem->IsPointerOverGameObject(7));
    EXPECT_TRUE(b.ui.eventSystem->IsPointerOverGameObject(9));
    // Finger 3 never touched the screen; an unknown id answers false.
    EXPECT_FALSE(b.ui.eventSystem->IsPointerOverGameObject(3));

    // Finger 9 lifts over its own object: up and click there only; finger 7 holds.
    Input::QueueTouch({7, b.At(b.left), TouchPhase::Stationary});
    Input::QueueTouch({9, b.At(b.right), TouchPhase::Ended});
    b.ui.frames.Step();
    // A lifted finger is no longer over anything, so exits follow the click. After a mouse click
    // the pointer stays where it is and no exit is sent.
    EXPECT_EQ(Take(), (Lines{"Right:up", "Right:click", "Right:exit", "Panel:exit"}));
    EXPECT_TRUE(b.ui.eventSystem->IsPointerOverGameObject(7));
    EXPECT_FALSE(b.ui.eventSystem->IsPointerOverGameObject(9));
}

TEST(EventSystem, IsPointerOverGameObjectFollowsTheMouse) {
    Board b;
    b.ui.MoveMouse(b.At(b.left));
    EXPECT_TRUE(b.ui.eventSystem->IsPointerOverGameObject());
    b.ui.MoveMouse({2, 2});
    EXPECT_FALSE(b.ui.eventSystem->IsPointerOverGameObject());
}

namespace {

// Two overlay canvases with one image each at the same place.
struct TwoCanvases {
    UIScene ui;
    Canvas* top = nullptr;
    Image* low = nullptr;
    Image* high = nullptr;
    TwoCanvases() {
        low = ui.Add<Image>("Low", {100, 100});
        GameObject* go = GameObject::Create("Top");
        top = go->AddComponent<Canvas>();
        go->AddComponent<GraphicRaycaster>();
        // The parent passed here puts High in the second canvas, while Low went into the scene's
        // own. Neither is given an offset, so a ray at the centre meets both.
        high = ui.Add<Image>("High", {100, 100}, {}, top->rectTransform());
        ui.AddEventSystem();
    }
    // Casts at one screen point and returns the names of the objects hit in the order RaycastAll
    // gives, front first.
    std::vector<std::string> Hits(Vector2 at) {
        PointerEventData data(ui.eventSystem);
        data.position = at;
        std::vector<RaycastResult> results;
        ui.eventSystem->RaycastAll(data, results);
        std::vector<std::string> names;
        for (auto& r : results) names.push_back(r.gameObject->name());
        return names;
    }
};

} // namespace

TEST(Raycast, HigherSortingOrderComesFirstAcrossCanvases) {
    TwoCanvases t;
    Vector2 centre(200, 150);
    // The scene's own canvas keeps the order it was made with. The values 10 and -1 put Top on
    // either side of it, which swaps the two hits without moving anything.
    t.top->SetSortingOrder(10);
    EXPECT_EQ(t.Hits(centre), (Lines{"High", "Low"}));
    t.top->SetSortingOrder(-1);
    EXPECT_EQ(t.Hits(centre), (Lines{"Low", "High"}));
}

TEST(Raycast, LaterSiblingsAreInFrontWithinACanvas) {
    UIScene ui;
    auto* back = ui.Add<Image>("Back", {200, 200});
    // Front is a child of Back and so lies before it. Sibling is added to the canvas after Back
    // and lies before Back and its child alike, which gives Sibling, Front, Back.
    ui.Add<Image>("Front", {50, 50}, {}, back->transform());
    ui.Add<Image>("Sibling", {50, 50});
    ui.AddEventSystem();
    PointerEventData data(ui.eventSystem);
    data.position = {200, 150};
    std::vector<RaycastResult> results;
    ui.eventSystem->RaycastAll(data, results);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].gameObject->name(), "Sibling");
    EXPECT_EQ(results[1].gameObject->name(), "Front");
    EXPECT_EQ(results[2].gameObject->name(), "Back");
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_EQ(results[0].screenPosition, Vector2(200, 150));
}

TEST(Raycast, SkipsWhatCannotBeHit) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can capture nothing and reach the
        // parent through the target they are given.
        void (*change)(Image* target);
    };
    const Case cases[] = {
        {"not a ray-cast target", [](Image* g) { g->SetRaycastTarget(false); }},
        {"culled", [](Image* g) { g->canvasRenderer()->SetCull(true); }},
        {"under a group that lets rays through",
         [](Image* g) { g->transform()->parent()->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
        {"turned away", [](Image* g) { g->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0)); }},
        {"disabled", [](Image* g) { g->SetEnabled(false); }},
        {"outside its parent's mask", [](Image* g) { g->transform()->parent()->gameObject()->AddComponent<Mask>(); }},
        {"outside its parent's rectangle mask", [](Image* g) { g->transform()->parent()->gameObject()->AddComponent<RectMask2D>(); }},
        {"refused by its alpha", [](Image* g) {
             // All four pixels have alpha 0, below the threshold of 0.5 set at the end, so no
             // point of the image can be hit.
             Texture2D* tex = Object::Create<Texture2D>(2, 2);
             for (int y = 0; y < 2; ++y)
                 for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, Color(1, 1, 1, 0));
             tex->Apply();
             g->SetSprite(Sprite::Create(tex, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f)));
             g->alphaHitTestMinimumThreshold = 0.5f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIScene ui;
        // Holder sits 150 to the right of the centre and Target 150 to the left of Holder, so
        // Target lies at the canvas centre, wholly outside its 10 by 10 parent. The ray thus meets
        // Target alone, and a mask on Holder cuts Target off completely.
        auto* holder = ui.Add<Image>("Holder", {10, 10}, {150, 0});
        auto* target = ui.Add<Image>("Target", {100, 100}, {-150, 0}, holder->transform());
        holder->rectTransform()->SetSizeDelta({10, 10});
        ui.AddEventSystem();
        PointerEventData data(ui.eventSystem);
        data.position = UIScene::ScreenCenter(target->rectTransform());
        std::vector<RaycastResult> results;
        ui.eventSystem->RaycastAll(data, results);
        // Without this check a case could pass because the ray missed from the start.
        ASSERT_EQ(results.size(), 1u) << "hit before the change";
        c.change(target);
        ui.Update();
        // The vector still holds the hit from the first cast, so the check for an empty one also
        // relies on RaycastAll clearing it.
        ui.eventSystem->RaycastAll(data, results);
        EXPECT_TRUE(results.empty());
    }
}

TEST(ExecuteEvents, EveryEnabledHandlerOfTheObjectRuns) {
    UIScene ui;
    EventJournal().clear();
    auto* go = ui.Add<Image>("Target", {10, 10})->gameObject();
    auto* first = go->AddComponent<EventRecorder>();
    go->AddComponent<EventRecorder>();
    PointerEventData data;
    EXPECT_TRUE(ExecuteEvents::Execute<IPointerClickHandler>(go, data, ExecuteEvents::pointerClickHandler));
    EXPECT_EQ(Take(), (Lines{"Target:click", "Target:click"}));
    first->SetEnabled(false);
    EXPECT_TRUE(ExecuteEvents::Execute<IPointerClickHandler>(go, data, ExecuteEvents::pointerClickHandler));
    EXPECT_EQ(Take(), (Lines{"Target:click"}));
    // Nothing on the object handles submit, so Execute reports false; the two calls above returned
    // true because at least one handler ran.
    EXPECT_FALSE(ExecuteEvents::Execute<ISubmitHandler>(go, data, ExecuteEvents::submitHandler));
}

TEST(ExecuteEvents, HierarchyReachesTheFirstParentWithAHandler) {
    UIScene ui;
    EventJournal().clear();
    auto* parent = ui.Add<Image>("Parent", {10, 10});
    auto* child = ui.Add<Image>("Child", {10, 10}, {}, parent->transform());
    parent->gameObject()->AddComponent<EventRecorder>();
    PointerEventData data;
    GameObject* handled = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(child->gameObject(), data, ExecuteEvents::pointerDownHandler);
    EXPECT_EQ(handled, parent->gameObject());
    EXPECT_EQ(Take(), (Lines{"Parent:down"}));
    // GetEventHandler searches upwards from the child and finds the parent, whereas CanHandleEvent
    // looks at the given object alone and so is false for the child.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerDownHandler>(child->gameObject()), parent->gameObject());
    EXPECT_FALSE(ExecuteEvents::CanHandleEvent<IPointerDownHandler>(child->gameObject()));
}

namespace {

// Destroys its own object on click, and once re-enters the event system.
class SelfDestroyer : public UIBehaviour, public IPointerClickHandler, public IPointerDownHandler {
    ZEMBLE_COMPONENT(SelfDestroyer, UIBehaviour)
public:
    void OnPointerDown(PointerEventData& d) override {
        // A nested cast and send, as pass-through components do.
        std::vector<RaycastResult> results;
        EventSystem::current()->RaycastAll(d, results);
        // Leaving out its own object matters: sending the event there would call this method again
        // and recurse without end.
        for (auto& r : results)
            if (r.gameObject.get() != gameObject()) ExecuteEvents::Execute<IPointerDownHandler>(r.gameObject.get(), d, ExecuteEvents::pointerDownHandler);
    }
    void OnPointerClick(PointerEventData&) override {
        // The line is written first because the next call destroys this component while its method
        // is still running. No member may be touched after that.
        EventJournal().push_back("destroy");
        Object::DestroyImmediate(gameObject());
    }
};

class Disabler : public UIBehaviour, public IPointerDownHandler {
    ZEMBLE_COMPONENT(Disabler, UIBehaviour)
public:
    // Switches the current event system off in the middle of a press that this same system is
    // delivering.
    void OnPointerDown(PointerEventData&) override { EventSystem::current()->SetEnabled(false); }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(SelfDestroyer)
ZEMBLE_REGISTER_COMPONENT(Disabler)

TEST(ExecuteEvents, AHandlerMayDestroyItsObjectOrStopTheEventSystem) {
    Board b;
    auto* go = b.left->gameObject();
    // Left now carries a recorder, the destroyer and a second recorder, in that order. Handlers
    // run in the order they were added, which is what the count of one "Left:click" below depends
    // on.
    go->AddComponent<SelfDestroyer>();
    go->AddComponent<EventRecorder>();
    b.ui.Click(b.At(b.left));
    Lines lines = Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "destroy"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Panel:down"), lines.end()) << "the nested send reached the panel";
    // Two recorders: the one before the destroyer hears the click, the one after died with the object.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Left:click"), 1);
    // Two endings are accepted: the destruction itself, or the pointer leaving the panel
    // afterwards.
    EXPECT_EQ(lines.back() == "destroy" || lines.back() == "Panel:exit", true);
    b.ui.MoveMouse(b.At(b.right));
    lines = Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Right:enter"), lines.end());

    // Right already has a recorder, which runs before the Disabler, so "Right:down" is noted
    // before the system stops. No enter is expected, since the move above already brought the
    // pointer there.
    b.right->gameObject()->AddComponent<Disabler>();
    b.ui.Click(b.At(b.right));
    // Stopping leaves what the pointer was over; nothing else of the click runs.
    EXPECT_EQ(Take(), (Lines{"Right:down", "Right:exit", "Panel:exit"}));
    EXPECT_FALSE(b.ui.eventSystem->isActiveAndEnabled());
    b.ui.Click(b.At(b.right));
    EXPECT_EQ(Take(), Lines{});
}

namespace {

class ClickOverride : public EventTrigger {
    ZEMBLE_COMPONENT(ClickOverride, EventTrigger)
public:
    // The base method is not called, so a click entry in the trigger list does not run for this
    // class. Scroll is not overridden and still reaches its entry.
    void OnPointerClick(PointerEventData&) override { EventJournal().push_back("override:click"); }
};

template <class Trigger>
void AddEntries(Trigger* trigger) {
    for (auto id : {EventTriggerType::PointerClick, EventTriggerType::Scroll}) {
        EventTrigger::Entry entry;
        entry.eventID = id;
        // The id is captured by value because the callback runs long after the loop variable is
        // gone. A "?" is added if the data is not pointer data, so the expected lines check the
        // type passed as well.
        entry.callback.AddListener(Events::UIAction<BaseEventData*>([id](BaseEventData* data) {
            EventJournal().push_back(std::string(id == EventTriggerType::Scroll ? "entry:scroll" : "entry:click") +
                                     (dynamic_cast<PointerEventData*>(data) ? "" : "?"));
        }));
        trigger->triggers.push_back(entry);
    }
}

} // namespace

ZEMBLE_REGISTER_COMPONENT(ClickOverride)

TEST(EventTrigger, EntriesRunUnlessASubclassOverridesThatEvent) {
    for (bool subclass : {false, true}) {
        SCOPED_TRACE(subclass ? "subclass" : "base");
        UIScene ui;
        EventJournal().clear();
        auto* image = ui.Add<Image>("Target", {100, 100});
        if (subclass) AddEntries(image->gameObject()->AddComponent<ClickOverride>());
        else AddEntries(image->gameObject()->AddComponent<EventTrigger>());
        ui.AddEventSystem();
        ui.Click({200, 150});
        Input::QueueScroll({0, 1});
        ui.frames.Step();
        if (subclass) EXPECT_EQ(Take(), (Lines{"override:click", "entry:scroll"}));
        else EXPECT_EQ(Take(), (Lines{"entry:click", "entry:scroll"}));
    }
}

TEST(UIEvent, ChangesDuringInvokeWaitForTheNextCall) {
    // Invoke(1) runs first, which notes 1, removes second and adds a third listener. The call
    // still works through the listeners it started with, so second notes 10 and the new one stays
    // silent. Once first is removed too, Invoke(2) reaches just the third, which notes 2 * 100 =
    // 200.
    Events::UIEvent<int> event;
    std::vector<int> seen;
    Events::UIAction<int> second([&](int v) { seen.push_back(v * 10); });
    Events::UIAction<int> first([&](int v) {
        seen.push_back(v);
        event.RemoveListener(second);
        event.AddListener(Events::UIAction<int>([&](int w) { seen.push_back(w * 100); }));
    });
    event.AddListener(first);
    event.AddListener(second);
    event.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 10}));
    seen.clear();
    event.RemoveListener(first);
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{200}));
    event.RemoveAllListeners();
    EXPECT_EQ(event.GetListenerCount(), 0);
}

namespace {

// An invisible graphic hit only inside the polygon collider on its object (screen points on
// overlay canvases).
class PolygonBlock : public Graphic {
    ZEMBLE_COMPONENT(PolygonBlock, Graphic)
public:
    // Replaces the base test altogether. With an event camera the answer is no, and an object
    // without a polygon collider is never hit.
    bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) override {
        if (eventCamera) return false;
        auto* polygon = GetComponent<PolygonCollider2D>();
        return polygon && polygon->OverlapPoint(screenPoint);
    }

protected:
    // Leaves the mesh empty, so nothing is drawn; the hit test above does not look at the mesh.
    void OnPopulateMesh(VertexHelper& vh) override { vh.Clear(); }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(PolygonBlock)

TEST(Raycast, AGraphicRefusingOutsideItsPolygonLetsThePointerThrough) {
    UIScene ui;
    EventJournal().clear();
    auto* behind = ui.Add<Image>("Behind", {200, 200});
    behind->gameObject()->AddComponent<EventRecorder>();
    auto* block = ui.Add<PolygonBlock>("Block", {200, 200});
    // A triangle over the lower-left half of the block, in its own space.
    block->gameObject()->AddComponent<PolygonCollider2D>()->SetPoints({{-100, -100}, {-100, 100}, {100, -100}});
    block->gameObject()->AddComponent<EventRecorder>();
    ui.AddEventSystem();
    Vector2 centre(200, 150);
    ui.Click(centre + Vector2(-50, -50));
    EXPECT_EQ(std::count(EventJournal().begin(), EventJournal().end(), "Block:click"), 1);
    EXPECT_EQ(std::count(EventJournal().begin(), EventJournal().end(), "Behind:click"), 0);
    EventJournal().clear();
    ui.frames.Step();
    ui.Click(centre + Vector2(50, 50));
    EXPECT_EQ(std::count(EventJournal().begin(), EventJournal().end(), "Block:click"), 0);
    EXPECT_EQ(std::count(EventJournal().begin(), EventJournal().end(), "Behind:click"), 1);
}
