// The scroll plates: the stone tablet with the scroll just picked up and the list of the collected
// scrolls, written in the theme's picture font or in ordinary type, below the HUD bar.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/scrolls/scroll_views.h"
#include "engine/cairo_canvas.h"
#include "tests/support/composed_screen.h"
#include "tests/support/navigator_root.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/ui_fixture.h"

namespace orvanta {
namespace {

using engine::Color;
using engine::Point;
using engine::Rect;
using engine::RecordedOp;

// The tests set the screen's fields directly, run frames on a recording canvas and look for the
// texts, glyphs, pictures and rectangles that were drawn. Taps and keys then go in through the
// stage, at places the views store in their plate states during a frame, so a frame must come
// before a tap. The tablet's plate has the key "#tablet", and a list plate has its scroll's id.
// Two tests do without a screen: one checks the choice of theme and font on the bare state, the
// other compares pixels on Cairo canvases.
constexpr Color kGold(0xFFFFD700);

using ScrollScreen = orvanta::testing::ComposedScreen;


// Every letter maps to the same 8 by 16 cell, which is enough because the tests count and place
// glyphs but never read them. The image's name "atlas" is what tells glyph draws from other
// pictures. Only the listed letters exist, with just four capitals among them.
std::shared_ptr<const PictureFont> testFont() {
  auto f = std::make_shared<PictureFont>();
  f->image = engine::solidImage(64, 16, Color(0xFFFFFFFF), "atlas");
  for (char16_t c : std::u16string(u"абвгдежзийклмнопрстуфхцчшщъыьэюяСТДК"))
    f->chars[c] = Rect{0, 0, 8, 16};
  return f;
}

class ScrollViewsTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The plate pictures are 12 by 8, the same 3 : 2 shape as the 1200 by 800 plate that the tests
    // expect.
    assets->put("assets/images/dlg.png", testing::pngOf(Color(0xFF806040), 12, 8));
    assets->put("assets/images/dlg_egypt.png", testing::pngOf(Color(0xFF806040), 12, 8));
    assets->put("assets/images/scroll_pic.png", testing::pngOf(Color(0xFF406080), 40, 20));
    root = std::make_shared<orvanta::testing::NavigatorRoot>();
    engine::stage().setRoot(root);
  }
  void TearDown() override {
    engine::stage().reset();
    root.reset();
    UiTest::TearDown();
  }

  // Returns a reference to a screen that the navigator owns, so it may be used only until that
  // route is popped. The frame at the end lets the screen be built and laid out before a test
  // changes it.
  ScrollScreen& open(int number = 1) {
    auto screen = std::make_unique<ScrollScreen>(GameEngine{LevelInfo{number, "Проба"}, std::nullopt, 0});
    testing::useDesignScale(*screen, 600);
    screen->spritesReady = true;
    ScrollScreen& s = *screen;
    ended = root->nav.push(std::move(screen), engine::RouteOptions::none()).popped();
    frame();
    return s;
  }
  // Two frames: the first asks for the plate's pictures, the second draws them.
  void show() {
    frame();
    frame();
  }

  // Scrolls count as collected unless told otherwise, since the list leaves out the others.
  static std::shared_ptr<GScroll> scroll(std::string id, std::string title, bool collected = true) {
    auto s = std::make_shared<GScroll>(0, 0, id, std::move(title), "Текст о древних людях");
    s->collected = collected;
    return s;
  }

  // The HUD bar's height follows the width alone: a width of 836 gives a bar of 64.
  double bar() const { return size.width * 128 / 1672; }
  // A plate takes nine tenths of the height that the bar leaves: 600 below the bar gives a plate
  // of 540.
  double plateH() const { return 0.9 * (size.height - bar()); }

  // Counts the glyphs drawn from testFont's image; zero means that nothing was written in the
  // picture font.
  int atlasDraws() const {
    int n = 0;
    for (const RecordedOp* op : canvas->opsOf("drawImageRect")) n += op->image == "atlas";
    return n;
  }
  // Matches a whole drawn string and not a part of one, so a text drawn in pieces is not found.
  bool drawn(const std::string& exact) const {
    for (const std::string& t : canvas->texts())
      if (t == exact) return true;
    return false;
  }
  // Finds a black rectangle by its exact opacity, which tells the tablet's dimming (0.55) from the
  // list's (0.70). Null when there is none.
  const RecordedOp* dimming(double opacity) const {
    for (const RecordedOp* op : canvas->opsOf("drawRect"))
      if (op->paint.color == Color(0xFF000000).withOpacity(opacity)) return op;
    return nullptr;
  }
  game_screen::PlateState& plate(ScrollScreen& s, const std::string& key) { return s.scrollViews->plate(key); }

  std::shared_ptr<orvanta::testing::NavigatorRoot> root;
  engine::Task<std::any> ended;
};

// ---- the tablet ----

TEST_F(ScrollViewsTest, TabletWritesInThePictureFontOrInOrdinaryType) {
  // Picture writing needs both a loaded font and the plain choice switched off; either one failing
  // leads to ordinary type.
  struct Case {
    const char* name;
    bool font, plain;
    bool pictureWriting;
  };
  for (const Case& c : {Case{"picture font", true, false, true}, Case{"plain chosen", true, true, false},
                        Case{"font missing", false, false, false}}) {
    SCOPED_TRACE(c.name);
    // A new screen for each case, so a font set in an earlier case cannot carry over.
    ScrollScreen& s = open();
    if (c.font) s.fontPrimal = testFont();
    s.plainScrollFont = c.plain;
    // A stress mark never shows in ordinary type.
    s.activeScroll = std::make_shared<GScroll>(0, 0, "1-1", "Ка\u0301менные орудия", "Текст о древних людях");
    frame();
    EXPECT_EQ(atlasDraws() > 0, c.pictureWriting);
    EXPECT_EQ(drawn("Каменные орудия"), !c.pictureWriting);
    EXPECT_EQ(drawn("Текст о древних людях"), !c.pictureWriting);
    if (!c.pictureWriting) {
      const RecordedOp* title = canvas->findText("Каменные орудия");
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->textStyle.color, kGold);
    }
    // The font switch shows only when a font has loaded.
    EXPECT_EQ(drawn("Обычный шрифт"), c.font);
    EXPECT_TRUE(drawn("Закрыть"));
    // Removes this case's screen before the next one opens, so its texts do not get into the next
    // case's checks.
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(ScrollViewsTest, TabletPlateFillsTheSpaceBelowTheHudBar) {
  ScrollScreen& s = open();
  s.activeScroll = scroll("1-1", "Заголовок");
  show();
  const RecordedOp* dim = dimming(0.55);
  ASSERT_NE(dim, nullptr);
  // The dimming starts where the bar ends, which leaves the HUD at full brightness.
  EXPECT_EQ(dim->deviceRect(), (Rect{0, bar(), size.width, size.height - bar()}));
  const RecordedOp* skin = canvas->findImage("assets/images/dlg.png");
  ASSERT_NE(skin, nullptr);
  // The width follows from the height at 3 : 2, so a plate 540 high is 810 wide.
  const double h = plateH(), w = h * 1200 / 800;
  const Rect r = skin->deviceRect();
  EXPECT_NEAR(r.h, h, 0.01);
  EXPECT_NEAR(r.w, w, 0.01);
  EXPECT_NEAR(r.center().x, size.width / 2, 0.01);
  // The plate is centred in the space below the bar, not in the whole window.
  EXPECT_NEAR(r.center().y, bar() + (size.height - bar()) / 2, 0.01);
}

// The source's paragraphs stay apart on the tablet: each starts a line of its own at the left edge,
// in the picture font as in ordinary type.
TEST_F(ScrollViewsTest, TabletKeepsTheParagraphsApart) {
  for (const bool picture : {true, false}) {
    SCOPED_TRACE(picture ? "picture font" : "ordinary type");
    ScrollScreen& s = open();
    if (picture) s.fontPrimal = testFont();
    s.activeScroll = std::make_shared<GScroll>(0, 0, "1-1", "", "аа\nбб");
    frame();
    if (picture) {
      const auto glyphs = canvas->opsOf("drawImageRect");
      std::vector<Rect> boxes;
      for (const RecordedOp* op : glyphs)
        if (op->image == "atlas") boxes.push_back(op->deviceRect());
      ASSERT_EQ(boxes.size(), 4u);  // no box for a missing glyph in place of the break
      // Boxes 0 and 1 are the first paragraph and boxes 2 and 3 the second, so box 2 must return
      // to the left edge of box 0.
      EXPECT_NEAR(boxes[2].x, boxes[0].x, 0.01);
      // The second paragraph must also clear the first by more than a fifth of a glyph's height:
      // over 4 for glyphs 20 high.
      EXPECT_GT(boxes[2].y, boxes[0].bottom() + 0.2 * boxes[0].h);
    } else {
      const RecordedOp* first = canvas->findText("аа");
      const RecordedOp* second = canvas->findText("бб");
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      EXPECT_NEAR(first->deviceRect().x, second->deviceRect().x, 0.01);
      EXPECT_GT(second->deviceRect().y, first->deviceRect().y);
    }
    root->nav.popUntilFirst();
    frame();
  }
}

// A text taller than its space ends above the buttons on a whole line, with a sign that more lies
// below; scrolled to its end, the sign goes.
TEST_F(ScrollViewsTest, TabletShowsWholeLinesAndASignWhileTextLiesBelow) {
  // The sign is a single private-use character drawn as text, so it can be looked for like any
  // other string.
  const std::string more = "\uE5CF";
  std::string longText;
  // A break follows every ninth word, at i = 8, 17 and so on up to 116: thirteen paragraphs of
  // nine words and a last one of three.
  for (int i = 0; i < 120; ++i) longText += i % 9 == 8 ? "абв\n" : "абв ";
  ScrollScreen& s = open();
  s.fontPrimal = testFont();
  s.activeScroll = std::make_shared<GScroll>(0, 0, "1-1", "Тест", longText);
  frame();
  // The offset's limit is known only after a frame has laid the text out. It must be above zero,
  // or the text would fit and the checks below would prove nothing.
  ASSERT_GT(plate(s, "#tablet").textMaxOffset, 0);
  EXPECT_TRUE(drawn(more));
  int cut = 0;
  for (const RecordedOp* op : canvas->opsOf("drawImageRect")) {
    // Glyphs drawn without a clip have no edge that could cut them.
    if (op->image != "atlas" || !op->clip) continue;
    const Rect r = op->deviceRect(), c = *op->clip;
    // A glyph must lie wholly inside the clip or wholly outside it, give or take half a pixel.
    // With a clip from 100 to 300, one from 290 to 306 is neither and counts as cut.
    const bool inside = r.y >= c.y - 0.5 && r.bottom() <= c.bottom() + 0.5;
    const bool outside = r.bottom() <= c.y + 0.5 || r.y >= c.bottom() - 0.5;
    cut += !inside && !outside;
  }
  EXPECT_EQ(cut, 0) << "glyphs cut by the bottom of the text's space";
  plate(s, "#tablet").textOffset = plate(s, "#tablet").textMaxOffset;
  frame();
  EXPECT_FALSE(drawn(more));
  // The short scroll takes over the same plate, whose offset was just left at the long text's end;
  // the sign must not come back.
  s.activeScroll = scroll("1-2", "Коротко");
  frame();
  EXPECT_FALSE(drawn(more));
}

TEST_F(ScrollViewsTest, CloseButtonClearsTheTabletAndStopsTheVoice) {
  ScrollScreen& s = open();
  s.activeScroll = scroll("1-1", "Заголовок");
  // Set by hand: no sound plays here, and only the clearing of the id is checked.
  s.voiceScrollId = "1-1";
  frame();
  // The button's place is filled in by the frame above. An empty one would make the tap miss, so
  // it is checked first.
  const Rect close = plate(s, "#tablet").close.placed;
  ASSERT_FALSE(close.isEmpty());
  tap(close.center());
  frame();
  EXPECT_EQ(s.activeScroll, nullptr);
  EXPECT_FALSE(s.voiceScrollId);
  EXPECT_EQ(canvas->findImage("assets/images/dlg.png"), nullptr);
}

TEST_F(ScrollViewsTest, PlateButtonsFollowTheThemeAndTheVoice) {
  ScrollScreen& s = open();
  auto sc = scroll("1-1", "Заголовок");
  // Having a reading is what brings up the listen button; the file itself is not played in this
  // test.
  sc->voice = "voices/1-1";
  s.activeScroll = sc;
  frame();
  ASSERT_TRUE(drawn("Слушать"));
  // Primal plates keep the buttons' own gold.
  EXPECT_EQ(canvas->findText("Слушать")->textStyle.color, kGold);
  // The label follows the id alone: once it equals the shown scroll's id, the same button offers
  // to stop.
  s.voiceScrollId = "1-1";
  frame();
  EXPECT_TRUE(drawn("Стоп"));
  EXPECT_FALSE(drawn("Слушать"));
}

TEST_F(ScrollViewsTest, PictureTapOpensItFullScreen) {
  ScrollScreen& s = open();
  auto sc = scroll("1-1", "Заголовок");
  sc->image = "assets/images/scroll_pic.png";
  s.activeScroll = sc;
  frame();
  frame();
  ASSERT_NE(canvas->findImage("assets/images/scroll_pic.png"), nullptr);
  // The picture's place is read after the second frame, when the picture has been drawn. The tap
  // needs that place.
  const Rect pic = plate(s, "#tablet").pictureRect;
  ASSERT_FALSE(pic.isEmpty());
  tap(pic.center());
  frame();
  EXPECT_EQ(s.fullscreenImage, std::optional<std::string>("assets/images/scroll_pic.png"));
}

TEST_F(ScrollViewsTest, PictureOutsideTheAssetFolderIsNotRead) {
  ScrollScreen& s = open();
  auto sc = scroll("1-1", "Заголовок");
  // A path that climbs out of the folder gets no space on the plate, yet the rest of the tablet is
  // still drawn, as its close button shows.
  sc->image = "../secret.png";
  s.activeScroll = sc;
  frame();
  frame();
  EXPECT_TRUE(plate(s, "#tablet").pictureRect.isEmpty());
  EXPECT_TRUE(drawn("Закрыть"));
}

// ---- the list ----

TEST_F(ScrollViewsTest, ListShowsTheCollectedScrollsOnly) {
  ScrollScreen& s = open();
  // The middle scroll is not collected, so the heading must count two although three are set.
  s.scrolls = {scroll("1-1", "Первый"), scroll("1-2", "Второй", false), scroll("1-3", "Третий")};
  s.scrollListOpen = true;
  frame();
  EXPECT_TRUE(drawn("Первый"));
  EXPECT_FALSE(drawn("Второй"));
  EXPECT_TRUE(drawn("Третий"));
  EXPECT_TRUE(drawn("Собранные свитки: 2 / 10"));
  // List plates have no close button, and these no other button either.
  EXPECT_TRUE(plate(s, "1-1").close.placed.isEmpty());
  EXPECT_FALSE(drawn("Обычный шрифт"));
  const RecordedOp* dim = dimming(0.70);
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->deviceRect(), (Rect{0, bar(), size.width, size.height - bar()}));
}

TEST_F(ScrollViewsTest, EmptyListShowsTheHintAndStaysDetached) {
  ScrollScreen& s = open();
  // The list has an entry, but not a collected one; emptiness is judged by what was collected, not
  // by the size of the vector.
  s.scrolls = {scroll("1-1", "Первый", false)};
  s.scrollListOpen = true;
  frame();
  EXPECT_TRUE(drawn("Свитки ещё не собраны.\nИщи их по всему уровню!"));
  EXPECT_TRUE(drawn("Собранные свитки: 0 / 10"));
  // With no plates there is nothing to scroll, so the controller must not take itself for
  // attached.
  EXPECT_FALSE(s.scrollListController->attached);
}

TEST_F(ScrollViewsTest, ListAttachesItsControllerAndTheArrowsPageIt) {
  ScrollScreen& s = open();
  for (int i = 0; i < 4; ++i) s.scrolls.push_back(scroll("1-" + std::to_string(i), "Свиток " + std::to_string(i)));
  s.scrollListOpen = true;
  // The second frame is needed because the checks below locate the first plate by its picture.
  show();
  auto& ctl = *s.scrollListController;
  ASSERT_TRUE(ctl.attached);
  const double w = plateH() * 1200 / 800;
  // The padding is 24 at both ends and between neighbours, so four plates take 4w + 120. With
  // plates 810 wide that is 3360, and a view of 1000 can then scroll by 2360.
  const double content = 24 + 4 * w + 3 * 24 + 24;
  EXPECT_DOUBLE_EQ(ctl.viewportWidth, size.width);
  EXPECT_NEAR(ctl.maxOffset, content - size.width, 1e-9);
  const double firstX = canvas->findImage("assets/images/dlg.png")->deviceRect().x;
  EXPECT_NEAR(firstX, 24, 1e-9);

  engine::stage().key(engine::KeyEvent{engine::KeyEventType::down, engine::LogicalKey::arrowRight});
  frame();
  // Paging is animated, so time must pass before the offset is compared with its final value.
  pump(400);
  // One press moves the list by 0.6 of the view: at a width of 1000 the offset becomes 600 and the
  // first plate's left edge goes from 24 to -576.
  EXPECT_NEAR(ctl.offset, 0.6 * size.width, 1e-6);
  // The list uses up the key, so the game's own right-key flag stays off while the list is open.
  EXPECT_FALSE(s.keyRight);
  EXPECT_NEAR(canvas->findImage("assets/images/dlg.png")->deviceRect().x, 24 - 0.6 * size.width, 1e-6);
}

TEST_F(ScrollViewsTest, FontSwitchOnOnePlateSwitchesEveryPlate) {
  ScrollScreen& s = open();
  s.fontPrimal = testFont();
  s.scrolls = {scroll("1-1", "Первый"), scroll("1-2", "Второй")};
  s.scrollListOpen = true;
  frame();
  // The title is on the plate, but as glyphs from the atlas, so it does not appear among the drawn
  // texts.
  EXPECT_FALSE(drawn("Первый"));
  const Rect sw = plate(s, "1-1").fontSwitch.placed;
  ASSERT_FALSE(sw.isEmpty());
  tap(sw.center());
  frame();
  // The choice is kept once on the screen and not per plate, which is why a tap on the first plate
  // also changes the second.
  EXPECT_TRUE(s.plainScrollFont);
  EXPECT_TRUE(drawn("Первый"));
  EXPECT_TRUE(drawn("Второй"));
}

// ---- themes ----

TEST_F(ScrollViewsTest, DialogThemeFontAndScaleFollowTheLevel) {
  struct Case {
    int level;
    std::string parallax, player;
    std::string dlg, asset;
    double scale;
    // Points to the state's field that should supply the font; null means that no font is expected
    // for this theme.
    std::shared_ptr<const PictureFont> GameEngineState::*font;
  };
  // Plate and font are chosen separately: "phoenicia" takes the Egyptian plate but the Greek font,
  // while "nubia" with the primal player has the primal plate and no font listed.
  const std::vector<Case> cases = {
      {1, "primal", "player_primal", "primal", "assets/images/dlg.png", 1.8, &GameEngineState::fontPrimal},
      {8, "phoenicia", "player_egypt", "egypt", "assets/images/dlg_egypt.png", 1.8, &GameEngineState::fontGreek},
      {7, "egypt", "player_egypt", "egypt", "assets/images/dlg_egypt.png", 2, &GameEngineState::fontEgypt},
      {24, "greece2", "player_egypt", "egypt", "assets/images/dlg_egypt.png", 1.8, &GameEngineState::fontGreek},
      {12, "assyria", "player_egypt", "mesopotamia", "assets/images/dlg_mesopotamia.png", 2,
       &GameEngineState::fontKlin},
      {15, "china", "player_egypt", "china", "assets/images/dlg_china.png", 2.3, &GameEngineState::fontChina},
      {40, "rome", "player_rome", "rome", "assets/images/dlg_rome.png", 1.8, &GameEngineState::fontRome},
      {9, "nubia", "player_primal", "primal", "assets/images/dlg.png", 1.8, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parallax);
    GameEngineState g(GameEngine{LevelInfo{c.level, "Проба"}, std::nullopt, 0});
    g.levelParsed = true;
    g.levelTheme = c.parallax;
    g.playerId = c.player;
    EXPECT_EQ(g.dlgTheme(), c.dlg);
    EXPECT_EQ(g.dlgAsset(), c.asset);
    EXPECT_DOUBLE_EQ(g.scrollPictureFontScale(), c.scale);
    EXPECT_EQ(g.scrollPictureFont(), nullptr);  // nothing loaded: ordinary type
    if (c.font) {
      auto f = testFont();
      // Only the expected field is filled, so a choice of any other field would return null and
      // fail.
      g.*c.font = f;
      EXPECT_EQ(g.scrollPictureFont(), f);
    }
  }
}

// The tablet's dimming is left out only where the plate's picture, drawn smoothly over it, paints
// opaque pixels: the screen looks the same as when the whole area is dimmed first.
TEST(TabletDimmingTest, LeftOutOnlyUnderTheOpaquePartOfThePlate) {
  auto picture = [](const char* name, auto&& paint) {
    engine::CairoCanvas art(120, 80);
    paint(art);
    return art.snapshot(name);
  };
  const engine::ImageRef rounded = picture("rounded", [](engine::CairoCanvas& c) {
    c.drawRRect({0, 0, 120, 80}, 18, engine::Paint::fill(0xFF6A5A48));
    c.drawRRect({6, 6, 108, 68}, 10, engine::Paint::fill(0xFF2A2420));
  });
  const engine::ImageRef holed = picture("holed", [](engine::CairoCanvas& c) {
    c.drawRect({0, 0, 120, 80}, engine::Paint::fill(0xFF6A5A48));
    engine::Paint clear = engine::Paint::fill(0x00000000);
    // Source blending replaces the pixels with transparent ones; ordinary blending of a
    // transparent colour would leave the plate whole.
    clear.blend = engine::BlendMode::src;
    c.drawRect({50, 30, 20, 20}, clear);
  });
  const engine::ImageRef veiled = picture("veiled", [](engine::CairoCanvas& c) {
    // An alpha of 0xC0 is about 75 percent, so this plate has no opaque pixel and the dimming must
    // stay complete beneath it.
    c.drawRect({0, 0, 120, 80}, engine::Paint::fill(0xC06A5A48));
  });
  struct Case {
    const char* name;
    engine::ImageRef plate;
    bool leftOut;  // some of the dimming is not drawn
  } cases[] = {{"rounded corners", rounded, true}, {"a hole in the middle", holed, false},
               {"translucent all over", veiled, false}};
  // The edges fall between pixels, so partly covered pixels along them take part in the comparison
  // too. The area ends at 97.99 + 262.01 = 360, the canvas's bottom.
  const Rect area{0, 97.99, 400, 262.01}, box{60.3, 110.6, 279.4, 186.3};
  for (const Case& k : cases) {
    engine::Paint smooth;
    smooth.filter = engine::FilterQuality::medium;
    engine::CairoCanvas whole(400, 360), around(400, 360);
    for (engine::CairoCanvas* c : {&whole, &around}) c->clear(Color(0xFF3080C0));
    // The hole depends on the canvas's transform as well as on the box, and is empty when no part
    // of the dimming may be left out; fillAround then has to fill the whole area.
    const std::optional<Rect> hole = game_screen::opaqueInside(*k.plate, box, around.transform());
    EXPECT_EQ(hole.has_value(), k.leftOut) << k.name;
    whole.drawRect(area, engine::Paint::fill(Color(0xFF000000).withOpacity(0.55)));
    game_screen::fillAround(around, area, hole, engine::Paint::fill(Color(0xFF000000).withOpacity(0.55)));
    for (engine::CairoCanvas* c : {&whole, &around})
      for (int i = 0; i < 3; ++i) c->drawImage(*k.plate, box, smooth);
    int differing = 0;
    // All 144,000 pixels are compared without tolerance, so even one seam around the hole would
    // fail.
    for (int y = 0; y < 360; ++y)
      for (int x = 0; x < 400; ++x) differing += whole.pixel(x, y) != around.pixel(x, y);
    EXPECT_EQ(differing, 0) << k.name;
  }
}

}  // namespace
}  // namespace orvanta
