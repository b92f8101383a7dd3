#include "ui/PhotoTool.h"

#include <algorithm>

#include "platform/engine/base/Errors.h"

namespace {

// Frame coordinate for an output coordinate: the corner blocks map one to one, the band
// between them repeats the frame's middle part.
int FrameCoord(int v, int outSize, int frameSize) {
    if (v < PhotoTool::kCorner) return v;
    if (v >= outSize - PhotoTool::kCorner) return frameSize - (outSize - v);
    int middle = std::max(1, frameSize - 2 * PhotoTool::kCorner);
    return PhotoTool::kCorner + (v - PhotoTool::kCorner) % middle;
}

} // namespace

Zemble::Texture2D* PhotoTool::AddFrame(Zemble::Texture2D* picture, Zemble::Texture2D* frame) {
    using Zemble::Color;
    if (!picture) throw Zemble::ArgumentNullException("picture");
    if (!frame || frame->width() < kMinFrameSize || frame->height() < kMinFrameSize) return picture;

    const int width = picture->width() + 2 * kMargin;
    const int height = picture->height() + 2 * kMargin;
    auto* out = Zemble::Object::Create<Zemble::Texture2D>(width, height, Zemble::TextureFormat::RGBA32, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out->SetPixel(x, y, Color(0, 0, 0, 0));
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) out->SetPixel(x + kMargin, y + kMargin, picture->GetPixel(x, y));

    for (int y = 0; y < height; ++y) {
        const bool edgeRow = y < kCorner || y >= height - kCorner;
        for (int x = 0; x < width; ++x) {
            if (!edgeRow && x >= kCorner && x < width - kCorner) continue;
            Color f = frame->GetPixel(FrameCoord(x, width, frame->width()), FrameCoord(y, height, frame->height()));
            Color b = out->GetPixel(x, y);
            float a = f.a;
            out->SetPixel(x, y, Color(f.r * a + b.r * (1 - a), f.g * a + b.g * (1 - a), f.b * a + b.b * (1 - a),
                                      a + b.a * (1 - a)));
        }
    }
    return out;
}
