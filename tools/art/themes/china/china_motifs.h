// The China theme's own motifs: the dress of Qin soldiers and Zhou robes, the bronze sword, the
// tasselled spear and the crossbow; halls with curved roofs on wooden posts, rammed-earth walls with
// beacon towers, incised signs, bamboo slips, the bronze tripod, and the valley's trees.
#pragma once

#include "tools/art/kit/architecture.h"
#include "tools/art/kit/robed_figure.h"
#include "tools/art/kit/weapons.h"

namespace orvanta::art::china {

// How a man of the Huang He valley is dressed: a tunic or a long robe with a crossed collar, maybe
// armour of lacquered plates laced with cords, and the hair in a topknot or under a cloth.
enum class Hair { topknot, cloth };
struct Dress {
  Rgba tunic;
  bool armour = false;
  bool robe = false;  // a Zhou robe to the knees with a trimmed collar, instead of a short tunic
  Hair hair = Hair::topknot;
  bool moustache = false;
  Rgba belt;
};
Costume dressCostume(const Dress& d, Weapon weapon);

// A straight double-edged bronze sword with a guard.
Weapon bronzeSword();
// A spear with a bronze head and a red tassel under it.
Weapon tasselSpear();
// A crossbow held by the stock at the far hand, its prod ahead; `cocked` from 0 (loosed) to 1
// (string on the lock and a bolt laid in).
Weapon crossbow(double cocked);

// A hall on a rammed-earth terrace: red posts, a beam, and a tiled roof whose eaves curve up at the
// ends; the doorway's fill is `door` (alpha 0: open posts only). Standing on by, centred on cx.
void hall(cairo_t* cr, double cx, double by, double w, double h, int bays, Rgba door, bool thatch = false);
// A roof alone: tiled (or thatched), its ridge at `top`, eaves at `eave`, overhanging x0..x1.
void curvedRoof(cairo_t* cr, double x0, double x1, double top, double eave, bool thatch);
// A wall of rammed earth in courses from x0 to x1, h high.
void rammedWall(cairo_t* cr, double x0, double x1, double by, double h, Rgba lit, Rgba shade, Rgba course);
// Signs cut into stone or written on slips: columns of small squared strokes inside (x, y, w, h).
void incisedSigns(cairo_t* cr, double x, double y, double w, double h, double cell, Rgba color, Rng& rng);
// A bundle of bamboo slips tied with two cords, in (x, y, w, h), written on when `written`.
void bambooSlips(cairo_t* cr, double x, double y, double w, double h, int slips, bool written, Rng& rng);
// A bronze tripod cauldron (ding) standing on by, w wide.
void ding(cairo_t* cr, double cx, double by, double w);
// A jade disc with a hole, radius r.
void jadeDisc(cairo_t* cr, Pt c, double r);

// Trees: a mulberry (the silkworm's food), a weeping willow, a windswept pine.
void mulberry(cairo_t* cr, double x, double by, double h, uint64_t seed);
void willow(cairo_t* cr, double x, double by, double h, uint64_t seed);
void pine(cairo_t* cr, double x, double by, double h, uint64_t seed);

}  // namespace orvanta::art::china
