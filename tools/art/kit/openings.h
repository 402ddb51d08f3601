// Openings of buildings and gateways whose outline the game knows (it shimmers inside them): the
// outline as a path, the dark inside, the wedge stones of an arch round its upper edge, and the
// courses of a wall clipped to an outline of its own.
#pragma once

#include <vector>

#include "tools/art/kit/canvas.h"

namespace orvanta::art {

using Outline = std::vector<Pt>;

// The outline as a closed path.
void outlinePath(cairo_t* cr, const Outline& o);
// The opening filled from `deep` at its top to `foot` at its bottom, rimmed in ink.
void darkOpening(cairo_t* cr, const Outline& o, Rgba deep, Rgba foot, Rgba ink, double rim);
// Wedge stones `depth` deep round every edge of the opening above the line y = springY, each facing
// away from the opening's middle, alternately lit and shaded.
void archStones(cairo_t* cr, const Outline& o, double springY, double depth, Rgba lit, Rgba shade, Rgba ink,
                double rim);
// A mass of masonry inside `o`: lit at the left, shaded at the right, laid in courses `course`
// high with staggered joints, rimmed in ink.
void masonryMass(cairo_t* cr, const Outline& o, double course, Rgba lit, Rgba shade, Rgba joint, Rgba ink, double rim);

}  // namespace orvanta::art
