#pragma once
// Reaches the phone from the game: picks an image from the gallery or takes a photo through
// the picker package and hands it over as a texture; when access is denied it tells the player
// in a toast and opens the app's settings. Also shows Android toasts. Main thread only.
#include <functional>
#include <optional>
#include <string>

namespace Zemble {
class Texture2D;
}

class NativeCall {
public:
    using TextureCallback = std::function<void(Zemble::Texture2D* texture)>;
    static constexpr const char* kGalleryDenied = "当前没有相册访问权限，请在设置中打开";
    static constexpr const char* kCameraDenied = "当前没有相机访问权限，请在设置中打开";
    static constexpr const char* kPlayerClass = "com.zemble3d.player.ZemblePlayer";

    static void PickGalleryPicture(TextureCallback callback);
    static void TakeCameraPicture(TextureCallback callback);
    // The cropping view for a square area of the picture (rectangular selection, no zoom, a
    // clear background, the result readable and at its own size); done(false, null) when it
    // is cancelled or cannot open.
    static void CropSquarePhoto(Zemble::Texture2D* image, std::function<void(bool ok, Zemble::Texture2D* cropped)> done);
    static void OpenSettings();
    // An empty message shows "empty", an absent one "null"; shown on the activity's UI thread.
    static void ShowToast(const std::optional<std::string>& message);
};
