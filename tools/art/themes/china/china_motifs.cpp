#include "tools/art/themes/china/china_motifs.h"

#include <algorithm>
#include <cmath>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/china/china_palette.h"

namespace orvanta::art::china {

using namespace content_gen;
using namespace palette;

Costume dressCostume(const Dress& d, Weapon weapon) {
  Costume c;
  c.skin = kSkin, c.skinBack = kSkinBack, c.hair = kHair, c.ink = kInk, c.mouth = kLips;
  c.weapon = std::move(weapon);
  // A square-toed shoe of cloth over the trouser's cuff.
  c.feet = [](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    const Pt toe{an.x + 17 * u * std::cos(fa), an.y + 17 * u * std::sin(fa) * 0.4 + 3 * u};
    limb(cr, {an.x - 3 * u, an.y + 2 * u}, toe, 10 * u, kShoe, j.rim * 0.8, j.ink);
    limb(cr, {toe.x - 1 * u, toe.y - 4 * u}, {toe.x + 1 * u, toe.y + 1 * u}, 6 * u, kShoe, j.rim * 0.6, j.ink);
  };
  c.dress = [d](cairo_t* cr, const Joints& j) {
    const double u = j.u, rim = j.rim, top = -j.torso - 4 * u;
    const Rgba shade = mix(d.tunic, kInk, 0.25);
    // The skirt: a short tunic to mid-thigh, a robe to the knees.
    const double hem = d.robe ? 52 * u : 34 * u, flare = d.robe ? 30 * u : 25 * u;
    cairo_move_to(cr, -19 * u, -10 * u);
    cairo_line_to(cr, 19 * u, -10 * u);
    cairo_curve_to(cr, 22 * u, hem * 0.5, flare, hem * 0.8, flare + 1 * u, hem);
    cairo_line_to(cr, -flare, hem);
    cairo_curve_to(cr, -flare + 1 * u, hem * 0.7, -21 * u, hem * 0.4, -19 * u, -10 * u);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(-flare, 0, flare, 0, {{0, shade}, {0.45, d.tunic}, {1, d.tunic}}), j.ink,
                       rim);
    for (int k = 0; k < 4; ++k) {  // folds
      const double x = -12 * u + k * 8 * u;
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x * 1.25, hem - 4 * u);
    }
    strokeColor(cr, shade, 1.4 * u);
    if (d.robe) {  // the robe's trimmed hem
      cairo_move_to(cr, -flare, hem - 3 * u);
      cairo_line_to(cr, flare + 1 * u, hem - 3 * u);
      strokeColor(cr, kRobeTrim, 4 * u);
    }
    // The upper body in the tunic's cloth.
    roundedRect(cr, -18 * u, top, 36 * u, j.torso * 0.92, 14 * u);
    fillStroke(cr, d.tunic, j.ink, rim);
    // The crossed collar, the right lapel over the left, down to the belt.
    cairo_move_to(cr, -2 * u, top + 2 * u);
    cairo_curve_to(cr, 4 * u, top + 18 * u, 12 * u, top + 34 * u, 16 * u, top + 50 * u);
    strokeColor(cr, d.robe ? kRobeTrim : shade, 5 * u);
    if (d.armour) {
      // Lacquered plates in rows over chest and belly, laced with red cords, rivets at the joins.
      auto shell = [&] {
        cairo_move_to(cr, -20 * u, top + 8 * u);
        cairo_curve_to(cr, -8 * u, top - 2 * u, 12 * u, top - 2 * u, 21 * u, top + 8 * u);
        cairo_line_to(cr, 22 * u, 8 * u);
        cairo_curve_to(cr, 10 * u, 12 * u, -10 * u, 12 * u, -21 * u, 8 * u);
        cairo_close_path(cr);
      };
      shell();
      fillGradientStroke(cr, linearGradient(-21 * u, 0, 22 * u, 0, {{0, kPlate}, {0.6, kPlateLit}, {1, kPlate}}), j.ink,
                         rim);
      cairo_save(cr);
      shell();
      cairo_clip(cr);
      for (double y = top + 10 * u; y < 12 * u; y += 8 * u) {
        cairo_move_to(cr, -24 * u, y);
        cairo_line_to(cr, 24 * u, y);
      }
      for (double x = -16 * u; x < 22 * u; x += 9 * u) {
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, 12 * u);
      }
      strokeColor(cr, j.ink, 1.2 * u);
      for (double y = top + 10 * u; y < 12 * u; y += 8 * u)
        for (double x = -16 * u; x < 22 * u; x += 9 * u) {
          cairo_arc(cr, x + 4.5 * u, y + 4 * u, 1.4 * u, 0, 2 * kPi);
          setColor(cr, kRivet);
          cairo_fill(cr);
        }
      cairo_restore(cr);
      // The shoulder guard: a rounded cape of plates.
      cairo_move_to(cr, -12 * u, top + 4 * u);
      cairo_curve_to(cr, -10 * u, top - 6 * u, 10 * u, top - 6 * u, 12 * u, top + 4 * u);
      cairo_curve_to(cr, 10 * u, top + 22 * u, -10 * u, top + 22 * u, -12 * u, top + 4 * u);
      fillStroke(cr, kPlateLit, j.ink, rim * 0.8);
      cairo_move_to(cr, -10 * u, top + 10 * u);
      cairo_curve_to(cr, -4 * u, top + 14 * u, 4 * u, top + 14 * u, 10 * u, top + 10 * u);
      strokeColor(cr, kCord, 1.6 * u);
    }
    roundedRect(cr, -21 * u, -14 * u, 43 * u, 7 * u, 2 * u);  // the belt and its hook
    fillStroke(cr, d.belt, j.ink, rim * 0.8);
    cairo_arc(cr, 18 * u, -10.5 * u, 2.6 * u, 0, 2 * kPi);
    fillStroke(cr, kBronze, j.ink, rim * 0.6);
  };
  // Hair drawn back from the brow and gathered behind.
  c.hairBack = [d](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    cairo_move_to(cr, 4 * u, -r - 1 * u);
    cairo_curve_to(cr, -r - 4 * u, -r - 2 * u, -r - 6 * u, 6 * u, -r + 2 * u, 14 * u);
    cairo_line_to(cr, -2 * u, 12 * u);
    cairo_close_path(cr);
    fillStroke(cr, d.hair == Hair::cloth ? kHeadCloth : kHair, j.ink, j.rim);
  };
  c.chin = [d](cairo_t* cr, const Joints& j) {
    const double u = j.u;
    if (d.moustache) {  // a moustache turned up at the ends, as the clay soldiers wear it
      cairo_move_to(cr, 8 * u, 8 * u);
      cairo_curve_to(cr, 12 * u, 6 * u, 18 * u, 7 * u, 21 * u, 4 * u);
      strokeColor(cr, kHair, 2.6 * u);
      cairo_move_to(cr, 13 * u, 16 * u);
      cairo_line_to(cr, 15 * u, 19 * u);
      strokeColor(cr, kHair, 2.4 * u);
    }
    cairo_move_to(cr, 10 * u, 12.5 * u);
    cairo_line_to(cr, 16 * u, 11.5 * u);
    strokeColor(cr, kLips, 2 * u);
  };
  c.headgear = [d](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    const Rgba top = d.hair == Hair::cloth ? kHeadCloth : kHair;
    // The hair (or cloth) over the crown, with a straight line across the brow.
    cairo_move_to(cr, -r - 3 * u, 4 * u);
    cairo_curve_to(cr, -r - 2 * u, -r - 6 * u, 8 * u, -r - 8 * u, r * 0.9, -8 * u);
    cairo_line_to(cr, r * 0.8, -5 * u);
    cairo_curve_to(cr, 0, -8 * u, -10 * u, -4 * u, -r - 3 * u, 4 * u);
    fillStroke(cr, top, j.ink, j.rim);
    if (d.hair == Hair::topknot) {
      cairo_move_to(cr, -8 * u, -r + 1 * u);
      cairo_curve_to(cr, 0, -r - 3 * u, 8 * u, -r - 2 * u, 13 * u, -r + 5 * u);
      strokeColor(cr, kHairShine, 1.8 * u);
      // The knot sits high on the head, a little to the back, tied with a red cord.
      ellipse(cr, -5 * u, -r - 7 * u, 9 * u, 7 * u);
      fillStroke(cr, kHair, j.ink, j.rim);
      limb(cr, {-9 * u, -r - 1 * u}, {-1 * u, -r - 2 * u}, 2.5 * u, kCord, 0.6 * u, j.ink);
      return;
    }
    // The cloth: wrapped over the knot, its ends tied at the back.
    ellipse(cr, -6 * u, -r - 5 * u, 11 * u, 8 * u);
    fillStroke(cr, kHeadCloth, j.ink, j.rim);
    cairo_move_to(cr, -r - 2 * u, -4 * u);
    cairo_curve_to(cr, -r - 10 * u, 0, -r - 12 * u, 8 * u, -r - 9 * u, 14 * u);
    strokeColor(cr, kHeadCloth, 4 * u);
  };
  return c;
}

Weapon bronzeSword() {
  return [](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const Pt n{-d.y, d.x};
    const Pt pommel{h.x - d.x * 12 * u, h.y - d.y * 12 * u}, guard{h.x + d.x * 8 * u, h.y + d.y * 8 * u};
    limb(cr, pommel, guard, 5 * u, kLacquer, 1.2 * u, j.ink);
    cairo_arc(cr, pommel.x, pommel.y, 3.5 * u, 0, 2 * kPi);
    fillStroke(cr, kBronze, j.ink, 1 * u);
    const double L = 74 * u, w = 4.2 * u;
    const Pt tip{guard.x + d.x * L, guard.y + d.y * L};
    polygon(cr, {{guard.x + n.x * w, guard.y + n.y * w},
                 {tip.x - d.x * 8 * u + n.x * w * 0.7, tip.y - d.y * 8 * u + n.y * w * 0.7},
                 tip,
                 {tip.x - d.x * 8 * u - n.x * w * 0.7, tip.y - d.y * 8 * u - n.y * w * 0.7},
                 {guard.x - n.x * w, guard.y - n.y * w}});
    fillStroke(cr, kBronzeLit, j.ink, 1.4 * u);
    cairo_move_to(cr, guard.x, guard.y);
    cairo_line_to(cr, tip.x - d.x * 6 * u, tip.y - d.y * 6 * u);
    strokeColor(cr, kBronze, 1.4 * u);  // the ridge down the blade
    limb(cr, {guard.x + n.x * 8 * u, guard.y + n.y * 8 * u}, {guard.x - n.x * 8 * u, guard.y - n.y * 8 * u}, 4 * u,
         kBronze, 1 * u, j.ink);
  };
}

Weapon tasselSpear() {
  const Weapon base = spear({kShaft, kBronzeLit, kBronzeDark});
  return [base](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    base(cr, j, h, d);
    const double u = j.u, at = 80 * u - 16 * u;
    const Pt t{h.x + d.x * at, h.y + d.y * at};
    Rng r(17);
    for (int k = 0; k < 5; ++k) {  // the tassel hangs down whichever way the spear points
      const double dx = (k - 2) * 2.2 * u;
      cairo_move_to(cr, t.x + dx * 0.3, t.y);
      cairo_curve_to(cr, t.x + dx - d.x * 4 * u, t.y + 6 * u, t.x + dx - d.x * 8 * u, t.y + 10 * u,
                     t.x + dx * 1.4 - d.x * 10 * u, t.y + r.range(12, 16) * u);
    }
    strokeColor(cr, j.ink, 4.2 * u);
    cairo_move_to(cr, t.x, t.y);
    for (int k = 0; k < 5; ++k) {
      const double dx = (k - 2) * 2.2 * u;
      cairo_move_to(cr, t.x + dx * 0.3, t.y);
      cairo_curve_to(cr, t.x + dx - d.x * 4 * u, t.y + 6 * u, t.x + dx - d.x * 8 * u, t.y + 10 * u,
                     t.x + dx * 1.4 - d.x * 10 * u, t.y + 14 * u);
    }
    strokeColor(cr, kTassel, 2.4 * u);
  };
}

Weapon crossbow(double cocked) {
  return [cocked](cairo_t* cr, const Joints& j, Pt h, Pt) {
    const double u = j.u;
    // The stock runs level from the prod ahead of the far hand back to the shoulder.
    const Pt front{h.x + 16 * u, h.y - 2 * u}, butt{h.x - 64 * u, h.y + 3 * u};
    limb(cr, butt, front, 7 * u, kWood, 1.4 * u, j.ink);
    const Pt lock{h.x - 40 * u, h.y + 1 * u};
    roundedRect(cr, lock.x - 5 * u, lock.y - 1 * u, 10 * u, 9 * u, 2 * u);  // the bronze trigger lock
    fillStroke(cr, kBronze, j.ink, 1 * u);
    limb(cr, {lock.x, lock.y + 8 * u}, {lock.x - 2 * u, lock.y + 15 * u}, 2.5 * u, kBronze, 0.8 * u, j.ink);
    // The prod seen three-quarter on: a lacquered bow bent back at its tips.
    const double half = 34 * u;
    cairo_move_to(cr, front.x - 8 * u, front.y - half);
    cairo_curve_to(cr, front.x + 6 * u, front.y - half * 0.5, front.x + 6 * u, front.y + half * 0.5, front.x - 8 * u,
                   front.y + half);
    strokeColor(cr, j.ink, 7 * u);
    cairo_move_to(cr, front.x - 8 * u, front.y - half);
    cairo_curve_to(cr, front.x + 6 * u, front.y - half * 0.5, front.x + 6 * u, front.y + half * 0.5, front.x - 8 * u,
                   front.y + half);
    strokeColor(cr, kLacquerRed, 4 * u);
    // The string: drawn back to the lock when cocked, near the prod when loosed.
    const double sx = front.x - 10 * u - (lock.x + 4 * u - (front.x - 10 * u)) * -cocked;
    cairo_move_to(cr, front.x - 8 * u, front.y - half);
    cairo_line_to(cr, sx, lock.y);
    cairo_line_to(cr, front.x - 8 * u, front.y + half);
    strokeColor(cr, kString, 1.2 * u);
    if (cocked > 0.5) {  // the bolt laid in the groove
      limb(cr, {lock.x + 4 * u, h.y - 4 * u}, {front.x + 14 * u, front.y - 4 * u}, 2 * u, kShaft, 0.6 * u, j.ink);
      bladeHead(cr, {front.x + 14 * u, front.y - 4 * u}, {1, 0}, 7 * u, 2.4 * u, 2 * u, 0.6 * u, kBronze, j.ink);
    }
  };
}

void curvedRoof(cairo_t* cr, double x0, double x1, double top, double eave, bool thatch) {
  const double w = x1 - x0, lift = (eave - top) * 0.2;
  // The slopes sag (concave), steep under the ridge and flattening to eaves whose tips turn up.
  auto shape = [&] {
    const double H = eave - top;
    cairo_move_to(cr, x0 - w * 0.02, eave - lift);
    cairo_curve_to(cr, x0 + w * 0.03, eave, x0 + w * 0.07, eave, x0 + w * 0.12, eave - H * 0.04);
    cairo_curve_to(cr, x0 + w * 0.26, eave - H * 0.18, x0 + w * 0.36, top + H * 0.4, x0 + w * 0.4, top);
    cairo_line_to(cr, x1 - w * 0.4, top);
    cairo_curve_to(cr, x1 - w * 0.36, top + H * 0.4, x1 - w * 0.26, eave - H * 0.18, x1 - w * 0.12, eave - H * 0.04);
    cairo_curve_to(cr, x1 - w * 0.07, eave, x1 - w * 0.03, eave, x1 + w * 0.02, eave - lift);
    cairo_curve_to(cr, x1 - w * 0.06, eave + 4, x0 + w * 0.06, eave + 4, x0 - w * 0.02, eave - lift);
    cairo_close_path(cr);
  };
  const Rgba lit = thatch ? kThatch : kTileLit, shade = thatch ? kThatchShade : kTile;
  shape();
  fillGradientStroke(cr, linearGradient(0, top, 0, eave, {{0, lit}, {1, shade}}), kInk, std::max(1.5, w * 0.008));
  cairo_save(cr);
  shape();
  cairo_clip(cr);
  const double step = std::max(4.0, w / 28);
  for (double x = x0 + step * 0.5; x < x1; x += step) {  // rows of tiles (or straw) down the slope
    const double tx = x0 + w * 0.5 + (x - x0 - w * 0.5) * 0.55;
    cairo_move_to(cr, tx, top);
    cairo_line_to(cr, x, eave + 4);
  }
  strokeColor(cr, mix(shade, kInk, 0.35), std::max(1.0, w * 0.004));
  cairo_restore(cr);
  // The ridge beam with its raised ends.
  cairo_rectangle(cr, x0 + w * 0.4, top - std::max(3.0, w * 0.02), w * 0.2, std::max(3.0, w * 0.02));
  fillStroke(cr, thatch ? kThatchShade : kTile, kInk, std::max(1.0, w * 0.005));
}

void hall(cairo_t* cr, double cx, double by, double w, double h, int bays, Rgba door, bool thatch) {
  const double baseH = h * 0.14, postTop = by - h * 0.62, x0 = cx - w / 2, x1 = cx + w / 2;
  const double rim = std::max(1.2, w * 0.006);
  // The rammed-earth terrace.
  cairo_rectangle(cr, x0 - w * 0.04, by - baseH, w * 1.08, baseH);
  fillGradientStroke(cr, linearGradient(0, by - baseH, 0, by, {{0, kRammed}, {1, kRammedShade}}), kInk, rim);
  // The wall between the posts, and its doorway.
  cairo_rectangle(cr, x0 + w * 0.06, postTop, w * 0.88, by - baseH - postTop);
  fillStroke(cr, mix(kRammed, kLoessLit, 0.4), kInk, rim);
  if (door.a > 0) {
    const double dw = w / bays * 0.6;
    cairo_rectangle(cr, cx - dw / 2, postTop + (by - baseH - postTop) * 0.22, dw, (by - baseH - postTop) * 0.78);
    fillStroke(cr, door, kInk, rim);
  }
  // Posts and the beam over them.
  for (int k = 0; k <= bays; ++k) {
    const double x = x0 + w * 0.06 + w * 0.88 * k / bays;
    cairo_rectangle(cr, x - w * 0.018, postTop, w * 0.036, by - baseH - postTop);
    fillGradientStroke(cr, linearGradient(x - w * 0.018, 0, x + w * 0.018, 0, {{0, kPost}, {1, kPostShade}}), kInk,
                       rim);
  }
  cairo_rectangle(cr, x0 + w * 0.02, postTop - h * 0.06, w * 0.96, h * 0.06);
  fillStroke(cr, kBeam, kInk, rim);
  curvedRoof(cr, x0 - w * 0.1, x1 + w * 0.1, by - h, postTop - h * 0.02, thatch);
}

void rammedWall(cairo_t* cr, double x0, double x1, double by, double h, Rgba lit, Rgba shade, Rgba course) {
  cairo_rectangle(cr, x0, by - h, x1 - x0, h);
  fillGradientStroke(cr, linearGradient(0, by - h, 0, by, {{0, lit}, {1, shade}}), kInk, std::max(1.0, h * 0.02));
  const double layer = std::max(3.0, h / 9);
  for (double y = by - h + layer; y < by - 1; y += layer) {  // the tamped layers
    cairo_move_to(cr, x0 + 1, y);
    cairo_line_to(cr, x1 - 1, y);
  }
  strokeColor(cr, course, std::max(0.8, layer * 0.14));
}

void incisedSigns(cairo_t* cr, double x, double y, double w, double h, double cell, Rgba color, Rng& rng) {
  const double s = cell * 0.7, lw = std::max(1.2, cell * 0.09);
  for (double cx = x + w - cell / 2; cx > x + cell * 0.4; cx -= cell) {  // columns read from the right
    for (double cy = y + cell / 2; cy < y + h - cell * 0.4; cy += cell) {
      // Each sign: a few level strokes, an upright or two, and sometimes a box or a hook.
      const int kind = int(rng.range(0, 4));
      const int across = 1 + int(rng.range(0, 3));
      for (int k = 0; k < across; ++k) {
        const double yy = cy - s / 2 + s * (k + 0.5) / across;
        const double inset = rng.range(0, 0.2) * s;
        cairo_move_to(cr, cx - s / 2 + inset, yy);
        cairo_line_to(cr, cx + s / 2 - inset * 0.5, yy);
      }
      cairo_move_to(cr, cx + rng.range(-0.15, 0.15) * s, cy - s / 2);
      cairo_line_to(cr, cx + rng.range(-0.15, 0.15) * s, cy + s / 2);
      if (kind == 1) {
        cairo_rectangle(cr, cx - s * 0.3, cy - s * 0.15, s * 0.6, s * 0.45);
      } else if (kind == 2) {
        cairo_move_to(cr, cx - s * 0.45, cy + s * 0.45);
        cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.1, cx - s * 0.1, cy, cx, cy - s * 0.1);
        cairo_move_to(cr, cx + s * 0.45, cy + s * 0.45);
        cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.1, cx + s * 0.1, cy, cx, cy - s * 0.1);
      } else if (kind == 3) {
        cairo_move_to(cr, cx - s * 0.35, cy - s * 0.35);
        cairo_line_to(cr, cx - s * 0.35, cy + s * 0.35);
        cairo_line_to(cr, cx + s * 0.35, cy + s * 0.35);
      }
      strokeColor(cr, color, lw);
    }
  }
}

void bambooSlips(cairo_t* cr, double x, double y, double w, double h, int slips, bool written, Rng& rng) {
  const double sw = w / slips, rim = std::max(1.0, sw * 0.08);
  for (int k = 0; k < slips; ++k) {
    const double sx = x + k * sw, off = rng.range(-0.02, 0.02) * h;
    cairo_rectangle(cr, sx, y + off, sw, h);
    fillGradientStroke(cr, linearGradient(sx, 0, sx + sw, 0, {{0, kBamboo}, {1, kBambooShade}}), kInk, rim);
    if (!written) continue;
    for (double cy = y + off + h * 0.24; cy < y + off + h * 0.76; cy += sw * 0.7) {
      const double s = sw * 0.5, mx = sx + sw / 2;
      cairo_move_to(cr, mx - s / 2, cy);
      cairo_line_to(cr, mx + s / 2, cy + rng.range(-1, 1) * s * 0.2);
      const double pick = rng.uniform();
      if (pick < 0.3) {  // a falling stroke to the left
        cairo_move_to(cr, mx + s * 0.1, cy + s * 0.1);
        cairo_line_to(cr, mx - s * 0.4, cy + s * 0.55);
      } else if (pick < 0.5) {  // a dot
        cairo_move_to(cr, mx + s * 0.3, cy - s * 0.45);
        cairo_line_to(cr, mx + s * 0.35, cy - s * 0.3);
      }
    }
    strokeColor(cr, kInk, std::max(1.0, sw * 0.12));
  }
  for (double f : {0.18, 0.82}) {  // the two cords that bind them
    cairo_move_to(cr, x - 2, y + h * f);
    cairo_line_to(cr, x + w + 2, y + h * f);
    strokeColor(cr, kInk, std::max(2.0, sw * 0.28));
    cairo_move_to(cr, x - 2, y + h * f);
    cairo_line_to(cr, x + w + 2, y + h * f);
    strokeColor(cr, kCord, std::max(1.0, sw * 0.16));
  }
}

void ding(cairo_t* cr, double cx, double by, double w) {
  const double h = w * 0.9, rim = std::max(1.5, w * 0.025);
  for (double f : {-0.3, 0.3, 0.0}) {  // three legs, the middle one behind
    limb(cr, {cx + f * w, by - h * 0.45}, {cx + f * w * 1.1, by - 2}, w * 0.08, f == 0 ? kBronzeDark : kBronzeGreen,
         rim * 0.7, kInk);
  }
  for (int s : {-1, 1}) {  // the upright handles
    cairo_rectangle(cr, cx + s * w * 0.28 - w * 0.06, by - h - w * 0.02, w * 0.12, h * 0.2);
    fillStroke(cr, kBronzeGreen, kInk, rim);
  }
  cairo_move_to(cr, cx - w * 0.46, by - h * 0.82);
  cairo_line_to(cr, cx + w * 0.46, by - h * 0.82);
  cairo_curve_to(cr, cx + w * 0.46, by - h * 0.45, cx + w * 0.3, by - h * 0.34, cx, by - h * 0.34);
  cairo_curve_to(cr, cx - w * 0.3, by - h * 0.34, cx - w * 0.46, by - h * 0.45, cx - w * 0.46, by - h * 0.82);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, kBronzeGreen}, {0.4, kBronze}, {1, kBronzeDark}}),
                     kInk, rim);
  // A band of squared spirals under the rim.
  for (double x = cx - w * 0.38; x < cx + w * 0.36; x += w * 0.12) {
    cairo_rectangle(cr, x, by - h * 0.76, w * 0.08, h * 0.1);
    cairo_move_to(cr, x + w * 0.02, by - h * 0.72);
    cairo_line_to(cr, x + w * 0.06, by - h * 0.72);
  }
  strokeColor(cr, kBronzeDark, std::max(1.0, w * 0.012));
}

void jadeDisc(cairo_t* cr, Pt c, double r) {
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, c.x, c.y, r * 0.32, 2 * kPi, 0);
  fillGradientStroke(cr, radialGradient(c.x - r * 0.3, c.y - r * 0.3, r * 0.1, c.x, c.y, r, {{0, kJade}, {1, kJadeDark}}),
                     kInk, std::max(1.5, r * 0.05));
  for (int k = 0; k < 10; ++k) {  // the raised grain of small spirals
    const double a = 2 * kPi * k / 10;
    cairo_arc(cr, c.x + std::cos(a) * r * 0.66, c.y + std::sin(a) * r * 0.66, r * 0.07, 0, 2 * kPi);
  }
  strokeColor(cr, kJadeDark, std::max(1.0, r * 0.03));
}

void mulberry(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  const double tw = h * 0.05;
  cairo_move_to(cr, x - tw * 1.4, by);
  cairo_curve_to(cr, x - tw, by - h * 0.2, x - tw * 1.2, by - h * 0.4, x - tw * 0.6, by - h * 0.55);
  cairo_line_to(cr, x + tw * 0.6, by - h * 0.55);
  cairo_curve_to(cr, x + tw * 1.1, by - h * 0.4, x + tw, by - h * 0.2, x + tw * 1.5, by);
  cairo_close_path(cr);
  fillStroke(cr, kBark, kInk, 3);
  limb(cr, {x, by - h * 0.5}, {x - h * 0.15, by - h * 0.7}, tw * 0.7, kBark, 3, kInk);
  limb(cr, {x, by - h * 0.5}, {x + h * 0.16, by - h * 0.68}, tw * 0.7, kBark, 3, kInk);
  std::vector<Blob> blobs;
  for (int k = 0; k < 14; ++k)
    blobs.push_back({x + r.range(-0.22, 0.22) * h, by - h * r.range(0.64, 0.88), h * r.range(0.07, 0.11)});
  leafBlobs(cr, r, blobs, 0.85, kMulberry, kMulberryLit, kInk, 3);
  for (int k = 0; k < 22; ++k) {  // the dark berries among the leaves
    ellipse(cr, x + r.range(-0.24, 0.24) * h, by - h * r.range(0.62, 0.88), 4, 6);
    fillStroke(cr, kBerry, kInk, 1);
  }
}

void willow(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  const double tw = h * 0.045;
  taperedCurve(cr, {x, by}, {x - tw, by - h * 0.3}, {x + tw * 2, by - h * 0.5}, {x + tw, by - h * 0.75}, tw * 2.2, tw);
  fillStroke(cr, kBarkDark, kInk, 3);
  const Pt crown{x + tw, by - h * 0.8};
  for (double a : {-0.9, -0.4, 0.3, 0.8})
    limb(cr, {x + tw, by - h * 0.65}, {crown.x + a * h * 0.22, crown.y - h * 0.08}, tw * 0.5, kBarkDark, 2, kInk);
  // Long hanging strands of leaves falling from the crown's arch.
  for (int k = 0; k < 46; ++k) {
    const double sx = crown.x + r.range(-0.27, 0.27) * h;
    const double sy = crown.y - h * 0.1 + std::pow((sx - crown.x) / (0.27 * h), 2) * h * 0.12 + r.range(0, 0.05) * h;
    const double len = h * r.range(0.35, 0.6), sway = r.range(-0.04, 0.04) * h;
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx + sway, sy + len * 0.4, sx + sway * 2, sy + len * 0.7, sx + sway * 1.5 + (sx - crown.x) * 0.15,
                   sy + len);
    strokeColor(cr, kInk, 6);
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx + sway, sy + len * 0.4, sx + sway * 2, sy + len * 0.7, sx + sway * 1.5 + (sx - crown.x) * 0.15,
                   sy + len);
    strokeColor(cr, mix(kWillow, kWillowLit, r.uniform()), 3.5);
  }
}

void pine(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  const double tw = h * 0.04;
  // A leaning, twisted trunk with branches held out level, each under a flat plate of needles.
  const Pt top{x + h * 0.06, by - h * 0.9};
  taperedCurve(cr, {x, by}, {x + h * 0.1, by - h * 0.3}, {x - h * 0.08, by - h * 0.6}, top, tw * 2, tw * 0.8);
  fillStroke(cr, kBark, kInk, 3);
  for (int k = 0; k < 5; ++k) {
    const double t = 0.35 + k * 0.14;
    const Pt at = bezierAt({x, by}, {x + h * 0.1, by - h * 0.3}, {x - h * 0.08, by - h * 0.6}, top, t);
    const double side = k % 2 ? 1 : -1, reach = h * (0.17 - k * 0.018) * r.range(0.9, 1.05);
    const Pt end{at.x + side * reach, at.y - h * 0.03};
    limb(cr, at, end, tw * 0.45, kBark, 2, kInk);
    std::vector<Blob> plate;
    for (int b = 0; b < 5; ++b)
      plate.push_back({at.x + side * reach * (0.3 + b * 0.16), at.y - h * 0.05 - r.range(0, 0.02) * h, h * 0.05});
    leafBlobs(cr, r, plate, 0.45, kPine, kPineLit, kInk, 2.5);
  }
  std::vector<Blob> crown;
  for (int b = 0; b < 4; ++b) crown.push_back({top.x + (b - 1.5) * h * 0.06, top.y - h * 0.02, h * 0.055});
  leafBlobs(cr, r, crown, 0.5, kPine, kPineLit, kInk, 2.5);
}

}  // namespace orvanta::art::china
