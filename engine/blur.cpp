#include "engine/blur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace orvanta::engine::blur {

namespace {

// Fixed-point reciprocal of a box width, so each pixel costs a multiply instead of a divide.
struct Divider {
  uint64_t mul;
  explicit Divider(int d) : mul((uint64_t(1) << 32) / uint64_t(d)) {}
  uint8_t operator()(uint32_t sum) const { return uint8_t((sum * mul + (uint64_t(1) << 31)) >> 32); }
};

void boxH(const uint8_t* src, uint8_t* dst, int w, int h, int stride, int r) {
  if (r <= 0) {
    if (src != dst)
      for (int y = 0; y < h; ++y) std::memcpy(dst + size_t(y) * stride, src + size_t(y) * stride, size_t(w));
    return;
  }
  Divider div(2 * r + 1);
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = src + size_t(y) * stride;
    uint8_t* o = dst + size_t(y) * stride;
    uint32_t sum = 0;
    for (int i = 0; i <= r && i < w; ++i) sum += s[i];
    for (int x = 0; x < w; ++x) {
      o[x] = div(sum);
      if (x + r + 1 < w) sum += s[x + r + 1];
      if (x - r >= 0) sum -= s[x - r];
    }
  }
}

void boxV(const uint8_t* src, uint8_t* dst, int w, int h, int stride, int r, std::vector<uint32_t>& acc) {
  if (r <= 0) {
    if (src != dst)
      for (int y = 0; y < h; ++y) std::memcpy(dst + size_t(y) * stride, src + size_t(y) * stride, size_t(w));
    return;
  }
  Divider div(2 * r + 1);
  acc.assign(size_t(w), 0);
  auto addRow = [&](int y) {
    const uint8_t* s = src + size_t(y) * stride;
    for (int x = 0; x < w; ++x) acc[x] += s[x];
  };
  for (int i = 0; i <= r && i < h; ++i) addRow(i);
  for (int y = 0; y < h; ++y) {
    uint8_t* o = dst + size_t(y) * stride;
    for (int x = 0; x < w; ++x) o[x] = div(acc[x]);
    if (y + r + 1 < h) addRow(y + r + 1);
    if (y - r >= 0) {
      const uint8_t* s = src + size_t(y - r) * stride;
      for (int x = 0; x < w; ++x) acc[x] -= s[x];
    }
  }
}

}  // namespace

std::array<int, 3> boxesForSigma(double sigma) {
  constexpr int n = 3;
  if (sigma <= 0) return {1, 1, 1};
  double ideal = std::sqrt(12 * sigma * sigma / n + 1);
  int wl = int(std::floor(ideal));
  if (wl % 2 == 0) --wl;
  wl = std::max(wl, 1);
  int wu = wl + 2;
  double mIdeal = (12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / (-4.0 * wl - 4);
  int m = int(std::lround(mIdeal));
  std::array<int, 3> sizes{};
  for (int i = 0; i < n; ++i) sizes[i] = i < m ? wl : wu;
  return sizes;
}

void gaussianA8(uint8_t* plane, uint8_t* scratch, int width, int height, int stride, double sigma) {
  if (width <= 0 || height <= 0 || sigma <= 0) return;
  static thread_local std::vector<uint32_t> acc;
  auto boxes = boxesForSigma(sigma);
  int r0 = boxes[0] / 2, r1 = boxes[1] / 2, r2 = boxes[2] / 2;
  // Ping-pong so the result ends in plane.
  boxH(plane, scratch, width, height, stride, r0);
  boxH(scratch, plane, width, height, stride, r1);
  boxH(plane, scratch, width, height, stride, r2);
  boxV(scratch, plane, width, height, stride, r0, acc);
  boxV(plane, scratch, width, height, stride, r1, acc);
  boxV(scratch, plane, width, height, stride, r2, acc);
}

void stretchA8(const uint8_t* src, int width, int height, int stride, uint8_t* dst, int dstWidth, int dstHeight,
               int dstStride, int cell, std::vector<uint16_t>& rows) {
  if (width <= 0 || height <= 0 || dstWidth <= 0 || dstHeight <= 0 || cell < 1) return;
  dstWidth = std::min(dstWidth, width * cell);
  dstHeight = std::min(dstHeight, height * cell);
  // Output pixel X samples the source at (X + 0.5) / cell - 0.5: between pixels i and i + 1 with
  // weight f of i + 1 (in 256ths). The weights repeat every cell pixels.
  struct Tap {
    int i;       // left source pixel, -1 before the first
    uint16_t f;  // weight of pixel i + 1, 0..256
  };
  auto tapOf = [cell](int X) {
    const int num = 2 * X + 1 - cell;  // 2 * cell * position, in source pixels
    const int i = num >= 0 ? num / (2 * cell) : -1;
    const int rest = num - i * 2 * cell;
    return Tap{i, uint16_t((rest * 256 + cell) / (2 * cell))};
  };
  // The taps of every output column, and the source row padded with a 0 on each side so that
  // pixels -1 and width read as 0.
  static thread_local std::vector<Tap> taps;
  static thread_local std::vector<uint8_t> padded;
  taps.resize(size_t(dstWidth));
  for (int X = 0; X < dstWidth; ++X) taps[X] = tapOf(X);
  padded.assign(size_t(width) + 2, 0);

  // Horizontally into 8.8 fixed-point rows, then vertically into dst.
  rows.resize(size_t(dstWidth) * size_t(height));
  for (int y = 0; y < height; ++y) {
    std::memcpy(padded.data() + 1, src + size_t(y) * stride, size_t(width));
    const uint8_t* s = padded.data() + 1;
    uint16_t* o = rows.data() + size_t(y) * dstWidth;
    for (int X = 0; X < dstWidth; ++X) {
      const Tap t = taps[X];
      o[X] = uint16_t(s[t.i] * (256 - t.f) + s[t.i + 1] * t.f);
    }
  }
  for (int Y = 0; Y < dstHeight; ++Y) {
    const Tap t = tapOf(Y);
    const uint16_t* a = t.i >= 0 ? rows.data() + size_t(t.i) * dstWidth : nullptr;
    const uint16_t* b = t.i + 1 < height ? rows.data() + size_t(t.i + 1) * dstWidth : nullptr;
    const uint32_t wa = 256 - t.f, wb = t.f;
    uint8_t* o = dst + size_t(Y) * dstStride;
    if (a && b)
      for (int X = 0; X < dstWidth; ++X) o[X] = uint8_t((a[X] * wa + b[X] * wb + 32768) >> 16);
    else if (a)
      for (int X = 0; X < dstWidth; ++X) o[X] = uint8_t((a[X] * wa + 32768) >> 16);
    else
      for (int X = 0; X < dstWidth; ++X) o[X] = uint8_t((b[X] * wb + 32768) >> 16);
  }
}

}  // namespace orvanta::engine::blur
