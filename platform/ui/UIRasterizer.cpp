/*
 * Draws canvas draw lists on the CPU. WritePNG calls Render, which fills a background and calls
 * Paint, which updates the canvases and hands them in draw order to PaintCanvas. That converts
 * positions to screen points and sends each triangle to DrawTriangle, where a pixel passes
 * clipping, edge ownership and the stencil before it is sampled and blended. Colour builds up
 * across canvases in the one image, while the stencil starts at zero for each canvas.
 */
#include "platform/ui/UIRasterizer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/assets/PngFile.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/math/PixelIndex.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/StencilMaterial.h"

namespace Zemble {

namespace {

// What a canvas is drawn into. The image is the caller's own buffer, held by reference, with four
// bytes per pixel; the stencil belongs to this struct, with one byte per pixel in the same row
// order.
struct Target {
    std::vector<uint8_t>& rgba;
    std::vector<uint8_t> stencil;
    int width, height;
};

struct ScreenVertex {
    float x, y;
    Color color;
    float u, v;
};

// Takes the nearest texel, without filtering. No texture, one that is not a Texture2D or one of
// zero size gives white, which leaves the vertex and item colours unchanged in the product.
Color Sample(const Texture* texture, float u, float v) {
    auto* t2d = dynamic_cast<const Texture2D*>(texture);
    if (!t2d || t2d->width() == 0 || t2d->height() == 0) return Color::white;
    auto wrap = [&](float c) {
        // Repeat keeps the fraction, so 1.25 and -0.75 both give 0.25; every other mode is treated
        // as clamp.
        if (t2d->wrapMode() == TextureWrapMode::Repeat) return c - std::floor(c);
        return std::clamp(c, 0.0f, 1.0f);
    };
    // The upper limit matters at the far edge: a clamped 1.0 on a texture 4 wide gives 4, one past
    // the last texel, 3.
    const int x = FloorIndex(wrap(u) * t2d->width(), 0, t2d->width() - 1);
    const int y = FloorIndex(wrap(v) * t2d->height(), 0, t2d->height() - 1);
    return t2d->GetPixel(x, y);
}

// The reference is the left operand, so Less passes when the reference is below the stored value.
// Both sides go through the read mask first: with mask 1, reference 3 and stored 5 both become 1
// and count as equal.
bool StencilPasses(const UIDrawItem& item, uint8_t value) {
    int ref = item.stencilRef & item.stencilReadMask, have = value & item.stencilReadMask;
    switch (static_cast<CompareFunction>(item.stencilComp)) {
    case CompareFunction::Disabled:
    case CompareFunction::Always: return true;
    case CompareFunction::Never: return false;
    case CompareFunction::Less: return ref < have;
    case CompareFunction::Equal: return ref == have;
    case CompareFunction::LessEqual: return ref <= have;
    case CompareFunction::Greater: return ref > have;
    case CompareFunction::NotEqual: return ref != have;
    case CompareFunction::GreaterEqual: return ref >= have;
    }
    return true;
}

uint8_t StencilAfter(const UIDrawItem& item, uint8_t value) {
    int next = value;
    switch (static_cast<StencilOp>(item.stencilOp)) {
    case StencilOp::Keep: return value;
    case StencilOp::Zero: next = 0; break;
    case StencilOp::Replace: next = item.stencilRef; break;
    case StencilOp::IncrementSaturate: next = std::min(255, value + 1); break;
    case StencilOp::DecrementSaturate: next = std::max(0, value - 1); break;
    // The complement of an int has its high bits set too; the write mask below cuts it back to
    // eight.
    case StencilOp::Invert: next = ~value; break;
    case StencilOp::IncrementWrap: next = (value + 1) & 255; break;
    // Adding 255 and keeping eight bits subtracts one with wrap: 5 gives 260, then 4, and 0 gives
    // 255.
    case StencilOp::DecrementWrap: next = (value + 255) & 255; break;
    }
    // Bits outside the write mask keep their old value: Zero on 5 with mask 4 clears only that bit
    // and leaves 1.
    int mask = item.stencilWriteMask & 255;
    return static_cast<uint8_t>((value & ~mask) | (next & mask));
}

// Source-over for colours not multiplied by their alpha, hence the division by the resulting
// alpha. Half-transparent white over an empty pixel stays white at alpha 0.5 rather than turning
// grey; over opaque black it gives 128 in each colour channel.
void Blend(uint8_t* dst, const Color& src, int colorMask) {
    if (colorMask == 0) return;
    float sa = std::clamp(src.a, 0.0f, 1.0f);
    float da = dst[3] / 255.0f;
    float oa = sa + da * (1.0f - sa);
    float out[4];
    float s[3] = {src.r, src.g, src.b};
    for (int i = 0; i < 3; ++i) {
        float d = dst[i] / 255.0f;
        // Two fully transparent layers have a total alpha of 0, which cannot be divided by.
        out[i] = oa > 0 ? (std::clamp(s[i], 0.0f, 1.0f) * sa + d * da * (1.0f - sa)) / oa : 0.0f;
    }
    out[3] = oa;
    const int bits[4] = {ColorWriteMask::Red, ColorWriteMask::Green, ColorWriteMask::Blue, ColorWriteMask::Alpha};
    for (int i = 0; i < 4; ++i)
        if (colorMask & bits[i]) dst[i] = static_cast<uint8_t>(std::lround(std::clamp(out[i], 0.0f, 1.0f) * 255.0f));
}

// Twice the signed area of the triangle a, b, p: positive when p lies left of the line from a to b
// with y up. For a (0,0), b (4,0) and p (0,4) it is 16.
float Edge(const ScreenVertex& a, const ScreenVertex& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Shared edges are owned by one side only (the top-left rule for counter-clockwise triangles),
// so translucent quads are not blended twice along their diagonals.
bool Owns(const ScreenVertex& a, const ScreenVertex& b, float e) {
    if (e > 0) return true;
    if (e < 0) return false;
    // The point is exactly on the edge. Two triangles with the same winding walk a shared edge in
    // opposite directions, so just one of them sees it going down, or going left when level.
    float dy = b.y - a.y, dx = b.x - a.x;
    return dy < 0 || (dy == 0 && dx < 0);
}

void DrawTriangle(Target& t, const UIDrawItem& item, ScreenVertex a, ScreenVertex b, ScreenVertex c, const Rect* clip) {
    float area = Edge(a, b, c.x, c.y);
    // Points on one line cover nothing, and the weights below divide by the area.
    if (area == 0) return;
    // Clockwise triangles are turned round so that inside is positive for all three edges. Both
    // windings are therefore drawn.
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (clip) {
        minX = std::max(minX, clip->xMin());
        maxX = std::min(maxX, clip->xMax());
        minY = std::max(minY, clip->yMin());
        maxY = std::min(maxY, clip->yMax());
    }
    // The differing limits make the loops empty for a box outside the image: off the left side the
    // range is 0 to -1, off the right side it is width to width - 1.
    const int x0 = FloorIndex(minX, 0, t.width), x1 = CeilIndex(maxX, -1, t.width - 1);
    const int y0 = FloorIndex(minY, 0, t.height), y1 = CeilIndex(maxY, -1, t.height - 1);
    for (int py = y0; py <= y1; ++py) {
        float cy = py + 0.5f;
        for (int px = x0; px <= x1; ++px) {
            float cx = px + 0.5f;
            // Tested at the pixel centre with the upper sides left out, so two clip rectangles
            // that touch never both take the same pixel.
            if (clip && !(cx >= clip->xMin() && cx < clip->xMax() && cy >= clip->yMin() && cy < clip->yMax())) continue;
            // Each value belongs to the corner opposite its edge: at corner a, w0 equals the whole
            // area and the others are 0. Divided by the area they become weights that add up to 1.
            float w0 = Edge(b, c, cx, cy), w1 = Edge(c, a, cx, cy), w2 = Edge(a, b, cx, cy);
            if (!Owns(b, c, w0) || !Owns(c, a, w1) || !Owns(a, b, w2)) continue;
            // Rows from the top in the image; screen y runs up.
            std::size_t index = static_cast<std::size_t>(t.height - 1 - py) * t.width + px;
            uint8_t& stencil = t.stencil[index];
            if (item.stencilComp != 0 && !StencilPasses(item, stencil)) continue;
            // Runs only after the test has passed, and also when colorMask is 0, so an item can
            // mark a shape in the stencil without changing the image.
            if (item.stencilComp != 0) stencil = StencilAfter(item, stencil);
            w0 /= area;
            w1 /= area;
            w2 /= area;
            float u = a.u * w0 + b.u * w1 + c.u * w2, v = a.v * w0 + b.v * w1 + c.v * w2;
            Color vc(a.color.r * w0 + b.color.r * w1 + c.color.r * w2, a.color.g * w0 + b.color.g * w1 + c.color.g * w2,
                     a.color.b * w0 + b.color.b * w1 + c.color.b * w2, a.color.a * w0 + b.color.a * w1 + c.color.a * w2);
            Color tex = Sample(item.texture, u, v);
            Color out(tex.r * vc.r * item.color.r, tex.g * vc.g * item.color.g, tex.b * vc.b * item.color.b,
                      tex.a * vc.a * item.color.a);
            Blend(&t.rgba[index * 4], out, item.colorMask);
        }
    }
}

} // namespace

void UIRasterizer::PaintCanvas(const Canvas& canvas, std::vector<uint8_t>& rgba, int width, int height) {
    if (canvas.renderMode() == RenderMode::WorldSpace) return;
    // Without a camera, in overlay mode or when none is set, world x and y are taken directly as
    // pixels.
    const Camera* camera = canvas.renderMode() == RenderMode::ScreenSpaceCamera ? canvas.worldCamera() : nullptr;
    Canvas* root = canvas.rootCanvas();
    const Transform* rootTransform = root ? root->transform() : canvas.transform();
    auto toScreen = [&](const Vector3& world) {
        if (!camera) return Vector2(world.x, world.y);
        Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
    };
    Target target{rgba, std::vector<uint8_t>(static_cast<std::size_t>(width) * height, 0), width, height};
    for (const UIDrawItem& item : canvas.BuildDrawList()) {
        Rect clip;
        if (item.hasClip) {
            // The clip rectangle lives in the root canvas's space.
            Vector2 lo = toScreen(rootTransform->TransformPoint(Vector3(item.clipRect.xMin(), item.clipRect.yMin(), 0)));
            Vector2 hi = toScreen(rootTransform->TransformPoint(Vector3(item.clipRect.xMax(), item.clipRect.yMax(), 0)));
            // Sorted again, because a mirrored transform can swap the two corners.
            clip = Rect::MinMaxRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y));
        }
        std::vector<ScreenVertex> verts;
        verts.reserve(item.vertices.size());
        for (const UIVertex& v : item.vertices) {
            Vector2 s = toScreen(v.position);
            verts.push_back({s.x, s.y, Color(v.color), v.uv0.x, v.uv0.y});
        }
        int count = static_cast<int>(verts.size());
        // One or two leftover indices are ignored: 7 indices give two triangles. Adding to i,
        // rather than subtracting from the unsigned size, keeps short lists from wrapping round.
        for (std::size_t i = 0; i + 2 < item.indices.size(); i += 3) {
            int ia = item.indices[i], ib = item.indices[i + 1], ic = item.indices[i + 2];
            // Only the triangle that names a missing vertex is dropped; the rest of the item is
            // still drawn.
            if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
            DrawTriangle(target, item, verts[ia], verts[ib], verts[ic], item.hasClip ? &clip : nullptr);
        }
    }
}

void UIRasterizer::Paint(std::vector<uint8_t>& rgba, int width, int height) {
    // An image too small for the given size is left untouched. The cast comes first so that the
    // whole product is computed in size_t rather than int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return;
    Canvas::ForceUpdateCanvases();
    for (Canvas* c : Canvas::DrawOrder()) PaintCanvas(*c, rgba, width, height);
}

std::vector<uint8_t> UIRasterizer::Render(int width, int height, const Color& background) {
    // Sizes below 1 become 1, so the result always holds at least one pixel.
    width = std::max(1, width);
    height = std::max(1, height);
    Color32 bg(background);
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = bg.r;
        rgba[i + 1] = bg.g;
        rgba[i + 2] = bg.b;
        rgba[i + 3] = bg.a;
    }
    Paint(rgba, width, height);
    return rgba;
}

bool UIRasterizer::WritePNG(const std::string& path, int width, int height, const Color& background) {
    // Limited as in Render, so that the size given to the PNG writer matches the pixels that come
    // back.
    width = std::max(1, width);
    height = std::max(1, height);
    std::vector<uint8_t> pixels = Render(width, height, background);
    std::string error;
    if (!PngFile::WriteRGBA(path, pixels, width, height, error)) {
        Debug::LogError("UI snapshot could not be written: " + path + ": " + error);
        return false;
    }
    return true;
}

} // namespace Zemble
