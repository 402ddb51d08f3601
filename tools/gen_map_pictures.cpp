// orvanta_gen_map_pictures <font folder> <built-in folder> <manifest>: draws the chapter map (an old parchment
// map of the ancient world) and its node pictures into <built-in folder>/assets/images/.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/art/bosses/colossus.h"
#include "tools/art/bosses/sphinx.h"
#include "tools/draw_kit.h"

namespace orvanta::content_gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A smooth closed curve through the points (Catmull-Rom turned into cubic Béziers).
void smoothClosed(cairo_t* cr, const std::vector<Pt>& p) {
  const size_t n = p.size();
  if (n < 3) return;
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    const Pt& p0 = p[(i + n - 1) % n];
    const Pt& p1 = p[i];
    const Pt& p2 = p[(i + 1) % n];
    const Pt& p3 = p[(i + 2) % n];
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                   p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  cairo_close_path(cr);
}

// An irregular blob around a centre: a radius that wanders from point to point.
std::vector<Pt> blob(double cx, double cy, double rx, double ry, int points, double rough, uint64_t seed) {
  Rng rng(seed);
  std::vector<Pt> out;
  for (int i = 0; i < points; ++i) {
    double a = 2 * kPi * i / points;
    double k = 1 + rough * (rng.uniform() * 2 - 1);
    out.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  return out;
}

// Greys a picture out and darkens it (locked nodes).
void desaturate(cairo_surface_t* s, double amount, double darken) {
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t px = row[x];
      double a = (px >> 24) & 0xFF, r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
      double l = 0.3 * r + 0.59 * g + 0.11 * b;
      auto ch = [&](double c) {
        double v = (c + (l - c) * amount) * darken;
        return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, std::lround(a)));
      };
      row[x] = (uint32_t(a) << 24) | (ch(r) << 16) | (ch(g) << 8) | ch(b);
    }
  }
  cairo_surface_mark_dirty(s);
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double px, Rgba color, double spacing = 0,
          int weight = 700) {
  TextStyle st;
  st.px = px;
  st.weight = weight;
  st.letterSpacing = spacing;
  fillText(cr, s, st, cx, cy, color);
}

// ---------------------------------------------------------------------------------------------
// The map

constexpr int kMapW = 1391, kMapH = 1131;

void parchment(Surface& c) {
  cairo_t* cr = c.cr;
  paintGradient(cr, radialGradient(kMapW * 0.5, kMapH * 0.45, 100, kMapW * 0.5, kMapH * 0.5, kMapW * 0.78,
                                   {{0, hex(0xF2E3BE)}, {0.6, hex(0xE6CF9C)}, {1, hex(0xB88E55)}}));

  // Age stains: soft brown clouds.
  Rng rng(1001);
  for (int i = 0; i < 36; ++i) {
    double x = rng.range(0, kMapW), y = rng.range(0, kMapH), r = rng.range(40, 190);
    const auto stain =
        radialGradient(x, y, 0, x, y, r, {{0, hex(0x9A6A30, rng.range(0.04, 0.11))}, {1, hex(0x9A6A30, 0)}});
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    fillGradient(cr, stain);
  }
  // Long faint fibres of the skin.
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 140; ++i) {
    double x = rng.range(0, kMapW), y = rng.range(0, kMapH), len = rng.range(30, 140);
    double a = rng.range(-0.25, 0.25);
    setColor(cr, hex(rng.uniform() < 0.5 ? 0x8A5E2C : 0xFFF4D8, rng.range(0.05, 0.12)));
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.3, y + rng.range(-4, 4), x + len * 0.7, y + rng.range(-4, 4), x + len * std::cos(a),
                   y + len * std::sin(a));
    cairo_stroke(cr);
  }
}

// Sea with the old map makers' water lines along the coast.
void sea(cairo_t* cr, const std::vector<Pt>& shape) {
  cairo_save(cr);
  for (int ring = 5; ring >= 1; --ring) {
    cairo_new_path(cr);
    smoothClosed(cr, shape);
    setColor(cr, hex(0x4E6E78, 0.08 + 0.02 * (5 - ring)));
    cairo_set_line_width(cr, ring * 9.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  smoothClosed(cr, shape);
  const auto water = linearGradient(0, 0, 0, kMapH, {{0, hex(0x8FB0A8, 0.85)}, {1, hex(0x7A9C98, 0.85)}});
  cairo_set_source(cr, water.get());
  cairo_fill_preserve(cr);
  setColor(cr, hex(0x3E4E48, 0.8));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke_preserve(cr);
  // Little waves inside.
  cairo_clip(cr);
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  setColor(cr, hex(0x2E4A50, 0.35));
  cairo_set_line_width(cr, 1.4);
  Rng rng(static_cast<uint64_t>(x1 * 7 + y1 * 13));
  for (double y = y1 + 18; y < y2; y += 26)
    for (double x = x1 + rng.range(0, 30); x < x2; x += rng.range(50, 90)) {
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + 5, y - 5, x + 10, y - 5, x + 14, y);
      cairo_curve_to(cr, x + 18, y - 5, x + 23, y - 5, x + 28, y);
      cairo_stroke(cr);
    }
  cairo_restore(cr);
}

void river(cairo_t* cr, const std::vector<Pt>& pts, double width) {
  cairo_save(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t i = 1; i + 1 < pts.size(); i += 2)
    cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, hex(0x3E4E48, 0.55));
  cairo_set_line_width(cr, width + 2.5);
  cairo_stroke_preserve(cr);
  strokeColor(cr, hex(0x86A8A2, 0.95), width);
  cairo_restore(cr);
}

void mountain(cairo_t* cr, double x, double base, double w, double h) {
  cairo_move_to(cr, x - w / 2, base);
  cairo_line_to(cr, x - w * 0.08, base - h);
  cairo_line_to(cr, x + w / 2, base);
  fillStroke(cr, hex(0xC9A46A, 0.8), hex(0x5A3A1C, 0.75), 1.6);
  // The shaded side: hatching.
  cairo_save(cr);
  polygon(cr, {{x - w * 0.08, base - h}, {x + w / 2, base}, {x + w * 0.06, base}});
  cairo_clip(cr);
  setColor(cr, hex(0x5A3A1C, 0.5));
  cairo_set_line_width(cr, 1);
  for (double d = -h; d < w; d += 4) {
    cairo_move_to(cr, x + d, base - h);
    cairo_line_to(cr, x + d + h * 0.5, base);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void tree(cairo_t* cr, double x, double base, double h) {
  setColor(cr, hex(0x5A3A1C, 0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_move_to(cr, x, base);
  cairo_line_to(cr, x, base - h * 0.3);
  cairo_stroke(cr);
  polygon(cr, {{x - h * 0.28, base - h * 0.25}, {x, base - h}, {x + h * 0.28, base - h * 0.25}});
  fillStroke(cr, hex(0x6E7A44, 0.75), hex(0x3E3418, 0.8), 1.5);
}

void pyramid(cairo_t* cr, double x, double base, double w) {
  double h = w * 0.62;
  polygon(cr, {{x - w / 2, base}, {x, base - h}, {x + w * 0.12, base}});
  setColor(cr, hex(0xDDB870, 0.95));
  cairo_fill(cr);
  polygon(cr, {{x + w * 0.12, base}, {x, base - h}, {x + w / 2, base}});
  setColor(cr, hex(0xA27A40, 0.95));
  cairo_fill(cr);
  cairo_move_to(cr, x - w / 2, base);
  cairo_line_to(cr, x, base - h);
  cairo_line_to(cr, x + w / 2, base);
  strokeColor(cr, hex(0x5A3A1C, 0.85), 1.5);
}

void palm(cairo_t* cr, double x, double base, double h) {
  setColor(cr, hex(0x5A3A1C, 0.85));
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x + 2, base - h * 0.5, x + 4, base - h * 0.8, x + 5, base - h);
  cairo_stroke(cr);
  setColor(cr, hex(0x5E7A3A, 0.85));
  for (int i = 0; i < 5; ++i) {
    double a = kPi * (1.1 + 0.2 * i);
    double ex = x + 5 + std::cos(a) * h * 0.45, ey = base - h + std::sin(a) * h * 0.2 + h * 0.15;
    cairo_move_to(cr, x + 5, base - h);
    cairo_curve_to(cr, x + 5 + std::cos(a) * h * 0.2, base - h - h * 0.12, ex, ey - 4, ex, ey);
    cairo_curve_to(cr, ex, ey - 1, x + 5 + std::cos(a) * h * 0.2, base - h - h * 0.04, x + 5, base - h + 2);
    cairo_fill(cr);
  }
}

void temple(cairo_t* cr, double x, double base, double w) {
  double h = w * 0.6;
  setColor(cr, hex(0xEDE2C8, 0.95));
  cairo_rectangle(cr, x - w / 2, base - h * 0.14, w, h * 0.14);
  cairo_fill(cr);
  // Pediment.
  polygon(cr, {{x - w / 2 - 3, base - h * 0.8}, {x, base - h}, {x + w / 2 + 3, base - h * 0.8}});
  cairo_fill(cr);
  cairo_rectangle(cr, x - w / 2, base - h * 0.8, w, h * 0.08);
  cairo_fill(cr);
  int cols = 5;
  for (int i = 0; i < cols; ++i) {
    double cx = x - w / 2 + w * (0.08 + 0.84 * i / (cols - 1));
    cairo_rectangle(cr, cx - w * 0.04, base - h * 0.72, w * 0.08, h * 0.58);
  }
  cairo_fill(cr);
  setColor(cr, hex(0x5A3A1C, 0.85));
  cairo_set_line_width(cr, 1.2);
  polygon(cr, {{x - w / 2 - 3, base - h * 0.8}, {x, base - h}, {x + w / 2 + 3, base - h * 0.8}});
  cairo_rectangle(cr, x - w / 2, base - h * 0.14, w, h * 0.14);
  for (int i = 0; i < cols; ++i) {
    double cx = x - w / 2 + w * (0.08 + 0.84 * i / (cols - 1));
    cairo_rectangle(cr, cx - w * 0.04, base - h * 0.72, w * 0.08, h * 0.58);
  }
  cairo_stroke(cr);
}

void arch(cairo_t* cr, double x, double base, double w) {
  double h = w * 0.8;
  cairo_rectangle(cr, x - w / 2, base - h, w, h);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, x, base - h * 0.45, w * 0.26, 0, kPi);
  cairo_line_to(cr, x - w * 0.26, base);
  cairo_line_to(cr, x + w * 0.26, base);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fillStroke(cr, hex(0xC88A5A, 0.92), hex(0x5A3A1C, 0.85), 1.4);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_move_to(cr, x - w / 2, base - h * 0.82);
  cairo_line_to(cr, x + w / 2, base - h * 0.82);
  cairo_stroke(cr);
}

// Dotted road of the old maps.
void road(cairo_t* cr, double x1, double y1, double x2, double y2) {
  double dashes[] = {2, 7};
  cairo_save(cr);
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, hex(0x7A4E24, 0.55));
  cairo_set_line_width(cr, 2.2);
  cairo_move_to(cr, x1, y1);
  cairo_curve_to(cr, (x1 * 2 + x2) / 3, y1 - 20, (x1 + x2 * 2) / 3, y2 + 20, x2, y2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void compassRose(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  setColor(cr, hex(0x5A3A1C, 0.7));
  cairo_set_line_width(cr, 1.5);
  cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * kPi);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4 - kPi / 2;
    double len = (i % 2 == 0) ? r : r * 0.55;
    double side = a + kPi / 2;
    double wdt = (i % 2 == 0) ? r * 0.14 : r * 0.1;
    for (int half = 0; half < 2; ++half) {
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
      double sgn = half == 0 ? 1 : -1;
      cairo_line_to(cr, cx + std::cos(side) * wdt * sgn, cy + std::sin(side) * wdt * sgn);
      cairo_close_path(cr);
      fillStroke(cr, half == 0 ? hex(0x5A3A1C, 0.85) : hex(0xE8C878, 0.9), hex(0x3A2410, 0.8), 1);
    }
  }
  text(cr, "С", cx, cy - r - 12, 18, hex(0x5A3A1C, 0.85));
  cairo_restore(cr);
}

void frame(cairo_t* cr) {
  // Burnt, darkened edges.
  const double d = 70;
  const double edges[4][4] = {{0, 0, d, 0}, {kMapW, 0, kMapW - d, 0}, {0, 0, 0, d}, {0, kMapH, 0, kMapH - d}};
  for (const auto& e : edges)
    paintGradient(cr, linearGradient(e[0], e[1], e[2], e[3], {{0, hex(0x4A2C10, 0.55)}, {1, hex(0x4A2C10, 0)}}));
  setColor(cr, hex(0x5A3A1C, 0.85));
  cairo_set_line_width(cr, 3);
  cairo_rectangle(cr, 14, 14, kMapW - 28, kMapH - 28);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 1.2);
  cairo_rectangle(cr, 22, 22, kMapW - 44, kMapH - 44);
  cairo_stroke(cr);
  // Degree ticks between the two lines.
  cairo_set_line_width(cr, 1);
  for (double x = 40; x < kMapW - 30; x += 40) {
    cairo_move_to(cr, x, 14);
    cairo_line_to(cr, x, 22);
    cairo_move_to(cr, x, kMapH - 22);
    cairo_line_to(cr, x, kMapH - 14);
  }
  for (double y = 40; y < kMapH - 30; y += 40) {
    cairo_move_to(cr, 14, y);
    cairo_line_to(cr, 22, y);
    cairo_move_to(cr, kMapW - 22, y);
    cairo_line_to(cr, kMapW - 14, y);
  }
  cairo_stroke(cr);
  // Corner roundels.
  for (Pt p : {Pt{18, 18}, Pt{kMapW - 18.0, 18}, Pt{18, kMapH - 18.0}, Pt{kMapW - 18.0, kMapH - 18.0}}) {
    cairo_arc(cr, p.x, p.y, 9, 0, 2 * kPi);
    fillStroke(cr, hex(0xD8B060), hex(0x5A3A1C), 1.5);
  }
}

void drawMap(const std::string& path) {
  Surface c(kMapW, kMapH);
  cairo_t* cr = c.cr;
  parchment(c);

  // Seas: the northern ocean on the left, the inner sea between Greece and Rome, a lake in the east.
  sea(cr, {{-40, 300}, {120, 310}, {150, 420}, {95, 520}, {140, 640}, {70, 760}, {-40, 780}});
  sea(cr, {{210, 905}, {360, 868}, {520, 890}, {640, 872}, {760, 900}, {900, 880}, {1040, 912}, {1110, 950},
           {980, 968}, {820, 955}, {660, 975}, {480, 960}, {330, 972}, {230, 950}});
  sea(cr, blob(1235, 340, 85, 38, 9, 0.2, 77));
  sea(cr, {{1300, 560}, {1360, 590}, {1420, 600}, {1420, 690}, {1350, 680}, {1310, 640}});
  // Rivers: the Nile down to the inner sea, the two rivers in the east, the Tiber by Rome.
  river(cr, {{560, 580}, {540, 620}, {572, 660}, {548, 700}, {560, 760}, {540, 820}, {556, 878}}, 4);
  river(cr, {{760, 380}, {790, 440}, {770, 500}, {820, 560}, {800, 610}}, 3.5);
  river(cr, {{840, 370}, {880, 430}, {860, 500}, {900, 560}, {880, 615}}, 3.5);
  river(cr, {{420, 1120}, {440, 1060}, {400, 1020}, {430, 985}, {415, 965}}, 3);

  // The primal world: forests and mountains.
  Rng rng(2024);
  for (int i = 0; i < 26; ++i) {
    const bool upper = i % 2 == 0;
    tree(cr, rng.range(upper ? 480 : 180, 1300), upper ? rng.range(70, 110) : rng.range(290, 300), rng.range(18, 30));
  }
  for (double x : {260.0, 560.0, 860.0, 1040.0}) {
    mountain(cr, x, 330, 70, 52);
    mountain(cr, x + 42, 335, 54, 38);
  }
  // The ancient east: pyramids, palms, ziggurat-like mounds.
  for (double x : {470.0, 515.0, 610.0}) pyramid(cr, x, 612, x == 515.0 ? 46 : 34);
  for (int i = 0; i < 8; ++i) palm(cr, rng.range(430, 700), rng.range(395, 410) + (i % 2) * 200, rng.range(18, 26));
  for (double x : {950.0, 1080.0, 1210.0}) mountain(cr, x, 622, 90, 58);
  // Between the east and Greece: a mountain chain.
  for (double x = 440; x < 1320; x += 95) mountain(cr, x + rng.range(-20, 20), 690, rng.range(50, 80), rng.range(30, 50));
  // Greece: temples and islands.
  for (double x : {330.0, 720.0, 1130.0}) temple(cr, x, 860, 46);
  sea(cr, blob(1200, 880, 34, 14, 7, 0.25, 91));
  // Rome: arches and roads.
  for (double x : {620.0, 980.0}) arch(cr, x, 1110, 40);
  road(cr, 180, 1110, 620, 1110);
  road(cr, 640, 1108, 980, 1106);
  road(cr, 1000, 1104, 1320, 1098);
  road(cr, 420, 980, 700, 975);

  // Chapter names in the old ink.
  const Rgba label = hex(0x4A2C10, 0.78);
  text(cr, "ПЕРВОБЫТНЫЙ МИР", 260, 104, 26, label, 3);
  text(cr, "ДРЕВНИЙ ВОСТОК", 236, 396, 26, label, 3);
  text(cr, "ДРЕВНЯЯ ГРЕЦИЯ", 220, 686, 26, label, 3);
  text(cr, "ДРЕВНИЙ РИМ", 300, 966, 26, label, 3);
  text(cr, "Море", 720, 930, 20, hex(0x2E4A50, 0.7), 6, 400);
  text(cr, "Океан", 58, 560, 18, hex(0x2E4A50, 0.7), 4, 400);

  compassRose(cr, 90, 1040, 52);
  frame(cr);
  c.save(path);
}

// ---------------------------------------------------------------------------------------------
// Node medallions: round discs the level number is written on

struct Medallion {
  Rgba inner, outer;  // the disc's face, centre to edge
  Rgba rim;           // metal of the rim
  bool laurel = false;
  int pattern = 0;    // 0 dots, 1 meander ticks, 2 studs
};

constexpr int kNodeSize = 96;

// The soft shadow a round node casts; the disc's centre and radius.
struct Disc {
  double cx, cy, r;
};
Disc castDisc(Surface& c, double shadow) {
  const Disc d{c.w / 2.0, c.h / 2.0, c.w / 2.0 - 5};
  glow(c.cr, c.w, c.h, 3, hex(0x000000, shadow), [&](cairo_t* g) {
    cairo_arc(g, d.cx, d.cy + 2, d.r, 0, 2 * kPi);
    cairo_fill(g);
  });
  return d;
}

void drawMedallion(const std::string& path, const Medallion& m) {
  Surface c(kNodeSize, kNodeSize);
  cairo_t* cr = c.cr;
  const auto [cx, cy, r] = castDisc(c, 0.5);
  // Rim.
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillGradient(
      cr, linearGradient(0, cy - r, 0, cy + r,
                         {{0, mix(m.rim, hex(0xFFFFFF), 0.45)}, {0.5, m.rim}, {1, mix(m.rim, hex(0x000000), 0.5)}}));
  // Face.
  const double fr = r * 0.8;
  cairo_arc(cr, cx, cy, fr, 0, 2 * kPi);
  fillGradientStroke(cr,
                     radialGradient(cx - fr * 0.3, cy - fr * 0.35, fr * 0.1, cx, cy, fr, {{0, m.inner}, {1, m.outer}}),
                     hex(0x000000, 0.55), 1.5);
  // Inner shadow at the top of the face.
  cairo_save(cr);
  cairo_arc(cr, cx, cy, fr, 0, 2 * kPi);
  cairo_clip(cr);
  paintGradient(cr, linearGradient(0, cy - fr, 0, cy, {{0, hex(0x000000, 0.35)}, {1, hex(0x000000, 0)}}));
  cairo_restore(cr);
  // Rim ornament.
  const double mid = (r + fr) / 2;
  for (int i = 0; i < 16; ++i) {
    double a = 2 * kPi * i / 16;
    double x = cx + std::cos(a) * mid, y = cy + std::sin(a) * mid;
    if (m.pattern == 1) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, a);
      cairo_rectangle(cr, -1.2, -2.5, 2.4, 5);
      cairo_restore(cr);
    } else {
      cairo_arc(cr, x, y, m.pattern == 2 ? 2.2 : 1.4, 0, 2 * kPi);
    }
    setColor(cr, hex(0x000000, 0.4));
    cairo_fill(cr);
  }
  // A light edge on top of the rim.
  cairo_arc(cr, cx, cy, r - 1, kPi * 1.1, kPi * 1.9);
  strokeColor(cr, hex(0xFFFFFF, 0.45), 1.5);

  if (m.laurel) {
    // A gold laurel wreath round the lower half: the level is done.
    const Rgba leaf = hex(0xFFD24A);
    for (int side = -1; side <= 1; side += 2) {
      for (int i = 0; i < 6; ++i) {
        double a = kPi / 2 + side * (0.35 + i * 0.36);
        double x = cx + std::cos(a) * (r - 2), y = cy + std::sin(a) * (r - 2);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a + side * kPi / 2 + side * 0.5);
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, 7, 0, 2 * kPi);
        cairo_restore(cr);
        fillStroke(cr, leaf, hex(0x6A4008, 0.9), 0.8);
      }
    }
    // A small gold star at the top.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r + 3);
    for (int i = 0; i < 10; ++i) {
      double a = -kPi / 2 + i * kPi / 5, rr = i % 2 == 0 ? 8 : 3.4;
      if (i == 0) cairo_move_to(cr, std::cos(a) * rr, std::sin(a) * rr);
      else cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
    }
    cairo_close_path(cr);
    fillStroke(cr, hex(0xFFE680), hex(0x6A4008), 1);
    cairo_restore(cr);
  }
  c.save(path);
}

void drawLockedMedallion(const std::string& path) {
  Surface c(kNodeSize, kNodeSize);
  cairo_t* cr = c.cr;
  const auto [cx, cy, r] = castDisc(c, 0.45);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillGradient(
      cr, radialGradient(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r, {{0, hex(0x8A857C)}, {1, hex(0x4A4640)}}));
  cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * kPi);
  strokeColor(cr, hex(0x2A2824, 0.5), 2);
  // Cracks.
  setColor(cr, hex(0x24221E, 0.6));
  cairo_set_line_width(cr, 1.2);
  cairo_move_to(cr, cx - r * 0.9, cy - r * 0.1);
  cairo_line_to(cr, cx - r * 0.6, cy - r * 0.05);
  cairo_line_to(cr, cx - r * 0.5, cy + r * 0.2);
  cairo_move_to(cr, cx + r * 0.4, cy - r * 0.85);
  cairo_line_to(cr, cx + r * 0.55, cy - r * 0.6);
  cairo_line_to(cr, cx + r * 0.5, cy - r * 0.45);
  cairo_stroke(cr);
  Rng rng(55);
  for (int i = 0; i < 120; ++i) {
    double a = rng.range(0, 2 * kPi), d = std::sqrt(rng.uniform()) * r;
    setColor(cr, rng.uniform() < 0.5 ? hex(0xFFFFFF, 0.08) : hex(0x000000, 0.12));
    cairo_rectangle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 1.2, 1.2);
    cairo_fill(cr);
  }
  c.save(path);
}

// ---------------------------------------------------------------------------------------------
// Boss plaques: a framed stone tablet with the chapter's guardian

constexpr int kBossW = 160, kBossH = 120;

void plaque(Surface& c, Rgba top, Rgba bottom) {
  cairo_t* cr = c.cr;
  const double m = 5, x = m, y = m, w = c.w - 2 * m, h = c.h - 2 * m;
  glow(cr, c.w, c.h, 3, hex(0x000000, 0.55), [&](cairo_t* g) {
    roundedRect(g, x, y + 2, w, h, 14);
    cairo_fill(g);
  });
  roundedRect(cr, x, y, w, h, 14);
  fillGradient(cr, linearGradient(0, y, 0, y + h, {{0, top}, {1, bottom}}));
  // Gold frame and an inner line.
  roundedRect(cr, x + 2, y + 2, w - 4, h - 4, 12);
  strokeGradient(cr, linearGradient(0, y, 0, y + h, {{0, hex(0xFFF0A8)}, {0.5, hex(0xD9A040)}, {1, hex(0x7A4A14)}}), 4);
  setColor(cr, hex(0xF0C868, 0.6));
  cairo_set_line_width(cr, 1.2);
  roundedRect(cr, x + 9, y + 9, w - 18, h - 18, 8);
  cairo_stroke(cr);
}

void ink(cairo_t* cr, Rgba fill) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillStroke(cr, fill, hex(0x1E1208, 0.9), 1.6);
}

// Chapter 1: the mammoth.
void mammoth(cairo_t* cr) {
  const Rgba fur = hex(0x6A4424);
  // Body and head.
  cairo_move_to(cr, 48, 86);
  cairo_curve_to(cr, 40, 60, 56, 34, 84, 34);
  cairo_curve_to(cr, 104, 32, 118, 44, 120, 60);
  cairo_curve_to(cr, 124, 72, 120, 84, 116, 90);
  cairo_line_to(cr, 114, 100);
  cairo_line_to(cr, 104, 100);
  cairo_line_to(cr, 104, 90);
  cairo_line_to(cr, 64, 90);
  cairo_line_to(cr, 64, 100);
  cairo_line_to(cr, 54, 100);
  cairo_close_path(cr);
  ink(cr, fur);
  // Trunk.
  cairo_move_to(cr, 116, 56);
  cairo_curve_to(cr, 128, 62, 130, 80, 126, 96);
  cairo_curve_to(cr, 124, 100, 118, 100, 120, 94);
  cairo_curve_to(cr, 122, 84, 118, 74, 110, 70);
  cairo_close_path(cr);
  ink(cr, fur);
  // Tusk.
  cairo_move_to(cr, 112, 72);
  cairo_curve_to(cr, 126, 90, 140, 88, 142, 74);
  cairo_curve_to(cr, 136, 82, 126, 82, 116, 68);
  cairo_close_path(cr);
  ink(cr, hex(0xF4EAD0));
  // Eye and fur strokes.
  setColor(cr, hex(0x1E1208));
  cairo_arc(cr, 108, 52, 2, 0, 2 * kPi);
  cairo_fill(cr);
  setColor(cr, hex(0x3A2410, 0.7));
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < 7; ++i) {
    cairo_move_to(cr, 60 + i * 7, 74);
    cairo_line_to(cr, 58 + i * 7, 86);
  }
  cairo_stroke(cr);
}

// Chapter 2: the sphinx lying before a pyramid, drawn by the level's own sphinx.
void sphinxGuardian(cairo_t* cr) {
  polygon(cr, {{18, 98}, {52, 44}, {70, 98}});
  ink(cr, hex(0xE0B860));
  polygon(cr, {{70, 98}, {52, 44}, {98, 98}});
  ink(cr, hex(0xA07434));
  cairo_arc(cr, 30, 34, 9, 0, 2 * kPi);
  ink(cr, hex(0xFFC838));
  orvanta::art::sphinxResting(cr, 86, 100, 58);
}

// A round harbour tower of dressed stone, its top a parapet, standing on the shore.
void harbourTower(cairo_t* cr, double x, double ground, double w, double h) {
  cairo_rectangle(cr, x, ground - h, w, h);
  fillGradient(cr, linearGradient(x, 0, x + w, 0, {{0, hex(0xE6D6B4)}, {0.55, hex(0xCDB78E)}, {1, hex(0x9C8660)}}));
  for (double y = ground - h + 12; y < ground; y += 7) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
  }
  strokeColor(cr, hex(0x8A7450, 0.7), 0.8);
  cairo_rectangle(cr, x - 2, ground - h, w + 4, 5);
  ink(cr, hex(0xD8C49C));
  for (double k = 0; k < 3; ++k) {
    cairo_rectangle(cr, x - 2 + k * (w + 4 - 4) / 2, ground - h - 4, 4, 4);
    ink(cr, hex(0xD8C49C));
  }
  cairo_rectangle(cr, x + w / 2 - 2, ground - h + 12, 4, 7);  // a window slit
  ink(cr, hex(0x3A2A18));
}

// Chapter 3: the colossus striding over the rocks of a harbour's shore between its two towers, its
// torch burning, drawn by the level's own colossus.
void colossusGuardian(cairo_t* cr) {
  cairo_rectangle(cr, 12, 76, 136, 20);  // the sea behind
  fillGradient(cr, linearGradient(0, 76, 0, 96, {{0, hex(0x6A9CB0)}, {1, hex(0x2E6680)}}));
  for (double x : {22.0, 52.0, 96.0, 122.0}) {
    cairo_move_to(cr, x, 84);
    cairo_line_to(cr, x + 9, 84);
  }
  strokeColor(cr, hex(0xE8F4F0, 0.7), 1.2);
  harbourTower(cr, 18, 96, 18, 46);
  harbourTower(cr, 124, 96, 18, 46);
  // The rocky shore across the foreground.
  const std::vector<std::vector<Pt>> rocks = {
      {{12, 108}, {14, 96}, {26, 90}, {40, 94}, {46, 108}},
      {{38, 108}, {44, 93}, {60, 88}, {74, 91}, {80, 108}},
      {{72, 108}, {80, 92}, {98, 89}, {110, 95}, {114, 108}},
      {{106, 108}, {114, 94}, {132, 91}, {146, 97}, {148, 108}},
  };
  const Rgba stone[4] = {hex(0x8C7C66), hex(0x7A6A56), hex(0x857560), hex(0x75654F)};
  for (size_t i = 0; i < rocks.size(); ++i) {
    cairo_move_to(cr, rocks[i][0].x, rocks[i][0].y);
    for (const Pt& q : rocks[i]) cairo_line_to(cr, q.x, q.y);
    cairo_close_path(cr);
    ink(cr, stone[i]);
  }
  orvanta::art::colossusStriding(cr, 80, 94, 84);
}

// Chapter 4: the horseman's steed.
void horse(cairo_t* cr) {
  cairo_move_to(cr, 58, 102);
  cairo_curve_to(cr, 56, 80, 62, 60, 74, 46);
  cairo_curve_to(cr, 80, 36, 88, 30, 94, 26);
  cairo_line_to(cr, 98, 18);
  cairo_line_to(cr, 102, 28);
  cairo_curve_to(cr, 114, 36, 124, 52, 130, 66);
  cairo_curve_to(cr, 132, 72, 126, 76, 120, 72);
  cairo_curve_to(cr, 112, 66, 104, 62, 98, 62);
  cairo_curve_to(cr, 96, 74, 100, 88, 106, 102);
  cairo_close_path(cr);
  ink(cr, hex(0x4A3020));
  // Mane.
  cairo_move_to(cr, 94, 28);
  cairo_curve_to(cr, 80, 34, 66, 50, 58, 70);
  cairo_curve_to(cr, 54, 80, 52, 92, 54, 102);
  cairo_curve_to(cr, 46, 86, 50, 56, 70, 38);
  cairo_curve_to(cr, 80, 30, 88, 26, 94, 28);
  cairo_close_path(cr);
  ink(cr, hex(0x1E1208));
  // Eye and bridle.
  setColor(cr, hex(0xF4EAD0));
  cairo_arc(cr, 108, 44, 2.2, 0, 2 * kPi);
  cairo_fill(cr);
  setColor(cr, hex(0xD4A017));
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 100, 36);
  cairo_line_to(cr, 118, 64);
  cairo_move_to(cr, 104, 58);
  cairo_line_to(cr, 124, 60);
  cairo_stroke(cr);
  // A spear behind.
  setColor(cr, hex(0x3A2410));
  cairo_set_line_width(cr, 2.5);
  cairo_move_to(cr, 36, 104);
  cairo_line_to(cr, 132, 20);
  cairo_stroke(cr);
  polygon(cr, {{132, 20}, {124, 22}, {136, 10}, {134, 26}});
  ink(cr, hex(0xC8C8C8));
}

struct BossStyle {
  Rgba top, bottom;
  std::function<void(cairo_t*)> emblem;
};

void drawBoss(const std::string& path, const BossStyle& b, bool locked) {
  Surface c(kBossW, kBossH);
  plaque(c, b.top, b.bottom);
  b.emblem(c.cr);
  if (locked) desaturate(c.surface, 0.9, 0.55);
  c.save(path);
}

void drawAll(const std::string& root) {
  const std::string img = root + "/assets/images/";
  drawMap(img + "map.png");

  const Medallion bronze{hex(0x6A4A2A), hex(0x2E1E10), hex(0xB8863A), false, 0};
  const Medallion marble{hex(0x3A5A8A), hex(0x142238), hex(0xD8C8A0), false, 1};
  const Medallion crimson{hex(0x8A2A22), hex(0x3A0C08), hex(0xD4A017), false, 2};
  struct Face {
    const char* name;
    Medallion m;
  };
  for (const Face& f : {Face{"map_1", bronze}, Face{"map_2", marble}, Face{"map_3", crimson}}) {
    drawMedallion(img + f.name + ".png", f.m);
    Medallion done = f.m;
    done.laurel = true;
    done.rim = mix(done.rim, hex(0xFFD24A), 0.5);
    drawMedallion(img + f.name + "_c.png", done);
  }
  drawLockedMedallion(img + "map_d.png");

  const BossStyle bosses[] = {
      {hex(0xD8C090), hex(0x9A7848), mammoth},
      {hex(0xE8C890), hex(0xB07840), sphinxGuardian},
      {hex(0xC8D4E0), hex(0x7088A0), colossusGuardian},
      {hex(0xD8A890), hex(0x8A4A38), horse},
  };
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    drawBoss(img + "map_boss_" + n + ".png", bosses[i], false);
    if (i > 0) drawBoss(img + "map_boss_" + n + "_d.png", bosses[i], true);
  }
}

}  // namespace
}  // namespace orvanta::content_gen

int main(int argc, char** argv) {
  return orvanta::content_gen::generatorMain(argc, argv, "orvanta_gen_map_pictures", orvanta::content_gen::drawAll);
}
