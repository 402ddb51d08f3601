// The Persia theme's own motifs: the dress of the Persians (a belted tunic over trousers, a felt
// hood or a fluted tiara, a curled beard), their wicker shields, axes and the Immortals' spears;
// the columns with bull capitals, rosettes, procession reliefs and the winged ring of the royal
// city; cypresses, pomegranates and plane trees of the gardens; the fire altar.
#pragma once

#include "tools/art/kit/garb.h"
#include "tools/art/kit/weapons.h"

namespace orvanta::art::persia {

enum class Headgear { hood, tiara, band };
struct Dress {
  Headgear head = Headgear::hood;
  Rgba tunic, tunicShade, border, belt;
  Rgba hat, hatShade;
  bool longTunic = false;  // to the calves, as the guards in the reliefs
};
Costume persianCostume(const Dress& d, Weapon weapon);
// Sleeves of the tunic's cloth and trousers of another, the far side shaded.
Garb persianGarb(Rgba cloth, Rgba clothShade, Rgba trousers, Rgba trousersShade, Rgba cuff);

// The guards' spear: iron head ahead, a round counterweight (a golden pomegranate) at the butt.
Weapon immortalSpear(double length);
// A short axe with a narrow iron blade and a back spike.
Weapon battleAxe();
// A wicker shield held upright at the hand, w × h, in the picture's scale u.
void wickerShield(cairo_t* cr, double u, Pt hand, double w, double h);

// A twelve-petalled rosette of radius r.
void rosette(cairo_t* cr, Pt c, double r, Rgba petal, Rgba heart);
// A capital of two bull foreparts back to back, s wide, standing on the point `at` (its bottom).
void bullCapital(cairo_t* cr, Pt at, double s, Rgba body, Rgba shade);
// A slender fluted column on a bell base with a bull capital, from base line by up h.
void bullColumn(cairo_t* cr, double cx, double by, double w, double h, Rgba lit, Rgba shade, Rgba ink, double rim);
// A winged bull with a bearded man's head and a tall crown, as at the city's gates: facing right,
// its hind hoof at `feet`, s tall.
void gateBull(cairo_t* cr, Pt feet, double s, Rgba lit, Rgba shade);
// A band of marching guards in relief inside (x, y, w, h), profiles to the right.
void procession(cairo_t* cr, double x, double y, double w, double h, Rgba ground, Rgba figure);
// The winged ring of the royal reliefs, centred on c, s wide.
void wingedRing(cairo_t* cr, Pt c, double s);
// Rows of wedge-shaped signs inside (x, y, w, h).
void wedgeSigns(cairo_t* cr, double x, double y, double w, double h, Rgba color, Rng& rng);

// Garden trees standing on (x, by): a cypress h tall; a pomegranate and a plane tree.
void cypress(cairo_t* cr, double x, double by, double h, double w);
void pomegranateTree(cairo_t* cr, double x, double by, double h, uint64_t seed);
void planeTree(cairo_t* cr, double x, double by, double h, uint64_t seed);

// Frame i of 9 of the middle layer's fire: flames on the altar's bowl, 50 × 50.
void altarFire(cairo_t* cr, int i);
// The stepped fire altar the flames stand on, its bowl's top at (cx, top), h tall.
void fireAltar(cairo_t* cr, double cx, double top, double h);

}  // namespace orvanta::art::persia
