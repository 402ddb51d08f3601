// The Egypt theme's own motifs: linen costume pieces, papyrus and palms, hieroglyph bands, the sun
// disc and the eye, and the brazier of the middle layer.
#pragma once

#include "tools/art/kit/weapons.h"

namespace orvanta::art::egypt {

// How a man of the Nile is dressed: a linen kilt with an apron, a headdress, maybe a broad collar.
enum class Headdress { wig, khat, band };
struct Linen {
  Headdress head = Headdress::wig;
  bool collar = false;
  Rgba apron, belt, headband;
  Rgba skin, skinBack;
};
Costume linenCostume(const Linen& l, Weapon weapon);

// A papyrus stalk from root to tip, crowned by a spray of thin rays.
void papyrusStalk(cairo_t* cr, Pt root, Pt tip, double width, Rgba stalk, Rgba head);
// A date palm: a curved ringed trunk from (x, by) up h, bent by `lean`, with a crown of fronds.
void datePalm(cairo_t* cr, double x, double by, double h, double lean, bool dates);
// A band of painted hieroglyphs inside (x, y, w, h), signs chosen by the rng.
void hieroglyphs(cairo_t* cr, double x, double y, double w, double h, Rng& rng);
// The winged sun disc and the eye of Horus, centred on c, s wide.
void wingedSun(cairo_t* cr, Pt c, double s);
void eyeOfHorus(cairo_t* cr, Pt c, double s, Rgba color);
// Frame i of 9 of the middle layer's fire: a bronze brazier on a stand, 50 × 50.
void brazier(cairo_t* cr, int i);

}  // namespace orvanta::art::egypt
