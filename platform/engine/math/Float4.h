#pragma once
// Four floats worked on side by side: one operation per lane, each lane rounded as the same
// scalar operation would be (no fused multiply-add, no approximate roots), so code written
// with it gives, lane for lane, what its scalar form gives when it keeps the same order of
// operations. SSE2 where the compiler targets it, a plain loop elsewhere.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Zemble {

struct Float4 {
#if defined(__SSE2__)
    __m128 v;

    Float4() : v(_mm_setzero_ps()) {}
    explicit Float4(__m128 value) : v(value) {}
    explicit Float4(float all) : v(_mm_set1_ps(all)) {}
    static Float4 Load(const float* p) { return Float4(_mm_loadu_ps(p)); }
    static Float4 Set(float a, float b, float c, float d) { return Float4(_mm_setr_ps(a, b, c, d)); }
    void Store(float* p) const { _mm_storeu_ps(p, v); }
    float Lane(int i) const {
        alignas(16) float out[4];
        _mm_store_ps(out, v);
        return out[i];
    }

    friend Float4 operator+(Float4 a, Float4 b) { return Float4(_mm_add_ps(a.v, b.v)); }
    friend Float4 operator-(Float4 a, Float4 b) { return Float4(_mm_sub_ps(a.v, b.v)); }
    friend Float4 operator*(Float4 a, Float4 b) { return Float4(_mm_mul_ps(a.v, b.v)); }
    friend Float4 operator/(Float4 a, Float4 b) { return Float4(_mm_div_ps(a.v, b.v)); }
    static Float4 Sqrt(Float4 a) { return Float4(_mm_sqrt_ps(a.v)); }
    // The sign cleared, as std::fabs.
    static Float4 Abs(Float4 a) { return Float4(_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)); }
    // The sign flipped (not 0 - a, which turns -0 into +0).
    friend Float4 operator-(Float4 a) { return Float4(_mm_xor_ps(a.v, _mm_set1_ps(-0.0f))); }

    // Comparisons give a mask: all bits set in a lane where they hold (false for NaN, as in scalar).
    friend Float4 operator>(Float4 a, Float4 b) { return Float4(_mm_cmpgt_ps(a.v, b.v)); }
    friend Float4 operator>=(Float4 a, Float4 b) { return Float4(_mm_cmpge_ps(a.v, b.v)); }
    friend Float4 operator<(Float4 a, Float4 b) { return Float4(_mm_cmplt_ps(a.v, b.v)); }
    friend Float4 operator<=(Float4 a, Float4 b) { return Float4(_mm_cmple_ps(a.v, b.v)); }
    friend Float4 operator!=(Float4 a, Float4 b) { return Float4(_mm_cmpneq_ps(a.v, b.v)); }
    friend Float4 operator&(Float4 a, Float4 b) { return Float4(_mm_and_ps(a.v, b.v)); }
    friend Float4 operator|(Float4 a, Float4 b) { return Float4(_mm_or_ps(a.v, b.v)); }
    // b where `mask` is clear, zero elsewhere.
    static Float4 AndNot(Float4 mask, Float4 b) { return Float4(_mm_andnot_ps(mask.v, b.v)); }
    // mask ? a : b, lane by lane.
    static Float4 Select(Float4 mask, Float4 a, Float4 b) {
        return Float4(_mm_or_ps(_mm_and_ps(mask.v, a.v), _mm_andnot_ps(mask.v, b.v)));
    }
    // Bit i set where lane i of a mask is set.
    static int Bits(Float4 mask) { return _mm_movemask_ps(mask.v); }
    // A mask from the four low bits of `bits`.
    static Float4 FromBits(int bits) {
        const __m128i lanes = _mm_set_epi32(8, 4, 2, 1);
        const __m128i set = _mm_and_si128(_mm_set1_epi32(bits), lanes);
        return Float4(_mm_castsi128_ps(_mm_cmpeq_epi32(set, lanes)));
    }
    // Rows to columns: four 4-float records loaded one a row come out one field a row.
    static void Transpose(Float4& a, Float4& b, Float4& c, Float4& d) { _MM_TRANSPOSE4_PS(a.v, b.v, c.v, d.v); }
    // b where a > b does not hold (NaN in a included), as maxps.
    static Float4 Max(Float4 a, Float4 b) { return Float4(_mm_max_ps(a.v, b.v)); }
    // Four 6-float records (24 floats from p, any alignment) come out one field a vector:
    // lane k of fields[f] is float f of record k.
    static void LoadFields6(const float* p, Float4 fields[6]) {
        const __m128 l0 = _mm_loadu_ps(p), l1 = _mm_loadu_ps(p + 4), l2 = _mm_loadu_ps(p + 8);
        const __m128 l3 = _mm_loadu_ps(p + 12), l4 = _mm_loadu_ps(p + 16), l5 = _mm_loadu_ps(p + 20);
        const __m128 a = _mm_unpacklo_ps(l0, _mm_movehl_ps(l1, l1));  // r0f0 r1f0 r0f1 r1f1
        const __m128 b = _mm_unpacklo_ps(l3, _mm_movehl_ps(l4, l4));  // r2f0 r3f0 r2f1 r3f1
        const __m128 c = _mm_unpackhi_ps(l0, _mm_movelh_ps(l2, l2));  // r0f2 r1f2 r0f3 r1f3
        const __m128 d = _mm_unpackhi_ps(l3, _mm_movelh_ps(l5, l5));  // r2f2 r3f2 r2f3 r3f3
        const __m128 e = _mm_unpacklo_ps(l1, _mm_movehl_ps(l2, l2));  // r0f4 r1f4 r0f5 r1f5
        const __m128 f = _mm_unpacklo_ps(l4, _mm_movehl_ps(l5, l5));  // r2f4 r3f4 r2f5 r3f5
        fields[0] = Float4(_mm_movelh_ps(a, b));
        fields[1] = Float4(_mm_movehl_ps(b, a));
        fields[2] = Float4(_mm_movelh_ps(c, d));
        fields[3] = Float4(_mm_movehl_ps(d, c));
        fields[4] = Float4(_mm_movelh_ps(e, f));
        fields[5] = Float4(_mm_movehl_ps(f, e));
    }
#else
    float v[4];

    Float4() : v{0, 0, 0, 0} {}
    explicit Float4(float all) : v{all, all, all, all} {}
    static Float4 Load(const float* p) {
        Float4 r;
        std::memcpy(r.v, p, sizeof r.v);
        return r;
    }
    static Float4 Set(float a, float b, float c, float d) {
        Float4 r;
        r.v[0] = a, r.v[1] = b, r.v[2] = c, r.v[3] = d;
        return r;
    }
    void Store(float* p) const { std::memcpy(p, v, sizeof v); }
    float Lane(int i) const { return v[i]; }

    template <typename F>
    static Float4 Each(Float4 a, Float4 b, F f) {
        Float4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = f(a.v[i], b.v[i]);
        return r;
    }
    static float Mask(bool b) {
        const uint32_t bits = b ? 0xffffffffu : 0u;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    static uint32_t BitsOf(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits;
    }
    friend Float4 operator+(Float4 a, Float4 b) { return Each(a, b, [](float x, float y) { return x + y; }); }
    friend Float4 operator-(Float4 a, Float4 b) { return Each(a, b, [](float x, float y) { return x - y; }); }
    friend Float4 operator*(Float4 a, Float4 b) { return Each(a, b, [](float x, float y) { return x * y; }); }
    friend Float4 operator/(Float4 a, Float4 b) { return Each(a, b, [](float x, float y) { return x / y; }); }
    static Float4 Sqrt(Float4 a) { return Each(a, a, [](float x, float) { return std::sqrt(x); }); }
    static Float4 Abs(Float4 a) { return Each(a, a, [](float x, float) { return std::fabs(x); }); }
    friend Float4 operator-(Float4 a) { return Each(a, a, [](float x, float) { return -x; }); }
    friend Float4 operator>(Float4 a, Float4 b) { return Each(a, b, [](float x, float y) { return Mask(x > y); }); }
    friend Float4 operator>=(Float4 a, Float4 b) { return Each(a, b, [](float x, float y) { return Mask(x >= y); }); }
    friend Float4 operator<(Float4 a, Float4 b) { return Each(a, b, [](float x, float y) { return Mask(x < y); }); }
    friend Float4 operator<=(Float4 a, Float4 b) { return Each(a, b, [](float x, float y) { return Mask(x <= y); }); }
    friend Float4 operator!=(Float4 a, Float4 b) { return Each(a, b, [](float x, float y) { return Mask(x != y); }); }
    friend Float4 operator&(Float4 a, Float4 b) {
        return Each(a, b, [](float x, float y) { return Mask((BitsOf(x) & BitsOf(y)) != 0); });
    }
    friend Float4 operator|(Float4 a, Float4 b) {
        return Each(a, b, [](float x, float y) { return Mask((BitsOf(x) | BitsOf(y)) != 0); });
    }
    static Float4 AndNot(Float4 mask, Float4 b) {
        Float4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = BitsOf(mask.v[i]) ? 0.0f : b.v[i];
        return r;
    }
    static Float4 Select(Float4 mask, Float4 a, Float4 b) {
        Float4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = BitsOf(mask.v[i]) ? a.v[i] : b.v[i];
        return r;
    }
    static int Bits(Float4 mask) {
        int bits = 0;
        for (int i = 0; i < 4; ++i) bits |= BitsOf(mask.v[i]) ? 1 << i : 0;
        return bits;
    }
    static Float4 FromBits(int bits) {
        Float4 r;
        for (int i = 0; i < 4; ++i) r.v[i] = Mask((bits >> i) & 1);
        return r;
    }
    static void Transpose(Float4& a, Float4& b, Float4& c, Float4& d) {
        Float4* rows[4] = {&a, &b, &c, &d};
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) std::swap(rows[i]->v[j], rows[j]->v[i]);
    }
    static Float4 Max(Float4 a, Float4 b) { return Each(a, b, [](float x, float y) { return x > y ? x : y; }); }
    static void LoadFields6(const float* p, Float4 fields[6]) {
        for (int f = 0; f < 6; ++f)
            for (int k = 0; k < 4; ++k) std::memcpy(&fields[f].v[k], p + 6 * k + f, sizeof(float));
    }
#endif
};

// Three lanes of Float4: four 3D vectors, one a lane.
struct Vector3x4 {
    Float4 x, y, z;

    friend Vector3x4 operator+(const Vector3x4& a, const Vector3x4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3x4 operator-(const Vector3x4& a, const Vector3x4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3x4 operator*(const Vector3x4& a, Float4 d) { return {a.x * d, a.y * d, a.z * d}; }
    // Summed in the order Vector3::Dot sums.
    static Float4 Dot(const Vector3x4& a, const Vector3x4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    Float4 Magnitude() const { return Float4::Sqrt(x * x + y * y + z * z); }
    static Vector3x4 Cross(const Vector3x4& a, const Vector3x4& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3x4 Select(Float4 mask, const Vector3x4& a, const Vector3x4& b) {
        return {Float4::Select(mask, a.x, b.x), Float4::Select(mask, a.y, b.y), Float4::Select(mask, a.z, b.z)};
    }
};

} // namespace Zemble
