// Scroll text must be readable: each culture's picture font, written by the game's own stone
// tablet on that culture's dialog picture (both as the build draws them), reaches a contrast ratio
// of at least 4.5 : 1 between its ink and the plate under it (relative luminance as in WCAG 2).
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/cairo_canvas.h"
#include "tests/support/composed_screen.h"
#include "tests/support/navigator_root.h"
#include "tests/support/ui_fixture.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;
using engine::Color;

// Each case opens a game screen with one culture's font, level and theme, then paints the same
// tablet twice into a real pixel canvas, once empty and once with writing. The pixels that differ
// strongly between the two are taken as ink, and the empty tablet's pixels at the same places as
// the plate. Medians of their luminances give the contrast ratio. The fonts and dialog pictures
// come from the build's output folder, so they must have been built before the test runs.
const fs::path kBuiltin = fs::path(ORVANTA_BUILD_DIR) / "data" / "builtin";

// A file that cannot be opened gives empty bytes rather than an error here.
engine::Bytes readBuilt(const std::string& key) {
  std::ifstream in(kBuiltin / key, std::ios::binary);
  return engine::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The image is decoded first because parseChars takes its width and height. Returns null when the
// character table does not parse, which the test checks before using the font.
std::shared_ptr<const PictureFont> builtFont(const std::string& name) {
  auto font = std::make_shared<PictureFont>();
  font->image = engine::decodePng(readBuilt("assets/fonts/" + name + ".png"), name);
  const engine::Bytes json = readBuilt("assets/fonts/" + name + ".font.json");
  auto chars = PictureFont::parseChars(std::string(json.begin(), json.end()), font->image->width(),
                                       font->image->height());
  if (!chars) return nullptr;
  font->chars = std::move(*chars);
  return font;
}

// Turns an sRGB channel in 0..1 into linear light: 0.5 becomes about 0.214, while 0 and 1 stay as
// they are.
double channel(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(Color c) {
  return 0.2126 * channel(c.r()) + 0.7152 * channel(c.g()) + 0.0722 * channel(c.b());
}
// Takes the vector by value because nth_element reorders it. It must not be empty; for an even
// count it gives the upper middle value, so {1, 2, 3, 4} gives 3.
double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

class ScrollContrastTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    for (const char* d : {"dlg", "dlg_china", "dlg_india", "dlg_egypt", "dlg_mesopotamia", "dlg_rome"}) {
      const std::string key = std::string("assets/images/") + d + ".png";
      assets->put(key, readBuilt(key));
    }
    // Each frame replaces the canvas, so raster holds only the last frame painted.
    engine::loop().setFrameHandler([this] {
      raster = std::make_unique<engine::CairoCanvas>(int(size.width), int(size.height));
      engine::stage().paint(*raster);
    });
    root = std::make_shared<orvanta::testing::NavigatorRoot>();
    engine::stage().setRoot(root);
  }
  void TearDown() override {
    engine::stage().reset();
    root.reset();
    UiTest::TearDown();
  }

  // One frame into the raster canvas (the fixture's own frame() reads the recording canvas).
  void paint(double ms) {
    // The loop is drained before the frame and again after it, so that work the frame itself
    // starts can finish before the next one.
    clock->advanceMs(ms);
    engine::loop().runUntilIdle();
    engine::loop().runFrame();
    engine::loop().runUntilIdle();
  }

  std::unique_ptr<engine::CairoCanvas> raster;
  std::shared_ptr<orvanta::testing::NavigatorRoot> root;
  engine::Task<std::any> ended;
};

TEST_F(ScrollContrastTest, EveryPictureFontIsReadableOnItsPlate) {
  struct Case {
    const char* font;
    int level;
    const char* theme;
    const char* player;
    std::shared_ptr<const PictureFont> GameEngineState::*field;
  };
  const Case cases[] = {
      {"font_primal", 1, "primal", "player_primal", &GameEngineState::fontPrimal},
      {"font_klin", 12, "assyria", "player_egypt", &GameEngineState::fontKlin},
      {"egypet2", 7, "egypt", "player_egypt", &GameEngineState::fontEgypt},
      {"font_greek", 24, "greece2", "player_egypt", &GameEngineState::fontGreek},
      {"font_india", 30, "india", "player_egypt", &GameEngineState::fontIndia},
      {"china2", 15, "china", "player_egypt", &GameEngineState::fontChina},
      {"font_rome", 40, "rome", "player_rome", &GameEngineState::fontRome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    auto font = builtFont(c.font);
    ASSERT_TRUE(font);
    // The reference stays valid after the move below, because only the owning pointer moves and
    // the screen stays where it is on the heap.
    auto screen = std::make_unique<orvanta::testing::ComposedScreen>(
        GameEngine{LevelInfo{c.level, "Проба"}, std::nullopt, 0});
    orvanta::testing::ComposedScreen& s = *screen;
    s.levelParsed = true;
    s.levelTheme = c.theme;
    s.playerId = c.player;
    s.spritesReady = true;
    s.*c.field = font;
    ended = root->nav.push(std::move(screen), engine::RouteOptions::none()).popped();
    // Makes sure the level and theme really select the font under test; otherwise the contrast
    // measured below would belong to other writing.
    ASSERT_EQ(s.scrollPictureFont(), font);

    // The same tablet with and without writing: the pixels that change are the ink.
    auto paintTablet = [&](const std::string& title, const std::string& text) {
      s.activeScroll = std::make_shared<GScroll>(0, 0, "1-1", title, text);
      // Both tablets get the same four frames, 400 ms in all, so they differ only in their
      // writing.
      for (int k = 0; k < 4; ++k) paint(100);
      std::vector<Color> px;
      for (int y = 0; y < int(size.height); ++y)
        for (int x = 0; x < int(size.width); ++x) px.push_back(raster->pixel(x, y));
      return px;
    };
    const auto blank = paintTablet("", "");
    const auto written = paintTablet("Охотники и собиратели",
                                     "Люди жили общинами, собирали коренья и ягоды, охотились на оленей и мамонтов.");
    std::vector<double> diff(blank.size());
    double most = 0;
    for (size_t i = 0; i < blank.size(); ++i) {
      // The absolute difference serves light ink on a dark plate and dark ink on a light one
      // alike.
      diff[i] = std::abs(luminance(written[i]) - luminance(blank[i]));
      most = std::max(most, diff[i]);
    }
    // The glyphs' bodies: the pixels that changed most (edges and soft shadows left out).
    std::vector<double> ink, under;
    // With a largest change of 0.6, pixels that changed by 0.3 or more count. If nothing changed,
    // the test for most > 0 keeps every pixel from passing as ink.
    for (size_t i = 0; i < blank.size(); ++i)
      if (diff[i] >= 0.5 * most && most > 0) {
        ink.push_back(luminance(written[i]));
        under.push_back(luminance(blank[i]));
      }
    // Also guarantees that the medians below have values to work on.
    ASSERT_GT(ink.size(), 500u) << "too little writing found";
    const double a = median(ink), b = median(under);
    // The lighter value goes on top whichever it is: ink 0.5 on a plate of 0.05 gives 0.55 / 0.10
    // = 5.5, which passes.
    const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    EXPECT_GE(ratio, 4.5) << "ink " << a << " on " << b;
    // The scroll is cleared while the screen still exists, since s must not be used after the pop.
    s.activeScroll = nullptr;
    root->nav.pop();
    paint(0);
  }
}

}  // namespace
}  // namespace orvanta
