/*
 * Checks the day and night cycle, which turns a time into curve values and from them sets shader
 * globals, sky, grass and fog colours, object visibility and the manager's state flags. A test
 * fills in the cycle's fields while its object is inactive, then either enables it and steps
 * frames or calls a single updater directly. Enabling runs a forced update of everything and
 * disabling restores what was changed. The manager, the shader globals and the render settings are
 * static state, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "render/environment/daynight/IHightFogMaterial.h"
#include "render/environment/daynight/SimpleDayNightConstantsBuffer.h"
#include "render/environment/daynight/SimpleDayNightCycle.h"
#include "render/environment/daynight/SimpleDayNightManager.h"
#include "render/environment/daynight/SimpleDayNightMaterial.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::SimpleDayNight;
using Zemble::AnimationCurve;
using Zemble::Color;
using Zemble::GameObject;
using Zemble::Keyframe;
using Zemble::Material;
using Zemble::Ref;
using Zemble::Shader;
using Constants = SimpleDayNightConstantsBuffer;

namespace daynighttest {

// Stands in for the height-fog component: remembers the materials it was given.
class FogTarget : public Zemble::ScriptBehaviour, public IHightFogMaterial {
    // The pointers are kept in call order, so given.back() is the material set last.
    ZEMBLE_COMPONENT(FogTarget, Zemble::ScriptBehaviour)
public:
    void SetMaterial(Material* material) override { given.push_back(material); }
    std::vector<Material*> given;
};

} // namespace daynighttest

ZEMBLE_REGISTER_COMPONENT(daynighttest::FogTarget)

namespace {

using daynighttest::FogTarget;

// Setting a flag to the value it already has raises nothing, so this is silent on a manager that
// is already reset.
void ResetManager() {
    auto& m = SimpleDayNightManager::Instance();
    m.SetIsNight(false);
    m.SetIsActive(false);
    m.SetIsTransition(false);
}

// Builds an inactive cycle and records each manager event as its name plus a sign, such as
// "DayNight+" for night turning on, so that tests can compare the order of events as plain text.
class DayNightTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetManager();
        Shader::ResetGlobals();
        Zemble::RenderSettings::Reset();
        SimpleDayNightCycle::localTimeOfDay = nullptr;
        shader = Shader::Create("Test/Sky");
        holder = GameObject::Create("cycle");
        // Kept inactive so that a test can set curves, colours and targets before SetActive(true)
        // enables the cycle.
        holder->SetActive(false);
        cycle = holder->AddComponent<SimpleDayNightCycle>();
        auto& m = SimpleDayNightManager::Instance();
        for (auto [type, name] : {std::pair{DayNightStateHandlerType::Active, "Active"},
                                  std::pair{DayNightStateHandlerType::DayNight, "DayNight"},
                                  std::pair{DayNightStateHandlerType::Transition, "Transition"}}) {
            // The name is copied into a string owned by the handler, because the loop's own
            // variables end with each pass while the handler stays registered.
            auto handler = MakeDayNightStateHandler(
                [this, name = std::string(name)](bool v) { events.push_back(name + (v ? "+" : "-")); });
            m.AddHandler(type, handler);
            // Kept because removing a handler takes the same handler object that was added.
            handlers.emplace_back(type, handler);
        }
    }
    void TearDown() override {
        // The handlers write into this fixture and the manager outlives it, so they come off
        // first, before destroying the cycle or resetting the flags can raise more events.
        for (auto& [type, handler] : handlers) SimpleDayNightManager::Instance().RemoveHandler(type, handler);
        Zemble::Object::Destroy(holder);
        frames.Step(1);
        ResetManager();
        SimpleDayNightCycle::localTimeOfDay = nullptr;
    }
    // A flat curve gives its value at whatever time the cycle stands, so an updater can be tested
    // without moving the clock.
    static AnimationCurve Flat(float value) { return AnimationCurve::Constant(0, 1, value); }
    // Each renderer gets a material of its own with alpha 0.7, a value the blend at weight 0 does
    // not produce, so both a blended and a restored colour can be told apart there.
    Zemble::MeshRenderer* SkyRenderer(GameObject* parent, const char* name) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        auto* r = go->AddComponent<Zemble::MeshRenderer>();
        Material* m = Material::Create(shader);
        m->SetColor(Constants::MainColor(), Color(0.2f, 0.3f, 0.4f, 0.7f));
        r->SetSharedMaterial(m);
        return r;
    }
    float Global(int id) const { return Shader::GetGlobalFloat(id); }

    Zemble::FrameStepper frames;
    Shader* shader = nullptr;
    GameObject* holder = nullptr;
    Ref<SimpleDayNightCycle> cycle;
    std::vector<std::string> events;
    std::vector<std::pair<DayNightStateHandlerType, DayNightStateHandler>> handlers;
};

TEST_F(DayNightTest, EnablingRaisesTheNightStatesBeforeActiveAndDisablingClearsThemInOrder) {
    // A weight of 0.99 counts as night and as transition at once, so enabling raises all three
    // events. Active comes last, which lets its listeners read night and transition flags that are
    // already right.
    cycle->lightMapWeightCurve = Flat(0.99f);
    holder->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"DayNight+", "Transition+", "Active+"}));
    events.clear();
    holder->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"DayNight-", "Active-", "Transition-"}));
}

TEST_F(DayNightTest, LightMapWeightSetsNightAndTransition) {
    struct Case {
        float weight;
        bool night, transition;
    };
    auto& m = SimpleDayNightManager::Instance();
    // Both ends of the transition range belong to it: 0.01 and 0.99 are in transition, 0.005 and
    // 1.0 are not. Night is on at 0.99 and 1.0 and still off at 0.5, so the two flags overlap near
    // the top.
    for (Case c : {Case{0.99f, true, true}, Case{0.005f, false, false}, Case{0.5f, false, true}, Case{1.0f, true, false},
                   Case{0.01f, false, true}}) {
        cycle->lightMapWeightCurve = Flat(c.weight);
        // The argument forces the update, so it does not depend on whether the curve counts as
        // changing.
        cycle->UpdateLightMapWeight(true);
        EXPECT_EQ(m.IsNight(), c.night) << c.weight;
        EXPECT_EQ(m.IsTransition(), c.transition) << c.weight;
        EXPECT_FLOAT_EQ(Global(Constants::LightMapWeight()), c.weight);
    }
}

TEST_F(DayNightTest, TheWrapFrameRunsNoUpdater) {
    cycle->lightMapWeightCurve = AnimationCurve::Linear(0, 0, 1, 1);
    holder->SetActive(true);
    frames.Step(1, 0.25);
    EXPECT_NEAR(cycle->currentTime, 0.25f, 1e-6);
    // Nine seconds is the full length of the cycle here, so the next frame wraps to exactly 0 and
    // drops its own 0.25 s.
    cycle->currentTime = 9.0f;
    // A marker no blend on this curve could give; finding it unchanged shows that the updater did
    // not run.
    Shader::SetGlobalFloat(Constants::LightMapWeight(), -7.0f);
    frames.Step(1, 0.25);
    EXPECT_EQ(cycle->currentTime, 0.0f);
    EXPECT_EQ(Global(Constants::LightMapWeight()), -7.0f) << "the wrap frame blends nothing";
    frames.Step(1, 0.25);
    EXPECT_NEAR(cycle->currentTime, 0.25f, 1e-6);
    // The linear curve returns the normalised time, 0.25 s out of 9 s, or about 0.028.
    EXPECT_NEAR(Global(Constants::LightMapWeight()), 0.25f / 9.0f, 1e-5);
}

TEST_F(DayNightTest, AnUnusableCycleResetsTheGlobalsEveryFrame) {
    // A cycle of zero length has no normalised time, since that would divide by zero. The globals
    // are spoiled after enabling, so the neutral values found later must have been written by the
    // frame itself.
    cycle->lifeCycleTime = 0.0f;
    holder->SetActive(true);
    Shader::SetGlobalFloat(Constants::LightMapWeight(), 0.4f);
    Shader::SetGlobalFloat(Constants::SunColorStrength(), 3.0f);
    frames.Step(1);
    EXPECT_EQ(Global(Constants::EnableDayNight()), 0.0f);
    EXPECT_EQ(Global(Constants::LightMapWeight()), 0.0f);
    EXPECT_EQ(Global(Constants::SunColorStrength()), 1.0f);
    // A usable length is picked up by the next frame, without enabling the component again.
    cycle->lifeCycleTime = 9.0f;
    frames.Step(1);
    EXPECT_EQ(Global(Constants::EnableDayNight()), 1.0f);
}

TEST_F(DayNightTest, RealTimeModeStartsAtTheLocalTimeLessAnHourAndAMinute) {
    SimpleDayNightCycle::localTimeOfDay = [] { return 30.0 * 60.0; };  // 00:30
    cycle->mode = SimpleDayNightCycleMode::BaseOnRealTime;
    holder->SetActive(true);
    // 00:30 is 1800 s, and less 3660 s that gives -1860 s. 1860 is 206 * 9 + 6, so the remainder
    // for a nine-second cycle is -6 and not 3.
    EXPECT_FLOAT_EQ(cycle->currentTime, -6.0f) << "-1860 s keeps its sign in the remainder";
    frames.Step(1, 0.25);
    EXPECT_FLOAT_EQ(cycle->currentTime, -5.75f);
}

TEST_F(DayNightTest, SunColourIndexBlendsFromThePreviousColourAndStopsAtTheEnd) {
    cycle->sunColors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    cycle->sunColorStrength = 2.5f;
    // The whole part of the curve value picks the colour and the fraction is the blend weight.
    // 0.25 gives index 0 and weight 0.25, so the result is a quarter red and three quarters blue.
    cycle->sunColorIndexCurve = Flat(0.25f);
    cycle->UpdateSunColor(true);
    // Index 0 blends from the last colour (blue) to the first (red).
    EXPECT_EQ(Shader::GetGlobalColor(Constants::SunColor()), Color::LerpUnclamped(Color(0, 0, 1, 1), Color(1, 0, 0, 1), 0.25f));
    // 1.5 gives index 1 and weight 0.5, halfway from red (index 0) to green (index 1).
    cycle->sunColorIndexCurve = Flat(1.5f);
    cycle->UpdateSunColor(true);
    EXPECT_EQ(cycle->currentSunColor, Color(0.5f, 0.5f, 0, 1));

    const Color before = Shader::GetGlobalColor(Constants::SunColor());
    // Set to 0 so that finding 2.5 afterwards proves that the strength was written again.
    Shader::SetGlobalFloat(Constants::SunColorStrength(), 0.0f);
    cycle->sunColorIndexCurve = Flat(3.0f);  // = the number of colours
    cycle->UpdateSunColor(true);
    EXPECT_EQ(Shader::GetGlobalColor(Constants::SunColor()), before) << "no colour past the end";
    EXPECT_EQ(Global(Constants::SunColorStrength()), 2.5f) << "the strength is written all the same";
}

TEST_F(DayNightTest, TheChangeTestComparesNeighbouringKeysByATenThousandth) {
    // With a length of one second, currentTime equals the normalised time, so the values below can
    // be read directly against the key times.
    cycle->lifeCycleTime = 1.0f;
    cycle->currentTime = 0.25f;
    EXPECT_FALSE(cycle->IsCurveChanging(std::nullopt));
    // At 0.25 the neighbouring keys are those at 0 and 0.5. Their values differ by 0.00005, which
    // is under 0.0001 and counts as still; 0.0002 in the next line is over it.
    EXPECT_FALSE(cycle->IsCurveChanging(AnimationCurve({Keyframe(0, 0), Keyframe(0.5f, 0.00005f), Keyframe(1, 1)})));
    EXPECT_TRUE(cycle->IsCurveChanging(AnimationCurve({Keyframe(0, 0), Keyframe(0.5f, 0.0002f), Keyframe(1, 1)})));
    cycle->currentTime = 0.75f;
    // The same curve as before, but at 0.75 the neighbours are the keys at 0.5 and 1, which differ
    // by almost 1.
    EXPECT_TRUE(cycle->IsCurveChanging(AnimationCurve({Keyframe(0, 0), Keyframe(0.5f, 0.00005f), Keyframe(1, 1)})));
    // At or outside the end keys the curve always counts as changing.
    cycle->currentTime = -1.0f;
    EXPECT_TRUE(cycle->IsCurveChanging(Flat(1.0f)));
    cycle->currentTime = 1.0f;
    EXPECT_TRUE(cycle->IsCurveChanging(Flat(1.0f)));
    cycle->currentTime = 0.5f;
    EXPECT_FALSE(cycle->IsCurveChanging(Flat(1.0f)));
}

TEST_F(DayNightTest, SkyRenderersAreBlendedFiveAndFivePerFrame) {
    auto* day = GameObject::Create("day");
    auto* night = GameObject::Create("night");
    std::vector<Ref<Zemble::MeshRenderer>> dayR, nightR;
    // Twelve renderers do not divide evenly by five, so the third frame has only two left to do.
    for (int i = 0; i < 12; ++i) {
        dayR.emplace_back(SkyRenderer(day, ("d" + std::to_string(i)).c_str()));
        nightR.emplace_back(SkyRenderer(night, ("n" + std::to_string(i)).c_str()));
    }
    day->SetActive(false);  // enabling activates both skies
    cycle->daySkyBox = day;
    cycle->nightSkyBox = night;
    cycle->skyBoxCurve = AnimationCurve::Linear(0, 0, 1, 1);
    // Steps of 0.25 s in a cycle of 2.5 s move the blend weight by 0.1 a frame. Day alpha is one
    // minus the weight and night alpha is the weight.
    cycle->lifeCycleTime = 2.5f;
    holder->SetActive(true);
    EXPECT_TRUE(day->activeSelf());
    ASSERT_EQ(cycle->daySkyRenderers.size(), 12u);
    // The forced update blends all of them at w = 0.
    for (auto& r : dayR) {
        Material* m = r->sharedMaterial();
        EXPECT_FLOAT_EQ(m->GetColor(Constants::MainColor()).a, 1.0f);
        EXPECT_FLOAT_EQ(m->GetFloat(Constants::SrcBlend()), 5.0f);
        EXPECT_FLOAT_EQ(m->GetFloat(Constants::DstBlend()), 10.0f);
        EXPECT_EQ(m->GetColor(Constants::MainColor()).r, 0.2f) << "the colour keeps its rgb";
    }
    for (auto& r : nightR) EXPECT_FLOAT_EQ(r->sharedMaterial()->GetColor(Constants::MainColor()).a, 0.0f);
    EXPECT_EQ(cycle->daySkyCursor, 0);

    frames.Step(1, 0.25);  // tn = 0.1
    EXPECT_EQ(cycle->daySkyCursor, 5);
    EXPECT_EQ(cycle->nightSkyCursor, 5);
    EXPECT_NEAR(dayR[4]->sharedMaterial()->GetColor(Constants::MainColor()).a, 0.9f, 1e-5);
    EXPECT_NEAR(nightR[4]->sharedMaterial()->GetColor(Constants::MainColor()).a, 0.1f, 1e-5);
    // Renderer 5 still shows the forced update's value, since the cursor stopped in front of it.
    EXPECT_FLOAT_EQ(dayR[5]->sharedMaterial()->GetColor(Constants::MainColor()).a, 1.0f) << "not yet reached";
    frames.Step(1, 0.25);
    EXPECT_EQ(cycle->daySkyCursor, 10);
    // The pass ends at the last renderer instead of running on to the first ones in the same
    // frame. The weight is now 0.3, so renderers 10 and 11 get alpha 0.7.
    frames.Step(1, 0.25);  // renderers 10 and 11, then back to the first
    EXPECT_EQ(cycle->daySkyCursor, 0);
    EXPECT_NEAR(dayR[11]->sharedMaterial()->GetColor(Constants::MainColor()).a, 0.7f, 1e-5);

    // Disabling gives the skies their shared materials back.
    std::vector<Material*> clones;
    // Kept for comparing addresses only; they are not dereferenced after the cycle is disabled.
    for (auto& r : dayR) clones.push_back(r->sharedMaterial());
    holder->SetActive(false);
    for (size_t i = 0; i < dayR.size(); ++i) {
        EXPECT_NE(dayR[i]->sharedMaterial(), clones[i]);
        // The last blend also left 0.7 on renderers 10 and 11, so the address check above is what
        // tells the original from the copy there.
        EXPECT_FLOAT_EQ(dayR[i]->sharedMaterial()->GetColor(Constants::MainColor()).a, 0.7f);
    }
    Zemble::Object::Destroy(day);
    Zemble::Object::Destroy(night);
}

TEST_F(DayNightTest, ObjectsStayVisibleUpToHalf) {
    Ref<GameObject> thing = GameObject::Create("thing");
    cycle->visibleChangeOverTime = {thing};
    // 0.5 is still visible and 0.51 is not. The closing 0.0 shows that an object hidden earlier is
    // switched on again.
    for (auto [v, active] : {std::pair{0.5f, true}, std::pair{0.51f, false}, std::pair{0.0f, true}}) {
        cycle->visibleChangeOverTimeCurve = Flat(v);
        cycle->UpdateVisibleObjects(true);
        EXPECT_EQ(thing->activeSelf(), active) << v;
    }
    Zemble::Object::Destroy(thing.get());
}

TEST_F(DayNightTest, FogColourBlendsAndTheHeightFogFollowsTheNightFlag) {
    // Set before enabling, because the cycle saves the colour it finds then and puts it back when
    // disabled.
    Zemble::RenderSettings::fogColor = Color(0.1f, 0.2f, 0.3f, 1);
    // Placed on the cycle's own object; nothing else in the test connects the two.
    auto* fog = holder->AddComponent<FogTarget>();
    Ref<Material> dayFog = Material::Create(shader), nightFog = Material::Create(shader);
    cycle->dayHightFog = dayFog;
    cycle->nightHightFog = nightFog;
    cycle->dayFogColor = Color(1, 1, 1, 1);
    cycle->nightFogColor = Color(0, 0, 0, 1);
    cycle->fogColorWeightCurve = Flat(0.25f);
    cycle->lightMapWeightCurve = Flat(1.0f);  // night, though the fog weight is low
    holder->SetActive(true);
    // A quarter of the way from white to black is 0.75 in each colour channel.
    EXPECT_EQ(Zemble::RenderSettings::fogColor, Color(0.75f, 0.75f, 0.75f, 1));
    ASSERT_FALSE(fog->given.empty());
    EXPECT_EQ(fog->given.back(), nightFog.get());
    cycle->lightMapWeightCurve = Flat(0.0f);
    // The order matters: the light map weight sets the night flag, and the fog update reads that
    // flag to choose its material.
    cycle->UpdateLightMapWeight(true);
    cycle->UpdateFogColor(true);
    EXPECT_EQ(fog->given.back(), dayFog.get());

    holder->SetActive(false);
    EXPECT_EQ(Zemble::RenderSettings::fogColor, Color(0.1f, 0.2f, 0.3f, 1)) << "the saved fog colour is back";
    EXPECT_EQ(Shader::GetGlobalColor(Constants::SunColor()), Color::white);
    EXPECT_EQ(Global(Constants::SunColorStrength()), 1.0f);
    EXPECT_EQ(Global(Constants::LightMapWeight()), 0.0f);
    EXPECT_EQ(Global(Constants::EnableDayNight()), 0.0f);
}

TEST_F(DayNightTest, DisablingDropsOnlyTheCurvesItMadeAsDefaults) {
    // Its values from 0.2 to 0.4 differ from those of the default curves, so a replaced curve
    // would be noticed.
    const AnimationCurve authored = AnimationCurve::Linear(0, 0.2f, 1, 0.4f);
    cycle->lightMapWeightCurve = authored;
    holder->SetActive(true);
    ASSERT_TRUE(cycle->skyBoxCurve.has_value());
    ASSERT_TRUE(cycle->sunColorIndexCurve.has_value());
    // The cycle's own three default colours are in use here, since the test sets none.
    EXPECT_EQ(cycle->sunColorIndexCurve->Evaluate(1.0f), 3.0f) << "linear up to the number of colours";
    EXPECT_EQ(cycle->fogColorWeightCurve->Evaluate(0.5f), 1.0f) << "a default curve peaks in the middle";
    holder->SetActive(false);
    EXPECT_FALSE(cycle->skyBoxCurve.has_value());
    EXPECT_FALSE(cycle->sunColorIndexCurve.has_value());
    EXPECT_FALSE(cycle->fogColorWeightCurve.has_value());
    ASSERT_TRUE(cycle->lightMapWeightCurve.has_value());
    EXPECT_EQ(cycle->lightMapWeightCurve->keys().size(), authored.keys().size());
    EXPECT_FLOAT_EQ(cycle->lightMapWeightCurve->Evaluate(1.0f), 0.4f);
    holder->SetActive(true);  // defaults are made again
    EXPECT_TRUE(cycle->skyBoxCurve.has_value());
}

TEST_F(DayNightTest, GrassColoursBlendOnCopiesWithBothColoursAndComeBackOnDisable) {
    auto* grass = GameObject::Create("grass");
    Material* withColours = Material::Create(shader);
    withColours->SetColor(Constants::GrassColor1(), Color::white);
    withColours->SetColor(Constants::GrassColor2(), Color::white);
    Material* withoutColours = Material::Create(shader);
    // Puts each renderer on a child of the grass object, where the cycle collects them, and
    // returns a Ref to it.
    auto make = [&](const char* name, Material* m) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(grass->transform());
        auto* r = go->AddComponent<Zemble::MeshRenderer>();
        r->SetSharedMaterial(m);
        return Ref<Zemble::MeshRenderer>(r);
    };
    Ref<Zemble::MeshRenderer> tuft = make("tuft", withColours);
    Ref<Zemble::MeshRenderer> rock = make("rock", withoutColours);
    GrassData group;
    group.grass = grass;
    // With weight 0.25 the first colour goes from white to 0.75 grey, and the second from green to
    // a mix of 0.75 green and 0.25 blue.
    group.dayGrassColor1 = Color(1, 1, 1, 1);
    group.nightGrassColor1 = Color(0, 0, 0, 1);
    group.dayGrassColor2 = Color(0, 1, 0, 1);
    group.nightGrassColor2 = Color(0, 0, 1, 1);
    cycle->grassDataArray = {group};
    cycle->grassColorWeightCurve = Flat(0.25f);
    holder->SetActive(true);
    // Read from the cycle's own array, because the local group was copied into it and is not
    // filled. Both renderers are listed, although only one has colours to blend.
    ASSERT_EQ(cycle->grassDataArray[0].grassRenderers.size(), 2u);
    Material* copy = tuft->sharedMaterial();
    EXPECT_NE(copy, withColours);
    EXPECT_EQ(copy->GetColor(Constants::GrassColor1()), Color(0.75f, 0.75f, 0.75f, 1));
    EXPECT_EQ(copy->GetColor(Constants::GrassColor2()), Color(0, 0.75f, 0.25f, 1));
    // Writing a colour would have added the property to the material, so its absence shows that
    // nothing was written.
    EXPECT_FALSE(rock->sharedMaterial()->HasProperty(Constants::GrassColor1())) << "no grass colours: left alone";
    EXPECT_EQ(withColours->GetColor(Constants::GrassColor1()), Color::white);
    holder->SetActive(false);
    EXPECT_EQ(tuft->sharedMaterial(), withColours) << "the shared material is back";
    EXPECT_EQ(rock->sharedMaterial(), withoutColours);
    Zemble::Object::Destroy(grass);
}

TEST(SimpleDayNightManager, HandlersOfAnotherTypeAreRefusedAndChangesRaiseOnce) {
    ResetManager();
    auto& m = SimpleDayNightManager::Instance();
    testsupport::LogCapture log;
    std::vector<bool> seen;
    auto handler = MakeDayNightStateHandler([&](bool v) { seen.push_back(v); });
    // A value outside the three handler types is logged and the handler is not listed, so the same
    // handler can then be added under a real type without being told twice.
    m.AddHandler(DayNightStateHandlerType(7), handler);
    EXPECT_TRUE(log.Contains("Invalid handlerType"));
    m.AddHandler(DayNightStateHandlerType::DayNight, handler);
    m.SetIsNight(true);
    // The flag is already set, so nothing is raised, and the list of seen values has two entries
    // and not three.
    m.SetIsNight(true);
    m.SetIsNight(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    m.RemoveHandler(DayNightStateHandlerType::DayNight, handler);
    m.SetIsNight(true);
    EXPECT_EQ(seen.size(), 2u);
    ResetManager();
}

// A handler that takes a later one off the list, or destroys the component that listed it:
// the later one is not told (in the sanitizer build, telling a destroyed component fails).
TEST(SimpleDayNightManager, AHandlerTakenOffByAnEarlierOneIsNotTold) {
    for (bool destroyOwner : {false, true}) {
        SCOPED_TRACE(destroyOwner ? "its owner destroyed" : "removed");
        ResetManager();
        Zemble::FrameStepper frames;
        auto& m = SimpleDayNightManager::Instance();
        std::vector<std::string> told;
        Ref<GameObject> lamp(GameObject::Create("Lamp"));
        // Declared before the first handler, which captures it by reference in order to remove it.
        DayNightStateHandler later = MakeDayNightStateHandler([&](bool) { told.push_back("later"); });
        auto first = MakeDayNightStateHandler([&](bool) {
            told.push_back("first");
            // The immediate form is needed: Destroy would leave the component alive until the next
            // frame, and its handler would still be valid when its turn came.
            if (destroyOwner) Zemble::Object::DestroyImmediate(lamp.get());
            else m.RemoveHandler(DayNightStateHandlerType::DayNight, later);
        });
        m.AddHandler(DayNightStateHandlerType::DayNight, first);
        // The component's own handler comes between the two.
        Ref<SimpleDayNightMaterial> component(lamp->AddComponent<SimpleDayNightMaterial>());
        m.AddHandler(DayNightStateHandlerType::DayNight, later);
        // The manager is in the middle of its handler list when the first handler changes that
        // list, so a plain walk over the live list would not be enough.
        m.SetIsNight(true);
        if (destroyOwner) {
            EXPECT_FALSE(component);
            // Here the handler that drops out is the destroyed component's own. The one named
            // "later" belongs to the test, stays listed and is still told.
            EXPECT_EQ(told, (std::vector<std::string>{"first", "later"}));
        } else {
            EXPECT_EQ(told, std::vector<std::string>{"first"});
        }
        // Both handlers refer to variables of this loop pass, so they have to leave the manager
        // before the pass ends, and before ResetManager raises the next change.
        m.RemoveHandler(DayNightStateHandlerType::DayNight, first);
        m.RemoveHandler(DayNightStateHandlerType::DayNight, later);
        ResetManager();
    }
}

} // namespace
