// A running big cat (a tiger): gallop frames of 240 × 140, facing right, paws 4 px above the
// bottom; striped body, ringed tail, round ears.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art {

struct FelineLook {
  Rgba fur, furBack, belly, stripe, mouth, teeth, eye, ink;
};
// Frame i of an n-frame gallop.
void felineFrame(cairo_t* cr, int i, int n, const FelineLook& look);

}  // namespace orvanta::art
