// Tweens run by the driver: advanced every frame by the frame's game time, dropped when complete
// or killed (also from inside another tween's setter), and running again after an engine reset.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/FrameStepper.h"
#include "platform/tween/TweenDriver.h"

using namespace Twine::Tweening;

namespace {

std::shared_ptr<FloatTweenRunner> Tween(float& value, float end, float duration) {
    return std::make_shared<FloatTweenRunner>(Core::Getter<float>([&value] { return value; }),
                                              Core::Setter<float>([&value](float v) { value = v; }), end, duration);
}

TEST(TweenDriverTest, TweensAdvanceOnGameTimeUntilTheyCompleteOrAreKilled) {
    Zemble::FrameStepper frames;
    float a = 0, b = 0, c = 0;
    int completed = 0;
    auto ta = TweenDriver::Play(Tween(a, 10, 1.0f));
    ta->onComplete = TweenCallback([&completed] { ++completed; });
    std::shared_ptr<FloatTweenRunner> tc = TweenDriver::Play(Tween(c, 10, 1.0f));
    auto tb = std::make_shared<FloatTweenRunner>(Core::Getter<float>([&b] { return b; }),
                                                 Core::Setter<float>([&b, &tc](float v) {
                                                     b = v;
                                                     TweenDriver::Kill(tc);  // from inside a tick
                                                 }),
                                                 10.0f, 1.0f);
    TweenDriver::Play(tb);
    EXPECT_EQ(TweenDriver::RunningCount(), 3u);

    frames.Step(5, 0.1);
    EXPECT_NEAR(a, 5.0f, 1e-4f);
    EXPECT_NEAR(b, 5.0f, 1e-4f);
    EXPECT_LE(c, 1.0f + 1e-4f) << "killed in the first tick, after at most one step";
    frames.Step(6, 0.1);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenDriver::RunningCount(), 0u);
}

TEST(TweenDriverTest, AfterAnEngineResetTweensRunInTheNewWorld) {
    float v = 0;
    {
        Zemble::FrameStepper first;
        TweenDriver::Play(Tween(v, 1, 10.0f));
    }
    Zemble::FrameStepper second;
    auto t = TweenDriver::Play(Tween(v, 4, 1.0f));
    EXPECT_EQ(TweenDriver::RunningCount(), 1u);
    second.Step(2, 0.25);
    EXPECT_NEAR(v, 2.0f, 1e-4f);
}

// A restart kills every live tween at once: those the driver runs and those their owner
// advances, also from inside a tick. None completes, their values stay, and a tween made
// afterwards runs as usual.
TEST(TweenDriverTest, KillAllStopsEveryLiveTweenWithoutCompletingIt) {
    Zemble::FrameStepper frames;
    float driven = 0, owned = 0, killer = 0, later = 0;
    int completed = 0;
    auto d = TweenDriver::Play(Tween(driven, 10, 1.0f));
    d->onComplete = TweenCallback([&completed] { ++completed; });
    auto o = Tween(owned, 10, 1.0f);
    o->onComplete = TweenCallback([&completed] { ++completed; });
    frames.Step(3, 0.1);
    for (int i = 0; i < 3; ++i) o->Advance(0.1f);

    EXPECT_EQ(TweenDriver::KillAll(), 2u);
    EXPECT_EQ(TweenDriver::RunningCount(), 0u);
    const float drivenAt = driven, ownedAt = owned;
    frames.Step(20, 0.1);
    for (int i = 0; i < 20; ++i) o->Advance(0.1f);
    EXPECT_FLOAT_EQ(driven, drivenAt);
    EXPECT_FLOAT_EQ(owned, ownedAt);
    EXPECT_NEAR(drivenAt, 3.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(d->IsActive());
    EXPECT_FALSE(o->IsActive());

    // From a setter during the driver's tick: the other tween of the tick stops too.
    auto k = std::make_shared<FloatTweenRunner>(Core::Getter<float>([&killer] { return killer; }),
                                                Core::Setter<float>([&killer](float v) {
                                                    killer = v;
                                                    TweenDriver::KillAll();
                                                }),
                                                10.0f, 1.0f);
    auto after = TweenDriver::Play(Tween(later, 10, 1.0f));
    after->onComplete = TweenCallback([&completed] { ++completed; });
    TweenDriver::Play(k);
    frames.Step(20, 0.1);
    EXPECT_NEAR(killer, 1.0f, 1e-4f);
    EXPECT_LE(later, 1.0f + 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(TweenDriver::RunningCount(), 0u);

    auto fresh = TweenDriver::Play(Tween(later, 4, 1.0f));
    fresh->onComplete = TweenCallback([&completed] { ++completed; });
    frames.Step(11, 0.1);
    EXPECT_FLOAT_EQ(later, 4.0f);
    EXPECT_EQ(completed, 1);
}

} // namespace
