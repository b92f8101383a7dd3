/*
 * Composites draw records onto a float canvas and turns the result into 8-bit RGBA. Render starts
 * from a plain colour and RenderOver from an existing image; both hand the canvas to PaintRecords,
 * which sets the clip for each record and then draws its background, content image and text in
 * that order. Later records cover earlier ones, so list order is drawing order. Fills, textures
 * and glyphs reach the pixels through Canvas::Blend, which holds the bounds and clip tests.
 * WritePNG chooses one of the two entry points and saves what it returns.
 */
#include "platform/engine/gui/GUIRasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/gui/BitmapFont.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/gui/GUIText.h"
#include "platform/engine/assets/PngFile.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/math/PixelIndex.h"

namespace Zemble {

namespace {

// px must hold width * height * 4 floats, as Blend indexes it without checking its size. Floats
// let many layers blend without rounding until the final conversion to bytes.
struct Canvas {
    int width, height;
    std::vector<float> px;  // RGBA, rows from the top
    Rect clip;

    // Mixes c over the pixel by its alpha: white at alpha 0.5 over 0.2 gives 0.2 * 0.5 + 0.5 =
    // 0.6.
    void Blend(int x, int y, const Color& c) {
        if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0.0f) return;
        // A pixel belongs to the clip when its centre does, with the right and bottom edges
        // excluded. A clip from 0 to 10 admits pixels 0 to 9, so two clips that share an edge
        // never both claim a pixel.
        if (float(x) + 0.5f < clip.xMin() || float(x) + 0.5f >= clip.xMax() || float(y) + 0.5f < clip.yMin() ||
            float(y) + 0.5f >= clip.yMax())
            return;
        float* p = &px[(size_t(y) * size_t(width) + size_t(x)) * 4];
        float a = std::clamp(c.a, 0.0f, 1.0f);
        p[0] = p[0] * (1 - a) + std::clamp(c.r, 0.0f, 1.0f) * a;
        p[1] = p[1] * (1 - a) + std::clamp(c.g, 0.0f, 1.0f) * a;
        p[2] = p[2] * (1 - a) + std::clamp(c.b, 0.0f, 1.0f) * a;
        p[3] = p[3] * (1 - a) + a;
    }

    // Paints the pixels whose centres lie in the rectangle. From 1.6 to 3.4 only pixel 2 (centre
    // 2.5) is painted; from 1.6 to 2.4 none is, so callers keep thin strokes at least one pixel
    // wide.
    void Fill(float x0, float y0, float x1, float y1, const Color& c) {
        const int ix0 = FloorIndex(x0, 0, width), iy0 = FloorIndex(y0, 0, height);
        const int ix1 = CeilIndex(x1, 0, width), iy1 = CeilIndex(y1, 0, height);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                if (cx >= x0 && cx < x1 && cy >= y0 && cy < y1) Blend(x, y, c);
            }
    }

    // Stretches the texture over r by taking the nearest texel for each pixel centre, without
    // filtering. An empty texture or rectangle draws nothing, which also keeps the divisions below
    // away from zero.
    void Image(const Rect& r, const Texture2D& t, const Color& tint, bool blend) {
        if (t.width() == 0 || t.height() == 0 || r.width <= 0 || r.height <= 0) return;
        const int x0 = FloorIndex(r.xMin(), 0, width), x1 = CeilIndex(r.xMax(), 0, width);
        const int y0 = FloorIndex(r.yMin(), 0, height), y1 = CeilIndex(r.yMax(), 0, height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                float u = (float(x) + 0.5f - r.x) / r.width, v = (float(y) + 0.5f - r.y) / r.height;
                if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
                int tx = std::min(t.width() - 1, int(u * float(t.width())));
                // Texture rows count from the bottom while canvas rows count from the top, hence 1
                // - v. With 4 rows, v = 0.25 reads row 3; v = 0 would give 4, which the min brings
                // back to 3.
                int ty = std::min(t.height() - 1, int((1.0f - v) * float(t.height())));
                Color c = t.GetPixel(tx, ty) * tint;
                // With alpha 1, Blend replaces the pixel instead of mixing, while the clip still
                // applies.
                if (!blend) c.a = 1.0f;
                Blend(x, y, c);
            }
    }
};

// Draws one character with its top left corner at x, y, where pixel is the side of one font dot.
// It does not move the pen; DrawText adds the advance, also for characters that draw nothing.
void DrawGlyph(Canvas& canvas, char32_t c, float x, float y, float pixel, const Color& color, bool bold, float advance) {
    const uint8_t* glyph = BitmapFont::Glyph(c);
    if (!glyph) {
        // Blank characters have no glyph either and must not turn into boxes.
        if (c == U' ' || c == U'\t' || c == 0x3000) return;
        // A box stands for characters the font lacks.
        float w = advance * 0.8f, h = pixel * 7.0f, t = std::max(1.0f, pixel * 0.6f);
        canvas.Fill(x, y, x + w, y + t, color);
        canvas.Fill(x, y + h - t, x + w, y + h, color);
        canvas.Fill(x, y, x + t, y + h, color);
        canvas.Fill(x + w - t, y, x + w, y + h, color);
        return;
    }
    // Bold widens each dot to the right but leaves the advance alone, so bold text takes the same
    // width as plain text and matches GUIText::Measure.
    float boldShift = bold ? std::max(1.0f, pixel * 0.5f) : 0.0f;
    for (int col = 0; col < BitmapFont::kColumns; ++col)
        for (int row = 0; row < BitmapFont::kRows; ++row) {
            // Each glyph byte is a column, with bit 0 as its top row.
            if (!(glyph[col] & (1u << row))) continue;
            float px = x + float(col) * pixel, py = y + float(row) * pixel;
            canvas.Fill(px, py, px + pixel + boldShift, py + pixel, color);
        }
}

// Lays out the text in GUI units and multiplies by scale while drawing. The block of lines is
// placed vertically as a whole, then each line is aligned horizontally by its own width. Text
// larger than the area is not wrapped or shrunk; only the clip cuts it.
void DrawText(Canvas& canvas, const GUIDrawRecord& r, const Rect& area, float scale) {
    std::vector<GUITextLine> lines = GUIText::Layout(r.text, r.fontSize, r.textColor, r.bold, r.richText);
    float total = 0;
    for (const auto& l : lines) total += l.height * scale;
    int anchor = static_cast<int>(r.alignment);
    // Relies on the anchor values running left to right, then top to bottom: 5 gives column 2 and
    // row 1, which is right-aligned and vertically centred.
    int column = anchor % 3, row = anchor / 3;
    float y = area.y;
    if (row == 1) y = area.y + (area.height - total) / 2.0f;
    if (row == 2) y = area.yMax() - total;
    for (const auto& line : lines) {
        float w = line.width * scale;
        float x = area.x;
        if (column == 1) x = area.x + (area.width - w) / 2.0f;
        if (column == 2) x = area.xMax() - w;
        float lineHeight = line.height * scale;
        for (const auto& run : line.runs) {
            // The font size spans 8 dots, so size 16 at scale 1 draws dots of 2 pixels.
            float pixel = float(run.size) / 8.0f * scale;
            float top = y + (lineHeight - float(run.size) * scale) * 0.6f;
            Color color = run.color;
            for (char32_t c : run.text) {
                float advance = GUIText::Advance(c, run.size) * scale;
                DrawGlyph(canvas, c, x, top, pixel, color, run.bold, advance);
                x += advance;
            }
        }
        y += lineHeight;
    }
}

} // namespace

namespace {

std::vector<uint8_t> PaintRecords(Canvas& canvas, const std::vector<GUIDrawRecord>& records);

} // namespace

// Sizes below 1 are raised to 1, so the result has at least one pixel and its length follows the
// raised size, not the arguments.
std::vector<uint8_t> GUIRasterizer::Render(const std::vector<GUIDrawRecord>& records, int width, int height, const Color& background) {
    width = std::max(1, width);
    height = std::max(1, height);
    Canvas canvas{width, height, std::vector<float>(size_t(width) * size_t(height) * 4), Rect(0, 0, float(width), float(height))};
    for (size_t i = 0; i < canvas.px.size(); i += 4) {
        canvas.px[i] = background.r;
        canvas.px[i + 1] = background.g;
        canvas.px[i + 2] = background.b;
        canvas.px[i + 3] = background.a;
    }
    return PaintRecords(canvas, records);
}

std::vector<uint8_t> GUIRasterizer::RenderOver(const std::vector<GUIDrawRecord>& records, const std::vector<uint8_t>& base, int width,
                                               int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    Canvas canvas{width, height, std::vector<float>(size_t(width) * size_t(height) * 4), Rect(0, 0, float(width), float(height))};
    // A base that is too short leaves the remaining pixels transparent black, and surplus bytes
    // are ignored. Its row width must equal width, or the rows shift.
    for (size_t i = 0; i < canvas.px.size() && i < base.size(); ++i) canvas.px[i] = base[i] / 255.0f;
    return PaintRecords(canvas, records);
}

namespace {

std::vector<uint8_t> PaintRecords(Canvas& canvas, const std::vector<GUIDrawRecord>& records) {
    const int width = canvas.width, height = canvas.height;
    for (const GUIDrawRecord& r : records) {
        Rect full(0, 0, float(width), float(height));
        float x0 = std::max(full.xMin(), r.clip.xMin()), y0 = std::max(full.yMin(), r.clip.yMin());
        float x1 = std::min(full.xMax(), r.clip.xMax()), y1 = std::min(full.yMax(), r.clip.yMax());
        // The inner max keeps a clip that misses the canvas empty instead of inverted: a clip from
        // 120 to 150 on a canvas 100 wide becomes 120 to 120, and no pixel passes.
        canvas.clip = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
        // A null background or a texture of another kind fails the cast and is skipped.
        if (auto* bg = dynamic_cast<Texture2D*>(r.background.get())) canvas.Image(r.rect, *bg, r.backgroundColor, r.alphaBlend);
        if (r.control == "Texture") continue;
        // Pixels per GUI unit, taken from the widths alone: 200 pixels for 100 units gives 2. A
        // zero width or a negative ratio falls back to 1.
        float scale = r.guiRect.width != 0.0f ? r.rect.width / r.guiRect.width : 1.0f;
        if (scale <= 0.0f) scale = 1.0f;
        // Padding and offset are in GUI units, so they are scaled. At scale 2, a rectangle at x 10
        // and 100 wide with 4 units of padding on each side gives an area at 18 that is 84 wide.
        // The offset moves the area without resizing it.
        Rect area(r.rect.x + (float(r.padding.left) + r.contentOffset.x) * scale, r.rect.y + (float(r.padding.top) + r.contentOffset.y) * scale,
                  r.rect.width - float(r.padding.horizontal()) * scale, r.rect.height - float(r.padding.vertical()) * scale);
        if (auto* image = dynamic_cast<Texture2D*>(r.image.get())) {
            float w = float(image->width()) * scale, h = float(image->height()) * scale;
            // Shrinks the image to fit but never enlarges it, and keeps its proportions: 64 x 32
            // in an area of 32 x 32 gets 0.5 and becomes 32 x 16. An axis without room does not
            // limit the fit.
            float fit = std::min({1.0f, area.width > 0 ? area.width / w : 1.0f, area.height > 0 ? area.height / h : 1.0f});
            w *= fit;
            h *= fit;
            int anchor = static_cast<int>(r.alignment);
            float ix = area.x + (anchor % 3 == 1 ? (area.width - w) / 2 : anchor % 3 == 2 ? area.width - w : 0);
            float iy = area.y + (anchor / 3 == 1 ? (area.height - h) / 2 : anchor / 3 == 2 ? area.height - h : 0);
            canvas.Image(Rect(ix, iy, w, h), *image, r.tint, true);
            if (r.imagePosition == ImagePosition::ImageLeft && !r.text.empty()) {
                area.x += w;
                area.width -= w;
            }
        }
        if (!r.text.empty()) DrawText(canvas, r, area, scale);
    }
    std::vector<uint8_t> out(canvas.px.size());
    // Clamping comes before the cast so that values outside 0 to 1 cannot wrap. Rounding to
    // nearest returns an untouched RenderOver pixel to the byte it came from.
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t(std::lround(std::clamp(canvas.px[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

} // namespace

bool GUIRasterizer::WritePNG(const std::string& path, const std::vector<GUIDrawRecord>& records, int width, int height,
                             const std::vector<uint8_t>* under) {
    // Raised here as well, because the writer must be given the same size that the pixel buffer
    // was made with.
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<uint8_t> pixels = under ? RenderOver(records, *under, width, height) : Render(records, width, height);
    std::string error;
    if (!PngFile::WriteRGBA(path, pixels, width, height, error)) {
        Debug::LogError("GUI snapshot could not be written: " + path + ": " + error);
        return false;
    }
    return true;
}

} // namespace Zemble
