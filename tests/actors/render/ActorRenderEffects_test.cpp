/*
 * Checks the dissolve, fade and blink effects by starting them on the actor and moving time by
 * hand with frames.Step. After the steps the tests read what the effect left on a renderer's own
 * material copy and compare it with numbers worked out beside it. The effects carry running state
 * and recorded material values, so the order of material writes, play calls and steps within a
 * test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ActorRenderWorld.h"
#include "actors/render/ActorRenderDissolveEffect.h"
#include "actors/render/ActorRenderFadeEffect.h"
#include "platform/engine/assets/Texture2D.h"

using namespace ActorRenderTests;
using Zemble::Material;

namespace {

// The clamp makes a share above 1 land on b. Lerp(-1, 1.01, 0.1) gives -0.799, the first dissolve
// amount of the forward test.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

class ActorRenderEffectsTest : public ::testing::Test, public ActorRenderWorld {
protected:
    ActorRenderEffectsTest() { noise = Zemble::Object::Create<Zemble::Texture2D>(4, 4); }
    float Amount(size_t i) { return MaterialAt(i)->GetFloat(Id("_DissolveAmount")); }
    float Alpha(size_t i) { return MaterialAt(i)->GetColor(Id("_MainColor")).a; }
    float Rim(size_t i) { return MaterialAt(i)->GetFloat(Id("_RimIntensity")); }
    void SetAlpha(size_t i, float a) {
        Zemble::Color c = MaterialAt(i)->GetColor(Id("_MainColor"));
        c.a = a;
        MaterialAt(i)->SetColor(Id("_MainColor"), c);
    }
    // The cast relies on the DissolveEffect type giving this class. The lookup makes the effect
    // when the actor has none, so getting one back does not show that it was played.
    ActorRenderDissolveEffect* Dissolve() {
        return static_cast<ActorRenderDissolveEffect*>(actor->GetOrCreateEffect(ActoRenderEffectType::DissolveEffect));
    }

    Zemble::Texture2D* noise = nullptr;
    // Seconds in one step; a fade of 0.5 s then moves the alpha by 0.2 in a step.
    static constexpr double kFrame = 0.1;
};

TEST_F(ActorRenderEffectsTest, ForwardDissolveFollowsItsCurveAndEndsOnceAtAlphaPointFour) {
    actorObject->transform()->SetPosition({10, 0, 0});
    actor->PlayDissolveEffect(Zemble::Color(1, 0, 0, 1), 0.5f, 1.0f, false, noise);
    EXPECT_EQ(Amount(0), -1.0f);
    EXPECT_EQ(MaterialAt(0)->GetVector(Id("_ClipRectTopRight")), Zemble::Vector4(11, 2, 1, 0));
    EXPECT_TRUE(MaterialAt(0)->IsKeywordEnabled("ENABLE_FLOW"));

    // The amount and the clip top move from the material's current value by a growing share;
    // the frame after the amount reaches 1 completes.
    float a = -1.0f, top = 2.0f, progress = 0.0f;
    int frame = 0;
    // The loop runs on the test's own amount, so it ends even if the effect stands still. The
    // distance to 1.01 is multiplied by 0.9, 0.8, 0.7 and so on; after eight frames about 0.0073
    // of the first 2.01 is left, the amount is 1.0027 and the loop stops.
    while (a < 1.0f) {
        frames.Step(1, kFrame);
        ++frame;
        progress += static_cast<float>(kFrame);
        a = std::min(Lerp(a, 1.01f, progress), 1.01f);
        top = Lerp(top, -1.0f, progress / 5.5f);
        ASSERT_NEAR(Amount(3), a, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(MaterialAt(3)->GetVector(Id("_ClipRectTopRight")).y, top, 1e-4f) << "frame " << frame;
        ASSERT_TRUE(Dissolve()->IsPlaying()) << "frame " << frame;
    }
    EXPECT_LE(frame, 10) << "done by the time the progress reaches 1";
    frames.Step(1, kFrame);
    EXPECT_FALSE(Dissolve()->IsPlaying());
    for (size_t i = 0; i < kItems; ++i) {
        Material* m = MaterialAt(i);
        EXPECT_FLOAT_EQ(Alpha(i), 0.4f) << i;
        EXPECT_EQ(m->renderQueue(), 3000);
        EXPECT_EQ(m->GetFloat(Id("_SrcBlend")), 5.0f);
        EXPECT_EQ(m->GetFloat(Id("_EnableOutline")), 0.0f);
        EXPECT_FALSE(m->IsKeywordEnabled("ENABLE_DISSOLVE"));
        EXPECT_FALSE(m->IsKeywordEnabled("ENABLE_FLOW"));
        EXPECT_TRUE(m->IsKeywordEnabled("ENABLE_ALPHA_BLEND"));
    }
    // Completion called the alpha once: the reset brings back the blends from before.
    actor->ResetActorAlpha();
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_SrcBlend")), 1.0f);
    EXPECT_EQ(MaterialAt(3)->GetFloat(Id("_DstBlend")), 0.0f);
}

TEST_F(ActorRenderEffectsTest, ReverseDissolveStartsHiddenAndEndsVisible) {
    actor->PlayDissolveEffect(Zemble::Color(1, 1, 1, 1), 0.5f, 1.0f, true, noise);
    EXPECT_EQ(Amount(1), 1.0f);
    EXPECT_EQ(MaterialAt(1)->GetVector(Id("_ClipRectTopRight")), Zemble::Vector4(1, -1, 1, 0)) << "the top starts at the box bottom";
    EXPECT_EQ(MaterialAt(1)->GetFloat(Id("_EnableClipRect3D")), 0.0f);
    float a = 1.0f, top = -1.0f, progress = 0.0f;
    int frame = 0;
    // The share is progress / 1.5 here, so the way takes longer: the amount is about -0.9973 after
    // ten frames and -1.0066 after eleven.
    while (a > -1.0f) {
        frames.Step(1, kFrame);
        ++frame;
        progress += static_cast<float>(kFrame);
        a = std::max(Lerp(a, -1.01f, progress / 1.5f), -1.01f);
        top = Lerp(top, 2.0f, progress);
        ASSERT_NEAR(Amount(1), a, 1e-4f) << "frame " << frame;
        ASSERT_NEAR(MaterialAt(1)->GetVector(Id("_ClipRectTopRight")).y, top, 1e-4f);
        ASSERT_EQ(MaterialAt(1)->GetFloat(Id("_EnableClipRect3D")), 1.0f);
    }
    EXPECT_LE(frame, 15);
    frames.Step(1, kFrame);
    EXPECT_FALSE(Dissolve()->IsPlaying());
    EXPECT_FALSE(MaterialAt(1)->IsKeywordEnabled("ENABLE_DISSOLVE"));
    EXPECT_EQ(MaterialAt(1)->GetFloat(Id("_EnableOutline")), 1.0f);
    EXPECT_EQ(MaterialAt(1)->GetFloat(Id("_EnableClipRect3D")), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(1), 1.0f);
}

TEST_F(ActorRenderEffectsTest, DissolveWithoutTextureOnlyStopsAndResetStartsFromZero) {
    actor->PlayDissolveEffect(Zemble::Color(1, 1, 1, 1), 0.5f, 1.0f, false, noise);
    frames.Step(3, kFrame);
    // The texture is left out here, so the call ends the running dissolve and starts no new one.
    actor->PlayDissolveEffect(Zemble::Color(1, 1, 1, 1), 0.5f);
    EXPECT_FALSE(Dissolve()->IsPlaying());
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_EnableOutline")), 1.0f);

    actor->PlayDissolveEffect(Zemble::Color(1, 1, 1, 1), 0.5f, 1.0f, false, noise);
    frames.Step(3, kFrame);
    actor->ResetDissolveEffect();
    EXPECT_EQ(Dissolve()->Progress(), 0.0f);
    actor->PlayDissolveEffect(Zemble::Color(1, 1, 1, 1), 0.5f, 1.0f, false, noise);
    frames.Step(1, kFrame);
    EXPECT_NEAR(Dissolve()->Progress(), 0.1f, 1e-6f);
}

// The overload that takes just a texture adds a step that depends on the current amount: 0.01 at
// 0.2, 0.015 at 0.3, 0.04 at 0.7. At 1.01 the amount stays where it is.
TEST_F(ActorRenderEffectsTest, FrameSteppedDissolveStepsByItsTable) {
    actor->PlayDissolveEffect(noise);
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_EnableDissolveColorAmount")), 1.0f);
    struct Row {
        float from;
        float to;
    };
    const Row rows[] = {{0.0f, 0.01f}, {0.2f, 0.21f}, {0.3f, 0.315f}, {0.4f, 0.415f}, {0.5f, 0.52f},
                        {0.7f, 0.74f}, {0.8f, 0.84f}, {0.9f, 0.92f},  {1.0f, 1.01f}, {1.01f, 1.01f}};
    for (const Row& row : rows) {
        // The effect reads its amount back from the material, so this write puts the run at the
        // row's start.
        MaterialAt(0)->SetFloat(Id("_DissolveAmount"), row.from);
        frames.Step(1, kFrame);
        EXPECT_NEAR(Amount(0), row.to, 1e-6f) << "from " << row.from;
    }
    EXPECT_TRUE(Dissolve()->IsPlaying()) << "it never ends by itself";
}

TEST_F(ActorRenderEffectsTest, FadeInDuringFadeOutCallsTheFirstAndRisesToTheRecordedBlends) {
    // Both writes must come before the first play call, which makes the effect and records these
    // states. Item 1 keeps its defaults for comparison.
    MaterialAt(0)->SetFloat(Id("_SrcBlend"), 2.0f);
    MaterialAt(0)->EnableKeyword("ENABLE_ALPHA_BLEND");
    std::vector<std::string> calls;
    actor->PlayFadeEffect(false, 0.5f, [&] { calls.push_back("out"); });
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_EnableOutline")), 0.0f);
    frames.Step(1, kFrame);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f) << "the first frame shows the start";
    frames.Step(1, kFrame);
    EXPECT_FLOAT_EQ(Alpha(0), 0.8f);
    // Starting the second fade calls the first one's callback at once, before another step, and
    // sets the alpha to 0.
    actor->PlayFadeEffect(true, 0.5f, [&] { calls.push_back("in"); });
    EXPECT_EQ(calls, std::vector<std::string>{"out"});
    EXPECT_FLOAT_EQ(Alpha(0), 0.0f);
    std::vector<float> alphas;
    // Five steps show 0, 0.2, 0.4, 0.6 and 0.8, because the first shows the start. The sixth
    // reaches the 0.5 s and calls back.
    for (int i = 0; i < 5; ++i) {
        frames.Step(1, kFrame);
        alphas.push_back(Alpha(2));
    }
    for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], 0.2f * i, 1e-5f) << i;
    EXPECT_TRUE(calls.size() == 1);
    frames.Step(1, kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"out", "in"}));
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_SrcBlend")), 2.0f) << "recorded when the effect was made";
    EXPECT_TRUE(MaterialAt(0)->IsKeywordEnabled("ENABLE_ALPHA_BLEND"));
    EXPECT_FALSE(MaterialAt(1)->IsKeywordEnabled("ENABLE_ALPHA_BLEND"));
    EXPECT_EQ(MaterialAt(1)->GetFloat(Id("_EnableOutline")), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(1), 1.0f);
}

TEST_F(ActorRenderEffectsTest, AFadeOfNoDurationFinishesAtItsFirstTick) {
    int called = 0;
    actor->PlayFadeEffect(false, 0.0f, [&] { ++called; });
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_EnableOutline")), 0.0f);
    // The callback waits for a tick even with a zero duration. This fade out then leaves outline
    // and alpha at 1, as they were before it, not at 0.
    frames.Step(1, kFrame);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_EnableOutline")), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    frames.Step(3, kFrame);
    EXPECT_EQ(called, 1);
}

TEST_F(ActorRenderEffectsTest, BlinkRisesHoldsAndFallsOnceForTwoRequests) {
    const double dt = 0.01;
    actor->PlayBlinkEffect();
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_EnableRim")), 1.0f);
    EXPECT_FLOAT_EQ(Rim(0), 0.4f);
    std::vector<float> rim;
    for (int i = 0; i < 40; ++i) {
        frames.Step(1, dt);
        // The sample is read after this request. A restart would set the rim to 0.4, as the first
        // call did, and fail the check of rim[9] against 2.
        if (i == 9) actor->PlayBlinkEffect();  // 0.1 s in: ignored
        rim.push_back(Rim(0));
    }
    EXPECT_NEAR(rim[0], 0.0f, 1e-4f);
    for (int i = 1; i < 5; ++i) EXPECT_GT(rim[i], rim[i - 1]) << "rising at " << i;
    // About 0.05 s of rise and 0.05 s at the top.
    for (int i = 6; i < 10; ++i) EXPECT_NEAR(rim[i], 2.0f, 1e-3f) << i;
    for (int i = 10; i < 40; ++i) EXPECT_LE(rim[i], rim[i - 1] + 1e-6f) << "not rising again at " << i;
    for (int i = 14; i < 28; ++i) EXPECT_LT(rim[i], rim[i - 1]) << "falling at " << i;
    EXPECT_EQ(MaterialAt(0)->GetFloat(Id("_EnableRim")), 0.0f) << "over after about 0.3 s";
}

TEST_F(ActorRenderEffectsTest, StopAllLongAfterAFadeRestoresTheRecordedStates) {
    actor->PlayFadeEffect(true, 0.2f, nullptr);
    // 0.5 s passes for a 0.2 s fade, so it is over before the writes below; the stop must still
    // bring back the recorded values.
    frames.Step(5, kFrame);
    MaterialAt(2)->SetFloat(Id("_EnableOutline"), 0.0f);
    SetAlpha(2, 0.3f);
    actor->StopAllRenderEffects();
    EXPECT_EQ(MaterialAt(2)->GetFloat(Id("_EnableOutline")), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(2), 1.0f);
    EXPECT_EQ(MaterialAt(2)->GetFloat(Id("_SrcBlend")), 1.0f);
}

} // namespace
