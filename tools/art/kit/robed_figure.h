// A clothed figure: the shared skeleton and poses, but with sleeves and trousers instead of bare
// arms and legs, for peoples who covered their limbs. Face, neck and hands stay skin.
#pragma once

#include "tools/art/kit/figure.h"

namespace orvanta::art {

// The cloth of the limbs, near side and far side.
struct LimbCloth {
  Rgba sleeve, sleeveBack, leg, legBack;
};

// drawFigure with clothed limbs: the costume's skin colours paint only the neck, face and hands.
void drawRobedFigure(cairo_t* cr, double cx, double gy, double u, const Costume& look, const LimbCloth& cloth,
                     const Pose& p);

}  // namespace orvanta::art
