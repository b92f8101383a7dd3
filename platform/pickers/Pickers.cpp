/*
 * Picker requests are answered from a permission that tests can set, and picture files become
 * textures. Both picker classes go through Request, which logs the call and, when access is
 * granted, parks the callback in the shared state until Deliver hands it a path. LoadImageAtPath
 * is independent of that wait: it reads, decodes and optionally shrinks a file in one go.
 */
#include "platform/pickers/Pickers.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Errors.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/assets/Texture2D.h"

namespace Pickers {

namespace {

// The largest picture file read whole before decoding.
constexpr std::uint64_t kMaxPictureFileBytes = 512u << 20;

struct State {
    Permission permission = Permission::Granted;
    std::vector<DesktopPickers::Call> calls;
    std::vector<DesktopPickers::ImageLoad> imageLoads;
    PathCallback waiting;
};

State& state() {
    static auto* s = new State();  // lives for the process; main thread only
    return *s;
}

Permission Request(DesktopPickers::Call call, PathCallback callback) {
    State& s = state();
    s.calls.push_back(std::move(call));
    // A request that isn't granted is still logged, but it leaves an earlier waiting callback in
    // place. There is one slot, so a newer granted request replaces the older callback.
    if (s.permission == Permission::Granted) s.waiting = std::move(callback);
    return s.permission;
}

} // namespace

Permission GalleryPicker::GetImageFromGallery(PathCallback callback, const std::string& title, const std::string& mime) {
    return Request({"gallery", title, mime}, std::move(callback));
}

void GalleryPicker::OpenSettings() { state().calls.push_back({"gallery settings", "", ""}); }

Permission CameraPicker::TakePicture(PathCallback callback, int, PreferredCamera) { return Request({"camera", "", ""}, std::move(callback)); }

void CameraPicker::OpenSettings() { state().calls.push_back({"camera settings", "", ""}); }

Zemble::Texture2D* LoadImageAtPath(const std::string& path, int maxSize, bool markTextureNonReadable, bool generateMipmaps,
                                   bool linearColorSpace) {
    // Logged before the file is touched, so failed loads appear in the list too.
    state().imageLoads.push_back({path, maxSize, markTextureNonReadable, generateMipmaps, linearColorSpace});
    std::vector<uint8_t> bytes;
    try {
        bytes = Zemble::RegularFile::ReadWhole(path, kMaxPictureFileBytes);
    } catch (const Zemble::IOException&) {
        return nullptr;
    }
    auto* decoded = Zemble::Object::Create<Zemble::Texture2D>(2, 2);
    if (!decoded->LoadImage(bytes)) {
        Zemble::Object::DestroyImmediate(decoded);
        return nullptr;
    }
    // The size is taken only after decoding; the 2 by 2 given at creation is a placeholder.
    int w = decoded->width(), h = decoded->height();
    if (maxSize > 0 && std::max(w, h) > maxSize) {
        // With maxSize 1000, a 4000 by 1000 picture gets scale 0.25 and becomes 1000 by 250. The
        // lower bound of 1 keeps very thin pictures from rounding down to an empty side.
        const float scale = static_cast<float>(maxSize) / static_cast<float>(std::max(w, h));
        w = std::max(1, static_cast<int>(w * scale));
        h = std::max(1, static_cast<int>(h * scale));
    }
    auto* out = Zemble::Object::Create<Zemble::Texture2D>(w, h, Zemble::TextureFormat::RGBA32, generateMipmaps);
    // Nearest-pixel sampling. Multiplying before the integer division keeps the source index in
    // range: at 4000 to 1000, column 999 reads 3996.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out->SetPixel(x, y, decoded->GetPixel(x * decoded->width() / w, y * decoded->height() / h));
    out->Apply(true, markTextureNonReadable);
    Zemble::Object::DestroyImmediate(decoded);
    return out;
}

void DesktopPickers::SetPermission(Permission answer) { state().permission = answer; }

bool DesktopPickers::Deliver(const std::string& path) {
    // The slot is emptied before the call, so a callback that starts a new request keeps its new
    // entry, and a second Deliver returns false.
    PathCallback callback = std::move(state().waiting);
    state().waiting = nullptr;
    if (!callback) return false;
    callback(path);
    return true;
}

std::vector<DesktopPickers::Call> DesktopPickers::Calls() { return state().calls; }

std::vector<DesktopPickers::ImageLoad> DesktopPickers::ImageLoads() { return state().imageLoads; }

void DesktopPickers::Reset() { state() = State(); }

} // namespace Pickers
