// Costume pieces of the peoples between the Two Rivers and their neighbours: long curled beards and
// hair, the tufted fleece skirt, scale armour, the conical helmet, the round shield and the axe.
// Head pieces work in head coordinates, body pieces in torso coordinates (see figure.h).
#pragma once

#include "tools/art/kit/weapons.h"

namespace orvanta::art {

using HeadPiece = std::function<void(cairo_t*, const Joints&)>;

struct HairColors {
  Rgba hair, shine;
};
// A long beard in rows of tight curls from the jaw down over the chest, `length` head radii long,
// with a moustache over the mouth.
HeadPiece curledBeard(HairColors c, double length);
// Hair falling behind the head to the shoulders, ending in a roll of curls.
HeadPiece curledHair(HairColors c);
// A shaven head: the crown's stubble shading and the ear.
HeadPiece shavenHead(Rgba stubble);
// Long hair gathered on the crown (headgear: drawn over the head) under a band.
HeadPiece hairWithBand(HairColors c, Rgba band);

struct MetalColors {
  Rgba metal, lit, dark;
};
// A pointed conical helmet with a band at its rim and a cheek guard over the ear.
HeadPiece conicalHelmet(MetalColors c);

// A tufted fleece skirt (kaunakes) from the waist to `length` (figure units) below the hips, in rows
// of hanging tufts; the chest stays bare.
void fleeceSkirt(cairo_t* cr, const Joints& j, Rgba wool, Rgba shade, double length);

// A shirt of bronze or iron scales from the shoulders to below the hips over a tunic that reaches
// `skirt` figure units below the hips.
struct ScaleArmour {
  Rgba scale, scaleLit, tunic, tunicShade, belt;
  double skirt = 44;
};
void scaleShirt(cairo_t* cr, const Joints& j, const ScaleArmour& a);

// A round shield of radius r (figure units) seen from the front at c: a rim, rings and a boss.
struct ShieldColors {
  Rgba face, rim, boss;
};
void roundShield(cairo_t* cr, const Joints& j, Pt c, double r, const ShieldColors& s);

// A leather boot laced up the shin, or a sandal on a bare foot.
std::function<void(cairo_t*, const Joints&, Pt, double)> bootFoot(Rgba leather, Rgba lace);
std::function<void(cairo_t*, const Joints&, Pt, double)> sandalFoot(Rgba sole);

// A bronze axe: a haft and a narrow head with a socket.
struct AxeColors {
  Rgba haft, head, edge;
};
Weapon axe(AxeColors c);

}  // namespace orvanta::art
