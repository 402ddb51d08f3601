#include "app/widgets/picture_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data/game_bundle.h"
#include "engine/assets.h"
#include "engine/ui.h"
#include "engine/cairo_canvas.h"
#include "engine/recording_canvas.h"
#include "tests/support/fixtures.h"

using namespace orvanta;
using engine::Color;
using engine::Rect;

namespace {

// A 12 x 4 atlas: 'A' red (0,0 4x4), 'B' green (4,0 8x4).
const Color kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

engine::ImageRef tinyAtlas() {
  engine::CairoCanvas c(12, 4);
  c.drawRect(Rect{0, 0, 4, 4}, engine::Paint::fill(kRed));
  c.drawRect(Rect{4, 0, 8, 4}, engine::Paint::fill(kGreen));
  return c.snapshot("atlas");
}

std::shared_ptr<PictureFont> fontWith(std::map<char16_t, Rect> chars) {
  auto f = std::make_shared<PictureFont>();
  f->image = tinyAtlas();
  f->chars = std::move(chars);
  return f;
}

// ---- the font file ----

struct ParseCase {
  const char* name;
  const char* json;
  bool loads;
  std::map<char16_t, Rect> chars;
};

class FontFileTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FontFileTest, ReadsTheCharacterRectangles) {
  const ParseCase& c = GetParam();
  auto chars = PictureFont::parseChars(c.json, 100, 50);
  ASSERT_EQ(chars.has_value(), c.loads);
  if (c.loads) {
    EXPECT_EQ(*chars, c.chars);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontFileTest,
    ::testing::Values(
        ParseCase{"valid", R"({"chars":{"A":{"x":1,"y":2,"w":10,"h":20},"Ж":{"x":11.5,"y":0,"w":5,"h":8}}})", true,
                  {{u'A', Rect{1, 2, 10, 20}}, {u'Ж', Rect{11.5, 0, 5, 8}}}},
        ParseCase{"no chars member", R"({"other":1})", true, {}},
        ParseCase{"chars not an object", R"({"chars":[1]})", false, {}},
        ParseCase{"width is text", R"({"chars":{"A":{"x":1,"y":2,"w":"10","h":20}}})", false, {}},
        ParseCase{"height missing", R"({"chars":{"A":{"x":1,"y":2,"w":10}}})", false, {}},
        ParseCase{"entry not an object", R"({"chars":{"A":5}})", false, {}},
        ParseCase{"not an object", R"([])", false, {}},
        ParseCase{"not json", "chars: A", false, {}},
        // Rectangles outside the atlas, negative sizes and keys of several characters are dropped.
        ParseCase{"outside the atlas",
                  R"({"chars":{"A":{"x":95,"y":0,"w":10,"h":5},"B":{"x":0,"y":0,"w":100,"h":50}}})", true,
                  {{u'B', Rect{0, 0, 100, 50}}}},
        ParseCase{"negative size", R"({"chars":{"A":{"x":20,"y":20,"w":-10,"h":5}}})", true, {}},
        ParseCase{"huge numbers", R"({"chars":{"A":{"x":1e308,"y":0,"w":1e308,"h":5}}})", true, {}},
        ParseCase{"several characters", R"({"chars":{"AB":{"x":0,"y":0,"w":1,"h":1}}})", true, {}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (auto& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// ---- loading from the built-in assets ----

class FontLoadTest : public orvanta::testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    std::filesystem::create_directories(home.path() + "/assets/fonts");
    engine::BuiltinAssets::setInstanceRoot(home.path());
  }
  void TearDown() override {
    engine::BuiltinAssets::setInstanceRoot("");
    LoopTest::TearDown();
  }
  void write(const std::string& key, const engine::Bytes& bytes) {
    std::ofstream(home.path() + "/" + key, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void write(const std::string& key, const std::string& text) { write(key, engine::Bytes(text.begin(), text.end())); }
  std::shared_ptr<const PictureFont> load() {
    return await(PictureFont::tryLoad("assets/fonts/t.png", "assets/fonts/t.font.json"));
  }
  orvanta::testing::TempHome home;
};

TEST_F(FontLoadTest, LoadsAtlasAndRectangles) {
  write("assets/fonts/t.png", engine::encodePng(*tinyAtlas()));
  write("assets/fonts/t.font.json", R"({"chars":{"A":{"x":0,"y":0,"w":4,"h":4},"B":{"x":4,"y":0,"w":8,"h":4}}})");
  auto font = load();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->image->width(), 12);
  EXPECT_EQ(font->chars.size(), 2u);
  EXPECT_EQ(font->chars.at(u'B'), (Rect{4, 0, 8, 4}));
}

TEST_F(FontLoadTest, AnyMissingOrBrokenPartGivesNone) {
  const std::string goodJson = R"({"chars":{}})";
  struct Case {
    const char* name;
    std::optional<engine::Bytes> png;
    std::optional<std::string> json;
  };
  std::vector<Case> cases = {
      {"no atlas", std::nullopt, goodJson},
      {"no font file", engine::encodePng(*tinyAtlas()), std::nullopt},
      {"atlas not a picture", engine::Bytes{'n', 'o', 'p', 'e'}, goodJson},
      {"font file not json", engine::encodePng(*tinyAtlas()), std::string("{")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(home.path() + "/assets/fonts");
    std::filesystem::create_directories(home.path() + "/assets/fonts");
    engine::BuiltinAssets::setInstanceRoot(home.path());  // a fresh text cache
    if (c.png) write("assets/fonts/t.png", *c.png);
    if (c.json) write("assets/fonts/t.font.json", *c.json);
    EXPECT_EQ(load(), nullptr);
  }
}

TEST_F(FontLoadTest, ReadsTheBuiltInAssetsNotTheGameSource) {
  // Whatever the game's asset source holds, the fonts come from the built-in folder only.
  auto elsewhere = std::make_shared<engine::MemoryAssets>();
  elsewhere->put("assets/fonts/t.png", engine::encodePng(*tinyAtlas()));
  elsewhere->put("assets/fonts/t.font.json", std::string(R"({"chars":{}})"));
  game_bundle::gameAssets = elsewhere;
  engine::setDefaultAssetSource(elsewhere);
  engine::BuiltinAssets::setInstanceRoot(home.path() + "/empty");
  EXPECT_EQ(load(), nullptr);
  engine::setDefaultAssetSource(nullptr);
  game_bundle::resetForTests();
}

// ---- glyphs and layout ----

TEST(PictureFontGlyphs, NormalisesQuotesAndDashesToWhatTheFontHas) {
  auto quotesOnlyPlain = fontWith({{u'"', Rect{0, 0, 4, 4}}, {u'-', Rect{4, 0, 8, 4}}});
  auto withGuillemets = fontWith({{u'"', Rect{0, 0, 4, 4}}, {u'«', Rect{0, 0, 4, 4}}, {u'—', Rect{0, 0, 4, 4}}});
  auto empty = fontWith({});
  struct Case {
    const PictureFont* font;
    char16_t in, out;
  };
  const Case cases[] = {
      {quotesOnlyPlain.get(), u'«', u'"'},   {quotesOnlyPlain.get(), u'»', u'"'},
      {quotesOnlyPlain.get(), u'„', u'"'},   {withGuillemets.get(), u'»', u'"'},
      {withGuillemets.get(), u'«', u'«'},    {quotesOnlyPlain.get(), u'—', u'-'},
      {quotesOnlyPlain.get(), u'\u2212', u'-'}, {withGuillemets.get(), u'–', u'—'},
      {quotesOnlyPlain.get(), u'Q', u'Q'},   {empty.get(), u'«', u'«'},
      {nullptr, u'»', u'»'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureFontText::normalizeGlyph(c.font, c.in), c.out) << int(c.in);
  }
}

TEST(PictureFontGlyphs, GlyphWidthFollowsTheRectangle) {
  auto font = fontWith({{u'A', Rect{0, 0, 4, 4}}, {u'B', Rect{4, 0, 8, 4}}, {u'Z', Rect{0, 0, 3, 0}}});
  PictureFontText t(font, "", 20, PictureFontText::Alignment::start);
  struct Case {
    char16_t c;
    double width;
    bool drawn;
  };
  const Case cases[] = {{u'A', 20, true}, {u'B', 40, true}, {u'Z', 20, true}, {u'Q', 10, false}};
  for (const auto& c : cases) {
    auto g = t.glyph(c.c);
    EXPECT_DOUBLE_EQ(g.width, c.width) << char(c.c);
    EXPECT_EQ(g.rect.has_value(), c.drawn) << char(c.c);
  }
}

std::vector<Rect> boxes(const PictureFontText::Layout& l) {
  std::vector<Rect> out;
  for (auto& g : l.glyphs) out.push_back(g.box);
  return out;
}

TEST(PictureFontLayout, WordsFlowIntoLinesWithFixedGaps) {
  auto font = fontWith({{u'A', Rect{0, 0, 4, 4}}, {u'B', Rect{4, 0, 8, 4}}});
  // "AB" is 10 + 2 + 20 + 2 = 34 wide at height 10; two words need 34 + 12 + 34 = 80.
  struct Case {
    const char* text;
    double width;
    PictureFontText::Alignment align;
    int lines;
    std::vector<Rect> boxes;
    double height;
  };
  using A = PictureFontText::Alignment;
  const Case cases[] = {
      {"AB AB", 80, A::start, 1, {{0, 0, 10, 10}, {12, 0, 20, 10}, {46, 0, 10, 10}, {58, 0, 20, 10}}, 10},
      {"AB  AB ", 80, A::start, 1, {{0, 0, 10, 10}, {12, 0, 20, 10}, {46, 0, 10, 10}, {58, 0, 20, 10}}, 10},
      {"AB AB", 79, A::start, 2, {{0, 0, 10, 10}, {12, 0, 20, 10}, {0, 18, 10, 10}, {12, 18, 20, 10}}, 28},
      {"AB AB", 100, A::center, 1, {{10, 0, 10, 10}, {22, 0, 20, 10}, {56, 0, 10, 10}, {68, 0, 20, 10}}, 10},
      {"A AB", 40, A::center, 2, {{14, 0, 10, 10}, {3, 18, 10, 10}, {15, 18, 20, 10}}, 28},
      {"A", 40, A::end, 1, {{28, 0, 10, 10}}, 10},
      // A word wider than the line stands alone.
      {"BBB A", 30, A::start, 2, {{0, 0, 20, 10}, {22, 0, 20, 10}, {44, 0, 20, 10}, {0, 18, 10, 10}}, 28},
      {"   ", 80, A::start, 0, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PictureFontText t(font, c.text, 10, c.align);
    auto l = t.layout(c.width);
    EXPECT_EQ(l.lines, c.lines);
    EXPECT_EQ(boxes(l), c.boxes);
    EXPECT_DOUBLE_EQ(l.size.height, c.height);
    EXPECT_DOUBLE_EQ(l.size.width, c.width);
  }
}

TEST(PictureFontLayout, CombiningAccentsUseTheBaseLetter) {
  EXPECT_EQ(picture_font::stripAccents("e\u0301te\u0300\u036F!"), "ete!");
  EXPECT_EQ(picture_font::stripAccents("ёж\u0306"), "ёж");  // precomposed letters stay
  auto font = fontWith({{u'e', Rect{0, 0, 4, 4}}});
  auto l = PictureFontText(font, "e\u0301", 10, PictureFontText::Alignment::start).layout(100);
  ASSERT_EQ(l.glyphs.size(), 1u);
  EXPECT_EQ(l.glyphs[0].glyph.c, u'e');
  EXPECT_TRUE(l.glyphs[0].glyph.rect.has_value());
}

TEST(PictureFontLayout, BadHeightsAndMalformedTextDrawNothingHarmful) {
  auto font = fontWith({{u'A', Rect{0, 0, 4, 4}}});
  for (double h : {0.0, -5.0, std::nan(""), double(INFINITY)}) {
    auto l = PictureFontText(font, "A A", h, PictureFontText::Alignment::center).layout(50);
    for (auto& g : l.glyphs) {
      EXPECT_TRUE(std::isfinite(g.box.x) && std::isfinite(g.box.w)) << h;
      EXPECT_EQ(g.box.h, 0) << h;
    }
  }
  // Broken UTF-8 becomes replacement characters, drawn as missing glyphs.
  auto l = PictureFontText(font, "A\xFF\xC3", 10, PictureFontText::Alignment::start).layout(100);
  ASSERT_EQ(l.glyphs.size(), 3u);
  EXPECT_FALSE(l.glyphs[1].glyph.rect.has_value());
}

// ---- drawing ----

TEST(PictureFontPaint, GlyphsComeFromTheAtlasAndMissingOnesAreOutlined) {
  auto font = fontWith({{u'A', Rect{0, 0, 4, 4}}, {u'B', Rect{4, 0, 8, 4}}, {u'"', Rect{4, 0, 8, 4}}});
  engine::CairoCanvas c(200, 60);
  c.clear(0xFF000000);
  // At height 20: A 0..20, B 22..62, gap 12, « 76..116 (drawn with the " glyph), » 118..158, then
  // the next line: Q (missing) 0..10 at y 28.
  PictureFontText t(font, "AB «» Q", 20, PictureFontText::Alignment::start);
  auto size = t.paint(c, engine::Point{0, 0}, 170);
  EXPECT_DOUBLE_EQ(size.height, 48);
  struct Probe {
    int x, y;
    Color expected;
  };
  const Probe probes[] = {
      {10, 10, kRed}, {42, 10, kGreen}, {96, 10, kGreen}, {138, 10, kGreen},
      {21, 10, 0xFF000000},  // the letter gap
      {5, 38, 0xFF000000},   // inside the missing box: nothing
  };
  for (const auto& p : probes) EXPECT_EQ(c.pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
  // The missing glyph's border: faint white over black.
  Color border = c.pixel(0, 38);
  EXPECT_GT(border.r(), 0.1);
  EXPECT_LT(border.r(), 0.4);
  (void)kBlue;
}

TEST(PictureFontPaint, FontWithoutCharactersDrawsOnlyOutlines) {
  engine::RecordingCanvas rc;
  PictureFontText t(fontWith({}), "АБ В", 20, PictureFontText::Alignment::start);
  t.paint(rc, engine::Point{5, 7}, 300);
  EXPECT_TRUE(rc.opsOf("drawImageRect").empty());
  auto outlines = rc.opsOf("drawRRect");
  ASSERT_EQ(outlines.size(), 3u);
  for (auto* op : outlines) {
    EXPECT_EQ(op->paint.style, engine::PaintStyle::stroke);
    EXPECT_EQ(op->paint.color, PictureFontText::kMissingBorder);
    EXPECT_DOUBLE_EQ(op->rect.w, 9);  // 0.5 x 20, less the border's half width each side
  }
  EXPECT_DOUBLE_EQ(outlines[2]->rect.x, 5 + 0.5 + 12 + 12 + 12);
}

}  // namespace
