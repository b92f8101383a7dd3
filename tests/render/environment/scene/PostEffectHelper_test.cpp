/*
 * Checks a helper that switches a camera's post effects through the profile shared by the volume
 * on the same object. The tests call the helper and then read the effect components directly, so a
 * result is what the profile ends up holding. Distortion is the one effect here that runs over
 * time: starting it writes the first strength at once, and the later strengths appear only as the
 * tests step frames of 0.25 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Volume.h"
#include "platform/engine/render/VolumeProfile.h"
#include "render/environment/scene/PostEffectHelper.h"
#include "render/pipeline/passes/post/Bloom.h"
#include "render/pipeline/passes/post/DepthOfField.h"
#include "render/pipeline/passes/post/Distortion.h"

using Vesk::Rendering::PostEffectHelper;
using namespace Vesk::Rendering::SRP;
using Zemble::GameObject;
using Zemble::Ref;

namespace {

class PostEffectTest : public ::testing::Test {
protected:
    // The helper is added last, when the volume already shares the profile. Without distortion its
    // pointer stays null, so such a test must not read through it.
    void Make(bool withDistortion) {
        profile = Zemble::Object::Create<Zemble::VolumeProfile>();
        if (withDistortion) distortion = profile->Add<Distortion>();
        bloom = profile->Add<Bloom>();
        go = GameObject::Create("camera");
        go->AddComponent<Zemble::Camera>();
        volume = go->AddComponent<Zemble::Volume>();
        volume->sharedProfile = profile;
        helper = go->AddComponent<PostEffectHelper>();
    }
    void TearDown() override {
        // A test that has destroyed the object itself sets go to null. The step has to follow
        // Destroy, which takes effect with a frame.
        if (go) Zemble::Object::Destroy(go.get());
        frames.Step(1);
    }
    // Strength after each frame of 0.25 s, until the distortion switches off (at most 40).
    std::vector<float> Play() {
        std::vector<float> strengths;
        // The cap, 10 s of stepped time, keeps a run that never ends from hanging the test. The
        // check comes before the step, so the strength of the frame that ends the run is recorded
        // too.
        for (int i = 0; i < 40 && helper->distortion()->isPlaying(); ++i) {
            frames.Step(1, 0.25);
            strengths.push_back(distortion->waveStrength.value());
        }
        return strengths;
    }

    Zemble::FrameStepper frames;
    Ref<Zemble::VolumeProfile> profile;
    // Plain pointers to components the profile made; once that profile is destroyed they must not
    // be read.
    Distortion* distortion = nullptr;
    Bloom* bloom = nullptr;
    Ref<GameObject> go;
    Ref<Zemble::Volume> volume;
    Ref<PostEffectHelper> helper;
};

TEST_F(PostEffectTest, RepeatCountsOfZeroOrOnePlayOneRamp) {
    Make(true);
    for (int repeats : {0, 1}) {
        helper->StartDistortion(1.0f, 3.0f, 0.5f, 7.0f, repeats);
        EXPECT_TRUE(distortion->active);
        EXPECT_EQ(distortion->mode.value(), DistortionMode::Wave);
        EXPECT_EQ(distortion->totalFactor.value(), 7.0f);
        EXPECT_EQ(distortion->waveStrength.value(), 1.0f);
        const std::vector<float> strengths = Play();
        // Going from 1 to 3 in 0.5 s is a rise of 1 per frame: 2, then 3. The third frame finds
        // the ramp finished and switches the effect off with the strength left at 3, hence the
        // repeated last value.
        EXPECT_EQ(strengths, (std::vector<float>{2.0f, 3.0f, 3.0f})) << repeats;
        EXPECT_FALSE(distortion->active);
        EXPECT_EQ(distortion->mode.value(), DistortionMode::Off);
    }
}

TEST_F(PostEffectTest, ThreeRepeatsPlayThreeRampsFromTheStart) {
    Make(true);
    helper->StartDistortion(1.0f, 3.0f, 0.5f, 7.0f, 3);
    // Going back to the start value takes a frame of its own, so a 1 stands between two ramps. The
    // last ramp ends with the extra 3 of the frame that switches off, which makes nine frames.
    EXPECT_EQ(Play(), (std::vector<float>{2, 3, 1, 2, 3, 1, 2, 3, 3}));
    EXPECT_EQ(helper->distortion()->repeatIndex(), 3);
}

TEST_F(PostEffectTest, StartingAgainRestartsFromTheNewValues) {
    Make(true);
    helper->StartDistortion(1.0f, 3.0f, 0.5f, 7.0f, 2);
    frames.Step(1, 0.25);
    // The first run is half way up its ramp, at 2. Its elapsed time must be dropped along with its
    // values: 0.25 s of a 1 s ramp from 10 to 20 gives 12.5, and time carried over would give
    // more.
    helper->StartDistortion(10.0f, 20.0f, 1.0f, 4.0f, 1);
    EXPECT_EQ(distortion->waveStrength.value(), 10.0f);
    EXPECT_EQ(distortion->totalFactor.value(), 4.0f);
    frames.Step(1, 0.25);
    EXPECT_FLOAT_EQ(distortion->waveStrength.value(), 12.5f);
}

TEST_F(PostEffectTest, AZeroOrNegativeDurationRampsToTheEndAtOnce) {
    Make(true);
    for (float duration : {0.0f, -1.0f}) {
        helper->StartDistortion(1.0f, 3.0f, duration, 7.0f, 2);
        const std::vector<float> strengths = Play();
        ASSERT_FALSE(strengths.empty());
        for (float s : strengths) EXPECT_TRUE(std::isfinite(s)) << duration;
        EXPECT_EQ(strengths.front(), 3.0f) << duration;
        EXPECT_FALSE(helper->distortion()->isPlaying());
    }
}

TEST_F(PostEffectTest, SwitchesReachTheirComponentsAndMissingOnesDoNothing) {
    Make(false);
    helper->StartDistortion(1.0f, 3.0f, 0.5f, 7.0f, 1);  // no distortion in the profile
    EXPECT_FALSE(helper->distortion()->isPlaying());
    frames.Step(1, 0.25);
    helper->OpenDepthOfField(true, 1, 2, 1.2f);  // nor depth of field
    helper->OpenAntiAliasing(false);
    helper->ApplySetting();

    helper->OpenBloom(false);
    EXPECT_FALSE(bloom->active);
    helper->EnableBloomMask(true);
    EXPECT_TRUE(bloom->useBloomMask.value());
    helper->EnablePostEffect(false);
    EXPECT_FALSE(volume->enabled());
    helper->EnablePostEffect(true);
    EXPECT_TRUE(volume->enabled());
}

TEST_F(PostEffectTest, DepthOfFieldOverridesItsDistances) {
    Make(true);
    auto* dof = profile->Add<DepthOfField>();
    // The new helper starts with depth of field already in the profile. The step lets the old
    // one's destruction finish first.
    Zemble::Object::Destroy(helper.get());
    frames.Step(1);
    helper = go->AddComponent<PostEffectHelper>();
    helper->OpenDepthOfField(true, 3.0f, 9.0f, 1.25f);
    EXPECT_TRUE(dof->active);
    EXPECT_TRUE(dof->gaussianStart.overrideState);
    EXPECT_EQ(dof->gaussianStart.value(), 3.0f);
    EXPECT_EQ(dof->gaussianEnd.value(), 9.0f);
    EXPECT_EQ(dof->gaussianMaxRadius.value(), 1.25f);
}

// The switches look the camera's profile up at each use: a profile destroyed or swapped while a
// distortion runs ends the run (the swapped-out profile's distortion is switched off), and the
// other switches reach the profile the volume shares now.
TEST_F(PostEffectTest, ARunEndsWhenItsProfileIsDestroyedOrSwapped) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "swapped");
        Make(true);
        helper->StartDistortion(1.0f, 3.0f, 0.5f, 7.0f, 3);
        frames.Step(1, 0.25);
        Ref<Zemble::VolumeProfile> old = profile;
        Zemble::VolumeProfile* next = Zemble::Object::Create<Zemble::VolumeProfile>();
        Bloom* nextBloom = next->Add<Bloom>();
        Distortion* nextDistortion = next->Add<Distortion>();
        // The destruction is immediate, so the running distortion meets the missing profile in the
        // very next frame.
        if (destroy) Zemble::Object::DestroyImmediate(old.get());
        else volume->sharedProfile = next;
        frames.Step(1, 0.25);
        EXPECT_FALSE(helper->distortion()->isPlaying());
        if (!destroy) {
            EXPECT_FALSE(distortion->active);
            EXPECT_EQ(distortion->mode.value(), DistortionMode::Off);
            EXPECT_EQ(nextDistortion->mode.value(), DistortionMode::Off) << "the new profile's distortion is left as it was";
            helper->OpenBloom(false);
            EXPECT_FALSE(nextBloom->active);
            EXPECT_TRUE(bloom->active) << "the swapped-out profile is no longer the camera's";
            helper->StartDistortion(1.0f, 3.0f, 0.5f, 7.0f, 1);
            EXPECT_EQ(nextDistortion->mode.value(), DistortionMode::Wave);
            EXPECT_EQ(helper->distortion()->component(), nextDistortion);
        } else {
            // Nothing left to switch.
            helper->StartDistortion(1.0f, 3.0f, 0.5f, 7.0f, 1);
            EXPECT_FALSE(helper->distortion()->isPlaying());
            helper->OpenBloom(false);
            helper->EnableBloomMask(true);
            EXPECT_EQ(helper->distortion()->component(), nullptr);
        }
        frames.Step(1, 0.25);
        Zemble::Object::DestroyImmediate(next);
        Zemble::Object::DestroyImmediate(go.get());
        // In the destroyed round this profile is already gone; in the swapped round no volume
        // shares it any more and it still has to be destroyed.
        if (old) Zemble::Object::DestroyImmediate(old.get());
        go = nullptr;
    }
}

} // namespace
