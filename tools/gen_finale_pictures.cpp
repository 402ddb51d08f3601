// orvanta_gen_finale_pictures <font folder> <built-in folder> <manifest>: draws the pictures of the game's last
// screen into <built-in folder>/assets/images/: the evening backdrop with the monuments of the
// ancient world (bg_finale.png), the title plate (finale_label.png), the two parchment dialogs laid
// over the scene (finale_nick_dlg.png, finale_score_dlg.png) and the thrown stone (1_stone_rome.png).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/draw_kit.h"

namespace orvanta::content_gen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The stage the finale stretches over the window.
constexpr int kW = 1536, kH = 1024;
// Y of the skyline in stage pixels, with y growing downwards. The sky gradient ends here, the
// ground starts here, and the monuments are stood 6 px lower so that the ground overlaps their
// feet.
constexpr double kHorizon = 790;
// Where the dialogs' contents stand on the stage.
struct Box {
  // Left, top, right and bottom edges, not a width and height: kNickBox is 1023 - 319 = 704 wide
  // and 727 - 450 = 277 high.
  double l, t, r, b;
};
constexpr Box kNickBox{319, 450, 1023, 727};
constexpr Box kBoardBox{455, 129, 1084, 364};

// Uses up the current path, so a shape that is filled and then outlined has to be built again or
// copied first.
void fillRgba(cairo_t* cr, Rgba c) {
  setColor(cr, c);
  cairo_fill(cr);
}

// ---- the backdrop ----

void sky(cairo_t* cr) {
  // The rectangle covers the full stage although the gradient stops at the horizon. Below it the
  // last colour simply carries on, and ground() paints over that part later.
  cairo_rectangle(cr, 0, 0, kW, kH);
  fillGradient(cr, linearGradient(0, 0, 0, kHorizon, {{0, hex(0x1E1440)}, {0.35, hex(0x4A2A5C)},
                                                      {0.7, hex(0xA8553A)}, {1, hex(0xF0A04A)}}));
  // Stars fade out towards the glow of the sunset.
  Rng rng(53);
  for (int i = 0; i < 170; ++i) {
    const double x = rng.range(0, kW), y = rng.range(0, 330);
    // Opacity falls with height: at most 0.85 at the top edge, but only 0.85 * (1 - 330 / 360),
    // about 0.07, for the lowest stars. The divisor is larger than the greatest y, so the value
    // stays positive.
    const double a = 0.85 * (1 - y / 360) * rng.range(0.3, 1);
    const double r = rng.range(0.7, 1.9);
    ellipse(cr, x, y, r, r);
    fillRgba(cr, hex(0xFFF4D8, a));
  }
  // The sun sinking behind the hills, with its halo.
  cairo_rectangle(cr, 0, 0, kW, kH);
  // The outer stop has no opacity, so the halo melts into the sky at radius 620 instead of ending
  // in a visible ring.
  fillGradient(cr, radialGradient(768, 700, 40, 768, 700, 620,
                                  {{0, hex(0xFFE9A8, 0.85)}, {0.25, hex(0xFFB860, 0.45)}, {1, hex(0xFF9040, 0)}}));
  ellipse(cr, 768, 700, 120, 120);
  fillGradient(cr, linearGradient(0, 580, 0, 820, {{0, hex(0xFFF2C0)}, {1, hex(0xFFB050)}}));
  // Thin clouds lit from below.
  Rng cl(7);
  for (int i = 0; i < 9; ++i) {
    // The width is used as a horizontal radius, so a cloud can be up to 760 px across.
    const double cx = cl.range(80, kW - 80), cy = cl.range(380, 600), w = cl.range(160, 380);
    ellipse(cr, cx, cy, w, cl.range(6, 13));
    fillRgba(cr, hex(0xF7B27A, 0.28));
    ellipse(cr, cx + 20, cy + 6, w * 0.8, 5);
    fillRgba(cr, hex(0x6A3050, 0.25));
  }
}

void hills(cairo_t* cr) {
  // Far ridge, then a nearer one, each a little darker.
  struct Ridge {
    double base, amp;
    uint64_t seed;
    Rgba color;
  };
  // The order is back to front: the nearer ridge has to be painted second to cover the foot of the
  // far one.
  for (const Ridge& r : {Ridge{700, 50, 11, hex(0x8A4E5E)}, Ridge{745, 35, 12, hex(0x5E3348)}}) {
    Rng rng(r.seed);
    cairo_move_to(cr, 0, kH);
    double y = r.base;
    // The step must divide the stage width. 1536 / 48 is 32, so the last point falls exactly on
    // the right edge; otherwise the outline would slant from the last point down to the bottom
    // corner.
    for (int x = 0; x <= kW; x += 48) {
      // A random walk, so neighbouring points stay related and the ridge looks continuous. For the
      // far ridge a step is at most 30 px and y is held between 650 and 720, with more room above
      // the base line than below.
      y = std::clamp(y + rng.range(-r.amp, r.amp) * 0.6, r.base - r.amp, r.base + r.amp * 0.4);
      cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    fillRgba(cr, r.color);
  }
}

// The monuments stand as dark silhouettes against the sunset.
constexpr Rgba kSilhouette = hex(0x2E1A2C);
constexpr Rgba kRim = hex(0xF6B46A, 0.55);

// `half` is half the width at the foot and `base` the y of the foot. The lit face is laid over the
// right side of the dark triangle; its inner edge meets the ground a quarter of `half` right of
// the centre, at x 367.5 for the pyramid at 330.
void pyramid(cairo_t* cr, double cx, double base, double half, double h) {
  polygon(cr, {{cx - half, base}, {cx, base - h}, {cx + half, base}});
  fillRgba(cr, kSilhouette);
  // The sunlit face.
  polygon(cr, {{cx, base - h}, {cx + half, base}, {cx + half * 0.25, base}});
  fillRgba(cr, hex(0x4A2A38));
  cairo_move_to(cr, cx - half, base);
  cairo_line_to(cr, cx, base - h);
  strokeColor(cr, kRim, 2);
}

void ziggurat(cairo_t* cr, double cx, double base) {
  // Each tier is a width and a height, from the bottom up. Widths are stretched by 1.4 when drawn,
  // so the lowest tier is 210 px wide.
  const double steps[4][2] = {{150, 34}, {112, 30}, {76, 28}, {42, 24}};
  double y = base;
  for (const auto& s : steps) {
    cairo_rectangle(cr, cx - s[0] / 2 * 1.4, y - s[1], s[0] * 1.4, s[1]);
    fillRgba(cr, kSilhouette);
    cairo_move_to(cr, cx - s[0] / 2 * 1.4, y - s[1]);
    cairo_line_to(cr, cx + s[0] / 2 * 1.4, y - s[1]);
    strokeColor(cr, kRim, 1.5);
    y -= s[1];
  }
  // The stair up the middle.
  cairo_rectangle(cr, cx - 9, y, 18, base - y);
  fillRgba(cr, hex(0x4A2A38));
}

// `h` is the shaft alone; the pointed tip adds another 16 px.
void obelisk(cairo_t* cr, double cx, double base, double h) {
  polygon(cr, {{cx - 11, base}, {cx - 7, base - h}, {cx, base - h - 16}, {cx + 7, base - h}, {cx + 11, base}});
  fillRgba(cr, kSilhouette);
  cairo_move_to(cr, cx - 7, base - h);
  cairo_line_to(cr, cx, base - h - 16);
  strokeColor(cr, kRim, 1.5);
}

void temple(cairo_t* cr, double l, double r, double base) {
  const double stepH = 10, colH = 96, beamH = 16, roofH = 42;
  for (int i = 0; i < 3; ++i) {
    // Each step is inset 6 px further on both sides, from 12 px outside the temple's width to
    // flush with it on the third.
    cairo_rectangle(cr, l - 12 + i * 6, base - stepH * (i + 1), (r - l) + 24 - i * 12, stepH);
    fillRgba(cr, kSilhouette);
  }
  const double top = base - 3 * stepH;
  const int cols = 8;
  for (int i = 0; i < cols; ++i) {
    // Spreads the columns evenly with a 6 px margin at both ends. The 12 is those two margins and
    // the 16 one column's width, so the last column starts at r - 22 and ends at r - 6.
    const double x = l + 6 + i * (r - l - 12 - 16) / (cols - 1);
    cairo_rectangle(cr, x, top - colH, 16, colH);
    fillRgba(cr, kSilhouette);
    cairo_rectangle(cr, x - 3, top - colH - 6, 22, 6);
    fillRgba(cr, kSilhouette);
  }
  cairo_rectangle(cr, l - 4, top - colH - 6 - beamH, r - l + 8, beamH);
  fillRgba(cr, kSilhouette);
  const double roofBase = top - colH - 6 - beamH;
  polygon(cr, {{l - 10, roofBase}, {(l + r) / 2, roofBase - roofH}, {r + 10, roofBase}});
  fillRgba(cr, kSilhouette);
  cairo_move_to(cr, l - 10, roofBase);
  cairo_line_to(cr, (l + r) / 2, roofBase - roofH);
  cairo_line_to(cr, r + 10, roofBase);
  strokeColor(cr, kRim, 2);
}

void colosseum(cairo_t* cr, double l, double r, double base) {
  const double h = 150;
  // The ruined top edge steps down to the right.
  polygon(cr, {{l, base}, {l, base - h}, {l + (r - l) * 0.55, base - h}, {l + (r - l) * 0.62, base - h + 28},
               {l + (r - l) * 0.8, base - h + 40}, {r, base - h + 70}, {r, base}});
  fillRgba(cr, kSilhouette);
  // Three tiers of lit arches.
  const int perRow = 9;
  const double aw = (r - l) / perRow;
  for (int row = 0; row < 3; ++row) {
    const double y0 = base - 12 - row * 46;
    for (int i = 0; i < perRow; ++i) {
      const double x = l + i * aw + aw * 0.22;
      const double topLimit = row == 2 && i > 4 ? 2 : 3;
      if (row == 2 && i >= perRow - topLimit) continue;
      const double w = aw * 0.56, hh = 30;
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x, y0 - hh + w / 2);
      // Angles grow clockwise on screen because y points down, so going from pi to two pi passes
      // over the top and joins the left side to the right one. The crown ends exactly `hh` above
      // the arch's foot.
      cairo_arc(cr, x + w / 2, y0 - hh + w / 2, w / 2, kPi, 2 * kPi);
      cairo_line_to(cr, x + w, y0);
      cairo_close_path(cr);
      fillRgba(cr, hex(0xE0824A, 0.55));
    }
  }
  cairo_move_to(cr, l, base - h);
  cairo_line_to(cr, l + (r - l) * 0.55, base - h);
  strokeColor(cr, kRim, 2);
}

// `lean` shifts the crown sideways, to the right when positive. The trunk tapers from 8 px at the
// foot to 5 px at the top.
void palm(cairo_t* cr, double x, double base, double h, double lean) {
  cairo_move_to(cr, x - 4, base);
  cairo_curve_to(cr, x, base - h * 0.5, x + lean * 0.6, base - h * 0.8, x + lean, base - h);
  cairo_line_to(cr, x + lean + 5, base - h);
  cairo_curve_to(cr, x + lean * 0.6 + 6, base - h * 0.8, x + 6, base - h * 0.5, x + 4, base);
  cairo_close_path(cr);
  fillRgba(cr, kSilhouette);
  const double cx = x + lean + 2, cy = base - h;
  for (int i = 0; i < 7; ++i) {
    const double a = -kPi + i * kPi / 6 + 0.1;
    // Seven fronds fan over the upper half circle in steps of 30 degrees. The added 22 pulls the
    // tips down, so the outer ones droop about 19 px below the crown while the middle one ends
    // about 4 px above it.
    const double ex = cx + std::cos(a) * 58, ey = cy + std::sin(a) * 26 + 22;
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx + std::cos(a) * 30, cy + std::sin(a) * 30 - 8, ex, ey - 10, ex, ey);
    cairo_curve_to(cr, ex - std::cos(a) * 8, ey - 12, cx + std::cos(a) * 28, cy + std::sin(a) * 24, cx, cy + 4);
    cairo_close_path(cr);
    fillRgba(cr, kSilhouette);
  }
}

void monuments(cairo_t* cr) {
  // The feet lie 6 px below the horizon and are covered by ground(), which must therefore run
  // afterwards; no strip of sky can show under a building.
  const double base = kHorizon + 6;
  pyramid(cr, 330, base, 150, 160);
  pyramid(cr, 510, base, 95, 100);
  pyramid(cr, 215, base, 70, 72);
  obelisk(cr, 630, base, 120);
  ziggurat(cr, 745, base);
  temple(cr, 880, 1100, base);
  colosseum(cr, 1160, 1380, base);
  palm(cr, 120, base, 150, 24);
  palm(cr, 160, base, 118, -20);
  palm(cr, 1440, base, 140, -26);
}

void ground(cairo_t* cr) {
  // The road the characters walk on, lit by the low sun, with the darker earth in front.
  cairo_rectangle(cr, 0, kHorizon, kW, kH - kHorizon);
  fillGradient(cr, linearGradient(0, kHorizon, 0, kH, {{0, hex(0x8A5A34)}, {0.25, hex(0x6E4628)},
                                                      {0.55, hex(0x553620)}, {1, hex(0x2E1E12)}}));
  // Worn lanes: faint lighter strips where the walkers' feet fall.
  for (double y : {820.0, 858.0, 890.0}) {
    cairo_rectangle(cr, 0, y - 3, kW, 6);
    fillGradient(cr, linearGradient(0, y - 3, 0, y + 3, {{0, hex(0xC08A54, 0)}, {0.5, hex(0xC08A54, 0.22)},
                                                         {1, hex(0xC08A54, 0)}}));
  }
  // Pebbles and tufts.
  Rng rng(90);
  for (int i = 0; i < 260; ++i) {
    const double x = rng.range(0, kW), y = rng.range(kHorizon + 8, kH);
    // Pebbles grow towards the viewer: the factor runs from about 0.63 near the horizon to 1.6 at
    // the bottom edge. Tufts continue the same random sequence, so changing the number of pebbles
    // also moves every tuft.
    const double r = rng.range(1.5, 4.5) * (0.6 + (y - kHorizon) / (kH - kHorizon));
    ellipse(cr, x, y, r * 1.4, r);
    fillRgba(cr, rng.uniform() < 0.5 ? hex(0x2A1A10, 0.45) : hex(0xD9A56C, 0.35));
  }
  for (int i = 0; i < 70; ++i) {
    const double x = rng.range(0, kW), y = rng.range(kHorizon + 4, kH - 10);
    for (int k = -2; k <= 2; ++k) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + k * 3.5, y - rng.range(6, 14));
    }
    // The five blades are stroked as one path, so the half-transparent colour does not build up
    // where they meet at the root.
    strokeColor(cr, hex(0x4E5A22, 0.7), 1.6);
  }
}

// The two stone pedestals where the archers and spearmen appear (slot x 135 and 1401, top 800).
void pedestal(cairo_t* cr, double cx) {
  const double l = cx - 110, r = cx + 110, top = 800;
  cairo_rectangle(cr, l, top + 14, r - l, kH - top - 14);
  fillGradient(cr, linearGradient(l, 0, r, 0, {{0, hex(0x5A4630)}, {0.45, hex(0x8A7050)}, {1, hex(0x4A3824)}}));
  // Courses of masonry.
  Rng rng(static_cast<uint64_t>(cx));
  // Courses start at y 814 and repeat every 38 px. The sixth starts at 1004, so its upright joints
  // are cut off at the stage's bottom edge.
  for (double y = top + 14; y < kH; y += 38) {
    cairo_move_to(cr, l, y);
    cairo_line_to(cr, r, y);
    strokeColor(cr, hex(0x2E2216, 0.6), 2);
    // Each course gets its own offset for the first upright joint, which keeps the joints from
    // lining up. The seed comes from the pedestal's position, so the two pedestals differ.
    const double off = rng.range(20, 70);
    for (double x = l + off; x < r; x += 74) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, std::min<double>(y + 38, kH));
      strokeColor(cr, hex(0x2E2216, 0.5), 2);
    }
  }
  // The capital slab on top, its upper edge lit.
  roundedRect(cr, l - 12, top, r - l + 24, 18, 4);
  fillGradient(cr, linearGradient(0, top, 0, top + 18, {{0, hex(0xC9A878)}, {1, hex(0x7A6040)}}));
  cairo_move_to(cr, l - 10, top + 1);
  cairo_line_to(cr, r + 10, top + 1);
  strokeColor(cr, hex(0xFFE0A8, 0.8), 2);
}

// The layers are opaque or nearly so and overlap, so the calls go strictly from the farthest to
// the nearest.
void drawBackground(const std::string& out) {
  Surface s(kW, kH);
  sky(s.cr);
  hills(s.cr);
  monuments(s.cr);
  ground(s.cr);
  pedestal(s.cr, 135);
  pedestal(s.cr, 1401);
  // A soft vignette keeps the eye on the middle.
  cairo_rectangle(s.cr, 0, 0, kW, kH);
  // Clear within 420 px of (768, 560). The upper corners lie about 950 px away and get an opacity
  // of about 0.38, not the full 0.45, which is reached only at 1050.
  fillGradient(s.cr, radialGradient(768, 560, 420, 768, 560, 1050, {{0, hex(0x000000, 0)}, {1, hex(0x000000, 0.45)}}));
  s.save(out + "bg_finale.png");
}

// ---- the title plate ----

void drawLabel(const std::string& out) {
  // Drawn at twice the size it is shown (560 stage units wide) so it stays sharp when it pulses.
  const int w = 1120, h = 460;
  Surface s(w, h);
  cairo_t* cr = s.cr;
  // A ribbon behind the words.
  auto ribbon = [&](cairo_t* c) {
    cairo_move_to(c, 40, 300);
    cairo_line_to(c, 130, 260);
    cairo_line_to(c, 990, 260);
    cairo_line_to(c, 1080, 300);
    cairo_line_to(c, 990, 410);
    cairo_line_to(c, 130, 410);
    cairo_close_path(c);
  };
  glow(cr, w, h, 18, hex(0x000000, 0.55), ribbon);
  ribbon(cr);
  fillGradientStroke(cr, linearGradient(0, 260, 0, 410, {{0, hex(0x9A2A1A)}, {0.5, hex(0x7A1C12)}, {1, hex(0x4E100A)}}),
                     hex(0xE8B84A), 5);
  TextStyle small;
  small.px = 46;
  small.weight = 700;
  small.letterSpacing = 2;
  // A dark copy 2 px right and down goes first as the shadow; the light text is then centred on y
  // 335, the middle of the ribbon.
  fillText(cr, "Путь сквозь древний мир пройден", small, w / 2.0 + 2, 337, hex(0x2A0804, 0.7));
  fillText(cr, "Путь сквозь древний мир пройден", small, w / 2.0, 335, hex(0xFFE7B0));

  // The big golden word with a dark outline and a warm glow.
  TextStyle big;
  big.px = 160;
  big.weight = 700;
  big.letterSpacing = 10;
  // One layout serves the glow, the shadow and the golden face, so all three have the same glyph
  // positions. It is released by hand below, after its last use.
  PangoLayout* layout = makeLayout(cr, "ПОБЕДА!", big);
  auto word = [&](cairo_t* c) {
    layoutPathCentred(c, layout, w / 2.0, 140);
    cairo_fill(c);
  };
  glow(cr, w, h, 26, hex(0xFFC040, 0.75), word);
  layoutPathCentred(cr, layout, w / 2.0 + 5, 146);
  fillRgba(cr, hex(0x3A1404, 0.8));
  layoutPathCentred(cr, layout, w / 2.0, 140);
  // Filling uses up the path, so a copy is kept for the outline. The outline is stroked last,
  // otherwise the fill would cover its inner half. The copy belongs to this function and must be
  // destroyed.
  cairo_path_t* path = cairo_copy_path(cr);
  // The stops at 0.45 and 0.55 lie at y 131 and 149, either side of the word's centre at 140, and
  // the quick change between them gives a metallic band.
  fillGradient(cr, linearGradient(0, 50, 0, 230, {{0, hex(0xFFF6C8)}, {0.45, hex(0xFFD24A)}, {0.55, hex(0xE8A020)},
                                                   {1, hex(0xB86A10)}}));
  cairo_append_path(cr, path);
  strokeColor(cr, hex(0x5A2A08), 4);
  cairo_path_destroy(path);
  g_object_unref(layout);
  // Two laurel sprigs at the ribbon's ends.
  for (int side : {-1, 1}) {
    const double bx = w / 2.0 + side * 490, by = 190;
    for (int i = 0; i < 6; ++i) {
      const double t = i / 5.0;
      // Leaves climb from y 260 to 130 while the sine bows the stem outwards; `side` mirrors the
      // curve and the leaf angles for the other end.
      const double x = bx + side * (-10 + 26 * std::sin(t * kPi * 0.9)), y = by + 70 - t * 130;
      for (int k : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, side * (0.5 + k * 0.7));
        ellipse(cr, 0, -14, 8, 20);
        // The path survives the restore, so the leaf stays rotated while the gradient and line
        // width below work in the plate's own coordinates.
        cairo_restore(cr);
        fillGradientStroke(cr, linearGradient(x - 10, y - 30, x + 10, y, {{0, hex(0xF2D060)}, {1, hex(0xA8741A)}}),
                           hex(0x5A3A08), 1.5);
      }
    }
  }
  s.save(out + "finale_label.png");
}

// ---- the dialogs ----

// A sheet of parchment with rolled ends and a gilt line, framing the given box with a margin.
void parchment(cairo_t* cr, Box b, double margin, uint64_t seed) {
  const double l = b.l - margin, t = b.t - margin, r = b.r + margin, bt = b.b + margin;
  // Fill, clip and stroke each use up the path, so the sheet's outline is rebuilt from here every
  // time.
  auto sheet = [&](cairo_t* c) { roundedRect(c, l, t, r - l, bt - t, 18); };
  glow(cr, kW, kH, 24, hex(0x000000, 0.6), [&](cairo_t* c) {
    roundedRect(c, l + 6, t + 10, r - l, bt - t, 18);
  });
  sheet(cr);
  fillGradient(cr, radialGradient((l + r) / 2, (t + bt) / 2, 20, (l + r) / 2, (t + bt) / 2, (r - l) * 0.6,
                                  {{0, hex(0xF6E6BE)}, {0.7, hex(0xE8CF98)}, {1, hex(0xC9A468)}}));
  // Fibres and stains of old paper.
  cairo_save(cr);
  sheet(cr);
  // Keeps fibres and stains on the sheet. The clip is lifted before the rim is stroked, since it
  // would cut away the outer half of that line.
  cairo_clip(cr);
  Rng rng(seed);
  for (int i = 0; i < 140; ++i) {
    const double x = rng.range(l, r), y = rng.range(t, bt);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + rng.range(-40, 40), y + rng.range(-3, 3));
    strokeColor(cr, hex(0x8A6A3A, 0.08), 1);
  }
  for (int i = 0; i < 10; ++i) {
    const double x = rng.range(l, r), y = rng.range(t, bt), rr = rng.range(12, 40);
    // The square only needs to contain the stain: the gradient reaches zero at radius `rr`, so its
    // corners stay invisible.
    cairo_rectangle(cr, x - rr, y - rr, 2 * rr, 2 * rr);
    fillGradient(cr, radialGradient(x, y, 0, x, y, rr, {{0, hex(0xA87A3A, 0.12)}, {1, hex(0xA87A3A, 0)}}));
  }
  cairo_restore(cr);
  sheet(cr);
  strokeColor(cr, hex(0x6B4423), 4);
  roundedRect(cr, l + 12, t + 12, r - l - 24, bt - t - 24, 10);
  strokeColor(cr, hex(0xC0902E, 0.9), 2.5);
  // Rolled ends: wooden rods with gilt knobs.
  for (double y : {t - 6, bt - 8}) {
    roundedRect(cr, l - 26, y, r - l + 52, 14, 7);
    fillGradientStroke(cr, linearGradient(0, y, 0, y + 14, {{0, hex(0xB07A40)}, {0.5, hex(0x7A4A20)}, {1, hex(0x4A2A10)}}),
                       hex(0x2E1808), 1.5);
    for (double x : {l - 30, r + 30}) {
      ellipse(cr, x, y + 7, 12, 12);
      fillGradientStroke(cr, radialGradient(x - 4, y + 3, 1, x, y + 7, 12, {{0, hex(0xFFF0B0)}, {1, hex(0xB08020)}}),
                         hex(0x5A3A08), 1.5);
    }
  }
}

void drawDialogs(const std::string& out) {
  {
    // The scene stands still under the nickname dialog: it is dimmed a little.
    Surface s(kW, kH);
    cairo_rectangle(s.cr, 0, 0, kW, kH);
    // Centred on the nickname box, and painted before the parchment so that the sheet itself keeps
    // its full brightness.
    fillGradient(s.cr, radialGradient(671, 588, 200, 671, 588, 1000, {{0, hex(0x000000, 0.2)}, {1, hex(0x000000, 0.5)}}));
    parchment(s.cr, kNickBox, 34, 1);
    s.save(out + "finale_nick_dlg.png");
  }
  {
    Surface s(kW, kH);
    // No dimming layer here: the picture stays transparent around the sheet and its shadow.
    parchment(s.cr, kBoardBox, 26, 2);
    s.save(out + "finale_score_dlg.png");
  }
}

// ---- the stone ----

void drawStone(const std::string& out) {
  const int n = 128;
  Surface s(n, n);
  cairo_t* cr = s.cr;
  // The 3 px left at the edge make room for the outline, which extends 1.5 px beyond the radius.
  const double c = n / 2.0, r = n / 2.0 - 3;
  ellipse(cr, c, c, r, r);
  fillGradient(cr, radialGradient(c - r * 0.35, c - r * 0.4, r * 0.1, c, c, r,
                                  {{0, hex(0xC8B89A)}, {0.55, hex(0x8C7A62)}, {1, hex(0x4A3E30)}}));
  cairo_save(cr);
  ellipse(cr, c, c, r, r);
  // Specks and cracks are placed over the whole square and may run past the disc; the clip trims
  // them to it.
  cairo_clip(cr);
  Rng rng(3);
  for (int i = 0; i < 60; ++i) {
    const double x = rng.range(4, n - 4), y = rng.range(4, n - 4), pr = rng.range(1.5, 5);
    ellipse(cr, x, y, pr, pr * 0.8);
    fillRgba(cr, rng.uniform() < 0.5 ? hex(0x2E261C, 0.35) : hex(0xE6D8BC, 0.3));
  }
  // Cracks, so that the stone's spin shows.
  for (int i = 0; i < 3; ++i) {
    double x = rng.range(20, n - 20), y = rng.range(20, n - 20);
    cairo_move_to(cr, x, y);
    for (int k = 0; k < 4; ++k) {
      x += rng.range(-16, 16);
      y += rng.range(-16, 16);
      cairo_line_to(cr, x, y);
    }
    strokeColor(cr, hex(0x2A2018, 0.7), 2);
  }
  cairo_restore(cr);
  ellipse(cr, c, c, r, r);
  strokeColor(cr, hex(0x2A2018), 3);
  s.save(out + "1_stone_rome.png");
}

// Each step has its own surfaces and seeds, so their order does not affect the pictures. Dropping
// a step makes the next run remove the files it used to write, as they are then missing from the
// new manifest.
void drawAll(const std::string& builtin) {
  const std::string out = builtin + "/assets/images/";
  drawBackground(out);
  drawLabel(out);
  drawDialogs(out);
  drawStone(out);
}

}  // namespace
}  // namespace orvanta::content_gen

int main(int argc, char** argv) {
  // The theme fonts are registered before drawAll is called, which the lettering in drawLabel
  // depends on.
  return orvanta::content_gen::generatorMain(argc, argv, "orvanta_gen_finale_pictures",
                                             orvanta::content_gen::drawAll);
}
