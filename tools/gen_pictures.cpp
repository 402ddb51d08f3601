// orvanta_gen_pictures <font folder> <built-in folder> <manifest>: draws the pictures of the main menu and
// the settings dialog into <built-in folder>/assets/images/.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/draw_kit.h"

namespace orvanta::content_gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------
// Shared pieces

// Gold lettering: glow, dark outline, vertical gold gradient, thin light rim at the top.
struct Lettering {
  // Callers fill this struct with designated initialisers, which must follow the order of
  // declaration, so moving a field breaks those calls. A field they leave out keeps the default
  // given here.
  TextStyle style;
  Rgba top = hex(0xFFF4B8), middle = hex(0xFFCB4A), bottom = hex(0xB8741A);
  Rgba outline = hex(0x2E1606);
  // Width of the visible border outside the letter. The stroke is drawn at twice this value
  // because it straddles the path, and the fill then covers the inner half.
  double outlineWidth = 4;
  // Alpha 0 switches the halo off in drawLettering, so a caller has to set both a visible colour
  // and a radius to get one.
  Rgba glowColor = hex(0xFFC850, 0.0);
  int glowRadius = 0;
  Rgba shadow = hex(0x000000, 0.55);
  double shadowDy = 3;
  int shadowRadius = 3;
  // Passed on to layoutPathCentred. The plate icon turns it on, while ordinary text keeps the
  // default.
  bool centreInk = false;
};

// Draws text around (cx, cy) in layers from back to front: halo, shadow, outline, gradient fill,
// light edge. One layout serves all the layers, so the letter shapes agree exactly. The order
// matters, since each layer hides the inner part of the one before it.
void drawLettering(Surface& c, const std::string& text, double cx, double cy, const Lettering& l) {
  PangoLayout* layout = makeLayout(c.cr, text, l.style);
  auto path = [&](cairo_t* cr) {
    layoutPathCentred(cr, layout, cx, cy, l.centreInk);
  };
  if (l.glowColor.a > 0)
    glow(c.cr, c.w, c.h, l.glowRadius, l.glowColor, [&](cairo_t* m) {
      path(m);
      // Stroking and then filling the same path gives the mask the silhouette of the outlined
      // letters. A mask of the bare letters would leave much of the halo hidden under the outline.
      cairo_set_line_width(m, l.outlineWidth * 2);
      cairo_stroke_preserve(m);
      cairo_fill(m);
    });
  if (l.shadow.a > 0)
    glow(c.cr, c.w, c.h, l.shadowRadius, l.shadow, [&](cairo_t* m) {
      // The shift has to come before the path is built, because cairo fixes path points with the
      // matrix in force when they are added.
      cairo_translate(m, 0, l.shadowDy);
      path(m);
      cairo_set_line_width(m, l.outlineWidth * 2);
      cairo_stroke_preserve(m);
      cairo_fill(m);
    });
  cairo_t* cr = c.cr;
  cairo_save(cr);
  // cairo_save does not cover the current path, so anything left over from earlier drawing would
  // otherwise join the letters and distort the extents measured below.
  cairo_new_path(cr);
  path(cr);
  double x1, y1, x2, y2;
  // Measures the letters themselves, without the outline, so the gold gradient runs from the top
  // of the highest letter to the bottom of the lowest one whatever the text is.
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (l.outlineWidth > 0) {
    setColor(cr, l.outline);
    cairo_set_line_width(cr, l.outlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  const auto fill = linearGradient(0, y1, 0, y2, {{0, l.top}, {0.5, l.middle}, {1, l.bottom}});
  cairo_set_source(cr, fill.get());
  // The path is kept because the clip that follows needs the same letter shapes.
  cairo_fill_preserve(cr);
  // A faint light edge on the upper side of every stroke.
  cairo_clip(cr);
  cairo_new_path(cr);
  // The letters are added 1.5 px lower and the matrix is then put back. The points already in the
  // path stay shifted, while the rectangle added next is not.
  cairo_translate(cr, 0, 1.5);
  path(cr);
  cairo_translate(cr, 0, -1.5);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Starts 10 px right of the letters and runs left to 10 px before them, so it encloses the whole
  // clip. Together with the shifted letters it forms a box with letter-shaped holes. For a bar
  // from y = 100 to 110 the hole covers 101.5 to 111.5, so only 100 to 101.5 turns light.
  cairo_rectangle(cr, x2 + 10, y1 - 10, -(x2 - x1) - 20, (y2 - y1) + 20);
  setColor(cr, hex(0xFFFFFF, 0.35));
  // The rule in force at cairo_fill is the one that counts. Even-odd makes the letters inside the
  // box count as holes, whichever way their contours run.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  // Drops the letter-shaped clip. Without this, later drawing on the same surface would show only
  // inside this text.
  cairo_restore(cr);
  g_object_unref(layout);
}

// Adds the path only, and the caller paints it. rx and ry are half the width and half the height.
void diamond(cairo_t* cr, double cx, double cy, double rx, double ry) {
  polygon(cr, {{cx - rx, cy}, {cx, cy - ry}, {cx + rx, cy}, {cx, cy + ry}});
}

// Vertical metal gradient for frames between y1 and y2. Callers pass a brightness from 0 to 1,
// which moves each stop towards its lighter partner. The top stop takes only 0.6 of it, so it
// stays short of pure white.
Pattern goldStroke(double y1, double y2, double brightness) {
  return linearGradient(0, y1, 0, y2,
                        {{0, mix(hex(0xFFE9A0), hex(0xFFFFFF), brightness * 0.6)},
                         {0.45, mix(hex(0xD9A040), hex(0xFFD870), brightness)},
                         {1, mix(hex(0x7A4A14), hex(0xB07A28), brightness)}});
}

// A thin gold rule across from x1 to x2, brightest in the middle.
Pattern fadingRule(double x1, double x2, double alpha) {
  // The end stops keep the gold hue and lose only their alpha, so the rule fades out without
  // changing colour. The caller supplies the rectangle and should give it the same x range, or the
  // fade will not end at its tips.
  return linearGradient(x1, 0, x2, 0, {{0, hex(0xFFD870, 0)}, {0.5, hex(0xFFD870, alpha)}, {1, hex(0xFFD870, 0)}});
}

// Fine grain like worked stone: many faint specks, the same every run.
void stoneGrain(cairo_t* cr, double x, double y, double w, double h, uint64_t seed, double strength) {
  // A generator of its own per call makes the pattern depend only on the seed and the area. Each
  // speck takes four draws (x, y, light or dark, alpha), so adding or removing one changes every
  // speck after it.
  Rng rng(seed);
  // One speck for every 40 square pixels. A menu plate body of 577 x 93 gets int(53661 / 40) =
  // 1341.
  int n = int(w * h / 40);
  for (int i = 0; i < n; ++i) {
    double px = x + rng.uniform() * w, py = y + rng.uniform() * h;
    bool light = rng.uniform() < 0.5;
    setColor(cr, light ? hex(0xFFE8C0, strength * rng.uniform()) : hex(0x000000, strength * 1.4 * rng.uniform()));
    // A speck that starts near the right or bottom edge can reach 1.2 px beyond the area, so
    // callers that need a sharp border set a clip first.
    cairo_rectangle(cr, px, py, 1.2, 1.2);
    cairo_fill(cr);
  }
}

// ---------------------------------------------------------------------------------------------
// Plate buttons of the main menu and the settings dialog

enum class ButtonState { normal, hover, pressed };

struct PlateStyle {
  double margin;     // room for the hover glow inside the picture
  double radius;
  double fontPx;
  // Distance from the edge of the body to the thin inner line. The diamonds are placed from it as
  // well.
  double frameInset;
  std::string icon;  // Material Icons glyph drawn before the label, or empty
  bool diamonds = true;
};

// Paints one button picture that fills the surface: halo or shadow, stone body, clipped surface
// effects, frames, then the label through drawLettering. The state picks the colours and the
// light, while the geometry stays the same except for the label shift, so the pictures of one
// button can replace each other in place.
void drawPlate(Surface& c, const std::string& label, ButtonState state, const PlateStyle& ps, uint64_t seed) {
  cairo_t* cr = c.cr;
  const double m = ps.margin;
  // The body is the surface less the margin on each side. A 591 x 107 picture with margin 7 gives
  // a body of 577 x 93 at (7, 7).
  const double x = m, y = m, w = c.w - 2 * m, h = c.h - 2 * m;
  const bool hover = state == ButtonState::hover, pressed = state == ButtonState::pressed;

  // A lit plate gets a golden halo, a resting one a dark shadow, and a pressed one neither, so it
  // looks sunk. The lower limits keep the blur radius at 2 or 1 even when the margin is 0.
  if (hover)
    glow(cr, c.w, c.h, int(std::max(2.0, m * 0.6)), hex(0xFFD24A, 0.95), [&](cairo_t* g) {
      roundedRect(g, x - 1, y - 1, w + 2, h + 2, ps.radius + 1);
      cairo_fill(g);
    });
  else if (!pressed)
    glow(cr, c.w, c.h, int(std::max(1.0, m * 0.5)), hex(0x000000, 0.55), [&](cairo_t* g) {
      roundedRect(g, x, y + 2, w, h, ps.radius);
      cairo_fill(g);
    });

  // Body: dark bronze stone, lighter when lit, darker when pressed.
  Rgba top = hex(0x6E4C2A), mid = hex(0x4A3019), bot = hex(0x2C1C0E);
  // The commas join three assignments into one statement, so the condition governs all three
  // colours. Replacing them with semicolons would make the last two unconditional.
  if (hover) top = hex(0x94683A), mid = hex(0x664222), bot = hex(0x3C2612);
  if (pressed) top = hex(0x2E1F10), mid = hex(0x3A2715), bot = hex(0x24170B);
  roundedRect(cr, x, y, w, h, ps.radius);
  fillGradient(cr, linearGradient(0, y, 0, y + h, {{0, top}, {0.55, mid}, {1, bot}}));

  // The grain, sheen and warm light are rectangular or cover the whole surface. The clip stops
  // them at the rounded corners and keeps them out of the margin.
  cairo_save(cr);
  roundedRect(cr, x, y, w, h, ps.radius);
  cairo_clip(cr);
  stoneGrain(cr, x, y, w, h, seed, pressed ? 0.05 : 0.08);
  if (pressed) {
    // Inset: a shadow falls from the upper edge.
    paintGradient(cr, linearGradient(0, y, 0, y + h * 0.45, {{0, hex(0x000000, 0.6)}, {1, hex(0x000000, 0)}}));
  } else {
    // Soft sheen over the upper half.
    cairo_rectangle(cr, x, y, w, h * 0.5);
    fillGradient(
        cr, linearGradient(0, y, 0, y + h * 0.5, {{0, hex(0xFFF0C8, hover ? 0.22 : 0.12)}, {1, hex(0xFFF0C8, 0)}}));
  }
  if (hover) {
    // Warm light from within.
    paintGradient(cr, radialGradient(x + w / 2, y + h / 2, 0, x + w / 2, y + h / 2, w / 2,
                                     {{0, hex(0xFFD060, 0.28)}, {1, hex(0xFFD060, 0)}}));
  }
  cairo_restore(cr);

  // Frames: a gold rim and a thin inner line with diamonds at both ends.
  double bright = hover ? 1.0 : pressed ? 0.0 : 0.45;
  // Scales with the height but never drops below 2 px: a body 93 high gives 2.79, one 65 high
  // would give 1.95 and gets 2.
  double frameW = std::max(2.0, h * 0.03);
  const auto gold = goldStroke(y, y + h, bright);
  // Moved in by half the line width, with the radius reduced to match, so the outer edge of the
  // stroke falls exactly on the edge of the body.
  roundedRect(cr, x + frameW / 2, y + frameW / 2, w - frameW, h - frameW, ps.radius - frameW / 2);
  strokeGradient(cr, gold, frameW);
  double in = ps.frameInset;
  cairo_set_line_width(cr, std::max(1.0, frameW * 0.45));
  Rgba line = pressed ? hex(0xB08440, 0.5) : hex(0xF0C868, hover ? 0.85 : 0.6);
  setColor(cr, line);
  // The radius shrinks with the inset to keep the two frames concentric. The floor of 2 covers an
  // inset close to or larger than the plate's radius.
  roundedRect(cr, x + in, y + in, w - 2 * in, h - 2 * in, std::max(2.0, ps.radius - in));
  cairo_stroke(cr);
  // Half-width of a diamond, 10.23 px for a body 93 high. Its centre lies 1.6 times that inside
  // the inner line, so the tip keeps clear of the line.
  double dy = y + h / 2, dr = h * 0.11;
  for (double dx : {x + in + dr * 1.6, x + w - in - dr * 1.6}) {
    if (!ps.diamonds) break;
    diamond(cr, dx, dy, dr, dr * 1.5);
    fillGradientStroke(cr, gold, hex(0x2E1606, 0.8), 1);
  }

  // Label (and icon), pushed down and dimmed when pressed.
  double shift = pressed ? h * 0.03 + 1 : 0;
  Lettering l;
  l.style.px = ps.fontPx;
  l.outlineWidth = std::max(1.5, ps.fontPx * 0.06);
  l.shadowDy = std::max(1.0, ps.fontPx * 0.05);
  // Only the lit state sets a glow colour. The resting and pressed states keep the default alpha
  // of 0, so drawLettering skips their halo.
  if (hover) {
    l.top = hex(0xFFFFF0);
    l.middle = hex(0xFFE27A);
    l.bottom = hex(0xD8962A);
    l.glowColor = hex(0xFFD860, 0.55);
    l.glowRadius = int(ps.fontPx * 0.25);
  } else if (pressed) {
    l.top = hex(0xE0C078);
    l.middle = hex(0xC0902E);
    l.bottom = hex(0x8A5A16);
  }
  std::string text = label;
  double cx = c.w / 2.0, cy = c.h / 2.0 + shift;
  // With an icon, the icon, gap and text are centred as one group. At 26 px the icon takes 29.9
  // and the gap 7.8. A text 130 wide makes 167.7 in all, so in a picture 262 wide the group starts
  // at 47.15, with the icon centred near 62.1 and the text near 149.9.
  if (!ps.icon.empty()) {
    // The label is measured with the size it will be drawn in. A different style here would push
    // the group off centre.
    TextStyle probe = l.style;
    PangoLayout* lay = makeLayout(cr, text, probe);
    double tw = layoutInkWidth(lay);
    g_object_unref(lay);
    double iconPx = ps.fontPx * 1.15, gap = ps.fontPx * 0.3;
    double total = iconPx + gap + tw;
    Lettering il = l;
    il.style.family = "Material Icons";
    il.style.weight = 400;
    il.style.px = iconPx;
    il.centreInk = true;
    double icx = cx - total / 2 + iconPx / 2;
    drawLettering(c, ps.icon, icx, cy, il);
    // Changed only after the icon is placed, because both positions are worked out from the
    // original centre.
    cx = cx - total / 2 + iconPx + gap + tw / 2;
  }
  drawLettering(c, text, cx, cy, l);
}

// ---------------------------------------------------------------------------------------------
// Main menu background: an ancient land at sunset

constexpr int kW = 1672, kH = 941;
// Height in the start picture where sky meets ground. The monuments stand on it, and the desert
// painted later starts there.
constexpr double kHorizon = 612;

// Distance effect: the larger the haze, the more a colour gives way to the warm tone of the
// horizon. Monuments take one haze value for all their parts, so each reads as standing at a
// single depth.
Rgba hazed(Rgba c, double haze) { return mix(c, hex(0xE89A64), haze); }

void pyramid(cairo_t* cr, double left, double right, double apexX, double apexY, double base, double haze) {
  // Foot of the edge between the two faces, 12% of the base to the right of the apex. For a base
  // from 150 to 590 and an apex at 375 it is 427.8, which leaves 277.8 px of lit face and 162.2 px
  // of shade.
  double ridge = apexX + (right - left) * 0.12;  // seen a little from the left
  setColor(cr, hazed(hex(0xC27A44), haze));      // sunlit face
  polygon(cr, {{left, base}, {apexX, apexY}, {ridge, base}});
  cairo_fill(cr);
  setColor(cr, hazed(hex(0x6A3A2E), haze));  // face in shade
  polygon(cr, {{ridge, base}, {apexX, apexY}, {right, base}});
  cairo_fill(cr);
  // Courses of stone as faint lines on the lit face.
  cairo_save(cr);
  // The earlier fill used up the path, so the lit triangle is built again as a clip. The course
  // lines can then run the full width and still end at its edges.
  polygon(cr, {{left, base}, {apexX, apexY}, {ridge, base}});
  cairo_clip(cr);
  // Moves halfway from the given haze to full haze, for example 0.45 to 0.725, so the lines stay
  // fainter than the face they lie on.
  setColor(cr, hazed(hex(0x8A4E30), haze + (1 - haze) * 0.5));
  cairo_set_line_width(cr, 1);
  for (double yy = base - 9; yy > apexY; yy -= 9) {
    cairo_move_to(cr, left, yy);
    cairo_line_to(cr, right, yy);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Builds five tiers from the ground up, then lays the stair and the shrine over them. cx is the
// middle and base the ground line. Sizes are fixed, so only position and haze vary.
void ziggurat(cairo_t* cr, double cx, double base, double haze) {
  double w = 360, tierH = 34;
  for (int i = 0; i < 5; ++i) {
    double y = base - (i + 1) * tierH;
    // Each tier is 62 px narrower than the one below: 360, 298, 236, 174, 112.
    double tw = w - i * 62;
    // Battered walls: each tier narrows a little towards its top.
    setColor(cr, hazed(hex(0x7A4434), haze));
    polygon(cr, {{cx - tw / 2, y + tierH}, {cx - tw / 2 + 6, y}, {cx + tw / 2 - 6, y}, {cx + tw / 2, y + tierH}});
    cairo_fill(cr);
    setColor(cr, hazed(hex(0xB86C42), haze));  // lit left side of the tier
    polygon(cr, {{cx - tw / 2, y + tierH}, {cx - tw / 2 + 6, y}, {cx - tw / 2 + 26, y}, {cx - tw / 2 + 20, y + tierH}});
    cairo_fill(cr);
    // Pilasters.
    setColor(cr, hazed(hex(0x5E3228), haze));
    // Starts at 34 to clear the lit strip, which reaches 26 px in, and stops short of the sloping
    // right edge. All pilasters of a tier gather in one path and are filled together.
    for (double px = cx - tw / 2 + 34; px < cx + tw / 2 - 20; px += 22) {
      cairo_rectangle(cr, px, y + 5, 4, tierH - 5);
    }
    cairo_fill(cr);
  }
  // The great stair up the middle.
  setColor(cr, hazed(hex(0xC98250), haze));
  // Climbs four of the five tiers, 136 px, and narrows from a half-width of 26 to 10. The step
  // lines below use 26 - 16 * t, the same slope, so they end on the edges of the stair.
  polygon(cr, {{cx - 26, base}, {cx - 10, base - 4 * tierH}, {cx + 10, base - 4 * tierH}, {cx + 26, base}});
  cairo_fill(cr);
  setColor(cr, hazed(hex(0x8A4E34), haze));
  cairo_set_line_width(cr, 1);
  for (double yy = base - 5; yy > base - 4 * tierH; yy -= 6) {
    double t = (base - yy) / (4 * tierH);
    double half = 26 - 16 * t;
    cairo_move_to(cr, cx - half, yy);
    cairo_line_to(cr, cx + half, yy);
  }
  cairo_stroke(cr);
  // Shrine on top.
  double ty = base - 5 * tierH;
  setColor(cr, hazed(hex(0x6A3A2C), haze));
  cairo_rectangle(cr, cx - 38, ty - 40, 76, 40);
  cairo_fill(cr);
  setColor(cr, hazed(hex(0xA8603C), haze));
  cairo_rectangle(cr, cx - 38, ty - 40, 16, 40);
  cairo_fill(cr);
  // Less haze than the walls get, so the doorway stays the darkest part of the shrine.
  setColor(cr, hazed(hex(0x2A1410), haze * 0.6));
  cairo_rectangle(cr, cx - 7, ty - 24, 14, 24);
  cairo_fill(cr);
}

void palm(cairo_t* cr, double x, double base, double height, double lean, Rgba color) {
  setColor(cr, color);
  // A positive lean moves the crown to the right of the foot, a negative one to the left.
  double topX = x + lean, topY = base - height;
  // Trunk: tapering, gently bent.
  cairo_move_to(cr, x - 6, base);
  // The trunk is 12 px wide at the foot and 5 px at the crown whatever the height, so a much
  // taller palm would look thin.
  cairo_curve_to(cr, x - 5, base - height * 0.4, topX - 4 + lean * 0.2, topY + height * 0.3, topX - 2.5, topY);
  cairo_line_to(cr, topX + 2.5, topY);
  cairo_curve_to(cr, topX + 4 + lean * 0.2, topY + height * 0.3, x + 5, base - height * 0.4, x + 6, base);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Fronds: drooping leaves.
  const double angles[] = {-170, -140, -110, -70, -40, -10, 200};
  int i = 0;
  for (double a : angles) {
    // Since 37 % 3 is 1, the factor runs through 0.42, 0.50 and 0.58 in turn. A palm 70 high gets
    // leaves of 29.4, 35 and 40.6 px, which avoids an even star shape.
    double r = height * (0.42 + 0.08 * ((i++ * 37) % 3));
    double ra = a * kPi / 180;
    // Halving the rise and adding 0.45 r makes the tips hang. At -110 degrees the tip ends only
    // about 0.02 r above the crown, at -10 degrees about 0.36 r below it.
    double ex = topX + std::cos(ra) * r, ey = topY + std::sin(ra) * r * 0.5 + r * 0.45;
    double mx = topX + std::cos(ra) * r * 0.55, my = topY + std::sin(ra) * r * 0.55 - r * 0.05;
    cairo_move_to(cr, topX, topY);
    cairo_curve_to(cr, mx, my - 7, ex, ey - 5, ex, ey);
    cairo_curve_to(cr, ex, ey - 1, mx, my + 5, topX, topY + 3);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
}

struct ColumnLight {
  // Tones of one stone under light from the left. Across a shaft they run mid, lit, mid, shade.
  Rgba shade, mid, lit;
};

void column(cairo_t* cr, double x, double top, double bottom, double width, bool broken, uint64_t seed,
            const ColumnLight& cl) {
  // x is the left edge of the column, not its middle. A broken column has no capital, so its shaft
  // starts at top. For width 120, top 84 and bottom 951, the capital is 66 high, the shaft runs
  // from 150 to 909 and the base takes the last 42.
  double capH = broken ? 0 : width * 0.55;
  double shaftTop = top + capH, baseH = width * 0.35;
  double shaftBottom = bottom - baseH;
  // Shaft, shaded as a cylinder lit from the left.
  const auto shaft = linearGradient(x, 0, x + width, 0, {{0, cl.mid}, {0.28, cl.lit}, {0.62, cl.mid}, {1, cl.shade}});
  double inset = width * 0.06;
  if (broken) {
    Rng rng(seed);
    cairo_move_to(cr, x + inset, shaftBottom);
    // The broken rim wanders around top and can rise 25 px above it, which is why the effects
    // below start 40 px higher.
    cairo_line_to(cr, x + inset, top + rng.range(0, 30));
    int steps = 7;
    for (int i = 1; i < steps; ++i)
      cairo_line_to(cr, x + inset + (width - 2 * inset) * i / steps, top + rng.range(-25, 45));
    cairo_line_to(cr, x + width - inset, top + rng.range(10, 60));
    cairo_line_to(cr, x + width - inset, shaftBottom);
    cairo_close_path(cr);
  } else {
    cairo_rectangle(cr, x + inset, shaftTop, width - 2 * inset, shaftBottom - shaftTop);
  }
  cairo_set_source(cr, shaft.get());
  // Keeps the shaft outline as the clip for flutes, grain and cracks, so these follow the jagged
  // rim too.
  cairo_fill_preserve(cr);
  // Flutes.
  cairo_save(cr);
  cairo_clip(cr);
  int flutes = 9;
  // Divides the shaft into nine strips, giving eight grooves. Each is a dark line with a thin
  // light one to its right.
  for (int i = 1; i < flutes; ++i) {
    double fx = x + inset + (width - 2 * inset) * i / flutes;
    setColor(cr, hex(0x000000, 0.22));
    cairo_rectangle(cr, fx - 1.5, top - 40, 3, bottom - top + 40);
    cairo_fill(cr);
    setColor(cr, hex(0xFFE0B0, 0.10));
    cairo_rectangle(cr, fx + 1.5, top - 40, 1.5, bottom - top + 40);
    cairo_fill(cr);
  }
  // The grain and the cracks derive their own seeds from the column's seed, so drawing more rim
  // points would not move them. Seed 3 gives 22 and 44.
  stoneGrain(cr, x, top - 40, width, bottom - top + 40, seed * 7 + 1, 0.10);
  // Cracks.
  Rng rng(seed * 13 + 5);
  setColor(cr, hex(0x1A0C06, 0.45));
  cairo_set_line_width(cr, 1.4);
  for (int k = 0; k < 3; ++k) {
    // The start range needs a column more than 180 px high, or its limits change places. Five
    // steps of at most 22 px add up to 110, so a crack ends above bottom - 10.
    double cx = x + rng.range(0.2, 0.8) * width, cy = rng.range(top + 60, bottom - 120);
    cairo_move_to(cr, cx, cy);
    for (int s = 0; s < 5; ++s) {
      cx += rng.range(-8, 8);
      cy += rng.range(8, 22);
      cairo_line_to(cr, cx, cy);
    }
    cairo_stroke(cr);
  }
  // The clip has to go before the capital and base are drawn, because both are wider than the
  // shaft and would be cut off at its sides.
  cairo_restore(cr);
  auto slab = [&](double sx, double sy, double sw, double sh) {
    cairo_rectangle(cr, sx, sy, sw, sh);
    fillGradient(cr, linearGradient(sx, 0, sx + sw, 0, {{0, cl.mid}, {0.3, cl.lit}, {1, cl.shade}}));
    setColor(cr, hex(0x000000, 0.35));
    cairo_rectangle(cr, sx, sy + sh - 3, sw, 3);
    cairo_fill(cr);
  };
  if (!broken) {
    // Doric capital: abacus over a flaring echinus.
    slab(x - width * 0.14, top, width * 1.28, capH * 0.42);
    cairo_move_to(cr, x - width * 0.08, top + capH * 0.42);
    cairo_line_to(cr, x + width * 1.08, top + capH * 0.42);
    cairo_curve_to(cr, x + width * 1.02, top + capH * 0.8, x + width - inset, top + capH * 0.9, x + width - inset,
                   shaftTop);
    cairo_line_to(cr, x + inset, shaftTop);
    cairo_curve_to(cr, x + inset, top + capH * 0.9, x - width * 0.02, top + capH * 0.8, x - width * 0.08,
                   top + capH * 0.42);
    cairo_close_path(cr);
    fillGradient(cr, linearGradient(x, 0, x + width, 0, {{0, cl.mid}, {0.3, cl.lit}, {1, cl.shade}}));
  }
  // The two base slabs take 0.45 and 0.55 of the base height, so they meet without a gap and end
  // exactly at bottom.
  slab(x - width * 0.05, shaftBottom, width * 1.1, baseH * 0.45);
  slab(x - width * 0.14, shaftBottom + baseH * 0.45, width * 1.28, baseH * 0.55);
}

// Paints the scene from the far distance to the front, each layer covering the feet and rough
// edges of the one behind. Moving a block changes what hides what. The title comes last, after the
// vignette, so it is not darkened.
void drawStart(const std::string& out) {
  Surface c(kW, kH);
  cairo_t* cr = c.cr;

  // Sky.
  cairo_rectangle(cr, 0, 0, kW, kHorizon + 2);
  // The sky reaches 2 px below the horizon, and the desert painted later covers the overlap, so no
  // seam shows between them.
  fillGradient(cr, linearGradient(0, 0, 0, kHorizon,
                                  {{0.00, hex(0x1B1738)},
                                   {0.28, hex(0x3E2A58)},
                                   {0.55, hex(0x9A4458)},
                                   {0.80, hex(0xDE7E4C)},
                                   {1.00, hex(0xF7C470)}}));

  // Stars fading towards the glow.
  Rng stars(11);
  for (int i = 0; i < 170; ++i) {
    // The product of two random numbers averages a quarter, so the stars crowd towards the top, at
    // about 82 px on average out of 330.
    double x = stars.uniform() * kW, y = stars.uniform() * stars.uniform() * 330;
    // Fades to nothing at y = 330. A star at 165 keeps half of its random strength.
    double a = (1 - y / 330) * stars.range(0.25, 0.85);
    setColor(cr, hex(0xFFF4DC, a));
    cairo_arc(cr, x, y, stars.range(0.6, 1.7), 0, 2 * kPi);
    cairo_fill(cr);
  }

  // Sun low over the pyramids, with a broad glow and faint rays.
  const double sunX = 470, sunY = 470, sunR = 62;
  cairo_rectangle(cr, 0, 0, kW, kHorizon + 2);
  fillGradient(cr, radialGradient(sunX, sunY, sunR * 0.6, sunX, sunY, 520,
                                  {{0, hex(0xFFE6A0, 0.75)}, {0.25, hex(0xFFB864, 0.35)}, {1, hex(0xFF9050, 0)}}));
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kW, kHorizon);
  cairo_clip(cr);
  for (int i = 0; i < 24; ++i) {
    // The 24 rays stand 15 degrees apart and are 0.07 rad, about 4 degrees, wide. Their sides run
    // 700 px but the light is gone at 640, so the straight outer ends never show.
    double a0 = i * 2 * kPi / 24 + 0.05, a1 = a0 + 0.07;
    polygon(cr, {{sunX, sunY},
                 {sunX + std::cos(a0) * 700, sunY + std::sin(a0) * 700},
                 {sunX + std::cos(a1) * 700, sunY + std::sin(a1) * 700}});
    fillGradient(cr,
                 radialGradient(sunX, sunY, sunR, sunX, sunY, 640, {{0, hex(0xFFE0A0, 0.09)}, {1, hex(0xFFE0A0, 0)}}));
  }
  cairo_restore(cr);
  cairo_arc(cr, sunX, sunY, sunR, 0, 2 * kPi);
  // The bright centre sits 14 px up and to the left of the middle, which makes the disc look
  // round.
  fillGradient(cr, radialGradient(sunX - 14, sunY - 14, 4, sunX, sunY, sunR,
                                  {{0, hex(0xFFFDF0)}, {0.7, hex(0xFFEBB0)}, {1, hex(0xFFC870)}}));

  // Long clouds lit from below.
  const auto cloudLight =
      linearGradient(0, 300, 0, 520, {{0, hex(0x7A4470, 0.75)}, {0.6, hex(0xE08A70, 0.8)}, {1, hex(0xFFC890, 0.85)}});
  // The gradient is laid out in picture coordinates, so the tint of a cloud depends on its height:
  // violet near y = 300, close to orange by 430.
  glowPattern(cr, kW, kH, 7, cloudLight.get(), [](cairo_t* m) {
    struct Cloud { double x, y, w, h; };
    const Cloud clouds[] = {{140, 400, 260, 12},  {300, 385, 180, 9},  {760, 356, 300, 10}, {980, 372, 220, 8},
                            {1210, 330, 340, 13}, {1390, 352, 200, 8}, {620, 430, 160, 7},  {1500, 420, 150, 7}};
    for (const auto& cl : clouds) {
      ellipse(m, cl.x, cl.y, cl.w / 2, cl.h / 2);
      cairo_fill(m);
    }
  });

  // Far hills in the haze.
  setColor(cr, hex(0xB8646A, 0.55));
  cairo_move_to(cr, 0, kHorizon);
  for (int x = 0; x <= kW; x += 8) {
    // Three waves of different length keep the skyline from repeating visibly. It can dip as much
    // as 3 px below the horizon, where the desert covers it.
    double y = kHorizon - 18 - 10 * std::sin(x * 0.006) - 7 * std::sin(x * 0.017 + 1.3) - 4 * std::sin(x * 0.041);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, kW, kHorizon);
  cairo_close_path(cr);
  cairo_fill(cr);

  // Monuments: pyramids to the west under the sun, a ziggurat to the east, an obelisk, palms.
  pyramid(cr, 590, 860, 720, 520, kHorizon, 0.62);
  // Of the three, this largest pyramid has the least haze and so looks nearest. The next one is
  // drawn after it and overlaps its left foot between 150 and 250.
  pyramid(cr, 150, 590, 375, 402, kHorizon, 0.45);
  pyramid(cr, 40, 250, 145, 522, kHorizon, 0.55);
  ziggurat(cr, 1300, kHorizon, 0.5);
  setColor(cr, hazed(hex(0x6A3A2E), 0.45));
  polygon(cr, {{1512, kHorizon}, {1518, 470}, {1524, 458}, {1530, 470}, {1536, kHorizon}});
  cairo_fill(cr);
  Rgba palmFar = hazed(hex(0x3A2020), 0.5);
  // The feet stand 2 px below the horizon, so the sand hides where the trunks end.
  palm(cr, 905, kHorizon + 2, 70, 8, palmFar);
  palm(cr, 935, kHorizon + 2, 52, -6, palmFar);
  palm(cr, 1090, kHorizon + 2, 64, -10, palmFar);

  // Desert: warm near the horizon, dark towards the viewer.
  cairo_rectangle(cr, 0, kHorizon, kW, kH - kHorizon);
  fillGradient(cr,
               linearGradient(0, kHorizon, 0, kH,
                              {{0, hex(0xD08A52)}, {0.25, hex(0xA8643A)}, {0.7, hex(0x5E3420)}, {1, hex(0x2A160E)}}));
  // Sunlight on the sand below the sun.
  cairo_save(cr);
  // Scales around the horizon instead of the top of the picture, by moving it to the origin and
  // back. The circle of radius 420 becomes a pool of light 420 px to each side but only 105 px
  // deep.
  cairo_translate(cr, 0, kHorizon);
  cairo_scale(cr, 1, 0.25);
  cairo_translate(cr, 0, -kHorizon);
  cairo_rectangle(cr, 0, kHorizon, kW, 800);
  fillGradient(
      cr, radialGradient(sunX, kHorizon, 10, sunX, kHorizon, 420, {{0, hex(0xFFD890, 0.55)}, {1, hex(0xFFD890, 0)}}));
  cairo_restore(cr);
  // Dune ridges: a lit crest and a shaded lee, kept away from the middle where the buttons are.
  struct Dune { double x0, x1, y, amp; };
  const Dune dunes[] = {{-80, 520, 700, 30}, {1160, 1760, 690, 26}, {-100, 480, 820, 40}, {1200, 1780, 830, 44}};
  for (const auto& d : dunes) {
    cairo_move_to(cr, d.x0, d.y + d.amp);
    // The crest is a curve whose ends close along a straight line at y + amp. The gradient reaches
    // alpha 0 at that line, so the flat underside stays invisible.
    cairo_curve_to(cr, d.x0 + (d.x1 - d.x0) * 0.3, d.y - d.amp, d.x0 + (d.x1 - d.x0) * 0.6, d.y - d.amp * 0.6, d.x1,
                   d.y + d.amp);
    cairo_close_path(cr);
    fillGradient(cr,
                 linearGradient(0, d.y - d.amp, 0, d.y + d.amp, {{0, hex(0xE8A868, 0.55)}, {1, hex(0x6A3A22, 0.0)}}));
  }
  // A calm, slightly darker hollow behind the buttons keeps them readable.
  cairo_save(cr);
  // Squashes around the point (840, 690), which turns the radius of 420 into 231 px of height. The
  // tall rectangle still covers the whole ellipse after the scaling.
  cairo_translate(cr, 840, 690);
  cairo_scale(cr, 1.0, 0.55);
  cairo_translate(cr, -840, -690);
  cairo_rectangle(cr, 0, 0, kW, 2 * kH);
  fillGradient(cr, radialGradient(840, 690, 40, 840, 690, 420, {{0, hex(0x1A0C06, 0.35)}, {1, hex(0x1A0C06, 0)}}));
  cairo_restore(cr);

  // Foreground: columns on both sides with a fallen block and stones.
  ColumnLight cl{hex(0x24130C), hex(0x5A3624), hex(0xB77A50)};
  // Architrave over the left column.
  setColor(cr, hex(0x000000, 0.35));
  // Shadow strip from 82 to 96, laid down first. The stone ends at 84 and covers its top, and the
  // column then hides the part across its own width.
  cairo_rectangle(cr, 0, 82, 290, 14);
  cairo_fill(cr);
  polygon(cr, {{0, 28}, {276, 28}, {262, 48}, {282, 60}, {270, 84}, {0, 84}});
  fillGradient(cr, linearGradient(0, 30, 0, 90, {{0, hex(0x9A6442)}, {1, hex(0x4A2A1A)}}));
  stoneGrain(cr, 0, 28, 280, 56, 99, 0.10);
  // The column's top matches the underside of the architrave at y = 84, so change both together.
  // Its bottom lies 10 px below the picture, which makes it look closer to the viewer.
  column(cr, 60, 84, kH + 10, 120, false, 3, cl);
  column(cr, 1500, 250, kH + 10, 116, true, 5, cl);
  // Fallen drum of a column and loose stones.
  auto block = [&](double x, double y, double w, double h, double rot, uint64_t seed) {
    cairo_save(cr);
    // With the origin moved to the middle of the block, the rotation turns it in place. The angle
    // is in radians, and the shading tilts with the stone.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rot);
    roundedRect(cr, -w / 2, -h / 2, w, h, std::min(w, h) * 0.18);
    fillGradient(cr,
                 linearGradient(0, -h / 2, 0, h / 2, {{0, hex(0xB07850)}, {0.4, hex(0x6A4028)}, {1, hex(0x2A160C)}}));
    stoneGrain(cr, -w / 2, -h / 2, w, h, seed, 0.12);
    cairo_restore(cr);
  };
  block(1390, 900, 190, 70, -0.06, 21);
  block(1620, 905, 120, 60, 0.08, 22);
  block(265, 918, 110, 46, 0.05, 23);
  block(330, 930, 60, 30, -0.2, 24);
  // Grass tufts at the columns' feet.
  Rng grass(77);
  setColor(cr, hex(0x2A1A0C, 0.9));
  cairo_set_line_width(cr, 2);
  for (double gx : {40.0, 200.0, 1460.0, 1650.0}) {
    for (int i = 0; i < 12; ++i) {
      double bx = gx + grass.range(-30, 30), len = grass.range(18, 46), lean = grass.range(-14, 14);
      cairo_move_to(cr, bx, kH);
      // Each blade rises from the lower picture edge and bends most near its tip, up to 14 px to
      // either side.
      cairo_curve_to(cr, bx, kH - len * 0.5, bx + lean * 0.5, kH - len * 0.8, bx + lean, kH - len);
      cairo_stroke(cr);
    }
  }
  // Birds.
  setColor(cr, hex(0x2A1426, 0.75));
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  struct Bird { double x, y, s; };
  for (const Bird& b : {Bird{1000, 430, 12}, Bird{1036, 446, 9}, Bird{972, 452, 7}, Bird{1068, 420, 6}}) {
    // s is half the wingspan. Both wings meet at (x, y), slightly below the tips.
    cairo_move_to(cr, b.x - b.s, b.y - b.s * 0.2);
    cairo_curve_to(cr, b.x - b.s * 0.6, b.y - b.s * 0.55, b.x - b.s * 0.2, b.y - b.s * 0.4, b.x, b.y);
    cairo_curve_to(cr, b.x + b.s * 0.2, b.y - b.s * 0.4, b.x + b.s * 0.6, b.y - b.s * 0.55, b.x + b.s, b.y - b.s * 0.2);
    cairo_stroke(cr);
  }

  // Vignette.
  paintGradient(cr, radialGradient(kW / 2.0, kH / 2.0, 380, kW / 2.0, kH / 2.0, 1020,
                                   {{0, hex(0x000000, 0)}, {1, hex(0x000000, 0.55)}}));

  // Title with an ornamental rule beneath.
  const Lettering title{.style = {.px = 150, .letterSpacing = 6},
                        .outlineWidth = 5,
                        .glowColor = hex(0xFFB840, 0.55),
                        .glowRadius = 18,
                        .shadowDy = 7,
                        .shadowRadius = 6};
  drawLettering(c, "Орванта", kW / 2.0, 200, title);
  cairo_rectangle(cr, kW / 2.0 - 330, 318, 660, 2.5);
  // Takes the same ends as the rectangle, so the light runs out exactly at its tips.
  fillGradient(cr, fadingRule(kW / 2.0 - 330, kW / 2.0 + 330, 0.95));
  diamond(cr, kW / 2.0, 319, 11, 11);
  fillStroke(cr, hex(0xFFD870), hex(0x3A1C08), 1.5);
  const Lettering sub{.style = {.weight = 400, .px = 30, .letterSpacing = 4},
                      .top = hex(0xFFF4D8),
                      .middle = hex(0xFFE2A8),
                      .bottom = hex(0xE8B878),
                      .outlineWidth = 1.2,
                      .shadowDy = 2};
  drawLettering(c, "путешествие по древнему миру", kW / 2.0, 364, sub);

  c.save(out);
}

// ---------------------------------------------------------------------------------------------
// Settings dialog

void drawSettingsBackground(const std::string& out) {
  // Layers a dark hall from back to front: wall, floor, columns, braziers, then the panel with its
  // title and separators. The separators are placed to suit the dialog shown on top, so its row
  // layout and the numbers here have to change together.
  Surface c(kW, kH);
  cairo_t* cr = c.cr;
  // A dim temple hall lit by two braziers.
  paintGradient(cr, linearGradient(0, 0, 0, kH, {{0, hex(0x140C08)}, {0.6, hex(0x2A1A10)}, {1, hex(0x120A06)}}));
  // Floor with receding joints.
  double floorY = 760;
  cairo_rectangle(cr, 0, floorY, kW, kH - floorY);
  fillGradient(cr, linearGradient(0, floorY, 0, kH, {{0, hex(0x3A2416)}, {1, hex(0x1A0E08)}}));
  setColor(cr, hex(0x000000, 0.35));
  cairo_set_line_width(cr, 1.5);
  for (int i = -12; i <= 12; ++i) {
    // The joints are 40 px apart at the wall and 190 px apart at the lower edge, which gives the
    // floor its depth. The cross joints do the same with gaps of 30, 40 and 55 px.
    cairo_move_to(cr, kW / 2.0 + i * 40, floorY);
    cairo_line_to(cr, kW / 2.0 + i * 190, kH);
  }
  for (double y : {790.0, 830.0, 885.0}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kW, y);
  }
  cairo_stroke(cr);
  // Two rows of columns fading into the dark.
  ColumnLight near{hex(0x1A0E08), hex(0x3E2618), hex(0x8A5A3A)};
  ColumnLight far{hex(0x160C07), hex(0x2A1A10), hex(0x4E3422)};
  // Each pair mirrors around the middle of the picture: 1672 - 300 - 70 = 1302, and 1672 - 70 -
  // 110 = 1492. The far pair is smaller, darker and ends on the floor, the near pair runs past the
  // lower edge.
  column(cr, 300, 140, floorY + 20, 70, false, 41, far);
  column(cr, 1302, 140, floorY + 20, 70, false, 42, far);
  column(cr, 70, 60, kH + 10, 110, false, 43, near);
  column(cr, 1492, 60, kH + 10, 110, false, 44, near);
  // Braziers' warm light.
  for (double bx : {215.0, 1457.0}) {
    // The light goes over the columns already painted but under the tripod and bowl, which keep
    // their own dark colours.
    paintGradient(cr, radialGradient(bx, 640, 10, bx, 640, 520,
                                     {{0, hex(0xFFA040, 0.45)}, {0.4, hex(0xE07020, 0.15)}, {1, hex(0xE07020, 0)}}));
    // Bowl on a tripod.
    setColor(cr, hex(0x1A0E06));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, bx, 690);
    cairo_line_to(cr, bx - 34, floorY + 40);
    cairo_move_to(cr, bx, 690);
    cairo_line_to(cr, bx + 34, floorY + 40);
    cairo_move_to(cr, bx, 690);
    cairo_line_to(cr, bx, floorY + 46);
    cairo_stroke(cr);
    cairo_move_to(cr, bx - 52, 655);
    // With both control points at 700 the bowl's lowest point is 688.75, just above y = 690 where
    // the three legs meet.
    cairo_curve_to(cr, bx - 48, 700, bx + 48, 700, bx + 52, 655);
    cairo_close_path(cr);
    fillGradient(
        cr, linearGradient(bx - 50, 0, bx + 50, 0, {{0, hex(0x6A4020)}, {0.35, hex(0xC88A48)}, {1, hex(0x3A200E)}}));
    // Flame.
    glow(cr, kW, kH, 10, hex(0xFFB040, 0.9), [&](cairo_t* m) {
      // A larger flame shape, blurred, serves as the halo. The sharp flame drawn next is smaller
      // and its tip sits 22 px lower, so glow remains visible all around it.
      cairo_move_to(m, bx - 40, 655);
      cairo_curve_to(m, bx - 40, 610, bx - 10, 600, bx - 4, 560);
      cairo_curve_to(m, bx + 12, 590, bx + 40, 610, bx + 40, 655);
      cairo_close_path(m);
      cairo_fill(m);
    });
    cairo_move_to(cr, bx - 30, 655);
    cairo_curve_to(cr, bx - 30, 622, bx - 8, 612, bx - 3, 582);
    cairo_curve_to(cr, bx + 10, 606, bx + 30, 622, bx + 30, 655);
    cairo_close_path(cr);
    fillGradient(cr, linearGradient(0, 575, 0, 655, {{0, hex(0xFFF0B0)}, {0.5, hex(0xFFC050)}, {1, hex(0xE06018)}}));
  }

  // The panel under the dialog (dialog area: 510, 280, 630 x 400).
  const double px = 470, py = 180, pw = 732, ph = 536;
  glow(cr, kW, kH, 16, hex(0x000000, 0.8), [&](cairo_t* m) {
    roundedRect(m, px, py + 8, pw, ph, 22);
    cairo_fill(m);
  });
  roundedRect(cr, px, py, pw, ph, 22);
  fillGradient(cr, linearGradient(0, py, 0, py + ph, {{0, hex(0x3A2616)}, {0.25, hex(0x2A1A0E)}, {1, hex(0x1C120A)}}));
  cairo_save(cr);
  // Filling the panel consumed its path, so the shape is built again to keep the grain inside the
  // rounded corners.
  roundedRect(cr, px, py, pw, ph, 22);
  cairo_clip(cr);
  stoneGrain(cr, px, py, pw, ph, 51, 0.06);
  cairo_restore(cr);
  const auto gold = goldStroke(py, py + ph, 0.5);
  // Inset by half of the 4 px stroke, with the radius cut from 22 to 20, so the rim ends flush
  // with the panel.
  roundedRect(cr, px + 2, py + 2, pw - 4, ph - 4, 20);
  strokeGradient(cr, gold, 4);
  roundedRect(cr, px + 12, py + 12, pw - 24, ph - 24, 12);
  strokeGradient(cr, gold, 1.5);
  for (double cx : {px + 12.0, px + pw - 12}) {
    for (double cy : {py + 12.0, py + ph - 12}) {
      diamond(cr, cx, cy, 9, 9);
      fillGradient(cr, gold);
    }
  }
  // Title band.
  const Lettering title{
      .style = {.px = 44, .letterSpacing = 3}, .outlineWidth = 2.5, .glowColor = hex(0xFFB840, 0.4), .glowRadius = 8};
  drawLettering(c, "Настройки", kW / 2.0, 228, title);
  cairo_rectangle(cr, px + 60, 262, pw - 120, 2);
  fillGradient(cr, fadingRule(px + 60, px + pw - 60, 0.8));
  // Faint separators between the dialog's rows (rows 36 high at 20, 75, 130, 185, 240).
  for (double ry : {65.5, 120.5, 175.5, 230.5, 290.0}) {
    // Offsets count from the dialog's top at 280. The first row ends at 20 + 36 = 56 and the next
    // starts at 75, so the line goes midway at 65.5. The last offset follows the final row.
    cairo_rectangle(cr, 520, 280 + ry, 610, 1.2);
    fillGradient(cr, fadingRule(520, 1130, 0.22));
  }
  c.save(out);
}

void drawSliderTrack(const std::string& out) {
  Surface c(400, 30);
  cairo_t* cr = c.cr;
  // Groove from the knob's leftmost centre to its rightmost (24 .. 376) and a little beyond.
  const double x = 8, y = 9, w = 384, h = 12;
  roundedRect(cr, x, y, w, h, h / 2);
  fillGradientStroke(cr, linearGradient(0, y, 0, y + h, {{0, hex(0x0C0603)}, {1, hex(0x3A2614)}}),
                     goldStroke(y, y + h, 0.4), 1.6);
  // Tick marks at every tenth.
  for (int i = 0; i <= 10; ++i) {
    // The ticks run from 24 to 24 + 35.2 * 10 = 376, the range of the knob's centre. Since the
    // knob picture is 48 wide, its centre is 24 px from either end of the track when it stops
    // there.
    double tx = 24 + 35.2 * i;
    setColor(cr, hex(0xFFD870, i % 5 == 0 ? 0.75 : 0.4));
    // Ticks 0, 5 and 10 are taller and brighter. All of them start below the groove, which ends at
    // y = 21.
    cairo_rectangle(cr, tx - 0.75, i % 5 == 0 ? 23 : 24.5, 1.5, i % 5 == 0 ? 6 : 4);
    cairo_fill(cr);
  }
  c.save(out);
}

void drawSliderKnob(const std::string& out) {
  Surface c(48, 30);
  cairo_t* cr = c.cr;
  glow(cr, 48, 30, 2, hex(0x000000, 0.6), [](cairo_t* m) {
    roundedRect(m, 3, 3, 42, 26, 8);
    cairo_fill(m);
  });
  roundedRect(cr, 3, 2, 42, 25, 8);
  fillGradientStroke(cr, linearGradient(0, 2, 0, 27, {{0, hex(0xFFF0B0)}, {0.45, hex(0xE0A840)}, {1, hex(0x8A5618)}}),
                     hex(0x3A1C06), 1.5);
  // Grip grooves.
  for (double gx : {18.0, 24.0, 30.0}) {
    setColor(cr, hex(0x5A3408, 0.8));
    cairo_rectangle(cr, gx - 1, 8, 2, 13);
    cairo_fill(cr);
    setColor(cr, hex(0xFFF6D0, 0.7));
    cairo_rectangle(cr, gx + 1, 8, 1, 13);
    cairo_fill(cr);
  }
  c.save(out);
}

void drawToggle(const std::string& out, bool on) {
  Surface c(101, 34);
  cairo_t* cr = c.cr;
  // The 1.5 px inset leaves room for the outer half of the 2 px frame. Half the height as radius
  // turns both ends into semicircles.
  const double x = 1.5, y = 1.5, w = 98, h = 31, r = h / 2;
  const auto track = on ? linearGradient(0, y, 0, y + h, {{0, hex(0x8A6A18)}, {0.5, hex(0xC89A30)}, {1, hex(0x6A4A10)}})
                        : linearGradient(0, y, 0, y + h, {{0, hex(0x0C0704)}, {1, hex(0x32221A)}});
  roundedRect(cr, x, y, w, h, r);
  fillGradientStroke(cr, track, goldStroke(y, y + h, on ? 0.9 : 0.2), 2);
  // Label on the free side.
  TextStyle ts;
  ts.px = 14;
  ts.letterSpacing = 1;
  // The knob's centre is at 84 when on and 17 when off. The label is centred in the rest of the
  // track and moved 2 px towards the knob, away from the rounded end, to 37 or 64.
  double knobX = on ? x + w - r : x + r;
  double labelX = on ? x + (w - h) / 2 + 2 : x + h + (w - h) / 2 - 2;
  fillText(cr, on ? "ВКЛ" : "ВЫКЛ", ts, labelX, y + h / 2, on ? hex(0x2A1404) : hex(0xB89868));
  // Knob.
  glow(cr, 101, 34, 2, hex(0x000000, 0.6), [&](cairo_t* m) {
    // The shadow is 1 px larger in radius than the knob and lies 1.5 px lower, so it shows mainly
    // beneath it.
    cairo_arc(m, knobX, y + h / 2 + 1.5, r - 2, 0, 2 * kPi);
    cairo_fill(m);
  });
  const Rgba knobLit = on ? hex(0xFFFBE0) : hex(0xC8B8A0), knobMid = on ? hex(0xF0C860) : hex(0x8A7A66),
             knobShade = on ? hex(0xA06E1C) : hex(0x4A3E32);
  cairo_arc(cr, knobX, y + h / 2, r - 3, 0, 2 * kPi);
  fillGradientStroke(
      cr,
      radialGradient(knobX - 4, y + h / 2 - 5, 1, knobX, y + h / 2, r, {{0, knobLit}, {0.6, knobMid}, {1, knobShade}}),
      hex(0x2A1404, 0.9), 1.2);
  c.save(out);
}

// Writes the whole set of pictures below root. The file names and picture sizes are fixed here,
// and whatever displays the pictures has to agree with them.
void drawAll(const std::string& root) {
  const std::string img = root + "/assets/images/";
  drawStart(img + "start.png");

  const PlateStyle menu{7, 20, 40, 10, "", true};
  struct MenuButton { const char* file; const char* label; uint64_t seed; };
  for (const MenuButton& b : {MenuButton{"btn1", "Карта мира", 31}, MenuButton{"btn2", "Настройки", 32}}) {
    const std::pair<const char*, ButtonState> states[] = {
        {"", ButtonState::normal}, {"_active", ButtonState::hover}, {"_press", ButtonState::pressed}};
    for (const auto& [suffix, st] : states) {
      // Each state starts on a fresh surface but shares the button's seed, so the stone specks
      // stay in place when the pictures are swapped. The files become btn1.png, btn1_active.png
      // and btn1_press.png.
      Surface c(591, 107);
      drawPlate(c, b.label, st, menu, b.seed);
      c.save(img + b.file + suffix + ".png");
    }
  }

  drawSettingsBackground(img + "setup.png");
  // The dialog glows around these itself, so they fill their whole box.
  {
    // Margin 0 lets the plate fill the picture to its edges, and only the resting state is drawn.
    // Of the shadow, no more than what falls inside the picture can be seen.
    Surface c(262, 65);
    drawPlate(c, "Сохранить", ButtonState::normal, PlateStyle{0, 12, 26, 6, "\xee\x97\x8a", false}, 33);  // U+E5CA check
    c.save(img + "setup_save.png");
  }
  {
    Surface c(270, 66);
    drawPlate(c, "Отмена", ButtonState::normal, PlateStyle{0, 12, 26, 6, "\xee\x97\x8d", false}, 34);  // U+E5CD close
    c.save(img + "setup_cancel.png");
  }
  drawSliderTrack(img + "setup_slider1.png");
  drawSliderKnob(img + "setup_slider2.png");
  drawToggle(img + "setup_on.png", true);
  drawToggle(img + "setup_off.png", false);
}

}  // namespace
}  // namespace orvanta::content_gen

int main(int argc, char** argv) {
  // drawAll is handed over as a callback, and the result of generatorMain becomes the exit code of
  // the program.
  return orvanta::content_gen::generatorMain(argc, argv, "orvanta_gen_pictures", orvanta::content_gen::drawAll);
}
