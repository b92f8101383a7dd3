/*
 * Composes a framed picture pixel by pixel on the CPU. The output starts transparent, takes the
 * picture inset by the margin, then gets the frame's corners unscaled and its edges stretched by
 * repeating a single row or column. The order matters, because each blend reads what the earlier
 * steps left in the output.
 */
#include "ui/PhotoTool.h"

#include "platform/engine/base/Errors.h"

namespace {

using Zemble::Color;

// src over dst, the same weights for all four channels.
Color Over(const Color& src, const Color& dst) {
    // A source alpha of 0.5 over an opaque pixel gives 0.5 * 0.5 + 1 * 0.5 = 0.75, so the result's
    // alpha drops as well.
    const float a = src.a;
    return Color(src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a), src.a * a + dst.a * (1 - a));
}

void Blend(Zemble::Texture2D* out, int x, int y, const Color& src) { out->SetPixel(x, y, Over(src, out->GetPixel(x, y))); }

} // namespace

Zemble::Texture2D* PhotoTool::AddFrame(Zemble::Texture2D* picture, Zemble::Texture2D* frame) {
    if (!picture) throw Zemble::ArgumentNullException("picture");
    // Two corner blocks of 100 need 200 pixels; this also keeps row and column kBand inside the
    // frame.
    if (!frame || frame->width() < kMinFrameSize || frame->height() < kMinFrameSize) return picture;

    const int w = picture->width(), h = picture->height();
    const int W = w + 2 * kMargin, H = h + 2 * kMargin;
    const int fw = frame->width(), fh = frame->height();
    auto* out = Zemble::Object::Create<Zemble::Texture2D>(W, H, Zemble::TextureFormat::RGBA32, false);
    // The picture does not cover the margin, yet the corner and band blends read it.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) out->SetPixel(x, y, Color(0, 0, 0, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out->SetPixel(x + kMargin, y + kMargin, picture->GetPixel(x, y));

    // The four corner blocks, one to one.
    for (int y = 0; y < kCorner; ++y)
        for (int x = 0; x < kCorner; ++x) {
            Blend(out, x, y, frame->GetPixel(x, y));
            Blend(out, W - kCorner + x, y, frame->GetPixel(fw - kCorner + x, y));
            Blend(out, W - kCorner + x, H - kCorner + y, frame->GetPixel(fw - kCorner + x, fh - kCorner + y));
            Blend(out, x, H - kCorner + y, frame->GetPixel(x, fh - kCorner + y));
        }
    // The side bands repeat the frame's row 101, the top and bottom bands its column 101.
    if (h > 180)
        for (int y = kCorner; y <= H - kCorner - 1; ++y)
            for (int x = 0; x < kCorner; ++x) {
                // At a height of 181, H is 201 and y takes only the value 100; at 180 the corner
                // blocks already meet.
                Blend(out, x, y, frame->GetPixel(x, kBand));
                Blend(out, W - kCorner + x, y, frame->GetPixel(fw - kCorner + x, kBand));
            }
    if (w > 180)
        for (int x = kCorner; x <= W - kCorner - 1; ++x)
            for (int y = 0; y < kCorner; ++y) {
                // Only the column is fixed: y still runs through the frame's 100 edge rows, so the
                // border keeps its pattern across its thickness.
                Blend(out, x, y, frame->GetPixel(kBand, y));
                Blend(out, x, H - kCorner + y, frame->GetPixel(kBand, fh - kCorner + y));
            }
    return out;
}
