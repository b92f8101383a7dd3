#pragma once
// Second-order spherical harmonics: 9 coefficients for each of red, green and blue, as the
// engine's light probes give them to property blocks.
namespace Zemble {

struct SphericalHarmonicsL2 {
    float coefficients[3][9] = {};
    float& operator()(int rgb, int coefficient) { return coefficients[rgb][coefficient]; }
    float operator()(int rgb, int coefficient) const { return coefficients[rgb][coefficient]; }
};

} // namespace Zemble
