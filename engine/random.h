// Our own pseudo-random generators with a fixed mapping to numbers, so seeded layouts are the same
// with every standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace orvanta::engine {

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed);
  uint64_t nextU64();
  double nextDouble();         // [0, 1)
  int nextInt(int maxExclusive);  // [0, max); 0 when max <= 0
  bool nextBool();
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) {
      size_t j = static_cast<size_t>(nextInt(static_cast<int>(i)));
      std::swap(v[i - 1], v[j]);
    }
  }

 private:
  uint64_t s_[4];
};

// A generator seeded from the system's secure random source (shuffles that need no fixed sequence).
SeededRandom unseededRandom();

}  // namespace orvanta::engine
