#pragma once
// The gallery and camera pickers. A request answers at once whether access is granted; the
// picked file's path (empty when the player cancelled) reaches the callback later, on the main
// thread. The desktop form records every request and lets tests set the permission answer and
// deliver the path (DesktopPickers).
#include <functional>
#include <string>
#include <vector>

namespace Zemble {
class Texture2D;
}

namespace Pickers {

enum class Permission { Denied = 0, Granted = 1, ShouldAsk = 2 };
enum class PreferredCamera { Default = -1, Rear = 0, Front = 1 };
using PathCallback = std::function<void(const std::string& path)>;

// An image file as a texture: at most maxSize on its longer side (-1: no limit), readable or
// not, with or without mipmaps, in linear or sRGB colour. Null when the file cannot be read.
Zemble::Texture2D* LoadImageAtPath(const std::string& path, int maxSize = -1, bool markTextureNonReadable = true,
                                   bool generateMipmaps = true, bool linearColorSpace = false);

class GalleryPicker {
public:
    static Permission GetImageFromGallery(PathCallback callback, const std::string& title = "", const std::string& mime = "image/*");
    static void OpenSettings();
};

class CameraPicker {
public:
    static Permission TakePicture(PathCallback callback, int maxSize = -1, PreferredCamera camera = PreferredCamera::Default);
    static void OpenSettings();
};

// The desktop stand-in's controls.
class DesktopPickers {
public:
    struct Call {
        std::string what;  // "gallery", "camera", "gallery settings", "camera settings"
        std::string title;
        std::string mime;
    };
    // One LoadImageAtPath as asked. The engine's textures carry no colour space (they are
    // sampled as stored, as every bundle texture is), so the stand-in keeps the decoded colours
    // either way and records the choice for the caller's tests.
    struct ImageLoad {
        std::string path;
        int maxSize = -1;
        bool markTextureNonReadable = true;
        bool generateMipmaps = true;
        bool linearColorSpace = false;
    };
    static void SetPermission(Permission answer);
    // Hands `path` to the callback of the last granted request (as the plug-in does when the
    // player has chosen); false when none waits.
    static bool Deliver(const std::string& path);
    static std::vector<Call> Calls();
    static std::vector<ImageLoad> ImageLoads();
    // Granted, nothing recorded, nothing waiting.
    static void Reset();
};

} // namespace Pickers
