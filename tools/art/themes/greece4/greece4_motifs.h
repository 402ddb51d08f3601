// The greece4 theme's own motifs: the meander band, the Ionic column, the Pharos lighthouse, the
// great altar of Pergamon, the Library's colonnade, a Hellenistic merchant ship, the Macedonian
// star, amphorae, and the olive and cypress of the coast.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::greece4 {

// A meander (Greek key) band in (x, y, w, h), in `line` on `ground` (alpha 0: none).
void meander(cairo_t* cr, double x, double y, double w, double h, Rgba ground, Rgba line);
// A fluted Ionic column w wide from its base line `by` up h, the volutes of its capital on top.
void ionicColumn(cairo_t* cr, double cx, double by, double w, double h, Rgba lit, Rgba shade, Rgba ink, double rim);
// The lighthouse on its island: a tall square tier with windows, an octagonal tier, a round lantern
// with a dome; standing on `by`, its lantern's floor (where the fire burns) 1.01 h above it.
void pharos(cairo_t* cr, double cx, double by, double h, Rgba lit, Rgba shade, Rgba ink, double rim);
// The altar on its podium: a frieze of struggling figures, a broad stair up the middle and Ionic
// colonnades on the wings; w wide and h tall on `by`.
void greatAltar(cairo_t* cr, double cx, double by, double w, double h, Rgba lit, Rgba shade, Rgba ink, double rim);
// A long colonnade under a tiled roof from x0 to x1, h tall on `by`, columns `step` apart.
void colonnade(cairo_t* cr, double x0, double x1, double by, double h, double step, Rgba lit, Rgba shade, Rgba roof,
               Rgba ink, double rim);
// A merchant ship on the water line wl at x, s long, its square sail set; dir 1 sails right.
void merchantShip(cairo_t* cr, double x, double wl, double s, int dir, Rgba sail, Rgba hull, Rgba ink, double rim);
// The sixteen-rayed star of the Macedonian kings at c, radius r.
void macedonStar(cairo_t* cr, Pt c, double r, Rgba gold, Rgba ink);
// A two-handled jar standing on `by`, h tall.
void amphora(cairo_t* cr, double cx, double by, double h, Rgba clay, Rgba shade, Rgba band, Rgba ink);
// An olive with a twisted trunk and a grey-green crown; a flame-shaped cypress.
void oliveTree(cairo_t* cr, Rng& rng, double x, double by, double h);
void cypress(cairo_t* cr, double x, double by, double h, double w);

}  // namespace orvanta::art::greece4
