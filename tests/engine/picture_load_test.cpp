// Pictures whose bytes cannot be decoded take the fallback copy, and are reported once per key.
#include "engine/picture_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/assets.h"
#include "engine/image.h"
#include "tests/support/fixtures.h"

namespace orvanta::engine {
namespace {

uint32_t crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A PNG whose chunks are all whole (lengths and checksums right) but whose pixel data is no
// compressed stream: only decoding finds the damage.
Bytes withUndecodablePixels(Bytes png) {
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = (uint32_t(png[at]) << 24) | (uint32_t(png[at + 1]) << 16) | (uint32_t(png[at + 2]) << 8) |
                            uint32_t(png[at + 3]);
    if (std::string(png.begin() + long(at) + 4, png.begin() + long(at) + 8) == "IDAT") {
      std::fill(png.begin() + long(at) + 8, png.begin() + long(at) + 8 + length, uint8_t{0x5A});
      const uint32_t c = crc32(png.data() + at + 4, 4 + length);
      for (int i = 0; i < 4; ++i) png[at + 8 + length + size_t(i)] = uint8_t(c >> (24 - 8 * i));
    }
    at += 12 + length;
  }
  return png;
}

class WithFallback : public MemoryAssets {
 public:
  std::shared_ptr<MemoryAssets> builtins = std::make_shared<MemoryAssets>();
  std::shared_ptr<AssetSource> fallback() const override { return builtins; }
};

class PictureLoadTest : public testing::LoopTest {};

TEST_F(PictureLoadTest, UndecodablePixelsTakeTheFallbackCopyAndAreReportedOnce) {
  const Bytes green = encodePng(*solidImage(3, 2, Color(0xFF00FF00), "g"));
  const Bytes damaged = withUndecodablePixels(green);
  ASSERT_EQ(pngDefect(damaged), "");  // the chunks are whole
  ASSERT_ANY_THROW(decodePng(damaged, "damaged"));

  auto pack = std::make_shared<WithFallback>();
  pack->put("a.png", damaged);
  pack->builtins->put("a.png", green);
  for (int i = 0; i < 3; ++i) {
    ImageRef picture = await(loadPicture(pack, "a.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 3);
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Картинка не читается: a.png (", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(") — читаю из data/builtin"), std::string::npos) << lines[0];

  // A source without a copy to fall back on (the built-in folder itself), and a fallback copy that
  // is damaged too: the failure reaches the caller, said once each.
  auto builtinOnly = std::make_shared<MemoryAssets>();
  builtinOnly->put("cut.png", Bytes(green.begin(), green.begin() + long(green.size()) - 20));
  pack->put("b.png", damaged);
  pack->builtins->put("b.png", damaged);
  lines.clear();
  for (int i = 0; i < 2; ++i) {
    EXPECT_ANY_THROW(await(loadPicture(builtinOnly, "cut.png")));
    EXPECT_ANY_THROW(await(loadPicture(pack, "b.png")));
  }
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("Картинка не читается: cut.png (", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("Картинка не читается: b.png (", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("Встроенная картинка не читается: b.png (", 0), 0u) << lines[2];

  // A key nobody holds is no damage: no line.
  lines.clear();
  EXPECT_THROW(await(loadPicture(pack, "missing.png")), AssetNotFound);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace orvanta::engine
