/*
 * Draws one small scene with rasterization on and judges it by reading pixels back: ground in the
 * sun against ground in the cube's shadow, then the background. The fixture prepares the device,
 * screen size, resources and shadow settings before the test adds a camera, light and boxes, and
 * Frame does the drawing. The picture is also written as a PNG to look at.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/ShaderPrograms.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/driver/QualitySettingOverride.h"
#include "tests/render/pipeline/PipelineTestFixture.h"
#include "tests/render/pipeline/SceneFixture.h"

using namespace pipelinetest;

namespace {

// Weighs the channels by how bright they look. The weights add up to 1, so a grey of 0.8 gives
// 0.8.
float Luma(const Zemble::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class ShowcaseTest : public PipelineTest {
protected:
    ShowcaseTest() {
        Zemble::ShaderPrograms::Reset();
        Zemble::GraphicsDevice::current().SetRasterization(true);
        Zemble::Screen::SetResolution(160, 90);
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        asset->shadow.shadowCascades = ShadowCascadesOption::NoCascades;
        QualitySettingOverride::SetOverrideSupportShadow(1);
    }
    // The device, screen and shader programs are global, so they are put back for the tests that
    // follow.
    ~ShowcaseTest() override {
        Zemble::GraphicsDevice::current().SetRasterization(false);
        Zemble::Screen::Reset();
        Zemble::ShaderPrograms::Reset();
    }
};

} // namespace

TEST_F(ShowcaseTest, TheLitGroundIsBrighterThanTheCubesShadow) {
    Zemble::Camera* camera = MakeCamera("Main", "MainCamera");
    camera->clearFlags = Zemble::CameraClearFlags::SolidColor;
    camera->backgroundColor = Zemble::Color(0.1f, 0.2f, 0.6f, 1);
    camera->transform()->SetPosition(Zemble::Vector3(0, 4, -6));
    camera->transform()->LookAt(Zemble::Vector3(0, 0, 0));
    auto* sunObject = Zemble::GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<Zemble::Light>();
    sun->type = Zemble::LightType::Directional;
    sun->shadows = Zemble::LightShadows::Hard;
    // From above and behind the cube, so its shadow falls towards the camera.
    sunObject->transform()->SetRotation(Zemble::Quaternion::Euler(45, 180, 0));
    // The ground only receives: a caster's own surface would shadow itself at this resolution.
    Zemble::GameObject* ground =
        MakeRenderer("Ground", MakeBox(Zemble::Vector3(0, -0.05f, 0), Zemble::Vector3(3, 0.05f, 3)), LitMaterial(Zemble::Color(0.8f, 0.8f, 0.8f, 1)));
    // MakeRenderer sets 1 | 4; keeping 1 leaves the ground drawn but takes it out of the shadow
    // casters.
    ground->GetComponent<Zemble::MeshRenderer>()->renderingLayerMask = 1;
    MakeRenderer("Cube", MakeBox(Zemble::Vector3(0, 0.5f, 0), Zemble::Vector3(0.5f, 0.5f, 0.5f)), LitMaterial(Zemble::Color(1, 0.3f, 0.2f, 1)));
    Frame({camera});
    Zemble::RenderTexture* screen = Zemble::GraphicsDevice::current().backBuffer();
    ASSERT_NE(screen, nullptr) << Zemble::FrameLog::instance().Dump();

    auto pixelAt = [&](const Zemble::Vector3& world) {
        const Zemble::Vector3 s = camera->WorldToScreenPoint(world);
        return screen->LoadTexel(int(s.x), int(s.y));
    };
    // The light falls along (0, -1, -1), so the cube's top edge at height 1 throws its shadow from
    // z = -0.5 to z = -1.5. Going back towards the light from z = -1.2 meets the front face at
    // height 0.7. At x = -2.2 the ray misses the cube, which ends at x = -0.5.
    const Zemble::Color shadowed = pixelAt(Zemble::Vector3(0, 0, -1.2f)), lit = pixelAt(Zemble::Vector3(-2.2f, 0, -1.2f));
    EXPECT_GT(Luma(lit), Luma(shadowed) + 0.1f) << "lit " << lit.r << " shadowed " << shadowed.r;
    // Above the ground: the background.
    const Zemble::Color top = screen->LoadTexel(80, 88);
    EXPECT_NEAR(top.r, 0.1f, 0.01f);
    EXPECT_NEAR(top.b, 0.6f, 0.01f);

    auto* picture = Zemble::Object::Create<Zemble::Texture2D>(160, 90);
    picture->SetPixels(screen->ReadSlice(0, 0));
    const auto png = picture->EncodeToPNG();
    const std::string path = ::testing::TempDir() + "pipeline_showcase.png";
    // The picture is an extra: if the file cannot be opened, the test result stays the same.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
        std::printf("picture: %s\n", path.c_str());
    }
}
