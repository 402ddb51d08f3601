#include "engine/random.h"

#include <cstring>

#include "engine/platform.h"

namespace orvanta::engine {

namespace {

uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

inline uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// xoshiro256** with its state filled by splitmix64 from the seed (never all zero).
SeededRandom::SeededRandom(uint64_t seed) {
  uint64_t x = seed;
  for (auto& s : s_) s = splitmix64(x);
}

uint64_t SeededRandom::nextU64() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

double SeededRandom::nextDouble() { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }

int SeededRandom::nextInt(int maxExclusive) {
  if (maxExclusive <= 0) return 0;
  const uint64_t m = static_cast<uint64_t>(maxExclusive);
  // Draws below the threshold would make the low results more likely; draw again.
  const uint64_t threshold = (0 - m) % m;
  uint64_t r;
  do {
    r = nextU64();
  } while (r < threshold);
  return static_cast<int>(r % m);
}

bool SeededRandom::nextBool() { return (nextU64() >> 63) != 0; }

SeededRandom unseededRandom() {
  Bytes b = sys::secureRandom(sizeof(uint64_t));
  uint64_t seed;
  std::memcpy(&seed, b.data(), sizeof seed);
  return SeededRandom(seed);
}

}  // namespace orvanta::engine
