#pragma once
// Screen capture. The screen is the graphics device's back buffer (when the device paints)
// with what the immediate-mode GUI drew in its last repaint painted over it, at the screen
// size times the size multiplier. Without a back buffer the GUI is painted over its plain
// background.
//
// CaptureScreenshotAsTexture gives a new texture at once; the caller owns it (Destroy it).
// CaptureScreenshot writes a PNG file at the end of the current frame, as the engine does, so
// the file appears later than the call. A relative path is taken under the persistent folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Zemble {

class Texture2D;

class ScreenCapture {
public:
    // The longest side a capture has: each picture is held in memory several times over, so a
    // multiplier is held to what keeps both sides within it (at least 1).
    static constexpr int MaxCaptureSide = 8192;
    // The largest multiplier the current screen takes; CaptureScreenshotAsTexture and
    // CaptureScreenshot hold a larger one to it, and one below 1 counts as 1.
    static int MaxSuperSize();
    static Texture2D* CaptureScreenshotAsTexture(int superSize = 1);
    static void CaptureScreenshot(const std::string& path, int superSize = 1);
    // The same, telling `done` at the end of the frame whether the file was written.
    static void CaptureScreenshot(const std::string& path, int superSize, std::function<void(bool written)> done);
    // Where a path given to CaptureScreenshot ends up.
    static std::string ResolvePath(const std::string& path);
    // The last frame as a PNG at the screen size, now, at `path` as given; false (and a logged
    // error) when the file cannot be written.
    static bool WriteFrame(const std::string& path);
    // The back buffer as RGBA bytes, rows from the top, each pixel repeated superSize times
    // both ways; empty when the device paints nothing.
    static std::vector<uint8_t> BackBufferImage(int superSize = 1);
};

} // namespace Zemble
