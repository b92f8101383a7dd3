/*
 * Steps an EffectControl through time and checks the state it reaches, what it does to the
 * particles and the animator below it, and which callbacks it raises. The fixture builds a small
 * effect tree, and Play only asks for a start, so a test has to step `frames` before anything
 * runs. With duration 1.0 and fadeout 0.5, the fade begins at clock 1.0 and the finish comes at
 * 1.5. The callbacks set up by the fixture write into one shared journal, which therefore shows
 * both their order and their number.
 */
#include "actors/components/EffectControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "support/LogCapture.h"

namespace {

using Takrel::EffectControl;
using State = Takrel::EffectControl::PlayState;

class EffectControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = Zemble::GameObject::Create("Fx_Hit");
        auto* child = Zemble::GameObject::Create("Sparks");
        child->transform()->SetParent(root->transform());
        particles = child->AddComponent<Zemble::ParticleSystem>();
        // Keeps the particles still, so that a later isPlaying can only be the work of the effect
        // control.
        particles->playOnAwake = false;
        particles->Stop();
        animator = child->AddComponent<Zemble::Animator>();
        effect = root->AddComponent<EffectControl>();
        effect->duration = 1.0f;
        effect->fadeout = 0.5f;
        // Reset drops registered handlers, so it has to come before the two Wait calls; after them
        // it would leave the journal empty.
        effect->Reset();
        effect->WaitFinsh([this] { journal.push_back("finish"); });
        effect->WaitFadout([this] { journal.push_back("fadeout"); });
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    Zemble::GameObject* root = nullptr;
    Zemble::ParticleSystem* particles = nullptr;
    Zemble::Animator* animator = nullptr;
    EffectControl* effect = nullptr;
    std::vector<std::string> journal;
};

TEST_F(EffectControlTest, ZeroDelayStartsAtTheNextStepThenFadesAndFinishesOnTheClock) {
    effect->Play();
    EXPECT_EQ(effect->state(), State::Pending);
    EXPECT_FALSE(particles->isPlaying()) << "not inside Play";
    frames.Step(1, 0.1);
    EXPECT_EQ(effect->state(), State::Playing);
    EXPECT_TRUE(particles->isPlaying());

    frames.StepSeconds(0.95, 0.1);  // clock 1.05
    EXPECT_EQ(effect->state(), State::Fadeouting);
    EXPECT_EQ(journal, std::vector<std::string>{"fadeout"});
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_FALSE(animator->enabled());
    frames.StepSeconds(0.5, 0.1);  // clock 1.55
    EXPECT_EQ(effect->state(), State::Stopping);
    EXPECT_EQ(journal, (std::vector<std::string>{"fadeout", "finish"}));
    frames.Step(5, 0.1);
    EXPECT_EQ(journal.size(), 2u) << "each raised once";
    EXPECT_EQ(log.Count(Zemble::LogType::Error), 0);
}

TEST_F(EffectControlTest, AStaleClockPlaysFadesAndFinishesInOneFrame) {
    effect->Play();
    frames.StepSeconds(2.0, 0.1);
    ASSERT_EQ(effect->state(), State::Stopping);
    journal.clear();
    // Only the finish callback is registered again. The run below passes through the fade as well,
    // yet the old fade callback must not be heard a second time.
    effect->WaitFinsh([this] { journal.push_back("finish again"); });
    // Play does not set the clock back. It still reads about 2.0, beyond both 1.0 and 1.5, so one
    // step leads from Pending to Stopping.
    effect->Play();
    frames.Step(1, 0.1);
    EXPECT_EQ(effect->state(), State::Stopping);
    EXPECT_EQ(journal, std::vector<std::string>{"finish again"});
}

TEST_F(EffectControlTest, StopIsOnceAndIdleStopDoesNothing) {
    effect->Stop();
    EXPECT_TRUE(effect->IsStopped());
    EXPECT_TRUE(journal.empty());
    effect->Play();
    frames.Step(1, 0.1);
    effect->Stop();
    effect->Stop();
    EXPECT_EQ(journal, std::vector<std::string>{"fadeout"});
    // Stopped early, it still finishes by the clock since the reset.
    frames.StepSeconds(1.0, 0.1);
    // The clock is at 1.1, short of duration plus fadeout; another 0.6 brings it to 1.7 and past
    // 1.5.
    EXPECT_EQ(effect->state(), State::Fadeouting);
    frames.StepSeconds(0.6, 0.1);
    EXPECT_EQ(effect->state(), State::Stopping);
}

TEST_F(EffectControlTest, DoubleSpeedEndsAFiveSecondEffectAfterTwoAndAHalf) {
    effect->duration = 5.0f;
    effect->SetPlaybackSpeed(2.0f);
    EXPECT_FLOAT_EQ(particles->simulationSpeed, 2.0f);
    EXPECT_FLOAT_EQ(animator->speed(), 2.0f);
    effect->Play();
    // The clock runs at the playback speed: 19 * 0.125 * 2 = 4.75, and the twentieth step lands
    // exactly on the duration of 5.
    frames.Step(19, 0.125);  // exact binary steps: the clock reads 4.75
    EXPECT_EQ(effect->state(), State::Playing);
    frames.Step(1, 0.125);
    EXPECT_EQ(effect->state(), State::Fadeouting);
}

TEST_F(EffectControlTest, PausedClockStandsStill) {
    effect->Play();
    frames.Step(2, 0.1);
    effect->Pause();
    EXPECT_TRUE(effect->IsPaused());
    EXPECT_TRUE(particles->isPaused());
    EXPECT_FLOAT_EQ(animator->speed(), 0.0f);
    const float held = effect->timer();
    frames.Step(20, 0.1);
    EXPECT_FLOAT_EQ(effect->timer(), held);
    effect->Resume();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
    effect->Pause();
    // Stop also works from the paused state and goes to the fade without a Resume first.
    effect->Stop();
    EXPECT_EQ(effect->state(), State::Fadeouting);
}

TEST_F(EffectControlTest, LoggedMistakesNameTheObject) {
    effect->looping = true;
    effect->WaitFinsh([] {});
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "该特效已设置循环，Finsh不会回调。可能造成内存泄露 Fx_Hit"));
    effect->Play();
    frames.StepSeconds(3.0, 0.1);
    EXPECT_EQ(effect->state(), State::Playing) << "looping never stops by itself";

    effect->looping = false;
    // Also drops the empty handler registered above, which is what makes the second error appear
    // when the effect ends.
    effect->Reset();  // no finish handler now
    effect->Play();
    frames.StepSeconds(2.0, 0.1);
    EXPECT_EQ(effect->state(), State::Stopping);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error,
                             "没有设置WaitFinsh回调将会很容易导致内存泄露，请添加回调并主动删除。不然就不要添加EffecControl, Fx_Hit"));
}

TEST_F(EffectControlTest, MulticastHandlersAddAndRemove) {
    // Clears the fixture's own finish callback, so that only the two counters are left to be
    // raised.
    effect->Reset();
    int a = 0, b = 0;
    const int first = effect->AddFinishHandler([&] { ++a; });
    effect->AddFinishHandler([&] { ++b; });
    // Removal goes by the id that AddFinishHandler returned, and the other handler must survive
    // it.
    effect->RemoveFinishHandler(first);
    effect->Play();
    frames.StepSeconds(2.0, 0.1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

} // namespace
