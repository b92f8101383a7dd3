#pragma once
// The graphics API a device runs on, by the engine's numbers.
namespace Zemble {

enum class GraphicsDeviceType {
    Null = 4,
    OpenGLES2 = 8,
    OpenGLES3 = 11,
    Metal = 16,
    OpenGLCore = 17,
    Vulkan = 21,
};

} // namespace Zemble
