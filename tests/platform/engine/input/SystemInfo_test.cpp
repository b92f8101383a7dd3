/*
 * Checks the device description that SystemInfo hands out through static calls: first the defaults
 * after Reset, then overrides made through SetFacts and SetRenderTextureFormatSupported. Those
 * overrides live in state shared by the whole process, so the first test resets before it reads
 * and the second resets when it is done.
 */
#include <gtest/gtest.h>

#include "platform/engine/input/SystemInfo.h"

using namespace Zemble;

// The CPU device reports itself like a GLES 3.2 device with compute.
TEST(SystemInfoCapabilities, DefaultsDescribeTheCpuDevice) {
    SystemInfo::Reset();
    EXPECT_EQ(SystemInfo::graphicsDeviceType(), GraphicsDeviceType::OpenGLES3);
    EXPECT_TRUE(SystemInfo::supportsInstancing());
    EXPECT_TRUE(SystemInfo::supportsComputeShaders());
    EXPECT_EQ(SystemInfo::maxComputeBufferInputsVertex(), 8);
    EXPECT_TRUE(SystemInfo::supportsAsyncGPUReadback());
    EXPECT_TRUE(SystemInfo::usesLoadStoreActions());
    EXPECT_FALSE(SystemInfo::supportsAsyncCompute());
    EXPECT_FALSE(SystemInfo::usesReversedZBuffer());
    EXPECT_EQ(SystemInfo::supportedRenderTargetCount(), 8);
    EXPECT_FALSE(SystemInfo::backBufferRequiresSRGBConversion());
    for (auto flag : {CopyTextureSupport::Basic, CopyTextureSupport::Copy3D, CopyTextureSupport::DifferentTypes,
                      CopyTextureSupport::TextureToRT, CopyTextureSupport::RTToTexture})
        EXPECT_TRUE(HasFlag(SystemInfo::copyTextureSupport(), flag)) << static_cast<int>(flag);

    int known = 0;
    // The range runs past the known formats, so unknown values, -1 among them, must be reported as
    // unsupported too. Agreement alone would also hold if both functions answered false
    // throughout; the count rules that out by requiring 26 of the 42 values to be known.
    for (int value = -1; value <= 40; ++value) {
        auto format = static_cast<RenderTextureFormat>(value);
        EXPECT_EQ(SystemInfo::SupportsRenderTextureFormat(format), IsKnownRenderTextureFormat(format)) << value;
        known += IsKnownRenderTextureFormat(format);
    }
    EXPECT_EQ(known, 26);
    // What reading the machine fills in leaves the capabilities at the device's defaults.
    EXPECT_TRUE(SystemInfo::ReadMachine().supportsComputeShaders);
}

TEST(SystemInfoCapabilities, TestsOverrideSingleFactsAndFormats) {
    // Starting from a filled-in DeviceFacts matters because SetFacts takes the whole struct:
    // supportsInstancing is not assigned here, yet must still read true afterwards.
    DeviceFacts facts = SystemInfo::ReadMachine();
    facts.graphicsDeviceType = GraphicsDeviceType::OpenGLES2;
    facts.supportsComputeShaders = false;
    facts.supportsAsyncCompute = true;
    facts.supportedRenderTargetCount = 1;
    SystemInfo::SetFacts(facts);
    // Formats are switched one at a time, apart from DeviceFacts: turning RGHalf off must leave
    // RHalf supported.
    SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat::RGHalf, false);

    EXPECT_EQ(SystemInfo::graphicsDeviceType(), GraphicsDeviceType::OpenGLES2);
    EXPECT_FALSE(SystemInfo::supportsComputeShaders());
    EXPECT_TRUE(SystemInfo::supportsAsyncCompute());
    EXPECT_EQ(SystemInfo::supportedRenderTargetCount(), 1);
    EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGHalf));
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RHalf));
    EXPECT_TRUE(SystemInfo::supportsInstancing());  // untouched facts keep their values

    SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat::RGHalf, true);
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGHalf));
    // EXPECT failures do not end the test, so this still runs after one and keeps the GLES2 facts
    // from reaching later tests.
    SystemInfo::Reset();
    EXPECT_TRUE(SystemInfo::supportsComputeShaders());
    EXPECT_EQ(SystemInfo::graphicsDeviceType(), GraphicsDeviceType::OpenGLES3);
}
