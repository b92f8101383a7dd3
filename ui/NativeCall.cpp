/*
 * Connects game code to the phone's gallery, camera, cropping view and toasts. The two picking
 * methods wrap the texture callback in a path callback, start the picker and treat a result other
 * than Granted as a refusal. Toasts are posted to the activity's UI thread as a Java Runnable
 * implemented in C++. Java exceptions on the toast path are caught and logged, so they do not
 * reach the caller.
 */
#include "ui/NativeCall.h"

#include <memory>

#include "platform/android/JavaClass.h"
#include "platform/android/JavaException.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/base/Debug.h"
#include "platform/pickers/ImageCropper.h"
#include "platform/pickers/Pickers.h"

namespace {

// Adapts a texture callback to the path callback the pickers take. On an empty path the texture
// callback is not called at all, so callers must not wait for an answer.
Pickers::PathCallback Loaded(NativeCall::TextureCallback callback) {
    return [callback = std::move(callback)](const std::string& path) {
        if (path.empty() || !callback) return;  // the player cancelled
        callback(Pickers::LoadImageAtPath(path, -1, false, true, false));
    };
}

// The toast, made and shown on the UI thread the activity runs it on.
class ToastRunnable : public Zemble::Android::JavaProxy {
public:
    ToastRunnable(Zemble::Android::JavaObject activity, std::string message)
        : JavaProxy("java.lang.Runnable"), activity_(std::move(activity)), message_(std::move(message)) {
        // The handler captures this, so the proxy has to live until run is called; ShowToast hands
        // it over in a shared_ptr for that reason.
        AddMethod("run", std::function<void()>([this] { Run(); }));
    }

private:
    void Run() {
        using namespace Zemble::Android;
        // The try in ShowToast covers the posting; failures while the toast is made are caught
        // here.
        try {
            JavaObject text = JavaClass("java.lang.String").New(message_);
            JavaClass toast("android.widget.Toast");
            const int length = toast.GetStatic<int>("LENGTH_SHORT");
            JavaObject shown = toast.CallStatic<JavaObject>("makeText", activity_, text, length);
            if (shown) shown.Call<void>("show");
        } catch (const JavaException& e) {
            Zemble::Debug::LogError(e.what());
        }
    }
    Zemble::Android::JavaObject activity_;
    std::string message_;
};

} // namespace

void NativeCall::PickGalleryPicture(TextureCallback callback) {
    if (Pickers::GalleryPicker::GetImageFromGallery(Loaded(std::move(callback)), "", "image/*") != Pickers::Permission::Granted) {
        ShowToast(std::string(kGalleryDenied));
        Pickers::GalleryPicker::OpenSettings();
    }
}

void NativeCall::TakeCameraPicture(TextureCallback callback) {
    if (Pickers::CameraPicker::TakePicture(Loaded(std::move(callback))) != Pickers::Permission::Granted) {
        ShowToast(std::string(kCameraDenied));
        Pickers::CameraPicker::OpenSettings();
    }
}

void NativeCall::CropSquarePhoto(Zemble::Texture2D* image, std::function<void(bool ok, Zemble::Texture2D* cropped)> done) {
    Pickers::CropSettings settings;
    settings.ovalSelection = false;
    settings.autoZoomEnabled = false;
    settings.clearBackground = true;
    settings.selectionAspectRatio = 1.0f;
    settings.markTextureNonReadable = false;
    settings.keepOriginalSize = true;
    // Both the cropper's callback and the failure path below need done, so it is moved into shared
    // storage instead of into the lambda alone.
    auto shared = std::make_shared<std::function<void(bool, Zemble::Texture2D*)>>(std::move(done));
    const bool shown = Pickers::ImageCropper::Show(
        image, [shared](bool ok, Zemble::Texture2D*, Zemble::Texture2D* cropped) { (*shared)(ok, ok ? cropped : nullptr); }, settings);
    // The view did not open, so the caller is told here.
    if (!shown) (*shared)(false, nullptr);
}

// The gallery plug-in can always open the settings page here.
void NativeCall::OpenSettings() { Pickers::GalleryPicker::OpenSettings(); }

void NativeCall::ShowToast(const std::optional<std::string>& message) {
    using namespace Zemble::Android;
    std::string text = !message ? "null" : message->empty() ? "empty" : *message;
    try {
        JavaObject activity = JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity");
        // Without a current activity there is no UI thread to post to, and the message is dropped.
        if (!activity) return;
        activity.Call<void>("runOnUiThread", std::make_shared<ToastRunnable>(activity, std::move(text)));
    } catch (const JavaException& e) {
        Zemble::Debug::LogError(e.what());
    }
}
