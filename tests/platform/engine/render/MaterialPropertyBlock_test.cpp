#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/render/MaterialPropertyBlock.h"

using namespace Zemble;

TEST(MaterialPropertyBlock, ProbeCoefficientsBecomeTheSevenShaderArraysPerInstance) {
    std::vector<SphericalHarmonicsL2> probes(2);
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < 9; ++i) probes[1](ch, i) = float(10 * ch + i);  // c[ch, i] = 10 ch + i
    MaterialPropertyBlock block;
    block.SetFloat("_Keep", 1);
    block.CopySHCoefficientArraysFrom(probes, 1, 2, 1);  // probe 1 into instance 2
    const auto& ag = block.GetVectorArray("zemble_SHAg");
    ASSERT_EQ(ag.size(), 3u);
    EXPECT_EQ(ag[2], Vector4(13, 11, 12, 10 - 16));  // (c3, c1, c2, c0 - c6)
    EXPECT_EQ(ag[0], Vector4());
    EXPECT_EQ(block.GetVectorArray("zemble_SHBb")[2], Vector4(24, 26, 3 * 25, 27));  // (c4, c6, 3 c5, c7)
    EXPECT_EQ(block.GetVectorArray("zemble_SHC")[2], Vector4(8, 28, 18, 1));       // (c[0,8], c[2,8], c[1,8], 1)
    EXPECT_FLOAT_EQ(block.GetFloat("_Keep"), 1);
    EXPECT_THROW(block.CopySHCoefficientArraysFrom(probes, 1, 0, 2), ArgumentException);
    EXPECT_THROW(block.CopySHCoefficientArraysFrom(probes, -1, 0, 1), ArgumentException);
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
}
