#include "platform/engine/render/MaterialPropertyBlock.h"

#include <algorithm>
#include <array>

#include "platform/engine/base/Errors.h"

namespace Zemble {

const char* const MaterialPropertyBlock::kSHArrayNames[7] = {"zemble_SHAr", "zemble_SHAg", "zemble_SHAb", "zemble_SHBr",
                                                              "zemble_SHBg", "zemble_SHBb", "zemble_SHC"};

void MaterialPropertyBlock::CopySHCoefficientArraysFrom(std::span<const SphericalHarmonicsL2> probes, int sourceStart, int destStart, int count) {
    if (count < 0) count = int(probes.size()) - sourceStart;
    if (sourceStart < 0 || destStart < 0 || count < 0 || size_t(sourceStart) + size_t(count) > probes.size())
        throw ArgumentException("Spherical-harmonics range is outside the source");
    std::vector<Vector4> arrays[7];
    for (int i = 0; i < 7; ++i) {
        arrays[i] = sheet_.GetVectorArray(PropertyId(kSHArrayNames[i]));
        if (arrays[i].size() < size_t(destStart + count)) arrays[i].resize(size_t(destStart + count));
    }
    // The shader form of the coefficients: constant and linear terms per channel (A), the
    // quadratic terms (B) and the last quadratic term of all three channels (C).
    for (int n = 0; n < count; ++n) {
        const SphericalHarmonicsL2& sh = probes[size_t(sourceStart + n)];
        size_t at = size_t(destStart + n);
        for (int c = 0; c < 3; ++c) {
            arrays[c][at] = Vector4(sh(c, 3), sh(c, 1), sh(c, 2), sh(c, 0) - sh(c, 6));
            arrays[3 + c][at] = Vector4(sh(c, 4), sh(c, 6), 3.0f * sh(c, 5), sh(c, 7));
        }
        // The same order as the single-probe path that sets these properties by hand.
        arrays[6][at] = Vector4(sh(0, 8), sh(2, 8), sh(1, 8), 1.0f);
    }
    for (int i = 0; i < 7; ++i) sheet_.SetVectorArray(PropertyId(kSHArrayNames[i]), std::move(arrays[i]));
}

void MaterialPropertyBlock::SetSHCoefficients(const SphericalHarmonicsL2& sh) {
    static const PropertyId ids[7] = {kSHArrayNames[0], kSHArrayNames[1], kSHArrayNames[2], kSHArrayNames[3],
                                      kSHArrayNames[4], kSHArrayNames[5], kSHArrayNames[6]};
    // Written in the table's (id) order, so that a block holding them already finds each one
    // right after the last.
    static const std::array<int, 7> byId = [] {
        std::array<int, 7> order{0, 1, 2, 3, 4, 5, 6};
        std::sort(order.begin(), order.end(), [](int a, int b) { return int(ids[a]) < int(ids[b]); });
        return order;
    }();
    Vector4 values[7];
    for (int c = 0; c < 3; ++c) {
        values[c] = Vector4(sh(c, 3), sh(c, 1), sh(c, 2), sh(c, 0) - sh(c, 6));
        values[3 + c] = Vector4(sh(c, 4), sh(c, 6), 3.0f * sh(c, 5), sh(c, 7));
    }
    values[6] = Vector4(sh(0, 8), sh(2, 8), sh(1, 8), 1.0f);
    for (int i : byId) SetVector(ids[i], values[i]);
}

} // namespace Zemble
