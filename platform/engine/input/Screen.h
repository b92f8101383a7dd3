#pragma once
// The window the game draws into and the display it is on. The client sets them at start-up;
// tests set the sizes they need. Main thread only.
namespace Zemble {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

class Screen {
public:
    // The window in pixels (default 1280 x 720).
    static int width() { return width_; }
    static int height() { return height_; }
    // Dots per inch (default 96).
    static float dpi() { return dpi_; }
    // The display's current mode (default 1920 x 1080 at 60 Hz).
    static Resolution currentResolution() { return current_; }

    // Values below 1 are refused and leave the size unchanged.
    static void SetResolution(int width, int height);
    static void SetResolution(int width, int height, bool fullScreen) {
        SetResolution(width, height);
        fullScreen_ = fullScreen;
    }
    // Full-screen mode (default off: a window on the desktop).
    static bool fullScreen() { return fullScreen_; }
    static void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
    static void SetDpi(float dpi) { dpi_ = dpi; }
    static void SetCurrentResolution(Resolution resolution) { current_ = resolution; }
    // Defaults again (tests).
    static void Reset();

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.0f;
    static inline bool fullScreen_ = false;
    static inline Resolution current_{1920, 1080, 60};
};

} // namespace Zemble
