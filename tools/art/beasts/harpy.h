// A harpy: a bird of prey's body, wings and talons with a woman's head and long streaming hair,
// as the myths tell of the snatchers. Flying frames of 240 × 200 facing right: a wing beat, the
// legs swinging forward with their talons spread as the wings come down to strike.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art {

inline constexpr int kHarpyFrames = 6, kHarpyFrameW = 240, kHarpyFrameH = 200;

struct HarpyLook {
  Rgba feather, featherDark, featherLit, wingTip;
  Rgba skin, skinShade, hair;
  Rgba talon, talonDark, eye, ink;
};
// Frame i of the kHarpyFrames-frame wing beat.
void harpyFrame(cairo_t* cr, int i, const HarpyLook& look);

}  // namespace orvanta::art
