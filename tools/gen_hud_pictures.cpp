// orvanta_gen_hud_pictures <font folder> <built-in folder> <manifest>: draws the heads-up display's bar of
// each chapter (1_status.png .. 4_status.png) and its button icons (icon_svitok.png, icon_map.png,
// icon_time.png) into <built-in folder>/assets/images/.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/contracts/picture_contracts.h"
#include "tools/draw_kit.h"

namespace orvanta::content_gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBarW = int(contracts::kHudBarW), kBarH = int(contracts::kHudBarH);
constexpr int kIcon = contracts::kHudIconSize;

struct Box {
  double l, t, r, b;
  double w() const { return r - l; }
  double h() const { return b - t; }
};

// The three zones of each bar; the game places the hearts, the title and the buttons in them.
struct Zones {
  Box left, title, right;
};
constexpr Box boxOf(contracts::Box b) { return {b.x, b.y, b.right(), b.bottom()}; }
constexpr Zones zonesOf(const contracts::HudZones& z) { return {boxOf(z.hearts), boxOf(z.title), boxOf(z.buttons)}; }
constexpr Zones kZones[4] = {zonesOf(contracts::kHudZones[0]), zonesOf(contracts::kHudZones[1]),
                             zonesOf(contracts::kHudZones[2]), zonesOf(contracts::kHudZones[3])};

struct Theme {
  Rgba slabTop, slabBottom;  // the bar's body
  Rgba trim;                 // metal edging
  Rgba panel;                // the recessed zones
  Rgba grain;                // speckles of the material
  double grainAmount;
  double radius;             // corner of the slab
  std::function<void(cairo_t*, const Zones&)> ornament;
};

void fillRgba(cairo_t* cr, Rgba c) {
  setColor(cr, c);
  cairo_fill(cr);
}

void strokeRgba(cairo_t* cr, Rgba c, double width) {
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Grain of the material: small light and dark speckles inside the current clip.
void speckle(cairo_t* cr, Rgba tint, double amount, uint64_t seed) {
  Rng rng(seed);
  const int n = int(2600 * amount);
  for (int i = 0; i < n; ++i) {
    const double x = rng.range(0, kBarW), y = rng.range(0, kBarH), r = rng.range(0.6, 2.4);
    const bool light = rng.uniform() < 0.5;
    setColor(cr, light ? hex(0xFFFFFF, rng.range(0.03, 0.10)) : Rgba{tint.r, tint.g, tint.b, rng.range(0.05, 0.16)});
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

// A zone sunk into the slab: dark inside, shadowed at the top, lit at the bottom, metal rim.
void recess(cairo_t* cr, const Box& z, const Theme& th) {
  const double pad = 5, r = 10;
  const double x = z.l - pad, y = z.t - pad, w = z.w() + 2 * pad, h = z.h() + 2 * pad;
  roundedRect(cr, x, y, w, h, r);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
  addStop(fill, 0, mix(th.panel, hex(0x000000), 0.35));
  addStop(fill, 0.3, th.panel);
  addStop(fill, 1, mix(th.panel, hex(0xFFFFFF), 0.06));
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  // Inner shadow along the top edge.
  cairo_save(cr);
  roundedRect(cr, x, y, w, h, r);
  cairo_clip(cr);
  roundedRect(cr, x - 6, y - 14, w + 12, 18, r);
  cairo_set_line_width(cr, 10);
  setColor(cr, hex(0x000000, 0.28));
  cairo_stroke(cr);
  cairo_restore(cr);
  // Light catching the lower lip, dark on the upper one, then the metal rim.
  cairo_move_to(cr, x + r, y + h + 1.5);
  cairo_line_to(cr, x + w - r, y + h + 1.5);
  strokeRgba(cr, hex(0xFFFFFF, 0.18), 1.5);
  roundedRect(cr, x, y, w, h, r);
  strokeRgba(cr, th.trim, 2.2);
  roundedRect(cr, x - 2.5, y - 2.5, w + 5, h + 5, r + 2);
  strokeRgba(cr, hex(0x000000, 0.35), 1);
}

// A rivet of the trim.
void rivet(cairo_t* cr, double cx, double cy, double r, Rgba metal) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
  addStop(p, 0, mix(metal, hex(0xFFFFFF), 0.6));
  addStop(p, 0.55, metal);
  addStop(p, 1, mix(metal, hex(0x000000), 0.5));
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Chapter 1: cracks in the rough stone.
void cracks(cairo_t* cr, const Zones&) {
  Rng rng(11);
  for (int i = 0; i < 14; ++i) {
    double x = rng.range(20, kBarW - 20), y = rng.uniform() < 0.5 ? 10 : kBarH - 10;
    cairo_move_to(cr, x, y);
    const int steps = 3 + int(rng.range(0, 3));
    for (int s = 0; s < steps; ++s) {
      x += rng.range(-14, 14);
      y += (y < kBarH / 2 ? 1 : -1) * rng.range(3, 7);
      cairo_line_to(cr, x, y);
    }
    strokeRgba(cr, hex(0x1E1A16, 0.45), 1.3);
  }
}

// Chapter 2: rows of little carved signs between the zones.
void carvedSigns(cairo_t* cr, const Zones& z) {
  const double gaps[][2] = {{z.left.r + 14, z.title.l - 14}, {z.title.r + 14, z.right.l - 14}};
  Rng rng(22);
  for (const auto& g : gaps) {
    const double cx = (g[0] + g[1]) / 2;
    for (int row = 0; row < 3; ++row) {
      const double cy = 34 + row * 26;
      setColor(cr, hex(0x5A3A14, 0.55));
      cairo_set_line_width(cr, 2);
      switch (int(rng.range(0, 4))) {
        case 0:  // eye
          cairo_save(cr);
          cairo_translate(cr, cx, cy);
          cairo_scale(cr, 1.6, 1);
          cairo_arc(cr, 0, 0, 5, 0, 2 * kPi);
          cairo_restore(cr);
          cairo_stroke(cr);
          cairo_arc(cr, cx, cy, 2, 0, 2 * kPi);
          cairo_fill(cr);
          break;
        case 1:  // water line
          cairo_move_to(cr, cx - 9, cy);
          for (int k = 0; k < 3; ++k) cairo_rel_line_to(cr, 3, -3), cairo_rel_line_to(cr, 3, 3);
          cairo_stroke(cr);
          break;
        case 2:  // ankh-like loop
          cairo_arc(cr, cx, cy - 5, 4, 0, 2 * kPi);
          cairo_move_to(cr, cx, cy - 1);
          cairo_line_to(cr, cx, cy + 9);
          cairo_move_to(cr, cx - 6, cy + 2);
          cairo_line_to(cr, cx + 6, cy + 2);
          cairo_stroke(cr);
          break;
        default:  // reed
          cairo_move_to(cr, cx, cy + 9);
          cairo_curve_to(cr, cx, cy, cx + 2, cy - 4, cx + 6, cy - 8);
          cairo_move_to(cr, cx, cy + 2);
          cairo_line_to(cr, cx - 5, cy - 3);
          cairo_stroke(cr);
      }
    }
  }
}

// Chapter 3: a meander band along the top and the bottom edge.
void meander(cairo_t* cr, const Zones&) {
  for (const double base : {12.0, kBarH - 24.0}) {
    cairo_move_to(cr, 40, base + 12);
    for (double x = 40; x + 24 <= kBarW - 40; x += 24) {
      cairo_line_to(cr, x, base);
      cairo_line_to(cr, x + 16, base);
      cairo_line_to(cr, x + 16, base + 8);
      cairo_line_to(cr, x + 8, base + 8);
      cairo_line_to(cr, x + 8, base + 4);
      cairo_move_to(cr, x + 20, base + 12);
      cairo_line_to(cr, x + 20, base + 12);
    }
    strokeRgba(cr, hex(0x7A6A4A, 0.55), 2);
  }
}

// Chapter 4: laurel sprigs between the zones and gilt studs at the ends.
void laurels(cairo_t* cr, const Zones& z) {
  const double centres[] = {(z.left.r + z.title.l) / 2, (z.title.r + z.right.l) / 2};
  for (const double cx : centres) {
    for (const int side : {-1, 1}) {
      for (int k = 0; k < 4; ++k) {
        const double y = 36 + k * 16;
        cairo_save(cr);
        cairo_translate(cr, cx + side * 7, y);
        cairo_rotate(cr, side * 0.6);
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, 8, 0, 2 * kPi);
        cairo_restore(cr);
        fillRgba(cr, hex(0xD8A93A, 0.9));
      }
    }
    cairo_move_to(cr, cx, 30);
    cairo_line_to(cr, cx, 98);
    strokeRgba(cr, hex(0x8A6420), 1.5);
  }
}

void drawBar(const std::string& path, const Zones& z, const Theme& th, uint64_t seed) {
  Surface s(kBarW, kBarH);
  cairo_t* cr = s.cr;
  const double x = 4, y = 4, w = kBarW - 8, h = kBarH - 10;

  glow(cr, kBarW, kBarH, 3, hex(0x000000, 0.6), [&](cairo_t* m) {
    roundedRect(m, x, y + 3, w, h, th.radius);
    cairo_fill(m);
  });

  roundedRect(cr, x, y, w, h, th.radius);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, y, 0, y + h);
  addStop(body, 0, th.slabTop);
  addStop(body, 1, th.slabBottom);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  cairo_save(cr);
  roundedRect(cr, x, y, w, h, th.radius);
  cairo_clip(cr);
  speckle(cr, th.grain, th.grainAmount, seed);
  // Bevel: light along the top, shade along the bottom.
  cairo_move_to(cr, x, y + 2);
  cairo_line_to(cr, x + w, y + 2);
  strokeRgba(cr, hex(0xFFFFFF, 0.25), 3);
  cairo_move_to(cr, x, y + h - 2);
  cairo_line_to(cr, x + w, y + h - 2);
  strokeRgba(cr, hex(0x000000, 0.35), 4);
  th.ornament(cr, z);
  cairo_restore(cr);

  roundedRect(cr, x + 1, y + 1, w - 2, h - 2, th.radius - 1);
  strokeRgba(cr, th.trim, 3);
  roundedRect(cr, x + 7, y + 7, w - 14, h - 14, std::max(2.0, th.radius - 6));
  strokeRgba(cr, mix(th.trim, hex(0x000000), 0.3), 1);

  for (const Box* zone : {&z.left, &z.title, &z.right}) recess(cr, *zone, th);
  for (const double rx : {22.0, kBarW - 22.0})
    for (const double ry : {26.0, kBarH - 30.0}) rivet(cr, rx, ry, 6, th.trim);
  s.save(path);
}

// ---- icons ----

// A rolled parchment with a wax seal.
void drawScrollIcon(const std::string& path) {
  Surface s(kIcon, kIcon);
  cairo_t* cr = s.cr;
  glow(cr, kIcon, kIcon, 3, hex(0x000000, 0.5), [](cairo_t* m) {
    cairo_rectangle(m, 14, 12, 36, 42);
    cairo_fill(m);
  });
  // The open sheet.
  cairo_move_to(cr, 16, 14);
  cairo_line_to(cr, 48, 14);
  cairo_curve_to(cr, 44, 28, 52, 40, 48, 52);
  cairo_line_to(cr, 16, 52);
  cairo_curve_to(cr, 20, 40, 12, 28, 16, 14);
  cairo_close_path(cr);
  cairo_pattern_t* sheet = cairo_pattern_create_linear(16, 0, 48, 0);
  addStop(sheet, 0, hex(0xE8D3A0));
  addStop(sheet, 0.5, hex(0xF6E8C4));
  addStop(sheet, 1, hex(0xDCC18A));
  cairo_set_source(cr, sheet);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sheet);
  strokeRgba(cr, hex(0x6A4A20), 1.5);
  // Lines of writing.
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, 21, 22 + i * 7);
    cairo_line_to(cr, 42 - (i % 2) * 6, 22 + i * 7);
  }
  strokeRgba(cr, hex(0x7A5A30, 0.7), 1.6);
  // The rolls at both ends.
  for (const double ry : {12.0, 52.0}) {
    roundedRect(cr, 10, ry - 5, 44, 10, 5);
    cairo_pattern_t* roll = cairo_pattern_create_linear(0, ry - 5, 0, ry + 5);
    addStop(roll, 0, hex(0xF2DFB0));
    addStop(roll, 0.5, hex(0xC8A468));
    addStop(roll, 1, hex(0x8A6A38));
    cairo_set_source(cr, roll);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(roll);
    strokeRgba(cr, hex(0x5A3A14), 1.4);
    for (const double ex : {10.0, 54.0}) {
      cairo_arc(cr, ex, ry, 3.5, 0, 2 * kPi);
      fillRgba(cr, hex(0x6A4218));
    }
  }
  // The seal.
  cairo_arc(cr, 44, 46, 6, 0, 2 * kPi);
  fillRgba(cr, hex(0xB02A20));
  cairo_arc(cr, 44, 46, 3.5, 0, 2 * kPi);
  strokeRgba(cr, hex(0xE87A60, 0.8), 1.2);
  s.save(path);
}

// A folded map with a dotted route to a red cross.
void drawMapIcon(const std::string& path) {
  Surface s(kIcon, kIcon);
  cairo_t* cr = s.cr;
  const double xs[] = {8, 24, 40, 56};
  const double top[] = {14, 10, 14, 10};
  glow(cr, kIcon, kIcon, 3, hex(0x000000, 0.5), [&](cairo_t* m) {
    cairo_rectangle(m, 8, 12, 48, 44);
    cairo_fill(m);
  });
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, xs[i], top[i]);
    cairo_line_to(cr, xs[i + 1], top[i + 1]);
    cairo_line_to(cr, xs[i + 1], top[i + 1] + 40);
    cairo_line_to(cr, xs[i], top[i] + 40);
    cairo_close_path(cr);
    setColor(cr, i % 2 ? hex(0xD9C08A) : hex(0xEEDAAA));
    cairo_fill_preserve(cr);
    strokeRgba(cr, hex(0x6A4A20), 1.4);
  }
  // Coast and sea.
  cairo_move_to(cr, 24, 10);
  cairo_curve_to(cr, 30, 22, 22, 30, 28, 40);
  cairo_curve_to(cr, 32, 46, 26, 50, 24, 50);
  cairo_line_to(cr, 8, 54);
  cairo_line_to(cr, 8, 14);
  cairo_close_path(cr);
  fillRgba(cr, hex(0x6E9CA8, 0.75));
  // Route.
  cairo_set_dash(cr, std::initializer_list<double>{3, 3}.begin(), 2, 0);
  cairo_move_to(cr, 30, 46);
  cairo_curve_to(cr, 36, 36, 40, 40, 46, 26);
  strokeRgba(cr, hex(0x7A2A18), 1.8);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, 43, 21);
  cairo_line_to(cr, 51, 29);
  cairo_move_to(cr, 51, 21);
  cairo_line_to(cr, 43, 29);
  strokeRgba(cr, hex(0xC02A1A), 2.6);
  s.save(path);
}

// An hourglass in a bronze frame.
void drawTimeIcon(const std::string& path) {
  Surface s(kIcon, kIcon);
  cairo_t* cr = s.cr;
  glow(cr, kIcon, kIcon, 3, hex(0x000000, 0.5), [](cairo_t* m) {
    cairo_rectangle(m, 14, 8, 36, 50);
    cairo_fill(m);
  });
  // Glass.
  cairo_move_to(cr, 20, 14);
  cairo_line_to(cr, 44, 14);
  cairo_curve_to(cr, 44, 26, 34, 28, 34, 32);
  cairo_curve_to(cr, 34, 36, 44, 38, 44, 50);
  cairo_line_to(cr, 20, 50);
  cairo_curve_to(cr, 20, 38, 30, 36, 30, 32);
  cairo_curve_to(cr, 30, 28, 20, 26, 20, 14);
  cairo_close_path(cr);
  setColor(cr, hex(0xCFE6F0, 0.45));
  cairo_fill_preserve(cr);
  strokeRgba(cr, hex(0xEAF6FA, 0.9), 1.4);
  // Sand: a little left above, a heap below and the thin stream.
  cairo_move_to(cr, 25, 22);
  cairo_line_to(cr, 39, 22);
  cairo_curve_to(cr, 37, 27, 33, 29, 32, 31);
  cairo_curve_to(cr, 31, 29, 27, 27, 25, 22);
  cairo_close_path(cr);
  fillRgba(cr, hex(0xE0B050));
  cairo_move_to(cr, 21, 49);
  cairo_curve_to(cr, 24, 40, 40, 40, 43, 49);
  cairo_close_path(cr);
  fillRgba(cr, hex(0xE0B050));
  cairo_move_to(cr, 32, 31);
  cairo_line_to(cr, 32, 42);
  strokeRgba(cr, hex(0xE0B050), 1.2);
  // Frame: two plates and the posts.
  for (const double py : {8.0, 50.0}) {
    roundedRect(cr, 13, py, 38, 6, 2.5);
    cairo_pattern_t* plate = cairo_pattern_create_linear(0, py, 0, py + 6);
    addStop(plate, 0, hex(0xE2B060));
    addStop(plate, 1, hex(0x7A4A18));
    cairo_set_source(cr, plate);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plate);
    strokeRgba(cr, hex(0x4A2A0C), 1.2);
  }
  for (const double px : {15.0, 49.0}) {
    cairo_move_to(cr, px, 14);
    cairo_line_to(cr, px, 50);
    strokeRgba(cr, hex(0x8A5A24), 3);
  }
  s.save(path);
}

void drawAll(const std::string& root) {
  const std::string img = root + "/assets/images/";
  const Theme themes[4] = {
      // Rough grey stone of the first people.
      {hex(0x8A8378), hex(0x5E574E), hex(0x9A8F80), hex(0x2E2A25), hex(0x2A2520), 1.6, 22, cracks},
      // Sandstone with bronze of the ancient East.
      {hex(0xD2B27A), hex(0xA07E48), hex(0xB87A2A), hex(0x3A2810), hex(0x6A4A20), 1.0, 14, carvedSigns},
      // Light marble of Greece.
      {hex(0xE8E2D4), hex(0xB8B0A0), hex(0xA89060), hex(0x2C3038), hex(0x6A6458), 0.7, 10, meander},
      // Dark red and gilt bronze of Rome.
      {hex(0x8A2A20), hex(0x561610), hex(0xD4A23A), hex(0x241008), hex(0x200806), 0.8, 12, laurels},
  };
  for (int i = 0; i < 4; ++i)
    drawBar(img + std::to_string(i + 1) + "_status.png", kZones[i], themes[i], 1000 + uint64_t(i));
  drawScrollIcon(img + "icon_svitok.png");
  drawMapIcon(img + "icon_map.png");
  drawTimeIcon(img + "icon_time.png");
}

}  // namespace
}  // namespace orvanta::content_gen

int main(int argc, char** argv) {
  return orvanta::content_gen::generatorMain(argc, argv, "orvanta_gen_hud_pictures", orvanta::content_gen::drawAll);
}
