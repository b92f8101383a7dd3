/*
 * Ties nine post-processing component classes to the names used to find them, each with a list of
 * its parameter names. A namespace-scope constant at the end calls Register during static
 * initialisation, so no other code has to call it first. The classes themselves come from the
 * included headers; this code adds just the strings.
 */
#include "render/pipeline/passes/post/PostVolumeTypes.h"

#include "render/pipeline/passes/post/AmbientOcclusion.h"
#include "render/pipeline/passes/post/AntiAliasing.h"
#include "render/pipeline/passes/post/Bloom.h"
#include "render/pipeline/passes/post/ColorAdjustments.h"
#include "render/pipeline/passes/post/ColorLookup.h"
#include "render/pipeline/passes/post/DepthOfField.h"
#include "render/pipeline/passes/post/Distortion.h"
#include "render/pipeline/passes/post/Tonemapping.h"
#include "render/pipeline/passes/post/WhiteBalance.h"
#include "platform/engine/render/VolumeComponentTypes.h"

namespace Vesk::Rendering::SRP {

using Zemble::VolumeComponentTypes;

// A name and a parameter are matched by position alone: the first string belongs to the first
// pointer the class passes to its own Register call, and so on. For WhiteBalance, "temperature"
// goes with &temperature and "tint" with &tint. Reordering, adding or dropping a parameter in a
// class therefore means changing its list here too, or values would land on the wrong parameter.
void PostVolumeTypes::Register() {
    // Parameter names in each constructor's order.
    VolumeComponentTypes::Register<AmbientOcclusion>("AmbientOcclusion",
        {"openSSAO", "mode", "radius", "quaility", "intensity", "color"});
    VolumeComponentTypes::Register<AntiAliasing>("AntiAliasing",
        {"antiAliasingType", "antiAliasingQuality", "fixedThreshold", "relativeThreshold", "subpixelBlending", "jitterSpread",
         "stationaryBlending", "motionBlending", "sharpness"});
    VolumeComponentTypes::Register<Bloom>("Bloom",
        {"threshold", "intensity", "scatter", "clamp", "tint", "dirtTexture", "dirtIntensity", "useBloomMask",
         "bloomMaskFactor"});
    VolumeComponentTypes::Register<ColorAdjustments>("ColorAdjustments",
        {"postExposure", "colorFilter", "hueShift", "saturation", "contrast"});
    VolumeComponentTypes::Register<ColorLookup>("ColorLookup", {"texture", "contribution"});
    VolumeComponentTypes::Register<DepthOfField>("DepthOfField",
        {"mode", "gaussianStart", "gaussianEnd", "gaussianMaxRadius", "focusDistance", "aperture", "focalLength",
         "blurFactor", "kernelSize"});
    VolumeComponentTypes::Register<Distortion>("Distortion", {"mode", "waveStrength", "totalFactor", "waveWith"});
    VolumeComponentTypes::Register<Tonemapping>("Tonemapping",
        {"mode", "factorA", "factorB", "factorC", "factorD", "factorE", "factorF", "whiteLevel", "whiteClip"});
    VolumeComponentTypes::Register<WhiteBalance>("WhiteBalance", {"temperature", "tint"});
}

namespace {
// Register returns void, so the comma operator supplies the true that initialises the constant;
// the call is what matters, not the value.
[[maybe_unused]] const bool kRegistered = (PostVolumeTypes::Register(), true);
} // namespace

} // namespace Vesk::Rendering::SRP
