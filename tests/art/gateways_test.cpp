// Gateways whose openings the game knows by outline (it shimmers the picture's own pixels inside
// them, in picture pixels): each picture is drawn large enough for its outlines, is dark and solid
// inside every opening, framed by stone just above it, and has the opening's foot on its bottom
// rows so the door stands on the ground. And the goth rider's hooves stand on the frame's bottom,
// where the game puts the ground under the boss's box.
#include <gtest/gtest.h>
#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "tools/art/bosses/goth_rider.h"
#include "tools/art/kit/theme.h"

namespace orvanta::art {
namespace {

namespace fs = std::filesystem;
using Outline = std::vector<Pt>;

const Outline kDarkagesArch{{240, 165}, {282, 152}, {325, 160}, {359, 189}, {376, 213}, {387, 277},
                            {386, 337}, {385, 430}, {193, 433}, {194, 335}, {200, 241}, {214, 199}};
const Outline kDarkagesSecond{{375, 153}, {404, 160}, {432, 187}, {452, 225}, {462, 447}, {288, 447},
                              {274, 429}, {273, 263}, {281, 236}, {282, 207}, {312, 165}, {357, 150}};
const Outline kCarthageArch{{142, 409}, {129, 348}, {136, 131}, {171, 84}, {226, 81}, {261, 133}, {266, 393}, {244, 434}};
const Outline kCarthageSecond{{105, 437}, {91, 388}, {94, 130}, {123, 83}, {166, 79}, {207, 106}, {227, 189},
                              {220, 396}, {206, 436}};
const Outline kSeaArch{{195, 595}, {203, 307}, {214, 204}, {261, 142}, {320, 131},
                       {370, 170}, {388, 226}, {385, 572}, {342, 615}};
const Outline kSeaStart{{200, 624}, {164, 581}, {165, 218}, {222, 133}, {285, 142}, {336, 222}, {349, 576}, {326, 624}};

// A drawn picture's pixels (premultiplied ARGB as cairo stores them).
class Picture {
 public:
  explicit Picture(const fs::path& file) : s_(cairo_image_surface_create_from_png(file.c_str())) {}
  ~Picture() { cairo_surface_destroy(s_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
  int w() const { return cairo_image_surface_get_width(s_); }
  int h() const { return cairo_image_surface_get_height(s_); }
  uint32_t at(int x, int y) const {
    const auto* row = cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_);
    return reinterpret_cast<const uint32_t*>(row)[x];
  }
  int alpha(int x, int y) const { return int(at(x, y) >> 24); }
  // Brightness 0..255 of an opaque pixel.
  int light(int x, int y) const {
    const uint32_t p = at(x, y);
    return int((((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3);
  }

 private:
  cairo_surface_t* s_;
};

class DrawnPictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("orvanta_gateways_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const Sink sink(dir_.string());
    for (const Theme* t : allThemes())
      if (t->name == "side_gates" || t->name == "darkages") t->draw(sink);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static fs::path dir_;
};
fs::path DrawnPictures::dir_;

Pt centroid(const Outline& o) {
  Pt c{0, 0};
  for (const Pt& p : o) c.x += p.x / o.size(), c.y += p.y / o.size();
  return c;
}

TEST_F(DrawnPictures, OpeningsFitTheirPictures) {
  const struct {
    const char* file;
    std::vector<const Outline*> openings;
  } cases[] = {
      {"portal_darkages.png", {&kDarkagesArch}},
      {"cave_start_darkages.png", {&kDarkagesArch, &kDarkagesSecond}},
      {"cave_exit_darkages.png", {&kDarkagesArch}},
      {"portal_carthage.png", {&kCarthageArch}},
      {"cave_start_carthage.png", {&kCarthageArch, &kCarthageSecond}},
      {"cave_exit_carthage.png", {&kCarthageArch}},
      {"portal_myonnesus.png", {&kSeaArch}},
      {"cave_start_myonnesus.png", {&kSeaStart}},
      {"cave_exit_myonnesus.png", {&kSeaArch}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Picture pic(dir_ / c.file);
    ASSERT_TRUE(pic.ok()) << "not drawn";
    double lowest = 0;
    for (const Outline* o : c.openings) {
      double top = 1e9, topX = 0;
      for (const Pt& p : *o) {
        EXPECT_LT(p.x, pic.w()) << "the opening reaches past the picture";
        EXPECT_LT(p.y, pic.h()) << "the opening reaches past the picture";
        lowest = std::max(lowest, p.y);
        if (p.y < top) top = p.y, topX = p.x;
      }
      if (top < 12) continue;
      const Pt mid = centroid(*o);
      const int mx = int(mid.x), my = int(mid.y);
      ASSERT_LT(mx, pic.w());
      ASSERT_LT(my, pic.h());
      EXPECT_EQ(pic.alpha(mx, my), 255) << "the opening's middle is see-through";
      EXPECT_LT(pic.light(mx, my), 110) << "the opening's middle is not dark";
      EXPECT_EQ(pic.alpha(int(topX), int(top) - 10), 255) << "nothing frames the opening's top";
    }
    EXPECT_GE(lowest, pic.h() - 10) << "the doorway does not reach the ground";
  }
}

// Frame i's lowest row with a solid pixel.
int lowestSolidRow(const Picture& pic, int frame, int fw) {
  for (int y = pic.h() - 1; y >= 0; --y)
    for (int x = frame * fw; x < (frame + 1) * fw; ++x)
      if (pic.alpha(x, y) > 200) return y;
  return -1;
}

TEST_F(DrawnPictures, TheRiderStandsOnTheFramesBottom) {
  const struct {
    const char* file;
    int frames;
    int slack;  // rows a frame's lowest hoof may float: a gallop leaves the ground
  } cases[] = {
      {"goth_rider.png", kGothRiderWalkFrames, 8},
      {"goth_rider_run.png", kGothRiderRunFrames, 30},
      {"goth_rider_shot.png", kGothRiderShotFrames, 8},
      {"goth_rider_death.png", kGothRiderDeathFrames, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Picture pic(dir_ / c.file);
    ASSERT_TRUE(pic.ok());
    ASSERT_EQ(pic.w(), c.frames * kGothRiderFrame.fw);
    ASSERT_EQ(pic.h(), kGothRiderFrame.fh);
    for (int i = 0; i < c.frames; ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      EXPECT_GE(lowestSolidRow(pic, i, kGothRiderFrame.fw), pic.h() - 1 - c.slack);
    }
  }
}

}  // namespace
}  // namespace orvanta::art
