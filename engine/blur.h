// Gaussian blur of 8-bit alpha planes (blurred masks: mask filters and text shadows).
#pragma once

#include <array>
#include <cstdint>

namespace orvanta::engine::blur {

// Widths (odd, >= 1) of three box blurs whose succession approximates a Gaussian of sigma.
std::array<int, 3> boxesForSigma(double sigma);

// Blurs a plane of width x height bytes (rows stride bytes apart) in place with three box passes
// per axis; scratch must hold as many bytes as the plane. Pixels outside count as 0.
void gaussianA8(uint8_t* plane, uint8_t* scratch, int width, int height, int stride, double sigma);

}  // namespace orvanta::engine::blur
