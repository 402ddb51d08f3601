#include "engine/blur.h"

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

}  // namespace orvanta::engine::blur
