// A clothed figure: the kit's skeleton and face with sleeves down to the wrist and trousers down to
// the ankle, for the peoples who covered their limbs (riders of the steppe and the plateau). The
// costume's pieces dress it as they dress the bare figure; a shield on the far arm shows where it
// reaches past the body.
#pragma once

#include "tools/art/kit/figure.h"

namespace orvanta::art {

struct Garb {
  Rgba sleeve, sleeveBack;      // near and far arm
  Rgba trouser, trouserBack;    // near and far leg
  Rgba cuff;                    // the band at wrist and ankle
  double bagginess = 1.2;       // trouser width against the bare leg
  // Drawn at the far hand after the far arm, behind the body; empty: nothing.
  std::function<void(cairo_t*, const Joints&, Pt hand)> shield;
};

// Draws a person standing on ground line gy at x = cx, scaled by u, like drawFigure.
void drawGarbedFigure(cairo_t* cr, double cx, double gy, double u, const Costume& look, const Garb& garb,
                      const Pose& p);
void drawGarbedFigureFaded(cairo_t* cr, double cx, double gy, double u, const Costume& look, const Garb& garb,
                           const Pose& p, double alpha);

}  // namespace orvanta::art
