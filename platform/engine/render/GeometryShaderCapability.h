#pragma once
// Whether the device runs geometry shaders (the stand-in says yes; tests and device profiles
// may say otherwise).
namespace Zemble {

class GeometryShaderCapability {
public:
    static bool supported() { return supported_; }
    static void SetSupported(bool value) { supported_ = value; }

private:
    static inline bool supported_ = true;
};

} // namespace Zemble
