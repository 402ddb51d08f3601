// A running lion: bounding frames of 260 × 150, facing right, paws 4 px above the bottom; a heavy
// mane round the head and neck and a tufted tail.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art {

struct LionLook {
  Rgba coat, coatBack, belly, mane, maneDark, mouth, teeth, eye, ink;
};
// Frame i of an n-frame run.
void lionFrame(cairo_t* cr, int i, int n, const LionLook& look);

}  // namespace orvanta::art
