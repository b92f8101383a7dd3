/*
 * Checks two camera components that change global render state. The fog component blends its
 * values towards the area it is in, frame by frame, and back to a saved base when the area is
 * left; its shader keyword and parameters are published for its own camera's render. The lighting
 * component swaps the scene's render settings in before its camera and back out afterwards. Since
 * such state is restored by the time a frame ends, the tests read it from a probe that runs while
 * a camera renders.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "render/materials/CameraEnvLighting.h"
#include "render/materials/VerticalFog.h"
#include "platform/engine/assets/Cubemap.h"
#include "tests/render/materials/MaterialsTestSupport.h"

using Takrel::CameraEnvLighting;
using Takrel::VerticalFog;
using Zemble::Color;
using Zemble::RenderSettings;
using Zemble::Shader;

namespace {

// A fog area with fixed values, so the expected blends can be worked out by hand; seconds is how
// long entering it takes.
class Area : public Takrel::IVerticalFogArea {
public:
    Area(float density, float top, float bottom, float seconds, Color color = Color(1, 0, 0, 1))
        : color_(color), density_(density), top_(top), bottom_(bottom), seconds_(seconds) {}
    Color vfogColor() const override { return color_; }
    float vfogDensity() const override { return density_; }
    float vfogStartHeight() const override { return top_; }
    float vfogEndHeight() const override { return bottom_; }
    float transmitTime() const override { return seconds_; }

private:
    Color color_;
    float density_, top_, bottom_, seconds_;
};

class VerticalFogTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = world.MakeCamera("cam");
        // The fog starts with density 0.5, start height 0 and end height -5; the expected numbers
        // below build on these.
        fog = camera->gameObject()->AddComponent<VerticalFog>();
    }
    // Frames of 0.25 s.
    void Seconds(double s) { world.frames.StepSeconds(s, 0.25); }

    MaterialsTests::RenderedWorld world;
    Zemble::Camera* camera = nullptr;
    VerticalFog* fog = nullptr;
};

TEST_F(VerticalFogTest, EnteringAnAreaBlendsOverItsTimeAndStops) {
    Area a(1.5f, 10, 2, 2.0f);
    fog->AddAreaAtmosphere(&a);
    Seconds(1.0);
    EXPECT_NEAR(fog->Density(), 1.0f, 1e-4) << "halfway between 0.5 and 1.5";
    // Height blends with the same progress as density: from 0 towards 10, half of the two seconds
    // gives 5.
    EXPECT_NEAR(fog->StartHeight(), 5.0f, 1e-4);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(fog->Density(), 1.5f);
    EXPECT_FLOAT_EQ(fog->EndHeight(), 2.0f);
    EXPECT_EQ(fog->Color(), Color(1, 0, 0, 1));
    // Extra frames after the target is reached let the transition finish, so it can be seen to
    // have stopped.
    world.frames.Step(2, 0.25);
    EXPECT_FALSE(fog->transitionRunning());
    // A transition still running would overwrite this 9 on the next frame.
    fog->SetDensity(9);  // no transition runs: the value stays
    world.frames.Step(1, 0.25);
    EXPECT_FLOAT_EQ(fog->Density(), 9.0f);
}

TEST_F(VerticalFogTest, AreasInsideAreasAndBack) {
    Area a(1.5f, 10, 2, 2.0f);
    Area b(3.5f, 20, 4, 1.0f);
    // Entering the first area saves the current values as the base to return to later.
    auto nodeA = fog->AddAreaAtmosphere(&a);  // base: 0.5
    Seconds(2.0);
    auto nodeB = fog->AddAreaAtmosphere(&b);
    Seconds(0.5);
    EXPECT_NEAR(fog->Density(), 2.5f, 1e-4) << "from A's 1.5 to B's 3.5 over B's second";
    // B is left halfway, at 2.5. That becomes the base, and the fog blends from there to A's 1.5
    // over A's two seconds.
    fog->RemoveAreaAtmosphere(nodeB);  // A alone again: the current values become the base
    Seconds(2.0);
    EXPECT_FLOAT_EQ(fog->Density(), 1.5f);
    // Leaving A blends to the base saved when B left (2.5) over the last duration (2 s).
    fog->RemoveAreaAtmosphere(nodeA);
    Seconds(1.0);
    // Half of the two seconds from 1.5 towards the base 2.5 is 2.0. A return to the original 0.5
    // would give 1.0 here.
    EXPECT_NEAR(fog->Density(), 2.0f, 1e-4);
    Seconds(1.0);
    EXPECT_NEAR(fog->Density(), 2.5f, 1e-4);
}

TEST_F(VerticalFogTest, ZeroTimeAreaSwitchesOnTheNextFrameWithoutNaN) {
    Area instant(2.0f, 3, 1, 0.0f);
    fog->AddAreaAtmosphere(&instant);
    // Elapsed time and duration are both zero, so a plain division for the progress would be 0 /
    // 0. The fog must go straight to the target instead.
    world.frames.Step(1, 0.0);  // a frame of no time as well
    EXPECT_FALSE(std::isnan(fog->Density()));
    EXPECT_FLOAT_EQ(fog->Density(), 2.0f);
    EXPECT_FLOAT_EQ(fog->StartHeight(), 3.0f);
}

TEST_F(VerticalFogTest, LeavingWhenNothingWasEnteredChangesNothing) {
    Area a(1.5f, 10, 2, 0.0f);
    // Registered and removed within one frame with a zero time: the fog never moved.
    fog->SetDensity(0.7f);
    // The area comes and goes before a frame runs. The 0.7 differs from both the default 0.5 and
    // the area's 1.5, so a wrong restore or a late jump would show.
    auto node = fog->AddAreaAtmosphere(&a);
    fog->RemoveAreaAtmosphere(node);
    world.frames.Step(3, 0.25);
    EXPECT_FLOAT_EQ(fog->Density(), 0.7f);
}

TEST_F(VerticalFogTest, GlobalKeywordIsOnOnlyWhileItsCameraRenders) {
    fog->SetDensity(0.25f);
    bool during = false;
    Zemble::Vector4 param;
    world.asset.probe = [&](Zemble::Camera* c) {
        // Other cameras are skipped, as they would overwrite what was read for the fog's own
        // camera.
        if (c != camera) return;
        during = Shader::IsKeywordEnabled(VerticalFog::kKeyword);
        param = Shader::GetGlobalVector(Shader::PropertyToID("_VerticalFogParam"));
    };
    world.frames.Step();
    EXPECT_TRUE(during);
    EXPECT_FALSE(Shader::IsKeywordEnabled(VerticalFog::kKeyword));
    // The vector carries density, start height and end height in x, y and z: here the 0.25 set
    // above and the defaults 0 and -5.
    EXPECT_FLOAT_EQ(param.x, 0.25f);
    EXPECT_FLOAT_EQ(param.y, 0.0f);
    EXPECT_FLOAT_EQ(param.z, -5.0f);
    EXPECT_EQ(Shader::GetGlobalColor(Shader::PropertyToID("_VerticalFogColor")), Color(0.35f, 0.35f, 0.65f, 1));

    fog->SetEnabled(false);
    // Preset to true, so the check passes only if the probe ran and found the keyword off.
    during = true;
    world.frames.Step();
    EXPECT_FALSE(during) << "a disabled fog sets nothing";
}

TEST(CameraEnvLightingTest, TheTenValuesAreSwappedAroundItsCameraOnly) {
    MaterialsTests::RenderedWorld world;
    Zemble::Camera* lit = world.MakeCamera("lit");
    Zemble::Camera* other = world.MakeCamera("other");
    // The higher depth makes this camera render after the lit one, where values left behind would
    // show up.
    other->depth = 1;
    auto* env = lit->gameObject()->AddComponent<CameraEnvLighting>();
    auto* cube = Zemble::Object::Create<Zemble::Cubemap>(4, Zemble::TextureFormat::RGBA32, false);
    // The values differ from one another, so two settings swapped by mistake would be noticed. The
    // two modes are not set here: Trilight and Custom come from the component itself.
    env->SetAmbientIntensity(0.3f);
    env->SetAmbientLight(Color(0.1f, 0.2f, 0.3f, 1));
    env->SetAmbientSkyColor(Color(0.4f, 0, 0, 1));
    env->SetAmbientEquatorColor(Color(0, 0.4f, 0, 1));
    env->SetAmbientGroundColor(Color(0, 0, 0.4f, 1));
    env->SetCustomReflection(cube);
    env->SetReflectionIntensity(0.6f);
    env->SetFog(true);

    struct Seen {
        Zemble::AmbientMode mode;
        Zemble::DefaultReflectionMode reflection;
        float intensity, reflectionIntensity;
        Color light, sky, equator, ground;
        Zemble::Texture* cube;
        bool fog;
    };
    // The settings are globals that change between cameras, so each camera gets its own copy,
    // taken during its render.
    std::map<Zemble::Camera*, Seen> seen;
    world.asset.probe = [&](Zemble::Camera* c) {
        seen[c] = {RenderSettings::ambientMode, RenderSettings::defaultReflectionMode, RenderSettings::ambientIntensity,
                   RenderSettings::reflectionIntensity, RenderSettings::ambientLight, RenderSettings::ambientSkyColor,
                   RenderSettings::ambientEquatorColor, RenderSettings::ambientGroundColor, RenderSettings::customReflection.get(),
                   RenderSettings::fog};
    };
    world.frames.Step();
    ASSERT_EQ(seen.size(), 2u);
    const Seen& s = seen[lit];
    EXPECT_EQ(s.mode, Zemble::AmbientMode::Trilight);
    EXPECT_EQ(s.reflection, Zemble::DefaultReflectionMode::Custom);
    EXPECT_FLOAT_EQ(s.intensity, 0.3f);
    EXPECT_FLOAT_EQ(s.reflectionIntensity, 0.6f);
    EXPECT_EQ(s.light, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(s.sky, Color(0.4f, 0, 0, 1));
    EXPECT_EQ(s.equator, Color(0, 0.4f, 0, 1));
    EXPECT_EQ(s.ground, Color(0, 0, 0.4f, 1));
    EXPECT_EQ(s.cube, cube);
    EXPECT_TRUE(s.fog);

    const Seen& o = seen[other];
    // These are the scene's values, untouched by the test. The globals are checked again below,
    // since they must also be back in place after the frame.
    EXPECT_EQ(o.mode, Zemble::AmbientMode::Skybox) << "the other camera sees the scene's values";
    EXPECT_FLOAT_EQ(o.intensity, 1.0f);
    EXPECT_EQ(o.cube, nullptr);
    EXPECT_FALSE(o.fog);
    EXPECT_EQ(RenderSettings::ambientMode, Zemble::AmbientMode::Skybox);
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_EQ(RenderSettings::customReflection, nullptr);
}

// The scene's own reflection destroyed while the lit camera renders does not come back as the
// scene's reflection once the camera is done.
TEST(CameraEnvLightingTest, ASceneReflectionDestroyedDuringTheCameraIsNotRestored) {
    MaterialsTests::RenderedWorld world;
    Zemble::Camera* lit = world.MakeCamera("lit");
    auto* env = lit->gameObject()->AddComponent<CameraEnvLighting>();
    env->SetCustomReflection(Zemble::Object::Create<Zemble::Cubemap>(4, Zemble::TextureFormat::RGBA32, false));
    auto* scene = Zemble::Object::Create<Zemble::Cubemap>(4, Zemble::TextureFormat::RGBA32, false);
    RenderSettings::customReflection = scene;
    world.asset.probe = [&](Zemble::Camera* c) {
        // Destroys the scene's cubemap while the lighting component has its own one swapped in, so
        // the saved reference goes stale before the restore. Clearing the pointer keeps this to
        // one time and proves below that it happened.
        if (c == lit && scene) {
            Zemble::Object::DestroyImmediate(scene);
            scene = nullptr;
        }
    };
    world.frames.Step();
    EXPECT_EQ(scene, nullptr) << "the probe ran";
    EXPECT_EQ(RenderSettings::customReflection, nullptr);
}

// The scene's reflection destroyed between frames, while no camera had it changed: the lit
// camera that renders next keeps nothing of it, and the scene reads as having none.
TEST(CameraEnvLightingTest, ASceneReflectionDestroyedBeforeTheCameraIsNotRead) {
    MaterialsTests::RenderedWorld world;
    Zemble::Camera* lit = world.MakeCamera("lit");
    auto* env = lit->gameObject()->AddComponent<CameraEnvLighting>();
    auto* own = Zemble::Object::Create<Zemble::Cubemap>(4, Zemble::TextureFormat::RGBA32, false);
    env->SetCustomReflection(own);
    RenderSettings::customReflection = Zemble::Object::Create<Zemble::Cubemap>(4, Zemble::TextureFormat::RGBA32, false);
    // The setting is not reset by hand, so the component meets a reference to a destroyed object
    // when it saves the scene's values. It must treat that as no reflection.
    Zemble::Object::DestroyImmediate(RenderSettings::customReflection.get());
    Zemble::Texture* during = nullptr;
    world.asset.probe = [&](Zemble::Camera* c) {
        if (c == lit) during = RenderSettings::customReflection.get();
    };
    world.frames.Step();
    // The dead scene reflection must not keep the camera from getting its own cubemap.
    EXPECT_EQ(during, own);
    EXPECT_EQ(RenderSettings::customReflection.get(), nullptr);
}

} // namespace
