// The archaic Greek theme's own motifs: the Doric column and temple front, the meander band,
// letters of the Greek alphabet, black-figure jars, the trireme with its bronze ram, and the trees
// of the Greek countryside (olive, cypress, plane).
#pragma once

#include "tools/art/kit/architecture.h"

namespace orvanta::art::greece2 {

// A Doric column: a fluted shaft narrowing a little upward, the cushion capital and square abacus,
// w wide at the foot, from the base line by up h (no base, as the order has none).
void doricColumn(cairo_t* cr, double cx, double by, double w, double h, Rgba lit, Rgba shade, Rgba ink, double rim);
// A Doric temple front: two steps, `columns` columns, the frieze of triglyphs and a pediment;
// w wide and h tall from the base line by.
void doricTemple(cairo_t* cr, double cx, double by, double w, double h, int columns, Rgba lit, Rgba shade, Rgba ink,
                 double rim);
// A meander (Greek key) band inside (x, y, w, h), drawn in `color` on whatever is beneath.
void meander(cairo_t* cr, double x, double y, double w, double h, Rgba color);
// A line of Greek capital letters chosen by the rng inside (x, y, w, h), stroked in `color`.
void greekLetters(cairo_t* cr, double x, double y, double w, double h, Rng& rng, Rgba color);
// A black-figure amphora on its foot, h high, with a running figure on its belly.
void blackFigureAmphora(cairo_t* cr, double cx, double by, double h);
// A trireme seen from the side, s long, its waterline at wl, facing `dir` (±1): three banks of
// oars, the painted eye and the bronze ram at the prow, the curved stern, one square sail.
void trireme(cairo_t* cr, double x, double wl, double s, int dir, bool sail);
// Trees standing on (x, by), h tall: a gnarled olive, a cypress w wide, a broad plane.
void oliveTree(cairo_t* cr, Rng& rng, double x, double by, double h);
void cypress(cairo_t* cr, double x, double by, double h, double w);
void planeTree(cairo_t* cr, Rng& rng, double x, double by, double h);
// A round bronze shield face-on, radius r.
void roundShield(cairo_t* cr, Pt c, double r);

}  // namespace orvanta::art::greece2
