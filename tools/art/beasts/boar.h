// A charging wild boar: trotting frames of 240 × 140, facing right, hooves 4 px above the bottom.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art {

struct BoarLook {
  Rgba hide, hideBack, mane, snout, tusk, eye, ink;
};
// Frame i of an n-frame charge.
void boarFrame(cairo_t* cr, int i, int n, const BoarLook& look);

}  // namespace orvanta::art
