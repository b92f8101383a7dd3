#pragma once
// The dynamic-resolution resize of the engine's scalable buffers. The engine stand-in has none
// yet; this least seam records the last factors and how often they were set.
namespace Vesk::Rendering::SRP {

class PipelineScalableBuffers {
public:
    static void ResizeBuffers(float widthScale, float heightScale) {
        widthScale_ = widthScale;
        heightScale_ = heightScale;
        ++resizeCount_;
    }
    static float widthScaleFactor() { return widthScale_; }
    static float heightScaleFactor() { return heightScale_; }
    static int resizeCount() { return resizeCount_; }
    static void Reset() {
        widthScale_ = heightScale_ = 1.0f;
        resizeCount_ = 0;
    }

private:
    static inline float widthScale_ = 1.0f;
    static inline float heightScale_ = 1.0f;
    static inline int resizeCount_ = 0;
};

} // namespace Vesk::Rendering::SRP
