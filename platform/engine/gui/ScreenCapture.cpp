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

namespace Zemble {

namespace {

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

} // namespace

Texture2D* ScreenCapture::CaptureScreenshotAsTexture(int superSize) {
    superSize = std::max(1, superSize);
    const int width = Screen::width() * superSize;
    const int height = Screen::height() * superSize;
    std::vector<uint8_t> rgba = GUIRasterizer::Render(ScaledFrame(superSize), width, height);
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

std::string ScreenCapture::ResolvePath(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    return Application::persistentDataPath() + "/" + path;
}

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    superSize = std::max(1, superSize);
    const std::string target = ResolvePath(path);
    auto handle = std::make_shared<int>(-1);
    *handle = Engine::AddFrameHook(FramePhase::EndOfFrame, [target, superSize, handle] {
        Engine::RemoveFrameHook(*handle);
        const int width = Screen::width() * superSize;
        const int height = Screen::height() * superSize;
        std::error_code ec;
        auto folder = std::filesystem::path(target).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (!GUIRasterizer::WritePNG(target, ScaledFrame(superSize), width, height))
            Debug::LogError("ScreenCapture: cannot write " + target);
    });
}

} // namespace Zemble
