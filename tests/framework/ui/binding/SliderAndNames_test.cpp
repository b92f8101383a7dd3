// The slider binder's glides on the stepped clock, and the name table.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BindingTestSupport.h"
#include "framework/ui/binding/UINameTable.h"
#include "framework/ui/binding/UIVariableBindSlider.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"

using namespace Takrel;
using BindingTests::BindingScene;
using BindingTests::MakeTable;
using BindingTests::Variable;
using Zemble::GameObject;
using Tween = UIVariableBindSlider::TweenType;

// Each case builds a new scene, shows the start value, writes the target and records the slider
// after every frame. The recorded path then tells the direction of travel, whether the bar passed
// over an end, and how many frames were needed.
TEST(UIVariableBindSlider, GlidesOnTheSteppedClock) {
    struct Case {
        const char* label;
        Tween type;
        float speed, start, target;
        // Differs from the target where the bar cannot follow it: a target of 1.5 ends at 1.0.
        float final;
        bool wraps;   // passes an end of the bar and restarts at the other
        // At speed 1 a frame of 0.05 s moves the bar by 0.05. From 0.8 up through the top to 0.3
        // is 0.2 + 0.3 = 0.5, which is ten frames, and 11 leaves one to spare.
        int maxFrames; // frames until the glide ends, at 20 frames per second
    };
    const Case cases[] = {
        {"increase through the top", Tween::IncreaseOnly, 1, 0.8f, 0.3f, 0.3f, true, 11},
        {"increase straight", Tween::IncreaseOnly, 1, 0.8f, 0.9f, 0.9f, false, 2},
        {"decrease through the bottom", Tween::DecreaseOnly, 1, 0.2f, 0.7f, 0.7f, true, 11},
        {"both ways, down", Tween::DoubleWay, 1, 0.5f, 0.2f, 0.2f, false, 6},
        {"a target above the maximum", Tween::IncreaseOnly, 1, 0.5f, 1.5f, 1.0f, false, 10},
        {"no speed jumps", Tween::IncreaseOnly, 0, 0.8f, 0.3f, 0.3f, false, 0},
    };
    for (const Case& c : cases) {
        BindingScene scene;
        auto* root = GameObject::Create("Root");
        auto* table = MakeTable(root, {Variable("Hp", UIVariableType::Float)});
        auto hp = table->FindVariable("Hp");
        hp->InitFloat(c.start);
        GameObject* go = GameObject::Create("Bar");
        // Held inactive until the name, type and speed are set, so the binder first wakes with its
        // settings complete and under the parent that has the table.
        go->SetActive(false);
        go->transform()->SetParent(root->transform(), false);
        auto* slider = go->AddComponent<Zemble::UI::Slider>();
        auto* bind = go->AddComponent<UIVariableBindSlider>();
        bind->valueBind = "Hp";
        bind->tweenType = c.type;
        bind->tweenSpeed = c.speed;
        go->SetActive(true);
        ASSERT_FLOAT_EQ(slider->value(), c.start) << c.label;
        hp->SetFloat(c.target);
        // Starts after the write: with speed 0 the bar should already stand at 0.3 here, since
        // that case allows no counted frame.
        std::vector<float> path{slider->value()};
        int frames = 0;
        // Runs until the bar rests (a glide landing within the approximate test of its target
        // rests there with the glide flag still up, moving no more).
        while (bind->playingTween && frames < 100) {
            scene.frames.Step(1, 0.05);
            if (slider->value() == path.back()) break;
            path.push_back(slider->value());
            ++frames;
        }
        EXPECT_TRUE(!bind->playingTween || Zemble::Mathf::Approximately(slider->value(), c.final)) << c.label;
        EXPECT_LE(frames, c.maxFrames) << c.label;
        EXPECT_NEAR(slider->value(), c.final, 1e-5) << c.label;
        bool wrapped = false;
        for (std::size_t i = 1; i < path.size(); ++i) {
            const float d = path[i] - path[i - 1];
            // A usual step is 0.05 and a restart at the other end is a jump of nearly 1, so half
            // the bar separates them. The jump itself is left out of the direction checks.
            if (std::abs(d) > 0.5f) wrapped = true;
            else if (c.type == Tween::IncreaseOnly) { EXPECT_GE(d, 0) << c.label << " frame " << i; }
            else if (c.type == Tween::DecreaseOnly) { EXPECT_LE(d, 0) << c.label << " frame " << i; }
        }
        EXPECT_EQ(wrapped, c.wraps) << c.label;
    }
}

TEST(UIVariableBindSlider, AnInitialisedValueEndsAGlide) {
    BindingScene scene;
    auto* root = GameObject::Create("Root");
    auto* table = MakeTable(root, {Variable("Hp", UIVariableType::Float)});
    auto hp = table->FindVariable("Hp");
    GameObject* go = GameObject::Create("Bar");
    go->SetActive(false);
    go->transform()->SetParent(root->transform(), false);
    auto* slider = go->AddComponent<Zemble::UI::Slider>();
    auto* bind = go->AddComponent<UIVariableBindSlider>();
    bind->valueBind = "Hp";
    bind->tweenType = Tween::DoubleWay;
    bind->SetTweenSpeed(1);
    go->SetActive(true);
    hp->SetFloat(1);
    scene.frames.Step(2, 0.05);
    // The glide towards 1 has run two frames of 0.05, so it stands at 0.1 and is still under way
    // when the next line initialises the value.
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5);
    hp->InitFloat(0.6f);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    EXPECT_FALSE(bind->playingTween);
    // A glide still alive would carry the bar on from 0.6 in these two frames.
    scene.frames.Step(2, 0.05);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
}

TEST(UINameTable, FindsAuthoredAndAddedObjectsByExactName) {
    BindingScene scene;
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* names = root->AddComponent<UINameTable>();
    names->binds = std::vector<BindPair>{{"Close", Zemble::Ref<Zemble::Object>(a)}};
    // Add turns the authored pairs into the map before it tries its own, so Close already belongs
    // to a and b is turned away.
    EXPECT_FALSE(names->Add("Close", b)) << "the authored pairs come first";
    EXPECT_EQ(names->Find("Close"), a);
    EXPECT_EQ(names->Find("close"), nullptr);
    EXPECT_FALSE(names->binds.has_value()) << "released once the map is built";
    EXPECT_TRUE(names->Add("Open", b));
    EXPECT_EQ(names->Find("Open"), b);
    EXPECT_THROW(names->Find(static_cast<const char*>(nullptr)), Zemble::ArgumentNullException);

    auto* dup = GameObject::Create("Dup")->AddComponent<UINameTable>();
    dup->binds = std::vector<BindPair>{{"X", Zemble::Ref<Zemble::Object>(a)}, {"X", Zemble::Ref<Zemble::Object>(b)},
                                       {"Y", Zemble::Ref<Zemble::Object>(b)}};
    // Pairs enter the map in order: X goes to a, the second X throws, and Y is never reached. The
    // later look-ups use this partial map and do not throw again.
    EXPECT_THROW(dup->Find("X"), Zemble::ArgumentException);
    EXPECT_EQ(dup->Find("X"), a);
    EXPECT_EQ(dup->Find("Y"), nullptr);
    // The pairs are released at the end of a full build, which this one never reached.
    EXPECT_TRUE(dup->binds.has_value());
}
