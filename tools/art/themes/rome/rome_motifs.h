// The Rome theme's own motifs: the trees of its hills (the umbrella pine, the cypress, the olive),
// a temple front on its high podium, aqueduct arches, houses under red-tiled roofs, a city gate
// in a wall of squared tufa blocks, and the wax tablet.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::rome {

// Trees standing on (x, by), h tall.
void umbrellaPine(cairo_t* cr, double x, double by, double h, uint64_t seed);
void cypress(cairo_t* cr, double x, double by, double h, double w);
void oliveTree(cairo_t* cr, double x, double by, double h, uint64_t seed);

// A temple front on a podium reached by steps, `columns` columns under a pediment and its tiled
// roof's edge, w wide and h high. rim is the outline's width.
void templeFront(cairo_t* cr, double cx, double by, double w, double h, int columns, double rim);
// A row of arches from x0 to x1 (each `span` wide) carrying the water channel, h high on by;
// `tiers` rows of arches one above the other.
void aqueduct(cairo_t* cr, double x0, double x1, double by, double h, double span, int tiers, double rim);
// A house with plastered walls, small windows and a tiled roof sloping both ways, w × h.
void house(cairo_t* cr, double x, double by, double w, double h, Rgba wall, double rim);
// Squared tufa blocks laid in courses from x0 to x1, h high on by.
void tufaWall(cairo_t* cr, double x0, double x1, double by, double h, double rim, uint64_t seed);
// A city gate: a round arch through a wall of tufa blocks, a travertine arch ring, the gate open.
void cityGate(cairo_t* cr, double cx, double by, double w, double h, double rim);
// A pair of wooden wax tablets hinged together, open, (x, y, w, h) the pair.
void waxTablets(cairo_t* cr, double x, double y, double w, double h, double rim);
// A laurel wreath of radius r.
void laurelWreath(cairo_t* cr, Pt c, double r, Rgba leaf, Rgba ink);

// Every picture of the theme but its people: props, trees, buildings, flags, exam skins, the
// scroll and the backdrops.
void scenery(const Sink& sink);

}  // namespace orvanta::art::rome
