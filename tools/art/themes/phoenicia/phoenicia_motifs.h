// The Phoenicia theme's own motifs: the tunic with a purple hem, the conical cap and the beard,
// the straight bronze sword, cedars, olives and cypresses, ships with a horse-head prow, the
// letters of the Phoenician alphabet, the disc and crescent, dye vats and jars.
#pragma once

#include "tools/art/kit/weapons.h"

namespace orvanta::art::phoenicia {

// How a man of the Levant coast is dressed: a knee-length tunic with a purple trim, a belt, a cap
// or a conical helmet, a beard.
enum class Cap { felt, helmet, band };
struct Tunic {
  Cap cap = Cap::felt;
  Rgba cloth, clothShade, trim, belt, capColor, beard;
  bool quiver = false;  // a quiver of arrows on the back
  Rgba skin, skinBack;
};
Costume tunicCostume(const Tunic& t, Weapon weapon);

// A straight leaf-bladed bronze sword with a cross-guard.
struct StraightSwordColors {
  Rgba grip, blade, edge;
};
Weapon straightSword(StraightSwordColors c);

// A cedar of Lebanon: a straight trunk from (x, by) up h with wide flat tiers of needles.
void cedar(cairo_t* cr, Rng& rng, double x, double by, double h, double spread);
// An olive tree: a gnarled, twisted trunk and a grey-green crown.
void oliveTree(cairo_t* cr, Rng& rng, double x, double by, double h);
// A cypress: a tall narrow flame of dark green.
void cypress(cairo_t* cr, double x, double by, double h, double w);
// A merchant ship seen from the side, `s` long, its keel on the water line wl, facing `dir` (±1).
void ship(cairo_t* cr, double x, double wl, double s, int dir, Rgba sail, Rgba stripe);
// A line of Phoenician letters in (x, y, w, h), chosen by the rng, stroked in `color`.
void letters(cairo_t* cr, double x, double y, double w, double h, Rng& rng, Rgba color);
// The disc over a crescent, a sign of the gods of the coast, centred on c, s wide.
void discAndCrescent(cairo_t* cr, Pt c, double s, Rgba color);
// A stone dye vat of purple, w wide, standing on by.
void dyeVat(cairo_t* cr, double cx, double by, double w);
// A tall two-handled jar (an amphora) on its point, h high.
void amphora(cairo_t* cr, double cx, double by, double h, Rgba clay);
// A murex shell, the sea snail the purple came from, s long.
void murex(cairo_t* cr, Pt c, double s, double angle);

}  // namespace orvanta::art::phoenicia
