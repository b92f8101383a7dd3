#pragma once
// Engine ids of the shader properties that actor, UI and model code set on materials and
// property blocks. Each id is resolved from its name ("_" + the getter's name) on first read
// and then served from its slot, so per-frame loops never turn a name into an id. Main thread.
#include <optional>

#define TAKREL_SHADER_PROPERTIES(X)                                                                         \
    X(SrcBlend) X(DstBlend) X(MainColor) X(RimIntensity) X(RimFresnel) X(Progress) X(DissloveAmount)       \
    X(Stencil) X(StencilComp) X(StencilOp) X(StencilReadMask) X(StencilWriteMask) X(ColorMask)             \
    X(EnableRimLight) X(RGColor) X(RGShininess) X(RGScale) X(RGBias) X(RGRatio) X(FlowColor)               \
    X(EnableClipRect) X(ClipRect) X(ClipSpaceClipRect) X(EnableClipRect3D) X(EnableRim) X(EnableOutline)  \
    X(EnableDissolveAmount) X(EnableDissolveColorAmount) X(EnableDissolveVertex) X(EnableFlowMul)          \
    X(DissolveTex) X(DissolveAmount) X(DissolveOutlineStep) X(DissolveSoft) X(DissolveOutlineColor)        \
    X(ClipRectBottomLeft) X(ClipRectTopRight) X(EnableHSV) X(Hue) X(Saturation) X(Value) X(HueEnd)         \
    X(SaturationEnd) X(ValueEnd) X(EnableExtraHSVTransition) X(ExtraHue) X(ExtraSaturation) X(ExtraValue)  \
    X(ExtraHueEnd) X(ExtraSaturationEnd) X(ExtraValueEnd) X(FirstShadowMultColor) X(OutlineWidth)          \
    X(PlanarShadowPlane) X(PlanarShadowLightDir) X(EnableGray) X(MainTex)

class ShaderProperty {
public:
#define TAKREL_SHADER_PROPERTY_GETTER(Name)                          \
    static int Name() {                                              \
        static std::optional<int> slot;                              \
        if (!slot) slot = Resolve("_" #Name);                        \
        return *slot;                                                \
    }
    TAKREL_SHADER_PROPERTIES(TAKREL_SHADER_PROPERTY_GETTER)
#undef TAKREL_SHADER_PROPERTY_GETTER

    // How many of the ids have been resolved so far (each at most once per process).
    static int resolvedCount() { return resolved_; }

private:
    static int Resolve(const char* name);
    static inline int resolved_ = 0;
};
