// The Assyria theme's own motifs: the soldier's dress (conical helmet, curled beard, scale armour
// or a fringed tunic, a round shield), the straight iron sword, the winged bull with a man's head
// that guards a palace gate, carved relief slabs and the winged disc of the god Ashur.
#pragma once

#include "tools/art/kit/costume_near_east.h"

namespace orvanta::art::assyria {

struct Assyrian {
  bool armour = true;   // a shirt of scales, or a plain fringed tunic
  bool helmet = true;   // the conical helmet, or curled hair under a band
  bool shield = false;  // a round shield on the far arm
  Rgba tunic, tunicShade;
};
Costume assyrianCostume(const Assyrian& a, Weapon weapon);

// A straight iron sword with a bronze hilt.
Weapon ironSword();
// The winged bull with a man's head, bearded and crowned, standing on a plinth at (cx, by), h high,
// facing right (mirrored facing left).
void lamassu(cairo_t* cr, double cx, double by, double h, bool mirrored);
// A carved slab (x, y, w, h): a frame and a row of marching figures in low relief with a band of
// cuneiform across it.
void reliefSlab(cairo_t* cr, double x, double y, double w, double h, Rng& rng);
// The winged disc of Ashur, s wide, centred on c.
void wingedDisc(cairo_t* cr, Pt c, double s);
// A tall cypress from (x, by) up h.
void cypress(cairo_t* cr, double x, double by, double h);

}  // namespace orvanta::art::assyria
