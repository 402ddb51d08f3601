// Text layout with Pango: measuring, wrapping, line limits, fonts by file and alias, icon glyphs.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include "engine/cairo_canvas.h"
#include "tests/support/pixel_difference.h"
#include "engine/text.h"

namespace orvanta::engine {
namespace {

const char* kComfortaa = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
const char* kIcons = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

TextStyle style(double size = 20, std::string family = "Underdog") {
  TextStyle s;
  s.family = std::move(family);
  s.size = size;
  s.color = Color(0xFFFFFFFF);
  return s;
}

// The families of the fonts Pango picked for the runs of a layout.
std::set<std::string> fontFamilies(const TextLayout& t) {
  std::set<std::string> out;
  auto* layout = static_cast<PangoLayout*>(t.native());
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    auto* line = static_cast<PangoLayoutLine*>(l->data);
    for (GSList* r = line->runs; r; r = r->next) {
      auto* run = static_cast<PangoGlyphItem*>(r->data);
      PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
      out.insert(pango_font_description_get_family(d));
      pango_font_description_free(d);
    }
  }
  return out;
}

// Pixels drawn inside a box, the leftmost and past the rightmost drawn column, the topmost row.
struct Ink {
  int count = 0;
  int left = -1, right = -1, top = -1;
};

Ink inkOf(const CairoCanvas& c, Rect box = {0, 0, 1e9, 1e9}) {
  Ink ink;
  for (int x = 0; x < c.width(); ++x)
    for (int y = 0; y < c.height(); ++y)
      if (box.contains({x + 0.5, y + 0.5}) && c.pixel(x, y).alpha8() > 0) {
        ++ink.count;
        if (ink.left < 0) ink.left = x;
        ink.right = x + 1;
        if (ink.top < 0 || y < ink.top) ink.top = y;
      }
  return ink;
}

class TextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(registerFontFile(kComfortaa));
    addFamilyAlias("Underdog", "Comfortaa");
  }
};

TEST_F(TextTest, CyrillicDrawsInTheThemeFontUnderItsAlias) {
  EXPECT_EQ(resolveFamily("Underdog"), "Comfortaa");
  EXPECT_EQ(resolveFamily("Material Icons"), "Material Icons");
  TextLayout t("Съешь же ещё этих мягких «булок» — выпей чаю", style(18));
  EXPECT_EQ(fontFamilies(t), std::set<std::string>{"Comfortaa"}) << "no glyph fell back to another font";
  CairoCanvas c(int(t.size().width) + 20, int(t.size().height) + 20);
  c.drawText(t, {10, 10});
  Rect box{10, 10, t.size().width, t.size().height};
  EXPECT_GT(inkOf(c, box).count, 200);
  EXPECT_EQ(inkOf(c, box.inflated(2)).count, inkOf(c).count) << "ink stays in the measured box";

  ASSERT_TRUE(registerFontFile("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"));
  TextStyle bold = style(18);
  bold.weight = 700;
  TextLayout b("Заголовок", bold);
  auto* run = static_cast<PangoGlyphItem*>(pango_layout_get_line_readonly(static_cast<PangoLayout*>(b.native()), 0)->runs->data);
  PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
  EXPECT_EQ(pango_font_description_get_family(d), std::string("Comfortaa"));
  EXPECT_EQ(pango_font_description_get_weight(d), PANGO_WEIGHT_BOLD);
  pango_font_description_free(d);
}

TEST_F(TextTest, RegisteringAMissingOrBrokenFileFails) {
  EXPECT_FALSE(registerFontFile("/nonexistent/font.ttf"));
  std::string notFont = ::testing::TempDir() + "/not_a_font.ttf";
  std::ofstream(notFont) << "hello";
  EXPECT_FALSE(registerFontFile(notFont));
  std::remove(notFont.c_str());
}

TEST_F(TextTest, IconGlyphDrawsByCodePoint) {
  ASSERT_TRUE(registerFontFile(kIcons));
  TextLayout heart("\uE87D", style(24, "Material Icons"));
  EXPECT_EQ(fontFamilies(heart), std::set<std::string>{"Material Icons"});
  auto* line = pango_layout_get_line_readonly(static_cast<PangoLayout*>(heart.native()), 0);
  auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
  EXPECT_EQ(run->glyphs->glyphs[0].glyph & PANGO_GLYPH_UNKNOWN_FLAG, 0u) << "a real glyph, not a hex box";
  CairoCanvas c(40, 40);
  c.drawText(heart, {4, 4});
  EXPECT_GT(inkOf(c).count, 100);
}

TEST_F(TextTest, LongerTextMeasuresWider) {
  TextLayout a("Уровень", style()), b("Уровень пройден", style());
  EXPECT_GT(a.size().width, 10);
  EXPECT_GT(b.size().width, a.size().width + 10);
  EXPECT_NEAR(a.size().height, b.size().height, 0.01);
  EXPECT_EQ(a.lineCount(), 1);
  TextLayout spaced("Уровень", [] {
    TextStyle s = style();
    s.letterSpacing = 3;
    return s;
  }());
  EXPECT_NEAR(spaced.size().width, a.size().width + 7 * 3, 4);
}

const char* kLong = "Каждый охотник желает знать, где сидит фазан. Съешь же ещё этих мягких французских булок.";

TEST_F(TextTest, MaxWidthWrapsIntoMoreNarrowerLines) {
  TextLayout one(kLong, style(16));
  TextOptions o;
  o.maxWidth = 150;
  TextLayout wrapped(kLong, style(16), o);
  EXPECT_EQ(one.lineCount(), 1);
  EXPECT_GT(wrapped.lineCount(), 2);
  EXPECT_LE(wrapped.size().width, 150);
  EXPECT_GT(wrapped.size().height, one.size().height * wrapped.lineCount() - 1);
  EXPECT_FALSE(wrapped.didExceedMaxLines());
  // A word longer than the width breaks between characters.
  o.maxWidth = 40;
  TextLayout word("Достопримечательность", style(16), o);
  EXPECT_GT(word.lineCount(), 1);
  EXPECT_LE(word.size().width, 40);
}

TEST_F(TextTest, LineHeightIsAMultipleOfTheSize) {
  TextStyle s = style(20);
  s.height = 2.0;
  TextLayout t("один\nдва\nтри", s);
  EXPECT_EQ(t.lineCount(), 3);
  EXPECT_NEAR(t.size().height, 3 * 2.0 * 20, 0.5);
}

struct LimitCase {
  const char* name;
  std::string text;
  double maxWidth;
  int maxLines;
  bool ellipsis;
  int lines;
  bool exceeded;
};

TEST_F(TextTest, MaxLinesCutsAndEllipsisEndsTheLastLine) {
  const LimitCase cases[] = {
      {"fits", "короткий", 200, 2, true, 1, false},
      {"wrapped, ellipsis", kLong, 150, 2, true, 2, true},
      {"wrapped, cut", kLong, 150, 2, false, 2, true},
      {"one line", kLong, 150, 1, true, 1, true},
      {"paragraphs, ellipsis", "один\nдва\nтри\nчетыре", 200, 2, true, 2, true},
      {"paragraphs, no width", "один\nдва\nтри\nчетыре", -1, 3, true, 3, true},
      {"paragraphs exactly", "один\nдва", 200, 2, true, 2, false},
      {"empty lines count, ellipsis", "один\n\n\nдва", 200, 2, true, 2, true},
      {"empty lines count, cut", "один\n\n\nдва", 200, 2, false, 2, true},
  };
  for (const auto& k : cases) {
    TextOptions o;
    o.maxWidth = k.maxWidth;
    o.maxLines = k.maxLines;
    o.ellipsis = k.ellipsis;
    TextLayout t(k.text, style(16), o);
    EXPECT_EQ(t.lineCount(), k.lines) << k.name;
    EXPECT_EQ(t.didExceedMaxLines(), k.exceeded) << k.name;
    EXPECT_EQ(t.text(), k.text) << k.name << ": the layout keeps the given text";
    if (k.maxWidth >= 0) {
      EXPECT_LE(t.size().width, k.maxWidth) << k.name;
    }
    auto* pl = static_cast<PangoLayout*>(t.native());
    std::string shown = pango_layout_get_text(pl);
    bool ellipsized = pango_layout_is_ellipsized(pl) || shown.ends_with("\u2026");
    EXPECT_EQ(ellipsized, k.exceeded && k.ellipsis) << k.name << ": " << shown;
  }
}

TEST_F(TextTest, AlignedTextStartsAtItsMeasuredBox) {
  // Lines are aligned within the widest line, not within the max width.
  for (TextAlign align : {TextAlign::left, TextAlign::center, TextAlign::right}) {
    TextOptions o;
    o.maxWidth = 400;
    o.align = align;
    TextLayout t("Привет\nмир", style(20), o);
    EXPECT_LT(t.size().width, 120) << int(align);
    CairoCanvas c(420, 80);
    c.drawText(t, {10, 10});
    Ink ink = inkOf(c);
    EXPECT_GE(ink.left, 10) << int(align);
    EXPECT_LT(ink.left, 16) << int(align);
  }
}

TEST_F(TextTest, ShadowsDrawUnderTheTextAtTheirOffset) {
  TextStyle s = style(30);
  s.color = Color(0xFFFFFFFF);
  s.shadows = {{Color(0xFFFF0000), {40, 0}, 0}, {Color(0xFF0000FF), {0, 40}, 6}};
  TextLayout t("Ж", s);
  CairoCanvas c(120, 120);
  c.drawText(t, {10, 10});
  Rect textBox{10, 10, t.size().width, t.size().height};
  int red = 0, blue = 0, soft = 0;
  for (int x = 0; x < 120; ++x)
    for (int y = 0; y < 120; ++y) {
      Color p = c.pixel(x, y);
      if (p.alpha8() == 0 || textBox.contains({x + 0.5, y + 0.5})) continue;
      if (p.r() > 0.9 && p.b() < 0.1) ++red;
      if (p.b() > 0.9 && p.r() < 0.1) ++blue, soft += p.alpha8() < 200;
    }
  EXPECT_GT(red, 50) << "sharp shadow to the right";
  EXPECT_GT(blue, 50) << "blurred shadow below";
  EXPECT_GT(soft, blue / 3) << "the blurred shadow is mostly partly transparent";
  EXPECT_GT(inkOf(c, textBox).count, 50);
}

// A text laid out again with everything that shapes it the same reuses the layout; any change to
// its shape makes a new one, and colour or shadows do not count.
TEST_F(TextTest, LayoutsAreSharedExactlyWhenTheirShapeIsTheSame) {
  TextStyle base;
  base.size = 20;
  const TextOptions wrap{200, TextAlign::left, 0, false};
  TextLayout first("Свиток мудреца", base, wrap);
  struct Case {
    const char* name;
    std::string text;
    std::function<void(TextStyle&, TextOptions&)> change;
    bool shared;
  };
  const Case cases[] = {
      {"the same", "Свиток мудреца", [](TextStyle&, TextOptions&) {}, true},
      {"another colour and a shadow", "Свиток мудреца",
       [](TextStyle& s, TextOptions&) {
         s.color = Color(0xFF102030);
         s.shadows.push_back({Color(0xFF000000), Point{2, 2}, 3});
       },
       true},
      {"another text", "Свиток мудрецов", [](TextStyle&, TextOptions&) {}, false},
      {"another size", "Свиток мудреца", [](TextStyle& s, TextOptions&) { s.size = 21; }, false},
      {"bold", "Свиток мудреца", [](TextStyle& s, TextOptions&) { s.weight = 700; }, false},
      {"italic", "Свиток мудреца", [](TextStyle& s, TextOptions&) { s.italic = true; }, false},
      {"another family", "Свиток мудреца", [](TextStyle& s, TextOptions&) { s.family = "Sans"; }, false},
      {"spaced", "Свиток мудреца", [](TextStyle& s, TextOptions&) { s.letterSpacing = 1; }, false},
      {"line height", "Свиток мудреца", [](TextStyle& s, TextOptions&) { s.height = 1.5; }, false},
      {"narrower", "Свиток мудреца", [](TextStyle&, TextOptions& o) { o.maxWidth = 80; }, false},
      {"centred", "Свиток мудреца", [](TextStyle&, TextOptions& o) { o.align = TextAlign::center; }, false},
      {"one line", "Свиток мудреца", [](TextStyle&, TextOptions& o) { o.maxLines = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextStyle style = base;
    TextOptions options = wrap;
    c.change(style, options);
    TextLayout again(c.text, style, options);
    EXPECT_EQ(again.native() == first.native(), c.shared);
    if (c.shared) {
      EXPECT_EQ(again.size().width, first.size().width);
      EXPECT_EQ(again.lineCount(), first.lineCount());
      EXPECT_EQ(again.style().color, style.color);  // its own style, drawn in its own colour
    }
  }
  // A changed family name makes the same request shape anew.
  addFamilyAlias("Orvanta Test Family", "Sans");
  TextLayout afterAlias("Свиток мудреца", base, wrap);
  EXPECT_NE(afterAlias.native(), first.native());
}

// Text drawn again at one scale and place within a pixel comes from a copy made of it; what lands
// on the canvas is what drawing its glyphs gives, with shadows, under a scale and under a clip.
TEST_F(TextTest, TextDrawnAgainLooksAsDrawnGlyphByGlyph) {
  struct Case {
    const char* name;
    std::vector<TextShadow> shadows;
    double scale;
    Point origin;
    std::optional<Rect> clip;
  } cases[] = {
      {"between pixels", {}, 1, {10.3, 12.6}, std::nullopt},
      {"scaled", {}, 1.5, {7.25, 9.5}, std::nullopt},
      {"with a sharp and a blurred shadow", {{Color(0xFFFF0000), {3, 2}, 0}, {Color(0x800000FF), {0, 6}, 5}}, 1,
       {12.5, 11}, std::nullopt},
      {"under a clip that holds it", {}, 1, {10.3, 12.6}, Rect{2, 2, 230, 70}},
      {"under a clip that cuts it", {}, 1, {10.3, 12.6}, Rect{30.4, 0, 60, 80}},
  };
  for (const Case& k : cases) {
    TextStyle s = style(24);
    s.color = Color(0xFFFFD700);
    s.shadows = k.shadows;
    TextLayout t(std::string("Свиток ") + k.name, s);
    CairoCanvas once(240, 80), again(240, 80);
    for (CairoCanvas* c : {&once, &again}) {
      c->scale(k.scale, k.scale);
      if (k.clip) c->clipRect(*k.clip);
    }
    once.clear(Color(0xFF203040));
    once.drawText(t, k.origin);
    for (int i = 0; i < 3; ++i) {
      again.clear(Color(0xFF203040));
      again.drawText(t, k.origin);
    }
    EXPECT_LE(testing::worstDifference(once, again), 1) << k.name;
    EXPECT_GT(inkOf(again).count, 50) << k.name;
  }
}

// The copy of a text is only for what it was made of: the same (shared) text in another colour,
// with a shadow, at another scale or another place draws as that one.
TEST_F(TextTest, TextCopyIsNotUsedForAnotherColourScaleOrPlace) {
  const std::string text = "Копия";
  TextStyle white = style(24);
  white.color = Color(0xFFFFFFFF);
  TextLayout base(text, white);
  CairoCanvas warm(200, 80);
  for (int i = 0; i < 3; ++i) warm.drawText(base, {10, 10});
  const Ink baseInk = inkOf(warm);

  TextStyle red = white;
  red.color = Color(0xFFFF0000);
  TextStyle shadowed = white;
  shadowed.shadows = {{Color(0xFF00FF00), {0, 20}, 0}};
  struct Case {
    const char* name;
    TextStyle style;
    double scale;
    Point origin;
  } cases[] = {
      {"another colour", red, 1, {10, 10}},
      {"a shadow", shadowed, 1, {10, 10}},
      {"another scale", white, 2, {5, 5}},
      {"moved by whole pixels", white, 1, {40, 20}},
      {"moved within a pixel", white, 1, {10.5, 10}},
  };
  for (const Case& k : cases) {
    TextLayout t(text, k.style);
    ASSERT_EQ(t.native(), base.native()) << "the layout is shared";
    for (int i = 0; i < 3; ++i) {
      CairoCanvas c(200, 80);
      c.scale(k.scale, k.scale);
      c.drawText(t, k.origin);
      const Ink ink = inkOf(c);
      const std::string name = std::string(k.name) + " #" + std::to_string(i);
      int redPixels = 0, greenPixels = 0;
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x) {
          const Color p = c.pixel(x, y);
          redPixels += p.alpha8() > 200 && p.r() > 0.9 && p.g() < 0.1;
          greenPixels += p.alpha8() > 200 && p.g() > 0.9 && p.r() < 0.1;
        }
      EXPECT_EQ(redPixels > 0, k.style.color == Color(0xFFFF0000)) << name;
      EXPECT_EQ(greenPixels > 0, !k.style.shadows.empty()) << name;
      if (k.scale == 2) {
        EXPECT_GT(ink.right - ink.left, 1.8 * (baseInk.right - baseInk.left)) << name;
      }
      if (k.origin.x == 40) {
        EXPECT_EQ(ink.left, baseInk.left + 30) << name;
        EXPECT_EQ(ink.top, baseInk.top + 10) << name;
      }
    }
  }
}

// The copies kept to draw faster stay within one budget: past it the same draws are made
// directly and look the same; a picture's copies return their bytes when the picture goes.
TEST_F(TextTest, KeptCopiesStayWithinTheirBudget) {
  CairoCanvas art(120, 80);
  art.drawRect({0, 0, 120, 80}, Paint::fill(0xFF3080C0));
  art.drawCircle({60, 40}, 25, Paint::fill(0xFFFFFFFF));
  struct Case {
    const char* name;
    std::function<void(CairoCanvas&)> draw;
  } cases[] = {
      {"a picture between pixels",
       [picture = art.snapshot("budget")](CairoCanvas& c) {
         Paint p;
         p.filter = FilterQuality::medium;
         c.drawImageRect(*picture, {0, 0, 120, 80}, {3.3, 4.6, 200.5, 130.2}, p);
       }},
      {"a text between pixels",
       [](CairoCanvas& c) {
         TextStyle s = style(24);
         s.color = Color(0xFFFFD700);
         c.drawText(TextLayout("Бюджет копий", s), {10.3, 12.6});
       }},
  };
  auto drawThrice = [](const Case& k, CairoCanvas& c) {
    for (int i = 0; i < 3; ++i) {
      c.clear(Color(0xFF203040));
      k.draw(c);
    }
  };
  for (const Case& k : cases) {
    const size_t before = keptCopyBytes();
    setKeptCopyBudget(before);  // no room for another copy
    CairoCanvas direct(240, 160);
    drawThrice(k, direct);
    EXPECT_EQ(keptCopyBytes(), before) << k.name;
    setKeptCopyBudget(size_t(256) << 20);
    CairoCanvas copied(240, 160);
    drawThrice(k, copied);
    EXPECT_GT(keptCopyBytes(), before) << k.name;
    EXPECT_LE(testing::worstDifference(direct, copied), 1) << k.name;
  }
  // The picture (held only by its case) is gone with the table: its copy's bytes are given back.
  const size_t withText = keptCopyBytes();
  {
    ImageRef picture = art.snapshot("budget, released");
    const size_t start = keptCopyBytes();
    CairoCanvas c(240, 160);
    for (int i = 0; i < 3; ++i) c.drawImageRect(*picture, {0, 0, 120, 80}, {1.5, 2.5, 200.5, 130.5}, Paint());
    EXPECT_GT(keptCopyBytes(), start);
  }
  EXPECT_EQ(keptCopyBytes(), withText);
}

}  // namespace
}  // namespace orvanta::engine
