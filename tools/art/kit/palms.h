// A date palm: a ringed trunk curving up from the base line and a crown of feathered fronds, with
// clusters of dates when asked. Every theme of the palm lands draws its palms with it.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art {

struct PalmColors {
  Rgba trunk, trunkDark, leaf, leafLight, dates, ink;
};
// From (x, by) up h, the top bent sideways by lean × h.
void datePalmTree(cairo_t* cr, double x, double by, double h, double lean, bool dates, const PalmColors& c);

}  // namespace orvanta::art
