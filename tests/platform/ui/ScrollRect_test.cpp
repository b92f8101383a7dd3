/*
 * Drives a scroll view with simulated pointer, wheel and frame steps, and checks where its content
 * ends up and which change events it raises. Every test builds its own ScrollScene, which
 * assembles the view, content and event system, runs one frame and empties the event list. A drag
 * starts with the button held down, crosses the drag threshold, and goes on until the test
 * releases it. Positions compare directly with pointer offsets, since the content's
 * anchoredPosition starts at (0, 0) and grows to the right and upwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EventRecorder.h"
#include "support/UITestSupport.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

using namespace Zemble;
using namespace Zemble::UI;
using UITests::UIScene;

namespace {

// A 300 x 300 view over 1000 x 1000 content pinned at its top-left corner, on an 800 x 600 screen.
struct ScrollScene {
    // Declared before ui, so it is destroyed after it: the listener added in the constructor
    // writes here through `this` for as long as the scene lives. That captured pointer also means
    // a ScrollScene must stay where it was built.
    std::vector<Vector2> changes;
    UIScene ui{800, 600};
    Image* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;

    explicit ScrollScene(ScrollRect::MovementType type) {
        view = ui.Add<Image>("View", {300, 300});
        GameObject* go = GameObject::Create("Content");
        content = go->AddComponent<RectTransform>();
        content->SetParent(view->transform(), false);
        // Anchors and pivot all sit at the top-left corner, so anchoredPosition is the offset
        // between the content's corner and the view's. Negative x shows what lies to the right,
        // positive y what lies below.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({1000, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->movementType = type;
        scroll->onValueChanged.AddListener(Events::UIAction<Vector2>([this](Vector2 v) { changes.push_back(v); }));
        ui.AddEventSystem();
        // The first frame settles the layout; anything it raises is cleared so that a test sees
        // only the changes it causes itself.
        ui.frames.Step();
        changes.clear();
    }
    Vector2 centre() const { return UIScene::ScreenCenter(view->rectTransform()); }
    // Press at the centre, move past the threshold (the drag begins there), then by `by`.
    void DragBy(Vector2 by) {
        // Passing true keeps the button down. DragBy never lets go, so a test can move further and
        // must call Release when it needs the drag to end.
        ui.Click(centre(), true);
        ui.MoveMouse(centre() + Vector2(0, 20));
        ui.MoveMouse(centre() + Vector2(0, 20) + by);
    }
};

} // namespace

TEST(ScrollRect, DragFollowsThePointer) {
    ScrollScene s(ScrollRect::MovementType::Elastic);
    // Another drag handler on the object (a list on the scroll view) hears the same drag.
    s.view->gameObject()->AddComponent<UITests::EventRecorder>();
    // The journal is shared, so older entries go first. `heard` below is a reference, which is why
    // it also shows the "View:end" recorded after it was taken.
    UITests::EventJournal().clear();
    s.DragBy({-50, 100});
    const auto& heard = UITests::EventJournal();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "View:begin"), heard.end());
    EXPECT_EQ(s.content->anchoredPosition(), Vector2(-50, 100));
    EXPECT_FALSE(s.changes.empty()) << "movement raises onValueChanged";
    // The 20 units spent on crossing the threshold don't move the content, so a pointer at 220
    // above the centre gives 200.
    s.ui.MoveMouse(s.centre() + Vector2(-100, 220));
    EXPECT_EQ(s.content->anchoredPosition(), Vector2(-100, 200));
    s.ui.Release();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "View:end"), heard.end());
    s.changes.clear();
    // Ends any speed the drag left behind. The content at (-100, 200) is inside its range, so
    // there is no spring back either, and three idle frames must raise nothing.
    s.scroll->StopMovement();
    s.ui.frames.Step(3);
    EXPECT_TRUE(s.changes.empty()) << "nothing moves, nothing is raised";
}

TEST(ScrollRect, ClampedStopsAtTheEdge) {
    ScrollScene s(ScrollRect::MovementType::Clamped);
    s.DragBy({60, -100});
    EXPECT_EQ(s.content->anchoredPosition(), Vector2(0, 0)) << "the top-left corner is already showing";
    // The content can travel 1000 - 300 = 700 on each axis. The pointer asks for (-2000, 2000)
    // once the threshold is taken off, and is held at (-700, 700).
    s.ui.MoveMouse(s.centre() + Vector2(-2000, 2020));
    EXPECT_EQ(s.content->anchoredPosition(), Vector2(-700, 700)) << "the far corner at the view's";
}

TEST(ScrollRect, ElasticGivesWayAndSpringsBack) {
    ScrollScene s(ScrollRect::MovementType::Elastic);
    s.DragBy({0, -100});
    // Negative y pulls the content's top edge below the view's top, which opens a gap that the
    // elastic mode resists.
    float pulled = s.content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100) << "past the edge it follows less than the pointer";
    s.ui.Release();
    s.ui.frames.Step();
    float after = s.content->anchoredPosition().y;
    EXPECT_GT(after, pulled);
    s.ui.frames.Step(30);
    EXPECT_NEAR(s.content->anchoredPosition().y, 0, 0.5f);
}

TEST(ScrollRect, InertiaCarriesOnAndDecays) {
    // Unrestricted has no edge to stop or pull the content, so the speed changes below come from
    // inertia alone.
    ScrollScene s(ScrollRect::MovementType::Unrestricted);
    s.ui.Click(s.centre(), true);
    // Several steps of 20 instead of one jump, so the drag has a steady speed to hand over on
    // release.
    for (int i = 1; i <= 5; ++i) s.ui.MoveMouse(s.centre() + Vector2(0, 20.0f * i));
    s.ui.Release();
    float speed = s.scroll->velocity().y;
    EXPECT_GT(speed, 0) << "the drag left it moving";
    float y = s.content->anchoredPosition().y;
    for (int i = 0; i < 5; ++i) {
        s.ui.frames.Step();
        EXPECT_GT(s.content->anchoredPosition().y, y);
        EXPECT_LT(s.scroll->velocity().y, speed);
        y = s.content->anchoredPosition().y;
        speed = s.scroll->velocity().y;
    }
    s.ui.frames.Step(200);
    // Compared with exact zero: a speed that only shrank by a factor each frame would never get
    // there, so this needs the cut-off for slow movement.
    EXPECT_EQ(s.scroll->velocity(), Vector2::zero) << "slow enough, it stops";

    s.scroll->inertia = false;
    s.ui.Click(s.centre(), true);
    for (int i = 1; i <= 5; ++i) s.ui.MoveMouse(s.centre() + Vector2(0, 20.0f * i));
    s.ui.Release();
    y = s.content->anchoredPosition().y;
    s.ui.frames.Step();
    EXPECT_EQ(s.content->anchoredPosition().y, y) << "without inertia it stops with the pointer";
}

TEST(ScrollRect, NormalizedPositionRoundTrip) {
    ScrollScene s(ScrollRect::MovementType::Elastic);
    EXPECT_EQ(s.scroll->normalizedPosition(), Vector2(0, 1)) << "left end and top showing";
    // Vertical 1 is the top and 0 the bottom, so 0.75 means a quarter of the way down: (1 - 0.75)
    // * 700 = 175 up. Horizontally 0.25 * 700 = 175 to the left.
    s.scroll->SetNormalizedPosition({0.25f, 0.75f});
    Vector2 back = s.scroll->normalizedPosition();
    EXPECT_NEAR(back.x, 0.25f, 1e-4f);
    EXPECT_NEAR(back.y, 0.75f, 1e-4f);
    // 700 of content is hidden on each axis.
    EXPECT_NEAR(s.content->anchoredPosition().x, -175, 0.01f);
    EXPECT_NEAR(s.content->anchoredPosition().y, 175, 0.01f);
    s.ui.frames.Step();
    // Both axes changed in one call, yet just one event has arrived by the end of the next frame.
    ASSERT_EQ(s.changes.size(), 1u);
    EXPECT_NEAR(s.changes[0].x, 0.25f, 1e-4f);
    s.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(s.content->anchoredPosition().y, 700, 0.01f);
}

TEST(ScrollRect, ScrollMovesTheContentBySensitivity) {
    ScrollScene s(ScrollRect::MovementType::Clamped);
    s.scroll->horizontal = false;
    s.scroll->scrollSensitivity = 10;
    s.ui.MoveMouse(s.centre());
    // A wheel step of -3 times the sensitivity of 10 moves the content 30 up. The later +10 asks
    // for 100 down from there, to -70, and is clamped to 0.
    Input::QueueScroll({0, -3});
    s.ui.frames.Step();
    EXPECT_EQ(s.content->anchoredPosition(), Vector2(0, 30)) << "scrolling down shows what is below";
    Input::QueueScroll({0, 10});
    s.ui.frames.Step();
    EXPECT_EQ(s.content->anchoredPosition(), Vector2(0, 0)) << "clamped at the top";
}
