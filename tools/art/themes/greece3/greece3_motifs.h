// The greece3 theme's own motifs: the orders of classical building (the sturdy Doric column
// without a base, the slender Ionic one with its scrolls), the temple front with its painted
// frieze, the gateway of the Acropolis, the colonnaded hall of the market square, the theatre cut
// into a hillside; olive trees, cypresses and plane trees; painted pottery in both manners (black
// figures on orange clay, orange figures on black); and the key band.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::greece3 {

// The stone of a piece of building: lit and shaded faces, outline and its width.
struct Marble {
  Rgba lit, shade, ink;
  double rim = 3;
};

// A Doric column from base line by up h: no base, a shaft w wide at the foot narrowing with a
// slight swell, flutes, the cushion and square slab of its capital.
void doricColumn(cairo_t* cr, double cx, double by, double w, double h, const Marble& m);
// An Ionic column: a moulded base, a slim fluted shaft and a capital of two scrolls.
void ionicColumn(cairo_t* cr, double cx, double by, double w, double h, const Marble& m);
// A Doric temple front centred on cx: three steps, `columns` columns, the beam, the frieze of
// blue triglyphs and carved panels, the pediment with figures and roof ornaments; w × h overall.
void templeFront(cairo_t* cr, double cx, double by, double w, double h, int columns, const Marble& m, bool detail);
// The gateway of the Acropolis: a columned porch under a pediment between two lower wings, a
// broad stair before it; w × h overall.
void gateway(cairo_t* cr, double cx, double by, double w, double h, const Marble& m, bool detail);
// A colonnaded hall of the market square from x0 to x1: a back wall with doors, a row of columns
// and a roof of red tiles; h tall to the ridge.
void stoa(cairo_t* cr, double x0, double x1, double by, double h, const Marble& m, int columns, bool detail);
// A theatre cut into a hillside, seen from the front: rows of seats in a half bowl with stairs,
// the round dancing floor and the low stage building; w wide, h tall.
void theatre(cairo_t* cr, double cx, double by, double w, double h, const Marble& m);
// A palmette ornament of five leaves standing on `base`, s tall.
void palmette(cairo_t* cr, Pt base, double s, Rgba fill, Rgba ink, double rim);
// A band of the key pattern inside (x, y, w, h), the key in `key` on `ground` (alpha 0: none).
void meander(cairo_t* cr, double x, double y, double w, double h, Rgba key, Rgba ground);

// Trees standing on (x, by), h tall: an old olive with a twisted trunk; a cypress w wide; a plane.
void oliveTree(cairo_t* cr, double x, double by, double h, uint64_t seed);
void cypress(cairo_t* cr, double x, double by, double h, double w);
void planeTree(cairo_t* cr, double x, double by, double h, uint64_t seed);
// A small olive seen far off (middle layer): a short trunk and a grey-green crown.
void farOlive(cairo_t* cr, Rng& r, double x, double by, double h);

// Painted pots standing on (cx, by), h tall. An amphora; redFigure picks the later manner (the
// figures left in clay on a black body) over the earlier (black figures on the clay).
void amphora(cairo_t* cr, double cx, double by, double h, bool redFigure);
// A wide mixing bowl with two handles low on its sides, red-figure.
void krater(cairo_t* cr, double cx, double by, double h);
// A running athlete in silhouette, s tall, feet at `feet`, facing right.
void runner(cairo_t* cr, Pt feet, double s, Rgba body, Rgba line);
// An olive sprig from `from` to `to`: leaves in pairs along a thin stem.
void oliveSprig(cairo_t* cr, Pt from, Pt to, double leaf, Rgba color, Rgba ink);

}  // namespace orvanta::art::greece3
