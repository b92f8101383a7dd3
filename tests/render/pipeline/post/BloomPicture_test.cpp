/*
 * Renders small scenes with rasterization switched on and judges the resulting texels, where other
 * tests read the frame log. Scene tests draw the same view twice, first with the camera's volume
 * disabled as a baseline and then enabled, and compare texels of the back buffer. The grading
 * tests also read the lookup table itself. Since the next frame draws over the back buffer,
 * baseline colours are copied out before the second frame. Assertions on the baseline come first,
 * so that a comparison cannot pass on an empty picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/ShaderPrograms.h"
#include "render/pipeline/passes/post/Bloom.h"
#include "render/pipeline/passes/post/ColorAdjustments.h"
#include "render/pipeline/passes/post/ColorLutPost.h"
#include "render/pipeline/passes/post/Distortion.h"
#include "tests/render/pipeline/SceneFixture.h"
#include "tests/render/pipeline/post/PostFixture.h"

using namespace posttest;

namespace {

// The Rec. 709 weights add up to 1, so a grey of value v has luma v. The desaturation test relies
// on this when it compares the grey cube with the red one.
float Luma(const Zemble::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class BloomPictureTest : public PostTest {
protected:
    // The programs are reset before the default resources are created, because creating them
    // registers the programs and a later reset would drop them again. The 160 x 90 screen puts the
    // picture's centre at texel (80, 45).
    BloomPictureTest() {
        Zemble::ShaderPrograms::Reset();
        Zemble::GraphicsDevice::current().SetRasterization(true);
        Zemble::Screen::SetResolution(160, 90);
        // The programs are registered by the default resources.
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
    }
    // Rasterization, screen size and shader programs are global state, so they are put back for
    // the tests that follow.
    ~BloomPictureTest() override {
        Zemble::GraphicsDevice::current().SetRasterization(false);
        Zemble::Screen::Reset();
        Zemble::ShaderPrograms::Reset();
    }
    // Writes the picture to the test's temporary directory for a person to look at. If the path
    // cannot be opened nothing is written and the test result is unaffected.
    static void Save(Zemble::RenderTexture* screen, const std::string& file) {
        auto* picture = Zemble::Object::Create<Zemble::Texture2D>(screen->width(), screen->height());
        picture->SetPixels(screen->ReadSlice(0, 0));
        const auto png = picture->EncodeToPNG();
        const std::string path = ::testing::TempDir() + file;
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), f);
            std::fclose(f);
            std::printf("picture: %s\n", path.c_str());
        }
    }
};

} // namespace

TEST_F(BloomPictureTest, ABrightCubeGlowsIntoTheDarkAroundIt) {
    Zemble::Camera* camera = MakeCamera("Main", "MainCamera");
    camera->clearFlags = Zemble::CameraClearFlags::SolidColor;
    camera->backgroundColor = Zemble::Color(0, 0, 0, 1);
    // The camera stands five units in front of the cube and looks along +z, so the cube lies in
    // the middle of the screen.
    camera->transform()->SetPosition(Zemble::Vector3(0, 0, -5));
    auto* sunObject = Zemble::GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<Zemble::Light>();
    sun->type = Zemble::LightType::Directional;
    sun->intensity = 1.5f;
    sunObject->transform()->SetRotation(Zemble::Quaternion::Euler(0, 0, 0));  // shining along +z, onto the cube's front
    MakeRenderer("Cube", MakeBox(Zemble::Vector3(0, 0, 0), Zemble::Vector3(0.6f, 0.6f, 0.6f)), LitMaterial(Zemble::Color(1, 1, 1, 1)));

    // The low threshold lets the lit cube feed the bloom, and the high intensity makes the spill
    // strong enough to measure three pixels from the edge.
    Bloom* bloom = Add<Bloom>(AddVolume(camera));
    bloom->intensity.Override(3.0f);
    bloom->threshold.Override(0.5f);
    auto* volume = camera->gameObject()->GetComponent<Zemble::Volume>();

    // The same view without and with bloom, sampled just outside the cube's right edge.
    const Zemble::Vector3 edge = camera->WorldToScreenPoint(Zemble::Vector3(0.6f, 0, -0.6f));
    // The projected point lies on the cube's front face, which is nearest to the camera and so
    // widest on screen. Three pixels further right is background in the frame without bloom.
    const int x = int(edge.x) + 3, y = int(edge.y);
    // Disabling the component leaves the profile and its overrides in place, so the two frames
    // differ in the volume alone.
    volume->SetEnabled(false);
    Frame({camera});
    Zemble::RenderTexture* screen = Zemble::GraphicsDevice::current().backBuffer();
    ASSERT_NE(screen, nullptr);
    const Zemble::Color plain = screen->LoadTexel(x, y);
    const Zemble::Color centre = screen->LoadTexel(80, 45);
    // This must hold before the glow means anything: a dark or missing cube would have nothing to
    // spill.
    ASSERT_GT(Luma(centre), 0.6f) << "the cube is bright";
    EXPECT_LT(Luma(plain), 0.02f) << "the background beside it is dark";

    volume->SetEnabled(true);
    Frame({camera});
    screen = Zemble::GraphicsDevice::current().backBuffer();
    const Zemble::Color glow = screen->LoadTexel(x, y);
    EXPECT_GT(Luma(glow), Luma(plain) + 0.05f) << "glow " << glow.r << " plain " << plain.r;
    // Far from the cube the picture stays dark.
    EXPECT_LT(Luma(screen->LoadTexel(2, 2)), Luma(glow));
    Save(screen, "pipeline_bloom.png");
}

// The procedural grading table is drawn over all of its 1024 x 32 texels: slice x / 32 holds
// blue, and within a slice red runs along x and green along y.
TEST_F(BloomPictureTest, TheProceduralTableIsDrawnOverAllOfItsTexels) {
    Zemble::Camera* camera = MakeCamera("Main", "MainCamera");
    // An exposure override is enough to have the table drawn, yet it is not baked in: the texels
    // below are expected to hold the identity colours, not doubled ones. The exposure travels in
    // the uber pass's parameters instead.
    Add<ColorAdjustments>(AddVolume(camera))->postExposure.Override(1.0f);
    Frame({camera});
    Zemble::RenderTexture* table = Effect<ColorLutPost>().lutTexture();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->width(), 1024);
    ASSERT_EQ(table->height(), 32);
    // The columns cover both ends of the table, a slice border at 31 and 32, and the inside of a
    // slice. Column 517 is 16 * 32 + 5, so red is 5 / 31 = 0.161 and blue is 16 / 31 = 0.516.
    for (int x : {0, 1, 31, 32, 517, 1023}) {
        for (int y : {0, 15, 31}) {
            const Zemble::Color c = table->LoadTexel(x, y);
            EXPECT_NEAR(c.r, float(x % 32) / 31.0f, 0.02f) << x << "," << y;
            EXPECT_NEAR(c.g, float(y) / 31.0f, 0.02f) << x << "," << y;
            EXPECT_NEAR(c.b, float(x / 32) / 31.0f, 0.02f) << x << "," << y;
        }
    }
}

// Saturation -100 makes every texel of the table the luminance of the colour it stands for, and
// the uber pass reads the picture through it: the red cube turns grey of the same brightness.
TEST_F(BloomPictureTest, ADesaturatingVolumeGreysThePictureThroughTheTable) {
    Zemble::Camera* camera = MakeCamera("Main", "MainCamera");
    camera->clearFlags = Zemble::CameraClearFlags::SolidColor;
    // Blue is well above red here, so the check on the background at the end can tell a graded sky
    // from an untouched one.
    camera->backgroundColor = Zemble::Color(0.1f, 0.2f, 0.6f, 1);
    camera->transform()->SetPosition(Zemble::Vector3(0, 0, -5));
    auto* sunObject = Zemble::GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<Zemble::Light>();
    sun->type = Zemble::LightType::Directional;
    sunObject->transform()->SetRotation(Zemble::Quaternion::Euler(0, 0, 0));
    MakeRenderer("Cube", MakeBox(Zemble::Vector3(0, 0, 0), Zemble::Vector3(0.6f, 0.6f, 0.6f)), LitMaterial(Zemble::Color(0.8f, 0.1f, 0.1f, 1)));
    Add<ColorAdjustments>(AddVolume(camera))->saturation.Override(-100.0f);
    auto* volume = camera->gameObject()->GetComponent<Zemble::Volume>();

    volume->SetEnabled(false);
    Frame({camera});
    const Zemble::Color red = Zemble::GraphicsDevice::current().backBuffer()->LoadTexel(80, 45);
    // A cube that was already grey would satisfy the later checks without any grading, so its
    // redness is established first.
    ASSERT_GT(red.r, red.g + 0.2f) << "the cube is red";

    volume->SetEnabled(true);
    Frame({camera});
    Zemble::RenderTexture* table = Effect<ColorLutPost>().lutTexture();
    ASSERT_NE(table, nullptr);
    for (int x : {0, 31, 517, 1023}) {
        for (int y : {0, 15, 31}) {
            const Zemble::Color c = table->LoadTexel(x, y);
            // For x = 517 and y = 15 the identity colour is (0.161, 0.484, 0.516), whose luma is
            // about 0.418. All three channels of that texel must hold it.
            const float luma = Luma(Zemble::Color(float(x % 32) / 31.0f, float(y) / 31.0f, float(x / 32) / 31.0f, 1));
            EXPECT_NEAR(c.r, luma, 0.02f) << x << "," << y;
            EXPECT_NEAR(c.g, luma, 0.02f) << x << "," << y;
            EXPECT_NEAR(c.b, luma, 0.02f) << x << "," << y;
        }
    }
    const Zemble::Color grey = Zemble::GraphicsDevice::current().backBuffer()->LoadTexel(80, 45);
    EXPECT_NEAR(grey.r, grey.g, 0.02f);
    EXPECT_NEAR(grey.r, grey.b, 0.02f);
    // Equal channels alone would accept any grey, even black. Comparing lumas shows that the
    // brightness survived the trip through the table.
    EXPECT_NEAR(Luma(grey), Luma(red), 0.02f) << "red " << red.r << "," << red.g << "," << red.b << " grey " << grey.r;
    const Zemble::Color sky = Zemble::GraphicsDevice::current().backBuffer()->LoadTexel(2, 2);
    EXPECT_NEAR(sky.r, sky.b, 0.02f) << "the background is graded too";
}

// The distortion wave moves where the uber pass reads the picture: the cube's upright edges
// come out wavy (rows shifted one way and the other), while the rows' brightness is kept.
TEST_F(BloomPictureTest, TheDistortionWaveShiftsThePicturesRows) {
    Zemble::Camera* camera = MakeCamera("Main", "MainCamera");
    camera->clearFlags = Zemble::CameraClearFlags::SolidColor;
    camera->backgroundColor = Zemble::Color(0, 0, 0, 1);
    camera->transform()->SetPosition(Zemble::Vector3(0, 0, -5));
    auto* sunObject = Zemble::GameObject::Create("Sun");
    sunObject->AddComponent<Zemble::Light>()->type = Zemble::LightType::Directional;
    MakeRenderer("Cube", MakeBox(Zemble::Vector3(0, 0, 0), Zemble::Vector3(0.8f, 0.8f, 0.8f)), LitMaterial(Zemble::Color(1, 1, 1, 1)));
    Distortion* wave = Add<Distortion>(AddVolume(camera));
    wave->mode.Override(DistortionMode::Wave);
    wave->waveStrength.Override(1.0f);
    // A twentieth of 160 pixels is a shift of up to 8, well beyond the tolerance of 2 used when
    // rows are counted.
    wave->totalFactor.Override(2.0f);  // a twentieth of the width either way
    wave->waveWith.Override(3.0f);
    auto* volume = camera->gameObject()->GetComponent<Zemble::Volume>();
    // Where the cube starts in each row, from the left.
    auto edges = [&] {
        Zemble::RenderTexture* screen = Zemble::GraphicsDevice::current().backBuffer();
        std::vector<int> out;
        for (int y = 0; y < screen->height(); ++y) {
            int x = 0;
            while (x < screen->width() && Luma(screen->LoadTexel(x, y)) < 0.05f) ++x;
            out.push_back(x);
        }
        return out;
    };
    volume->SetEnabled(false);
    Frame({camera});
    const std::vector<int> straight = edges();
    volume->SetEnabled(true);
    Frame({camera});
    const std::vector<int> wavy = edges();
    ASSERT_EQ(straight.size(), wavy.size());
    // If each row reported 160 the cube was not drawn, and the loop below would skip them all.
    ASSERT_LT(*std::min_element(straight.begin(), straight.end()), 160) << "the cube is drawn";
    // Rows are counted separately for each direction, and more than three are needed both ways. A
    // picture shifted evenly to one side would fill one counter and leave the other at zero.
    int left = 0, right = 0;
    for (size_t y = 0; y < straight.size(); ++y) {
        if (straight[y] >= 160) continue;  // rows the cube does not reach
        if (wavy[y] < straight[y] - 2) ++left;
        if (wavy[y] > straight[y] + 2) ++right;
    }
    EXPECT_GT(left, 3);
    EXPECT_GT(right, 3);
}
