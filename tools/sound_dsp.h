// Small building blocks of the sound generators: seeded random numbers, the output track (a loop
// wraps what is written past its end), simple filters and the last clean-up steps.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvanta::content_gen {

constexpr double kPi = 3.14159265358979323846;

// Seeded random numbers (splitmix64), the same sequence everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return int(next() % uint64_t(n)); }

 private:
  uint64_t s_;
};


// The output: a loop (writes past the end wrap to the start) or a one-shot (they are dropped).
struct Track {
  int sr;
  bool loop;
  std::vector<double> s;
  void add(long i, double v) {
    long n = long(s.size());
    if (loop) {
      i %= n;
      if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
      return;
    }
    s[size_t(i)] += v;
  }
};

inline double midiHz(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }

inline double adsr(double t, double dur, double attack, double release) {
  if (t < 0) return 0;
  double a = t < attack ? t / attack : 1.0;
  double r = t < dur ? 1.0 : std::max(0.0, 1.0 - (t - dur) / release);
  return a * r;
}

// A two-pole resonant filter (the usual biquad forms), retuned whenever its caller likes.
class Biquad {
 public:
  void bandpass(double sr, double f, double q) {
    double w = 2 * kPi * std::clamp(f, 10.0, sr * 0.45) / sr, al = std::sin(w) / (2 * q);
    set(al, 0, -al, 1 + al, -2 * std::cos(w), 1 - al);
  }
  void lowpass(double sr, double f, double q) {
    double w = 2 * kPi * std::clamp(f, 10.0, sr * 0.45) / sr, al = std::sin(w) / (2 * q), c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + al, -2 * c, 1 - al);
  }
  void highpass(double sr, double f, double q) {
    double w = 2 * kPi * std::clamp(f, 10.0, sr * 0.45) / sr, al = std::sin(w) / (2 * q), c = std::cos(w);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
  }
  double operator()(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
  }
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Removes any DC offset (a one-pole high-pass near 25 Hz), settled over a loop like the reverb.
inline void dcBlock(Track& tr) {
  double r = 1 - 2 * kPi * 25.0 / tr.sr, x1 = 0, y1 = 0;
  int passes = tr.loop ? 2 : 1;
  std::vector<double> out(tr.s.size());
  for (int pass = 0; pass < passes; ++pass)
    for (size_t n = 0; n < tr.s.size(); ++n) {
      double y = tr.s[n] - x1 + r * y1;
      x1 = tr.s[n];
      y1 = y;
      out[n] = y;
    }
  tr.s = out;
}

// Even loudness across the tracks as far as the peaks allow; nothing is clipped.
inline void normalise(Track& tr, double targetRms, double ceiling) {
  double sum = 0, peak = 0;
  for (double v : tr.s) sum += v * v, peak = std::max(peak, std::abs(v));
  double rms = std::sqrt(sum / double(std::max<size_t>(1, tr.s.size())));
  if (rms <= 0) return;
  double gain = std::min(targetRms / rms, ceiling / peak);
  for (double& v : tr.s) v *= gain;
}

}  // namespace orvanta::content_gen
