/*
 * Holds the window and display values as shared static state; Reset must repeat the header's
 * initial values by hand.
 */
#include "platform/engine/input/Screen.h"

namespace Zemble {

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
}

void Screen::Reset() {
    width_ = 1280;
    height_ = 720;
    dpi_ = 96.0f;
    fullScreen_ = false;
    current_ = Resolution{1920, 1080, 60};
}

} // namespace Zemble
