#pragma once
// The image-cropping view: shows a picture with a selection frame and answers once, with the
// cropped copy or with a cancel. One view at a time. The desktop form keeps the request open
// until a test selects a rectangle or cancels (DesktopImageCropper).
#include <functional>
#include <optional>

namespace Zemble {
class Texture2D;
}

namespace Pickers {

struct CropSettings {
    bool ovalSelection = false;
    bool autoZoomEnabled = true;
    // The picture's surroundings stay see-through instead of dimmed.
    bool clearBackground = false;
    // Width over height of the selection; 0 lets the player choose.
    float selectionAspectRatio = 0.0f;
    bool markTextureNonReadable = true;
    // The cropped copy keeps the selection's pixel size (no downscaling).
    bool keepOriginalSize = false;
};

// result false: cancelled (cropped is null). The cropped copy belongs to the callee.
using CropCallback = std::function<void(bool result, Zemble::Texture2D* original, Zemble::Texture2D* cropped)>;

class ImageCropper {
public:
    // False (and no callback) when no picture is given or a view is open already.
    static bool Show(Zemble::Texture2D* image, CropCallback onCrop, const CropSettings& settings = {});
    static bool IsOpen();
};

// The desktop stand-in's controls.
class DesktopImageCropper {
public:
    // Crops the open view's picture to the rectangle (pixels from the bottom-left corner,
    // clamped to the picture); false when no view is open. An unreadable picture, or a
    // rectangle with nothing left after clamping, answers as a failed crop.
    static bool Select(int x, int y, int width, int height);
    static bool Cancel();
    // The settings of the open view.
    static std::optional<CropSettings> OpenSettings();
    static void Reset();
};

} // namespace Pickers
