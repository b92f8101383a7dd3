/*
 * Checks how records are regrouped into one vector per field, and which operand a lane-wise
 * maximum returns in its edge cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/math/Float4.h"

using Zemble::Float4;

TEST(Float4Test, FourSixFloatRecordsComeOutOneFieldAVector) {
    // 24 floats from an odd offset: the loads take any alignment.
    float raw[25];
    // Values count up from 0 at raw[1], so fields[2] must hold 2, 8, 14 and 20.
    for (int i = 0; i < 25; ++i) raw[i] = float(i) - 1.0f;
    Float4 fields[6];
    Float4::LoadFields6(raw + 1, fields);
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(fields[f].Lane(k), raw[1 + 6 * k + f]) << "field " << f << " record " << k;
}

TEST(Float4Test, MaxTakesTheSecondWhereTheFirstIsNotGreater) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A comparison with NaN is false, so lane 0 takes the second operand.
    Float4 m = Float4::Max(Float4::Set(nan, -1.0f, 2.0f, -0.0f), Float4(0.0f));
    EXPECT_EQ(m.Lane(0), 0.0f);
    EXPECT_EQ(m.Lane(1), 0.0f);
    EXPECT_EQ(m.Lane(2), 2.0f);
    EXPECT_FALSE(std::signbit(m.Lane(3))) << "-0 against +0 gives +0";
}
