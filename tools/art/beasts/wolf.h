// A running canine beast (a wolf, a jackal): gallop frames of 240 × 140, facing right, paws 4 px
// above the bottom.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art {

struct CanineLook {
  Rgba fur, furBack, belly, saddle, mouth, teeth, eye, ink;
  double earLength = 1;  // 1: a wolf's ears; longer for a jackal
};
// Frame i of an n-frame gallop.
void canineFrame(cairo_t* cr, int i, int n, const CanineLook& look);

}  // namespace orvanta::art
