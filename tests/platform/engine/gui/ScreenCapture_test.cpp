// Screen capture: the back buffer, with the GUI's records painted over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/gui/ScreenCapture.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/GraphicsDevice.h"

using namespace Zemble;

namespace {

class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(48, 32);
        GraphicsDevice::current().Reset();
        GraphicsDevice::current().SetRasterization(true);
        GUIRecorder::Reset();
    }
    void TearDown() override {
        GraphicsDevice::current().Reset();
        GUIRecorder::Reset();
        Screen::Reset();
    }
    FrameStepper frames;
};

} // namespace

TEST_F(ScreenCaptureTest, TheFrameIsTheBackBufferUnderTheGui) {
    // A pattern blitted to the screen.
    auto* pattern = Object::Create<Texture2D>(48, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) pattern->SetPixel(x, y, Color(float(x) / 47.0f, float(y) / 31.0f, 0.5f, 1));
    pattern->SetFilterMode(FilterMode::Point);
    CommandBuffer cb("Screen");
    cb.Blit(RenderTargetIdentifier(pattern), BuiltinRenderTextureType::CameraTarget);
    Graphics::ExecuteCommandBuffer(cb);
    RenderTexture* screen = GraphicsDevice::current().backBuffer();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->LoadTexel(47, 31), pattern->GetPixel(47, 31));

    // One opaque box at (10, 4) 12 x 8 in GUI pixels (from the top).
    GUIDrawRecord box;
    box.control = "Box";
    box.rect = box.guiRect = Rect(10, 4, 12, 8);
    box.clip = Rect(0, 0, 48, 32);
    box.background = Texture2D::whiteTexture();
    box.backgroundColor = Color(0, 0, 1, 1);
    box.alphaBlend = false;
    GUIRecorder::BeginRepaint();
    GUIRecorder::Add(box);
    GUIRecorder::EndRepaint();

    auto path = std::filesystem::temp_directory_path() / "screen_capture_frame.png";
    ASSERT_TRUE(ScreenCapture::WriteFrame(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* image = Object::Create<Texture2D>(1, 1);
    ASSERT_TRUE(image->LoadImage(bytes));
    ASSERT_EQ(image->width(), 48);
    ASSERT_EQ(image->height(), 32);
    // Both keep rows from the bottom: GUI row r (from the top) is texture row 31 - r.
    int differences = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            bool underBox = x >= 10 && x < 22 && (31 - y) >= 4 && (31 - y) < 12;
            Color expected = underBox ? Color(0, 0, 1, 1) : screen->LoadTexel(x, y);
            differences += image->GetPixel(x, y) != expected;
        }
    EXPECT_EQ(differences, 0);

    // The texture form agrees, twice the size.
    Texture2D* twice = ScreenCapture::CaptureScreenshotAsTexture(2);
    EXPECT_EQ(twice->width(), 96);
    EXPECT_EQ(twice->GetPixel(95, 0), screen->LoadTexel(47, 0));
    EXPECT_EQ(twice->GetPixel(2 * 12, 2 * (31 - 6)), Color(0, 0, 1, 1));
    Object::DestroyImmediate(twice);

    // A folder that does not exist: false.
    EXPECT_FALSE(ScreenCapture::WriteFrame((std::filesystem::temp_directory_path() / "no_such_folder_x" / "f.png").string()));
    std::filesystem::remove(path);
}

// The multiplier makes both sides grow: it is held to what keeps the longer side within the
// capture's limit, and one below 1 counts as 1.
TEST_F(ScreenCaptureTest, TheMultiplierIsHeldToTheLongestSide) {
    struct Case {
        int width, height, factor;
        int most, capturedWidth, capturedHeight;
    };
    const Case cases[] = {
        {1280, 720, 1, 6, 0, 0},
        {8192, 4, 40, 1, 8192, 4},
        {2000, 3, 2147483647, 4, 8000, 12},
        {100, 2, -2147483647, 81, 100, 2},
        {100, 2, 0, 81, 100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " times " + std::to_string(c.factor));
        Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(ScreenCapture::MaxSuperSize(), c.most);
        if (c.capturedWidth == 0) continue;
        Texture2D* shot = ScreenCapture::CaptureScreenshotAsTexture(c.factor);
        EXPECT_EQ(shot->width(), c.capturedWidth);
        EXPECT_EQ(shot->height(), c.capturedHeight);
        Object::DestroyImmediate(shot);
    }
}
