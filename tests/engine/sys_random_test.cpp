/*
 * Holds the seeded generator to exact values for fixed seeds, and to properties that show over
 * many draws, such as ranges, rough evenness and shuffles that keep their elements. Each test
 * builds its own generators, so no state passes between tests. Fixed seeds make the statistical
 * tests give the same verdict on each run; the unseeded test alone depends on chance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>

#include "engine/random.h"

namespace orvanta::engine {
namespace {

// Seeded layouts depend on these exact numbers; a change here moves every map and stone.
TEST(SeededRandom, FirstValuesArePinned) {
  SeededRandom a(42);
  EXPECT_EQ(a.nextU64(), 0x15780b2e0c2ec716ULL);
  EXPECT_EQ(a.nextU64(), 0x6104d9866d113a7eULL);
  EXPECT_EQ(a.nextU64(), 0xae17533239e499a1ULL);
  EXPECT_EQ(a.nextU64(), 0xecb8ad4703b360a1ULL);

  // Starts the same stream afresh. Each double is the matching 64-bit value above over 2^64:
  // 0x15780b2e0c2ec716 / 2^64 is about 0.08386.
  SeededRandom b(42);
  EXPECT_DOUBLE_EQ(b.nextDouble(), 0.08386297105988216);
  EXPECT_DOUBLE_EQ(b.nextDouble(), 0.3789802506626686);
  EXPECT_DOUBLE_EQ(b.nextDouble(), 0.6800434110281394);

  // The first four ints match the pinned 64-bit values modulo 10: 2, 2, 9, 3.
  SeededRandom c(42);
  std::vector<int> ints;
  for (int i = 0; i < 10; ++i) ints.push_back(c.nextInt(10));
  EXPECT_EQ(ints, (std::vector<int>{2, 2, 9, 3, 6, 4, 4, 7, 8, 5}));

  SeededRandom zero(0);  // a zero seed still gives a working generator
  EXPECT_EQ(zero.nextU64(), 0x99ec5f36cb75f2b4ULL);
  EXPECT_EQ(zero.nextU64(), 0xbf6e1f784956452aULL);
}

TEST(SeededRandom, SameSeedSameSequenceOtherSeedOther) {
  SeededRandom a(1234), b(1234), c(1235);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    uint64_t x = a.nextU64();
    ASSERT_EQ(x, b.nextU64());
    // The |= does not short-circuit, so c advances in step with a even after a difference is
    // found.
    differs |= x != c.nextU64();
  }
  EXPECT_TRUE(differs);
}

TEST(SeededRandom, DoublesStayInUnitInterval) {
  SeededRandom r(99);
  double lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    double d = r.nextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  EXPECT_LT(lo, 0.001);
  EXPECT_GT(hi, 0.999);
}

TEST(SeededRandom, NextIntStaysInBounds) {
  SeededRandom r(5);
  for (int max : {1, 2, 3, 7, 10, 1000, 1 << 30, INT_MAX}) {
    for (int i = 0; i < 2000; ++i) {
      int v = r.nextInt(max);
      ASSERT_GE(v, 0) << max;
      ASSERT_LT(v, max) << max;
    }
  }
  // A bound of zero or less leaves no valid result, so 0 comes back instead.
  for (int max : {0, -1, INT_MIN}) EXPECT_EQ(r.nextInt(max), 0) << max;
}

TEST(SeededRandom, NextIntAndBoolHaveNoCoarseBias) {
  SeededRandom r(2024);
  const int draws = 60000;
  for (int max : {2, 6, 7}) {
    std::vector<int> counts(max);
    for (int i = 0; i < draws; ++i) counts[r.nextInt(max)]++;
    double expected = double(draws) / max;
    // For max 6 each value is expected 10000 times and may be off by 500.
    for (int k = 0; k < max; ++k) EXPECT_NEAR(counts[k], expected, expected * 0.05) << "max " << max << " value " << k;
  }
  int trues = 0;
  for (int i = 0; i < draws; ++i) trues += r.nextBool();
  EXPECT_NEAR(trues, draws / 2, draws * 0.025);
}

TEST(SeededRandom, ShuffleIsASeededPermutation) {
  std::vector<int> a(50), b;
  std::iota(a.begin(), a.end(), 0);
  b = a;
  SeededRandom r1(77), r2(77);
  r1.shuffle(a);
  r2.shuffle(b);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> identity(50);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_EQ(sorted, identity);
  EXPECT_NE(a, identity);
}

TEST(SeededRandom, UnseededGeneratorsDiffer) {
  auto a = unseededRandom();
  auto b = unseededRandom();
  EXPECT_NE(a.nextU64(), b.nextU64());
}

}  // namespace
}  // namespace orvanta::engine
