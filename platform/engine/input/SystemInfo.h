#pragma once
// Facts about the device. Read from the machine on first use (processor, memory); the
// graphics facts and capabilities describe the engine's own CPU device, which behaves like a
// GLES 3.2 device. Every fact can be replaced (tests fix them; a port reports its device).
// Main thread only.
#include <set>
#include <string>

#include "platform/engine/core/RenderTextureFormat.h"
#include "platform/engine/input/CopyTextureSupport.h"
#include "platform/engine/input/GraphicsDeviceType.h"
#include "platform/engine/input/SystemLanguage.h"

namespace Zemble {

struct DeviceFacts {
    std::string processorType;
    int processorCount = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVersion;
    int graphicsShaderLevel = 0;
    int systemMemorySize = 0;    // MB
    int graphicsMemorySize = 0;  // MB
    SystemLanguage systemLanguage = SystemLanguage::English;

    // Capabilities; the defaults are the CPU device's.
    GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::OpenGLES3;
    bool supportsInstancing = true;
    bool supportsComputeShaders = true;
    // The CPU device runs no geometry stage.
    bool supportsGeometryShaders = false;
    int maxComputeBufferInputsVertex = 8;
    bool supportsAsyncCompute = false;
    bool supportsAsyncGPUReadback = true;
    bool usesLoadStoreActions = true;
    bool usesReversedZBuffer = false;
    int supportedRenderTargetCount = 8;
    CopyTextureSupport copyTextureSupport = CopyTextureSupport::Basic | CopyTextureSupport::Copy3D |
                                            CopyTextureSupport::DifferentTypes | CopyTextureSupport::TextureToRT |
                                            CopyTextureSupport::RTToTexture;
    // Whether the picture must be converted to sRGB when it is written to the back buffer
    // (the CPU device's back buffer takes the values as they are).
    bool backBufferRequiresSRGBConversion = false;
    // Every known render-texture format is supported except these.
    std::set<RenderTextureFormat> unsupportedRenderTextureFormats;
    // Every known format can be loaded and stored from compute kernels except these.
    std::set<RenderTextureFormat> unsupportedLoadStoreFormats;
};

class SystemInfo {
public:
    static std::string processorType() { return Facts().processorType; }
    static int processorCount() { return Facts().processorCount; }
    static std::string graphicsDeviceName() { return Facts().graphicsDeviceName; }
    static std::string graphicsDeviceVersion() { return Facts().graphicsDeviceVersion; }
    static int graphicsShaderLevel() { return Facts().graphicsShaderLevel; }
    static int systemMemorySize() { return Facts().systemMemorySize; }
    static int graphicsMemorySize() { return Facts().graphicsMemorySize; }
    static SystemLanguage systemLanguage() { return Facts().systemLanguage; }

    static GraphicsDeviceType graphicsDeviceType() { return Facts().graphicsDeviceType; }
    static bool supportsInstancing() { return Facts().supportsInstancing; }
    static bool supportsComputeShaders() { return Facts().supportsComputeShaders; }
    static bool supportsGeometryShaders() { return Facts().supportsGeometryShaders; }
    static int maxComputeBufferInputsVertex() { return Facts().maxComputeBufferInputsVertex; }
    static bool supportsAsyncCompute() { return Facts().supportsAsyncCompute; }
    static bool supportsAsyncGPUReadback() { return Facts().supportsAsyncGPUReadback; }
    static bool usesLoadStoreActions() { return Facts().usesLoadStoreActions; }
    static bool usesReversedZBuffer() { return Facts().usesReversedZBuffer; }
    static int supportedRenderTargetCount() { return Facts().supportedRenderTargetCount; }
    static CopyTextureSupport copyTextureSupport() { return Facts().copyTextureSupport; }
    static bool backBufferRequiresSRGBConversion() { return Facts().backBufferRequiresSRGBConversion; }
    // False for a number that is no known format.
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    // Whether compute kernels can load and store the format (random-write textures).
    static bool SupportsLoadStoreFormat(RenderTextureFormat format);
    // Changes one format's answer, keeping the other facts.
    static void SetRenderTextureFormatSupported(RenderTextureFormat format, bool supported);

    static const DeviceFacts& Facts();
    static void SetFacts(const DeviceFacts& facts);
    // The machine's own facts again.
    static void Reset();
    // What this machine reports.
    static DeviceFacts ReadMachine();
};

} // namespace Zemble
