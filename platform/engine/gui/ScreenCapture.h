#pragma once
// Screen capture. The screen is what the immediate-mode GUI drew in its last repaint (the one
// visible layer of this engine), painted at the screen size times the size multiplier.
//
// CaptureScreenshotAsTexture gives a new texture at once; the caller owns it (Destroy it).
// CaptureScreenshot writes a PNG file at the end of the current frame, as the engine does, so
// the file appears later than the call. A relative path is taken under the persistent folder.
#include <string>

namespace Zemble {

class Texture2D;

class ScreenCapture {
public:
    static Texture2D* CaptureScreenshotAsTexture(int superSize = 1);
    static void CaptureScreenshot(const std::string& path, int superSize = 1);
    // Where a path given to CaptureScreenshot ends up.
    static std::string ResolvePath(const std::string& path);
};

} // namespace Zemble
