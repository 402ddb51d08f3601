// Costume pieces of the Greeks: the crested bronze helmet that hides the face but for the eyes, the
// felt cap, short curled hair with a band; the short chiton, the linen corselet with its hanging
// strips, bronze greaves and strapped sandals; the big round shield with its painted sign, the
// short straight sword and the thrusting spear with its butt spike.
// Head pieces work in head coordinates, body pieces in torso coordinates (see figure.h).
#pragma once

#include "tools/art/kit/costume_near_east.h"

namespace orvanta::art {

// A bronze helmet closed round the face: cheek guards down to the jaw, a nose guard between
// almond eye holes, a flared neck guard, and a horsehair crest from brow to nape.
struct CrestColors {
  Rgba hair, shade, holder;
};
HeadPiece corinthianHelmet(MetalColors bronze, CrestColors crest);
// Short hair in tight curls over the crown and behind the ear, held by a band.
HeadPiece curlyHair(HairColors c, Rgba band);
// A round felt cap (pilos) over curled hair.
HeadPiece feltCap(HairColors hair, Rgba felt, Rgba feltShade);
// A short beard trimmed along the jaw.
HeadPiece trimmedBeard(HairColors c);

// A short tunic from the shoulders to `hem` figure units below the hips, belted, with a woven
// border at the hem.
struct Chiton {
  Rgba cloth, shade, border, belt;
  double hem = 26;
};
void chiton(cairo_t* cr, const Joints& j, const Chiton& c);

// A corselet of glued linen over the chiton: shoulder yokes, a bronze-studded band at the waist
// and two rows of hanging strips (pteruges) round the hips.
struct Corselet {
  Rgba linen, linenShade, trim, stud;
};
void linenCorselet(cairo_t* cr, const Joints& j, const Corselet& c);

// The big round shield of the heavy foot soldier, carried on the far arm and drawn before the
// body: a wide bronze rim, a painted face and a sign on it. c is the centre, r the radius
// (figure units).
enum class ShieldSign { none, star, trident, crescent, bull };
struct HoplonColors {
  Rgba face, faceShade, rim, rimLit, sign;
  ShieldSign mark = ShieldSign::star;
};
void hoplon(cairo_t* cr, const Joints& j, Pt c, double r, const HoplonColors& h);

// Bronze greaves over the shins above a strapped sandal. The kit turns a foot by 0.35 of its
// shin's angle, so the shin's direction is recovered from the foot's.
std::function<void(cairo_t*, const Joints&, Pt, double)> greavedFoot(MetalColors bronze, Rgba sole);
// A sandal whose straps wind up the ankle.
std::function<void(cairo_t*, const Joints&, Pt, double)> strappedSandal(Rgba sole, Rgba strap);

// A short straight sword with a leaf-shaped blade and a cross guard.
Weapon xiphos(SwordColors c);
// A thrusting spear held near its middle: a leaf-shaped head ahead, a bronze spike at the butt.
Weapon doru(SpearColors c, Rgba spike);

}  // namespace orvanta::art
