// Costume pieces of the Romans: the iron helmet with its brow peak, neck guard and hinged cheek
// guards, a boy's short-cropped hair and the golden amulet a free-born boy wore; the tunic with
// its two stripes, the armour of overlapping iron bands, the mail shirt, the studded belt with its
// hanging apron and the open-work hobnailed boots; the tall curved oblong shield, the short
// straight sword and the heavy javelin with its long iron shank.
// Head pieces work in head coordinates, body pieces in torso coordinates (see figure.h).
#pragma once

#include "tools/art/kit/costume_near_east.h"

namespace orvanta::art {

// An iron helmet: a round bowl with a peak over the brow, a broad guard over the nape and a cheek
// guard over the ear and cheek that leaves the eye and mouth free; brass studs and, when `plume`
// is opaque, a short horsehair plume on a knob.
struct GaleaColors {
  MetalColors iron;
  Rgba brass, plume, plumeShade;
};
HeadPiece galea(GaleaColors c);
// The same helmet under a wolf's pelt whose muzzle lies over the brow (the light javelin men).
HeadPiece peltHelmet(GaleaColors c, Rgba fur, Rgba furShade);
// Short straight hair combed forward to a fringe, the ear showing.
HeadPiece croppedHair(HairColors c);
// Cropped hair and, hung at the throat on a cord, the round golden amulet of a free-born boy.
HeadPiece boyHairWithAmulet(HairColors c, Rgba gold, Rgba cord);

// A tunic from the shoulders to `hem` figure units below the hips, with two narrow stripes from
// the shoulders down, and a cord belt unless `belt` is transparent.
struct Tunic {
  Rgba cloth, shade, stripe, belt;
  double hem = 24;
};
void tunica(cairo_t* cr, const Joints& j, const Tunic& t);

// Armour of iron bands round the body, overlapping from the belly up, with curved plates over the
// shoulders and brass buckles down the chest; a studded belt with a hanging apron of straps.
struct LoricaColors {
  MetalColors iron;
  Rgba leather, brass;
};
void bandedArmour(cairo_t* cr, const Joints& j, const LoricaColors& c);
// A studded belt with its apron of hanging straps alone (over a tunic or a mail shirt).
void militaryBelt(cairo_t* cr, const Joints& j, Rgba leather, Rgba brass);
// A shirt of iron rings to the top of the thigh, with doubled shoulders.
void mailShirt(cairo_t* cr, const Joints& j, MetalColors iron);

// The tall oblong shield, curved round the body, carried on the far arm: seen from the front, its
// face darker toward the bent sides, a brass rim, a wooden spine and an iron boss with its square
// plate, and painted bolts round the boss. c is the centre, w and h its size (figure units).
struct ScutumColors {
  Rgba face, faceShade, paint, rim, boss, bossLit;
};
void scutum(cairo_t* cr, const Joints& j, Pt c, double w, double h, const ScutumColors& s);

// Open-work hobnailed boots: a thick sole and a lattice of straps up to the ankle.
std::function<void(cairo_t*, const Joints&, Pt, double)> caligae(Rgba leather, Rgba sole);

// A short straight two-edged sword with a long point, a ribbed grip and a round pommel.
Weapon gladius(SwordColors c);
// A heavy javelin held near its middle: a wooden shaft, a weight at its joint and a long thin iron
// shank ending in a small pyramid point.
struct PilumColors {
  Rgba shaft, iron, ironLit, weight;
};
Weapon pilum(PilumColors c);
// The javelin lying flat from (x0, y) to (x1, y), the point at x1: the thrown picture.
void pilumFlat(cairo_t* cr, double x0, double x1, double y, double thick, const PilumColors& c, Rgba ink);

}  // namespace orvanta::art
