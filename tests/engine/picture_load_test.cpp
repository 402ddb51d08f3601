// Pictures whose bytes cannot be decoded take the fallback copy, and are reported once per key;
// pictures kept decoded between uses stay within their budget and are never taken for others.
#include "engine/picture_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/assets.h"
#include "engine/cairo_canvas.h"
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


// A picture of w x 1 pixels: 4 w bytes kept.
Bytes strip(int w) { return encodePng(*solidImage(w, 1, Color(0xFF2040C0), "strip")); }

TEST_F(PictureLoadTest, KeptPicturesAreSharedAndReadOnce) {
  KeptPictures kept(1 << 20);
  auto source = std::make_shared<MemoryAssets>();
  source->put("a.png", strip(5));
  // Two loads at once, one read; a later load is served without reading.
  Task<ImageRef> first = kept.load(source, "a.png");
  Task<ImageRef> second = kept.load(source, "a.png");
  const ImageRef a1 = await(std::move(first)), a2 = await(std::move(second));
  ASSERT_TRUE(a1);
  EXPECT_EQ(a1, a2);
  EXPECT_EQ(await(kept.load(source, "a.png")), a1);
  EXPECT_EQ(source->loads, 1);
  EXPECT_EQ(kept.bytes(), 20u);

  // A key the source lacks fails like loadPicture, and is not asked again.
  for (int i = 0; i < 2; ++i) EXPECT_THROW(await(kept.load(source, "none.png")), AssetNotFound);
  EXPECT_EQ(source->loads, 2);

  // Changed bytes under the key, or another source with the key: never the old picture.
  source->put("a.png", strip(7));
  EXPECT_EQ(await(kept.load(source, "a.png"))->width(), 7);
  auto other = std::make_shared<MemoryAssets>();
  other->put("a.png", strip(9));
  EXPECT_EQ(await(kept.load(other, "a.png"))->width(), 9);

  // A picture that cannot be decoded is not kept: the next load tries again.
  source->put("bad.png", Bytes{1, 2, 3});
  const int before = source->loads;
  for (int i = 0; i < 2; ++i) EXPECT_ANY_THROW(await(kept.load(source, "bad.png")));
  EXPECT_EQ(source->loads, before + 2);
}

TEST_F(PictureLoadTest, KeptPicturesStayWithinTheBudgetLeastRecentlyUsedFirst) {
  KeptPictures kept(100);  // room for two strips of 10 pixels (40 bytes each)
  auto source = std::make_shared<MemoryAssets>();
  for (const char* key : {"a.png", "b.png", "c.png"}) source->put(key, strip(10));
  source->put("huge.png", strip(30));  // larger than the whole budget
  const ImageRef a = await(kept.load(source, "a.png"));
  await(kept.load(source, "b.png"));
  await(kept.load(source, "a.png"));  // a is used again: b is now the oldest
  await(kept.load(source, "c.png"));
  await(kept.load(source, "huge.png"));
  EXPECT_EQ(kept.count(), 2u);
  EXPECT_EQ(kept.bytes(), 80u);
  const int loads = source->loads;
  EXPECT_EQ(await(kept.load(source, "a.png")), a);
  EXPECT_EQ(source->loads, loads);
  await(kept.load(source, "b.png"));
  EXPECT_EQ(source->loads, loads + 1);

  kept.setBudget(40);
  EXPECT_EQ(kept.count(), 1u);
  EXPECT_LE(kept.bytes(), 40u);
}

// A source replaced by another (a pack opened again) can never be asked again: its pictures leave
// the budget instead of holding it until they are pushed out.
TEST_F(PictureLoadTest, PicturesOfASourceThatIsGoneLeaveTheBudget) {
  KeptPictures kept(1 << 20);
  auto first = std::make_shared<MemoryAssets>();
  auto second = std::make_shared<MemoryAssets>();
  for (auto& s : {first, second})
    for (const char* key : {"a.png", "b.png"}) s->put(key, strip(10));
  await(kept.load(first, "a.png"));
  const ImageRef held = await(kept.load(first, "b.png"));
  first.reset();
  await(kept.load(second, "a.png"));
  EXPECT_EQ(kept.count(), 1u);
  EXPECT_EQ(kept.bytes(), 40u);
  EXPECT_EQ(held->width(), 10) << "a picture handed out stays whole";
}

// A picture only the store holds is drawn by nobody: the scaled copies the canvas kept of it go,
// so they do not hold the canvases' budget from the pictures drawn now.
TEST_F(PictureLoadTest, KeptPictureNobodyDrawsGivesUpItsScaledCopies) {
  KeptPictures kept(64 << 20);
  auto source = std::make_shared<MemoryAssets>();
  source->put("big.png", encodePng(*solidImage(200, 150, Color(0xFF336699), "big")));
  source->put("other.png", strip(4));
  const size_t start = keptCopyBytes();
  {
    ImageRef big = await(kept.load(source, "big.png"));
    CairoCanvas canvas(400, 300);
    for (int i = 0; i < 3; ++i) canvas.drawImageRect(*big, {0, 0, 200, 150}, {0, 0, 333, 251}, Paint{});
    ASSERT_GT(keptCopyBytes(), start);
    await(kept.load(source, "other.png"));  // still drawn by someone: the copy stays
    EXPECT_GT(keptCopyBytes(), start);
  }
  await(kept.load(source, "other.png"));
  EXPECT_EQ(keptCopyBytes(), start);
}

}  // namespace
}  // namespace orvanta::engine
