// Architecture: stone masses built of courses, drawn with a lit and a shaded face. Every piece
// stands on the base line `by`, centred on cx unless it says otherwise.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art {

// The stone of a building: its lit and shaded faces, the joints between blocks, the outline.
struct Masonry {
  Rgba lit, shade, joint, ink;
  double rim = 3;
};

// A pyramid, half-width hw and height h, the left face lit; `courses` joints across; an optional
// capstone (its colour's alpha 0: none) over the top `cap` of the height.
void pyramid(cairo_t* cr, double cx, double by, double hw, double h, const Masonry& m, int courses, Rgba capstone,
             double cap = 0.12);
// A stepped tower of `tiers` tiers narrowing upward, with a stair up its middle.
void ziggurat(cairo_t* cr, double cx, double by, double w, double h, int tiers, const Masonry& m);
// A column with base and capital; `flare` widens the capital into a papyrus bud (0: a plain slab).
void column(cairo_t* cr, double cx, double by, double w, double h, const Masonry& m, double flare, Rgba band);
// Wall of blocks from x0 to x1, h high, with crenels `crenel` wide on top (0: a flat top).
void wall(cairo_t* cr, double x0, double x1, double by, double h, const Masonry& m, double crenel);
// A gate: two towers with sloping sides (a pylon) and a doorway between; door is the opening's fill.
void gate(cairo_t* cr, double cx, double by, double w, double h, const Masonry& m, Rgba door);
// A temple front: a stepped base, `columns` columns and a lintel; `pediment` adds a triangular roof.
void temple(cairo_t* cr, double cx, double by, double w, double h, int columns, const Masonry& m, Rgba band,
            bool pediment);
// A tapering needle of stone with a pointed cap.
void obelisk(cairo_t* cr, double cx, double by, double w, double h, const Masonry& m, Rgba cap);

// A sheet of parchment or papyrus (x, y, w, h) with rolled ends at top and bottom and fibres.
struct Sheet {
  Rgba light, dark, roll, fibre, ink;
};
void parchment(cairo_t* cr, double x, double y, double w, double h, const Sheet& s, Rng& rng);

}  // namespace orvanta::art
