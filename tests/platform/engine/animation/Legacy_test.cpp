/*
 * Steps a frame clock by hand and checks that clip playback and particle systems keep the right
 * time and state. Both tests change a component through its calls, step the FrameStepper, then
 * read back time and flags, so the results depend on the order of calls and steps. The animation
 * test follows one component from its default clip to a looping one and a failed Play. The
 * particle test follows a parent and child system through calls that do or do not reach the child.
 */
#include <gtest/gtest.h>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/ParticleSystem.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "support/LogCapture.h"

using namespace Zemble;

namespace {
AnimationClip* Clip(const char* name, float length, bool loop = false) {
    auto* clip = Object::Create<AnimationClip>();
    clip->SetName(name);
    clip->length = length;
    clip->isLooping = loop;
    return clip;
}
} // namespace

TEST(LegacyAnimationTest, PlaysTheDefaultClipAutomaticallyAndStops) {
    FrameStepper frames;
    auto* go = GameObject::Create("Door");
    // The object is inactive while its clips are added, so activation is the moment the default
    // clip starts.
    go->SetActive(false);
    auto* anim = go->AddComponent<Animation>();
    anim->SetClip(Clip("Open", 0.5f));
    anim->AddClip(Clip("Spin", 1.0f, true), "Spin");
    go->SetActive(true);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(anim->IsPlaying("Open"));
    ASSERT_NE((*anim)["Open"], nullptr);
    EXPECT_FLOAT_EQ((*anim)["Open"]->length(), 0.5f);
    // Steps of 0.3 s put Open at 0.3, then at 0.6, past its length of 0.5.
    frames.Step(1, 0.3);
    EXPECT_NEAR((*anim)["Open"]->time, 0.3f, 1e-5f);
    frames.Step(1, 0.3);  // past the end of a clip that does not loop
    EXPECT_FALSE(anim->isPlaying());

    EXPECT_TRUE(anim->Play("Spin"));
    (*anim)["Spin"]->speed = 2.0f;
    // Three steps of 0.3 s at speed 2 give 1.8. The time of a looping state runs on past the clip
    // length of 1.0 without wrapping.
    frames.Step(3, 0.3);
    EXPECT_TRUE(anim->IsPlaying("Spin"));  // loops
    EXPECT_NEAR((*anim)["Spin"]->time, 1.8f, 1e-4f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ((*anim)["Spin"]->time, 0.0f);
    testsupport::LogCapture log;
    EXPECT_FALSE(anim->Play("Nothing"));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ((*anim)["Nothing"], nullptr);
}

TEST(ParticleSystemTest, PlayPauseStopWithAndWithoutChildren) {
    FrameStepper frames;
    auto* root = GameObject::Create("Effect");
    auto* child = GameObject::Create("Sparks");
    child->transform()->SetParent(root->transform());
    auto* parent = root->AddComponent<ParticleSystem>();
    auto* sparks = child->AddComponent<ParticleSystem>();
    EXPECT_TRUE(parent->isPlaying());  // play on awake
    EXPECT_TRUE(sparks->isPlaying());
    parent->Stop();
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(sparks->isStopped());

    // Passing false leaves the child out; the plain Play below reaches it.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(sparks->isStopped());
    parent->Play();
    EXPECT_TRUE(sparks->isPlaying());
    frames.Step(1, 0.25);
    EXPECT_NEAR(parent->time(), 0.25f, 1e-5f);
    parent->Pause();
    EXPECT_TRUE(parent->isPaused());
    EXPECT_TRUE(sparks->isPaused());
    frames.Step(1, 0.25);
    EXPECT_NEAR(sparks->time(), 0.25f, 1e-5f);
    parent->Play();
    sparks->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(sparks->isStopped());
    EXPECT_FLOAT_EQ(sparks->time(), 0.0f);

    // A system that does not loop stops at the end of its duration; one that loops wraps.
    parent->loop = false;
    parent->duration = 1.0f;
    sparks->duration = 1.0f;
    sparks->simulationSpeed = 2.0f;
    sparks->Play();
    // The parent resumes at 0.25 and three steps bring it to 1.15, past its duration of 1. The
    // child starts from 0 at double speed, reaches 1.8 and wraps to 0.8.
    frames.Step(1, 0.3);
    frames.Step(1, 0.3);
    frames.Step(1, 0.3);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_NEAR(sparks->time(), 0.8f, 1e-4f);
}
