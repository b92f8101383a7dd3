/*
 * Checks how the parameters of volume components are blended into a stack. A profile holds
 * components, a Volume puts a profile into the scene with a priority, weight and layer, and
 * VolumeManager::Update finds the volumes itself and writes the outcome into the stack it is
 * given. Because volumes are found through the scene and not passed in, one left behind by an
 * earlier step takes part in the next update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Volume.h"
#include "platform/engine/render/VolumeManager.h"
#include "platform/engine/render/VolumeStack.h"

using namespace Zemble;

namespace {
enum class Mode { A, B };

class TestFog : public VolumeComponent {
public:
    // The members are initialised before this body runs, so the registered addresses point at
    // finished parameters. They carry the defaults that blending starts from, such as density 0.1.
    TestFog() { Register({&density, &tint, &passes, &enabled, &mode, &offset}); }
    ClampedFloatParameter density{0.1f, 0.0f, 1.0f};
    ColorParameter tint{Color::white};
    MinIntParameter passes{1, 1};
    BoolParameter enabled{false};
    EnumParameter<Mode> mode{Mode::A};
    Vector3Parameter offset{Vector3::zero};
};

// Makes an object carrying one volume and returns the component. The layer belongs to the object,
// and Update's mask is tested against it.
Volume* MakeVolume(float priority, float weight, VolumeProfile* profile, int layer = 0) {
    auto* go = GameObject::Create("volume");
    go->SetLayer(layer);
    auto* v = go->AddComponent<Volume>();
    v->priority = priority;
    v->weight = weight;
    v->sharedProfile = profile;
    return v;
}
} // namespace

TEST(Volumes, ParametersKeepTheirRanges) {
    ClampedFloatParameter clamped(2.0f, 0.0f, 1.0f);
    EXPECT_EQ(clamped.value(), 1.0f);
    // Override applies the same range as the constructor, so -3 is stored as 0, and it switches
    // the override on as well.
    clamped.Override(-3.0f);
    EXPECT_EQ(clamped.value(), 0.0f);
    EXPECT_TRUE(clamped.overrideState);
    MinFloatParameter atLeast(0.5f, 1.0f);
    EXPECT_EQ(atLeast.value(), 1.0f);

    VolumeProfile profile;
    // Passing true switches the parameters' overrides on from the start, as the last check shows
    // for density.
    TestFog* fog = profile.Add<TestFog>(true);
    ASSERT_NE(fog, nullptr);
    // A profile holds one component of a type: a second Add returns null and leaves the first in
    // place, which TryGet then finds.
    EXPECT_EQ(profile.Add<TestFog>(), nullptr);
    TestFog* found = nullptr;
    EXPECT_TRUE(profile.TryGet(found));
    EXPECT_EQ(found, fog);
    EXPECT_TRUE(fog->density.overrideState);
}

TEST(Volumes, TwoWeightedVolumesBlendByPriority) {
    FrameStepper frames;
    auto* low = Object::Create<VolumeProfile>();
    auto* high = Object::Create<VolumeProfile>();
    TestFog* a = low->Add<TestFog>();
    a->density.Override(0.5f);
    a->tint.Override(Color::black);
    a->passes.Override(4);
    a->offset.Override(Vector3(2, 0, 0));
    TestFog* b = high->Add<TestFog>();
    b->density.Override(1.0f);
    b->enabled.Override(true);
    b->mode.Override(Mode::B);
    // Created first, blended last: priority decides, not creation.
    MakeVolume(2.0f, 0.25f, high);
    MakeVolume(1.0f, 0.5f, low);
    MakeVolume(9.0f, 1.0f, high, 4);  // on a layer outside the mask

    VolumeStack stack;
    // The mask lets every layer but 4 through. Without it the priority 9 volume would be blended
    // last at full weight and push density to 1.0.
    VolumeManager::Update(stack, nullptr, ~(1 << 4));
    TestFog* result = stack.GetComponent<TestFog>();
    // density: 0.1 -> 0.5 by 0.5 gives 0.3, then -> 1.0 by 0.25 gives 0.475.
    EXPECT_NEAR(result->density.value(), 0.475f, 1e-5f);
    // White moves halfway to black. Black has alpha 1 too, so alpha stays 1, and the later volume
    // does not override tint.
    EXPECT_EQ(result->tint.value(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(Vector3::Distance(result->offset.value(), Vector3(1, 0, 0)) < 1e-5f);
    // Kinds that are not interpolated take the value once the weight is above 0.
    EXPECT_EQ(result->passes.value(), 4);
    EXPECT_TRUE(result->enabled.value());
    EXPECT_EQ(result->mode.value(), Mode::B);

    // An inactive component and a zero weight leave the defaults.
    a->active = false;
    // The mask of -1 below admits layer 4 as well, so both volumes using the high profile need
    // weight 0. The low one keeps its weight of 0.5 and contributes nothing because its component
    // is inactive.
    for (Volume* v : Object::FindObjectsOfType<Volume>()) v->weight = v->sharedProfile.get() == high ? 0.0f : v->weight;
    VolumeManager::Update(stack, nullptr, -1);
    EXPECT_NEAR(result->density.value(), 0.1f, 1e-6f);
    EXPECT_EQ(result->passes.value(), 1);
    EXPECT_FALSE(result->enabled.value());
}

namespace {
// A second component in the same profile, untouched by the undo steps. It tells a change to the
// fog alone from one that cuts off the whole volume.
class TestGlow : public VolumeComponent {
public:
    TestGlow() { Register({&strength}); }
    FloatParameter strength{2.0f};
};
} // namespace

// The stack is blended again in place, so whatever a volume set last time must go back to the
// defaults once that volume, its component or its override no longer applies.
TEST(Volumes, ValuesGoBackToTheDefaultsWhenTheirSourceNoLongerApplies) {
    FrameStepper frames;
    struct Case {
        const char* what;
        // Takes away the source of the fog values after a first blend; it gets both the volume and
        // its profile, as the cases act on one or the other.
        std::function<void(Volume*, VolumeProfile*)> undo;
    };
    const Case cases[] = {
        {"volume switched off", [](Volume* v, VolumeProfile*) { v->SetEnabled(false); }},
        {"weight 0", [](Volume* v, VolumeProfile*) { v->weight = 0.0f; }},
        {"component removed", [](Volume*, VolumeProfile* p) { p->Remove<TestFog>(); }},
        {"override switched off", [](Volume*, VolumeProfile* p) {
             TestFog* fog = nullptr;
             p->TryGet(fog);
             fog->density.overrideState = false;
             fog->passes.overrideState = false;
         }},
        {"profile taken away", [](Volume* v, VolumeProfile*) { v->sharedProfile = nullptr; }},
    };
    for (const Case& c : cases) {
        auto* profile = Object::Create<VolumeProfile>();
        TestFog* fog = profile->Add<TestFog>();
        fog->density.Override(0.7f);
        fog->passes.Override(3);
        profile->Add<TestGlow>()->strength.Override(5.0f);
        Volume* volume = MakeVolume(0.0f, 1.0f, profile);

        VolumeStack stack;
        VolumeManager::Update(stack, nullptr, -1);
        TestFog* result = stack.GetComponent<TestFog>();
        // Asserted before the undo: if the first blend had set nothing, finding the defaults
        // afterwards would prove nothing.
        ASSERT_NEAR(result->density.value(), 0.7f, 1e-6f) << c.what;
        ASSERT_EQ(result->passes.value(), 3) << c.what;

        c.undo(volume, profile);
        VolumeManager::Update(stack, nullptr, -1);
        EXPECT_EQ(stack.GetComponent<TestFog>(), result) << c.what;  // the same component, reblended
        EXPECT_NEAR(result->density.value(), 0.1f, 1e-6f) << c.what;
        EXPECT_EQ(result->passes.value(), 1) << c.what;
        EXPECT_FALSE(result->density.overrideState) << c.what;
        // A value edited in the profile is blended again, not kept from the last time.
        const bool glowStays = std::string(c.what) == "component removed" || std::string(c.what) == "override switched off";
        // Removing the fog or its overrides leaves the glow at 5. In the other three cases the
        // volume or its profile no longer counts, so the glow also falls back to its default of 2.
        EXPECT_EQ(stack.GetComponent<TestGlow>()->strength.value(), glowStays ? 5.0f : 2.0f) << c.what;
        if (glowStays) {
            TestGlow* glow = nullptr;
            profile->TryGet(glow);
            glow->strength.Override(4.0f);
            VolumeManager::Update(stack, nullptr, -1);
            EXPECT_EQ(stack.GetComponent<TestGlow>()->strength.value(), 4.0f) << c.what;
        }
        // Update would pick this volume up again in the next case. The one from "override switched
        // off" still carries a glow of 4, where the case after it expects 2.
        Object::DestroyImmediate(volume->gameObject());
    }
}
