// orvanta_gen_picture_fonts <font folder> <built-in folder> <manifest>: draws the picture fonts of
// the scroll plates, one atlas "<name>.png" and one "<name>.font.json" per culture, into
// <built-in folder>/assets/fonts/.
//
// Every glyph gets a cell of the full line height (so all glyphs share one baseline when they are
// scaled to the same height) and of its advance width, plus a margin for outlines and shadows.
// Cells are kept 3 px apart so that smoothing never picks up a neighbour.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/draw_kit.h"

namespace orvanta::content_gen {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kCellGap = 3;
constexpr int kMargin = 4;
constexpr const char* kFamily = "Comfortaa";

struct Style {
  const char* name;
  double px;
  Rgba top, bottom;                  // fill, top to bottom
  Rgba outline;                      // a = 0: none
  double outlineWidth;
  Rgba shadow;                       // a = 0: none
  double shadowDx, shadowDy;
  int shadowBlur;
  Rgba rim;                          // a light edge drawn offset under the letter (carved or pressed look)
  double rimDx, rimDy;
  double wear;                       // 0..1: share of small chips knocked out of the paint
  uint64_t seed;
};

// Our own looks for the seven cultures; all in the theme font, told apart by ink and finish.
const Style kStyles[] = {
    // Cave painting: yellow ochre, a little worn, light on the dark stone slab it is shown on.
    {"font_primal", 64, hex(0xF6D58A), hex(0xE4AE58), hex(0, 0), 0, hex(0x000000, 0.45), 1, 2, 2,
     hex(0, 0), 0, 0, 0.2, 11},
    // Wedges pressed into clay: dark imprint with a lit lower edge.
    {"font_klin", 64, hex(0x4A2F1B), hex(0x2F1C0F), hex(0, 0), 0, hex(0, 0), 0, 0, 0,
     hex(0xE9C99A, 0.85), 1.2, 1.6, 0.0, 12},
    // Lapis ink with a gold rim.
    {"egypet2", 64, hex(0x24528F), hex(0x142E57), hex(0xC9A227), 2.2, hex(0x000000, 0.25), 0, 2, 2,
     hex(0, 0), 0, 0, 0.0, 13},
    // Black figure ware: dark letters edged in terracotta.
    {"font_greek", 64, hex(0x2A1A12), hex(0x160D08), hex(0xB5532A), 1.6, hex(0, 0), 0, 0, 0,
     hex(0, 0), 0, 0, 0.0, 14},
    // Vermilion with a saffron edge.
    {"font_india", 64, hex(0xB8291F), hex(0x7A1410), hex(0xF2B13C), 1.4, hex(0x000000, 0.25), 1, 1.5, 1,
     hex(0, 0), 0, 0, 0.0, 15},
    // Brush ink over a red seal shadow.
    {"china2", 64, hex(0x1A1A1A), hex(0x050505), hex(0, 0), 0, hex(0x9E1B1B, 0.55), 2, 2, 1,
     hex(0, 0), 0, 0, 0.12, 16},
    // Letters cut in stone: grey with a light lower edge and a soft shadow.
    {"font_rome", 64, hex(0x5E5A55), hex(0x34312E), hex(0, 0), 0, hex(0x000000, 0.35), 0, 1, 2,
     hex(0xFFFFFF, 0.55), 0, 1.6, 0.0, 17},
};

// What scroll texts use: Russian and Latin letters, digits and the usual punctuation.
std::vector<std::string> characterSet() {
  std::vector<std::string> out;
  auto add = [&](char32_t cp) {
    std::string s;
    if (cp < 0x80) {
      s += char(cp);
    } else if (cp < 0x800) {
      s += char(0xC0 | (cp >> 6));
      s += char(0x80 | (cp & 0x3F));
    } else {
      s += char(0xE0 | (cp >> 12));
      s += char(0x80 | ((cp >> 6) & 0x3F));
      s += char(0x80 | (cp & 0x3F));
    }
    out.push_back(s);
  };
  for (char32_t c = 0x410; c <= 0x44F; ++c) add(c);  // А..я
  add(0x401);                                         // Ё
  add(0x451);                                         // ё
  for (char32_t c = 'A'; c <= 'Z'; ++c) add(c);
  for (char32_t c = 'a'; c <= 'z'; ++c) add(c);
  for (char32_t c = '0'; c <= '9'; ++c) add(c);
  for (char32_t c : std::u32string(U".,;:!?()[]\"'-/%+=*&#<>_")) add(c);
  for (char32_t c : std::u32string(U"«»„“”’—–…№°×")) add(c);
  return out;
}

// The family that actually drew the layout's first run (fallback fonts are not wanted).
std::string runFamily(PangoLayout* layout) {
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  if (!line || !line->runs) return "";
  auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
  PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
  std::string family = pango_font_description_get_family(d) ? pango_font_description_get_family(d) : "";
  pango_font_description_free(d);
  return family;
}

struct Cell {
  std::string ch;
  double left = 0, right = 0;  // ink and advance together, relative to the pen position
  int x = 0, y = 0, w = 0, h = 0;
};

void drawFont(const Style& st, const std::string& outDir) {
  // Measure with a scratch surface.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* sc = cairo_create(scratch);
  TextStyle ts;
  ts.family = kFamily;
  ts.weight = 700;
  ts.px = st.px;
  std::vector<Cell> cells;
  // One vertical band for every glyph: the line box, grown to the highest accent and lowest tail.
  double top = 0, bottom = 0;
  for (const std::string& ch : characterSet()) {
    PangoLayout* layout = makeLayout(sc, ch, ts);
    bool drawable = pango_layout_get_unknown_glyphs_count(layout) == 0 && runFamily(layout) == kFamily;
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    g_object_unref(layout);
    if (!drawable) continue;
    auto px = [](int v) { return double(v) / PANGO_SCALE; };
    Cell c;
    c.ch = ch;
    c.left = std::min(0.0, px(ink.x));
    c.right = std::max(px(logical.width), px(ink.x + ink.width));
    top = std::min({top, px(logical.y), px(ink.y)});
    bottom = std::max({bottom, px(logical.y + logical.height), px(ink.y + ink.height)});
    cells.push_back(c);
  }
  if (cells.empty()) throw std::runtime_error(std::string(st.name) + ": the theme font draws no letters");
  const double penY = kMargin - std::floor(top);  // the layout's top within a cell
  const int lineHeight = int(std::ceil(bottom) - std::floor(top));

  // Pack into rows.
  int x = kCellGap, y = kCellGap;
  const int cellH = lineHeight + 2 * kMargin;
  for (Cell& c : cells) {
    c.w = int(std::ceil(c.right) - std::floor(c.left)) + 2 * kMargin;
    c.h = cellH;
    if (x + c.w + kCellGap > kAtlasWidth) {
      x = kCellGap;
      y += cellH + kCellGap;
    }
    c.x = x;
    c.y = y;
    x += c.w + kCellGap;
  }
  const int height = y + cellH + kCellGap;
  cairo_destroy(sc);
  cairo_surface_destroy(scratch);

  auto penX = [](const Cell& c) { return kMargin - std::floor(c.left); };
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kAtlasWidth, height);
  cairo_t* cr = cairo_create(surface);
  // Each glyph's outline, placed in its cell (plus an offset for shadows and rims).
  auto glyphs = [&](cairo_t* target, double dx, double dy) {
    for (const Cell& c : cells) {
      PangoLayout* layout = makeLayout(target, c.ch, ts);
      cairo_move_to(target, c.x + penX(c) + dx, c.y + penY + dy);
      pango_cairo_layout_path(target, layout);
      g_object_unref(layout);
    }
  };
  // Nothing may spill into a neighbour: every layer is clipped to the cells.
  for (const Cell& c : cells) cairo_rectangle(cr, c.x, c.y, c.w, c.h);
  cairo_clip(cr);

  if (st.shadow.a > 0) {
    glow(cr, kAtlasWidth, height, st.shadowBlur, st.shadow, [&](cairo_t* m) {
      glyphs(m, st.shadowDx, st.shadowDy);
      cairo_fill(m);
    });
  }
  if (st.rim.a > 0) {
    setColor(cr, st.rim);
    glyphs(cr, st.rimDx, st.rimDy);
    cairo_fill(cr);
  }
  if (st.outline.a > 0) {
    setColor(cr, st.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2 * st.outlineWidth);
    glyphs(cr, 0, 0);
    cairo_stroke(cr);
  }
  // The fill: a gradient over each cell's letter height.
  for (const Cell& c : cells) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, c.y + kMargin, 0, c.y + kMargin + lineHeight);
    addStop(g, 0, st.top);
    addStop(g, 1, st.bottom);
    cairo_set_source(cr, g);
    PangoLayout* layout = makeLayout(cr, c.ch, ts);
    cairo_move_to(cr, c.x + penX(c), c.y + penY);
    pango_cairo_layout_path(cr, layout);
    cairo_fill(cr);
    g_object_unref(layout);
    cairo_pattern_destroy(g);
  }
  // Wear: small chips knocked out of the paint, the same on every build.
  if (st.wear > 0) {
    Rng rng(st.seed);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    for (const Cell& c : cells) {
      int chips = int(st.wear * c.w * c.h / 60.0);
      for (int i = 0; i < chips; ++i) {
        double cx = c.x + rng.range(0, c.w), cy = c.y + rng.range(0, c.h);
        cairo_arc(cr, cx, cy, rng.range(0.6, 1.8), 0, 2 * 3.14159265358979323846);
        cairo_set_source_rgba(cr, 0, 0, 0, rng.range(0.35, 0.9));
        cairo_fill(cr);
      }
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_destroy(cr);
  writePng(surface, outDir + "/" + st.name + ".png");
  cairo_surface_destroy(surface);

  nlohmann::ordered_json chars = nlohmann::ordered_json::object();
  for (const Cell& c : cells) chars[c.ch] = {{"x", c.x}, {"y", c.y}, {"w", c.w}, {"h", c.h}};
  nlohmann::ordered_json doc = {{"chars", chars}};
  writeText(outDir + "/" + st.name + ".font.json", doc.dump());
}

}  // namespace
}  // namespace orvanta::content_gen

int main(int argc, char** argv) {
  return orvanta::content_gen::generatorMain(argc, argv, "orvanta_gen_picture_fonts", [](const std::string& builtin) {
    for (const auto& st : orvanta::content_gen::kStyles) orvanta::content_gen::drawFont(st, builtin + "/assets/fonts");
  });
}
