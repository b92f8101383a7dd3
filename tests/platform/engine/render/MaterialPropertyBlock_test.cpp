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

namespace {
SphericalHarmonicsL2 Probe(float base) {
    SphericalHarmonicsL2 sh;
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < 9; ++i) sh(ch, i) = base + float(10 * ch + i);
    return sh;
}
void ExpectProbe(const MaterialPropertyBlock& block, float b) {
    EXPECT_EQ(block.GetVector("zemble_SHAr"), Vector4(b + 3, b + 1, b + 2, -6));
    EXPECT_EQ(block.GetVector("zemble_SHAg"), Vector4(b + 13, b + 11, b + 12, -6));
    EXPECT_EQ(block.GetVector("zemble_SHAb"), Vector4(b + 23, b + 21, b + 22, -6));
    EXPECT_EQ(block.GetVector("zemble_SHBr"), Vector4(b + 4, b + 6, 3 * (b + 5), b + 7));
    EXPECT_EQ(block.GetVector("zemble_SHBg"), Vector4(b + 14, b + 16, 3 * (b + 15), b + 17));
    EXPECT_EQ(block.GetVector("zemble_SHBb"), Vector4(b + 24, b + 26, 3 * (b + 25), b + 27));
    EXPECT_EQ(block.GetVector("zemble_SHC"), Vector4(b + 8, b + 28, b + 18, 1));
}
} // namespace

// Blocks are refilled draw after draw with the same entries, with the same probe or another:
// each write leaves exactly the probe it was given, whatever the block held before.
TEST(MaterialPropertyBlock, ProbeLightingWritesTheGivenProbeIntoAnyBlock) {
    MaterialPropertyBlock fresh;
    fresh.SetSHCoefficients(Probe(100));
    ExpectProbe(fresh, 100);

    MaterialPropertyBlock refilled = fresh;  // holds the seven already
    refilled.SetSHCoefficients(Probe(100));
    ExpectProbe(refilled, 100);
    refilled.SetSHCoefficients(Probe(200));
    ExpectProbe(refilled, 200);
    fresh.SetSHCoefficients(Probe(100));  // back to the earlier probe
    ExpectProbe(fresh, 100);
    SphericalHarmonicsL2 nudged = Probe(100);
    nudged(2, 8) = 1000;  // one coefficient differs
    fresh.SetSHCoefficients(nudged);
    EXPECT_EQ(fresh.GetVector("zemble_SHC"), Vector4(108, 1000, 118, 1));

    // Only some of the seven there, among other values: those are kept, the rest added.
    MaterialPropertyBlock partial;
    partial.SetVector("zemble_SHBr", Vector4(9, 9, 9, 9));
    partial.SetVector("_Other", Vector4(1, 2, 3, 4));
    partial.SetSHCoefficients(Probe(300));
    ExpectProbe(partial, 300);
    EXPECT_EQ(partial.GetVector("_Other"), Vector4(1, 2, 3, 4));
}
