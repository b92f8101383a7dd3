#include "platform/pickers/ImageCropper.h"

#include <algorithm>
#include <utility>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"

namespace Pickers {

namespace {

struct View {
    Zemble::Ref<Zemble::Texture2D> image;
    CropCallback onCrop;
    CropSettings settings;
};

std::optional<View>& open() {
    static auto* view = new std::optional<View>();  // lives for the process; main thread only
    return *view;
}

// Closes the view first, so the callback may open the next one.
void Answer(bool result, Zemble::Texture2D* cropped) {
    View view = std::move(*open());
    open().reset();
    if (view.onCrop) view.onCrop(result, view.image.get(), cropped);
}

} // namespace

bool ImageCropper::Show(Zemble::Texture2D* image, CropCallback onCrop, const CropSettings& settings) {
    if (!image || open()) return false;
    open() = View{Zemble::Ref<Zemble::Texture2D>(image), std::move(onCrop), settings};
    return true;
}

bool ImageCropper::IsOpen() { return open().has_value(); }

bool DesktopImageCropper::Select(int x, int y, int width, int height) {
    if (!open()) return false;
    Zemble::Texture2D* image = open()->image.get();
    if (!image || !image->isReadable()) {
        Answer(false, nullptr);
        return true;
    }
    const int x0 = std::clamp(x, 0, image->width()), y0 = std::clamp(y, 0, image->height());
    const int x1 = std::clamp(x + std::max(width, 0), 0, image->width()), y1 = std::clamp(y + std::max(height, 0), 0, image->height());
    if (x1 <= x0 || y1 <= y0) {
        Answer(false, nullptr);
        return true;
    }
    auto* cropped = Zemble::Object::Create<Zemble::Texture2D>(x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column) cropped->SetPixel(column - x0, row - y0, image->GetPixel(column, row));
    cropped->Apply(false, open()->settings.markTextureNonReadable);
    Answer(true, cropped);
    return true;
}

bool DesktopImageCropper::Cancel() {
    if (!open()) return false;
    Answer(false, nullptr);
    return true;
}

std::optional<CropSettings> DesktopImageCropper::OpenSettings() {
    if (!open()) return std::nullopt;
    return open()->settings;
}

void DesktopImageCropper::Reset() { open().reset(); }

} // namespace Pickers
