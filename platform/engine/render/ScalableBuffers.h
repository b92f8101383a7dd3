#pragma once
// ScalableBuffers: dynamic resolution. Resize sets the fraction of their full size that
// scalable render targets use, each way; both are kept within [kMinimum, 1] and every call is
// counted, so a caller can tell what was asked and how often. Values outside are clamped;
// a non-finite one is refused with an error logged (and not counted).
namespace Zemble {

class ScalableBuffers {
public:
    static void Resize(float widthScale, float heightScale);
    static float widthScaleFactor() { return width_; }
    static float heightScaleFactor() { return height_; }
    // Resize calls taken.
    static int resizeCount() { return resizes_; }
    static void Reset();

    // The smallest factor kept (a target never shrinks to nothing).
    static constexpr float kMinimum = 0.05f;

private:
    static inline float width_ = 1.0f, height_ = 1.0f;
    static inline int resizes_ = 0;
};

} // namespace Zemble
