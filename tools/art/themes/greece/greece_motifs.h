// The Greece theme's own motifs: the trees of its hills (olive, cypress, oak), the cyclopean
// masonry of the Bronze Age citadels with their lion-crowned gate, the column that narrows
// downward, the hall with its porch, clay jars, the key pattern, the owl and the laurel wreath.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::greece {

// Trees standing on (x, by), h tall.
void oliveTree(cairo_t* cr, double x, double by, double h, uint64_t seed);
void cypress(cairo_t* cr, double x, double by, double h, double w);
void oakTree(cairo_t* cr, double x, double by, double h, uint64_t seed);

// Huge rough-hewn blocks fitted without mortar, from x0 to x1, h high on the base line by.
struct BlockColors {
  Rgba lit, stone, shade, joint, ink;
  double rim = 3;
};
void cyclopeanWall(cairo_t* cr, double x0, double x1, double by, double h, const BlockColors& c, uint64_t seed);
// The citadel's gate: two jambs and a great lintel of single stones, over it a triangle of stone
// carved with two lions facing a column; the opening dark. w wide, h to the triangle's top.
void lionGate(cairo_t* cr, double cx, double by, double w, double h, const BlockColors& c);
// A column narrowing toward its foot, painted red, under a round cushion and a square slab.
void downwardColumn(cairo_t* cr, double cx, double by, double w, double h, Rgba shaft, Rgba shaftShade,
                    Rgba capital, Rgba ink, double rim);
// A king's hall: a porch of two columns between the side walls' ends, a door into the hall, a
// low pitched roof. w wide, h high.
void megaron(cairo_t* cr, double cx, double by, double w, double h, double rim);
// A clay storage jar (pithos) or a two-handled amphora with painted bands, standing on by.
void pithos(cairo_t* cr, double cx, double by, double h);
void amphora(cairo_t* cr, double cx, double by, double h, double tilt);
// A running key (meander) band inside (x, y, w, h).
void keyBand(cairo_t* cr, double x, double y, double w, double h, Rgba ground, Rgba line);
// Athena's owl, s high, centred on c; a laurel wreath of radius r.
void owl(cairo_t* cr, Pt c, double s, Rgba body, Rgba shade, Rgba ink);
void laurelWreath(cairo_t* cr, Pt c, double r, Rgba leaf, Rgba ink);

}  // namespace orvanta::art::greece
