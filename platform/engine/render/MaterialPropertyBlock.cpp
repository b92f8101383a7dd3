#include "platform/engine/render/MaterialPropertyBlock.h"

#include <algorithm>
#include <array>
#include <cstring>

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
    // The ids ascending and where each name's value goes among them, so that the seven are
    // written as one run (a block holding them already takes them in place).
    struct Order {
        int ids[7];
        int slot[7];  // name index -> position in ids
    };
    static const Order order = [] {
        Order o;
        std::array<int, 7> byId{0, 1, 2, 3, 4, 5, 6};
        int raw[7];
        for (int i = 0; i < 7; ++i) raw[i] = int(PropertyId(kSHArrayNames[i]));
        std::sort(byId.begin(), byId.end(), [&](int a, int b) { return raw[a] < raw[b]; });
        for (int k = 0; k < 7; ++k) {
            o.ids[k] = raw[byId[k]];
            o.slot[byId[k]] = k;
        }
        return o;
    }();
    // Draws in a row mostly get the same probe (the scene's ambient one where there are no
    // probes): the values of the last one are kept, by its bytes.
    struct Last {
        SphericalHarmonicsL2 sh;
        Vector4 values[7];
        bool set = false;
    };
    thread_local Last last;
    if (!last.set || std::memcmp(&last.sh, &sh, sizeof sh) != 0) {
        Vector4* values = last.values;
        for (int c = 0; c < 3; ++c) {
            values[order.slot[c]] = Vector4(sh(c, 3), sh(c, 1), sh(c, 2), sh(c, 0) - sh(c, 6));
            values[order.slot[3 + c]] = Vector4(sh(c, 4), sh(c, 6), 3.0f * sh(c, 5), sh(c, 7));
        }
        values[order.slot[6]] = Vector4(sh(0, 8), sh(2, 8), sh(1, 8), 1.0f);
        last.sh = sh;
        last.set = true;
    }
    sheet_.SetVectors(order.ids, last.values, 7);
}

} // namespace Zemble
