// Gaussian blur of 8-bit alpha planes (blurred masks: mask filters and text shadows).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace orvanta::engine::blur {

// Widths (odd, >= 1) of three box blurs whose succession approximates a Gaussian of sigma.
std::array<int, 3> boxesForSigma(double sigma);

// Blurs a plane of width x height bytes (rows stride bytes apart) in place with three box passes
// per axis; scratch must hold as many bytes as the plane. Pixels outside count as 0.
void gaussianA8(uint8_t* plane, uint8_t* scratch, int width, int height, int stride, double sigma);

// Stretches a plane `cell` times (cell >= 1) onto a dst plane of dstWidth x dstHeight (at most the
// stretched size), interpolating linearly between the source pixels' centres; beyond the source's
// outer centres it fades towards 0 as if the pixels outside were 0. rows is scratch.
void stretchA8(const uint8_t* src, int width, int height, int stride, uint8_t* dst, int dstWidth, int dstHeight,
               int dstStride, int cell, std::vector<uint16_t>& rows);

}  // namespace orvanta::engine::blur
