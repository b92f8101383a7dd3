/*
 * Builds a picture of the screen from two sources: the back buffer's texels and the GUI records of
 * the last frame, painted over them. The GUI records are scaled before painting, so text and boxes
 * are drawn at the larger size, while back buffer pixels are merely repeated. The multiplier is
 * held to the size limit before any buffer is allocated. The base image is used when its byte
 * count matches the wanted picture; otherwise the GUI is painted without it. The texture capture
 * runs at once, while the file capture waits in an end-of-frame hook.
 */
#include "platform/engine/gui/ScreenCapture.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/core/Application.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/gui/GUIRasterizer.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/GraphicsDevice.h"

namespace Zemble {

namespace {

// Works on a copy of the recorded frame, so the recorder's own records keep their screen size.
// Clip rectangles have to grow along with the rectangles they cut, or an enlarged GUI would be
// cropped to its old area. At superSize 2 a rect (10, 20, 30, 40) becomes (20, 40, 60, 80) and
// font size 12 becomes 24.
std::vector<GUIDrawRecord> ScaledFrame(int superSize) {
    std::vector<GUIDrawRecord> records = GUIRecorder::LastFrame();
    if (superSize == 1) return records;
    const float s = static_cast<float>(superSize);
    auto scale = [s](Rect& r) { r = Rect(r.x * s, r.y * s, r.width * s, r.height * s); };
    for (auto& r : records) {
        scale(r.rect);
        scale(r.clip);
        r.fontSize *= superSize;
    }
    return records;
}

// The screen's picture: the GUI over the back buffer, or over its background.
std::vector<uint8_t> Picture(int superSize, int width, int height) {
    std::vector<uint8_t> base = ScreenCapture::BackBufferImage(superSize);
    // The byte count stands for both "there is a back buffer" and "it has the screen's size": an
    // empty image or one of another size fails the test.
    if (base.size() == size_t(width) * size_t(height) * 4) return GUIRasterizer::RenderOver(ScaledFrame(superSize), base, width, height);
    return GUIRasterizer::Render(ScaledFrame(superSize), width, height);
}

// The multiplier a capture uses: 1 and up, and no side past the limit.
int CaptureSize(int superSize) {
    const int most = ScreenCapture::MaxSuperSize();
    if (superSize > most)
        Debug::LogWarning("ScreenCapture: size multiplier " + std::to_string(superSize) + " is held to " + std::to_string(most) +
                          " (a side at most " + std::to_string(ScreenCapture::MaxCaptureSide) + " pixels)");
    // std::clamp needs its lower bound not above its upper one, which holds because MaxSuperSize
    // gives at least 1.
    return std::clamp(superSize, 1, most);
}

} // namespace

int ScreenCapture::MaxSuperSize() {
    // The 1 in the list keeps the division below from dividing by zero on a screen without size.
    // For 1920 x 1080 the result is 8192 / 1920 = 4; a side longer than 8192 divides to 0 and is
    // raised to 1.
    const int side = std::max({Screen::width(), Screen::height(), 1});
    return std::max(1, MaxCaptureSide / side);
}

std::vector<uint8_t> ScreenCapture::BackBufferImage(int superSize) {
    superSize = std::max(1, superSize);
    RenderTexture* screen = GraphicsDevice::current().backBuffer();
    if (!screen || !screen->hasTexels() || screen->texelLayout() != TexelLayout::RGBA8) return {};
    const int w = screen->width(), h = screen->height();
    // The limit is taken from the back buffer's own sides here, which need not equal the screen's.
    superSize = std::min(superSize, std::max(1, MaxCaptureSide / std::max({w, h, 1})));
    auto bytes = screen->LevelBytes(0);
    const size_t outWidth = size_t(w) * size_t(superSize);
    std::vector<uint8_t> out(outWidth * size_t(h) * size_t(superSize) * 4);
    for (int y = 0; y < h; ++y) {
        // Textures keep rows from the bottom; images start at the top.
        const uint8_t* row = bytes.data() + size_t(h - 1 - y) * size_t(w) * 4;
        for (int sy = 0; sy < superSize; ++sy) {
            // Source row y fills superSize output rows starting at y * superSize. At superSize 2,
            // pixel (1, 1) counted from the top lands in columns 2 and 3 of rows 2 and 3.
            uint8_t* to = out.data() + (size_t(y) * size_t(superSize) + size_t(sy)) * outWidth * 4;
            if (superSize == 1) {
                std::copy(row, row + size_t(w) * 4, to);
                continue;
            }
            for (int x = 0; x < w; ++x)
                for (int sx = 0; sx < superSize; ++sx) std::copy(row + size_t(x) * 4, row + size_t(x) * 4 + 4, to + (size_t(x) * size_t(superSize) + size_t(sx)) * 4);
        }
    }
    return out;
}

bool ScreenCapture::WriteFrame(const std::string& path) {
    const int width = Screen::width(), height = Screen::height();
    std::vector<uint8_t> base = BackBufferImage(1);
    // Without a matching back buffer the writer gets a null base, as in the file capture below.
    const bool over = base.size() == size_t(width) * size_t(height) * 4;
    return GUIRasterizer::WritePNG(path, ScaledFrame(1), width, height, over ? &base : nullptr);
}

Texture2D* ScreenCapture::CaptureScreenshotAsTexture(int superSize) {
    // Held to the limit first, so the sizes and the buffers that follow stay bounded.
    superSize = CaptureSize(superSize);
    const int width = Screen::width() * superSize;
    const int height = Screen::height() * superSize;
    std::vector<uint8_t> rgba = Picture(superSize, width, height);
    auto* texture = Object::Create<Texture2D>(width, height, TextureFormat::RGBA32, false);
    // The rasteriser gives rows from the top; textures keep rows from the bottom.
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba.data() + size_t(height - 1 - y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * 4;
            texture->SetPixel(x, y, Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f));
        }
    }
    return texture;
}

// An absolute path comes back unchanged; "shots/a.png" is appended to the persistent folder with a
// slash.
std::string ScreenCapture::ResolvePath(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    return Application::persistentDataPath() + "/" + path;
}

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) { CaptureScreenshot(path, superSize, nullptr); }

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize, std::function<void(bool)> done) {
    const std::string target = ResolvePath(path);
    // The hook's id is known only once AddFrameHook has returned, after the lambda has copied its
    // captures. The shared int lets the lambda read the id that is stored later.
    auto handle = std::make_shared<int>(-1);
    *handle = Engine::AddFrameHook(FramePhase::EndOfFrame, [target, requested = superSize, handle, done = std::move(done)] {
        // Makes the capture a one-time job; a hook left in place would write the file again at the
        // next frame's end.
        Engine::RemoveFrameHook(*handle);
        // The screen's size then is the one that counts.
        const int superSize = CaptureSize(requested);
        const int width = Screen::width() * superSize;
        const int height = Screen::height() * superSize;
        std::error_code ec;
        auto folder = std::filesystem::path(target).parent_path();
        // The error code overload reports failure without throwing. A folder that could not be
        // made then shows up as a failed write, which is logged and passed to the callback.
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        std::vector<uint8_t> base = BackBufferImage(superSize);
        const bool over = base.size() == size_t(width) * size_t(height) * 4;
        const bool written = GUIRasterizer::WritePNG(target, ScaledFrame(superSize), width, height, over ? &base : nullptr);
        if (!written) Debug::LogError("ScreenCapture: cannot write " + target);
        // The overload without a callback passes nullptr, which makes an empty std::function;
        // calling that would throw.
        if (done) done(written);
    });
}

} // namespace Zemble
