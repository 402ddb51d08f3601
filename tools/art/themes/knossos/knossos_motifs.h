// The Knossos theme's own motifs: the palace's red columns narrowing downward under black cushion
// capitals, horns of consecration, double axes, the dolphin and bull-leaping frescoes, running
// spirals, storage jars with rope bands, bronze braziers and wall lamps, clay tablets with signs,
// and the trees of Crete (cypress, olive, the island's date palm).
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::knossos {

// A column from the base line `by` up h: the shaft topW wide at its top and narrower at its foot,
// under a black cushion capital and a square slab. Returns the slab's top.
double minoanColumn(cairo_t* cr, double cx, double by, double h, double topW, double rim);
// Horns of consecration standing on (cx, by), w wide.
void horns(cairo_t* cr, double cx, double by, double w, Rgba fill, Rgba shade, double rim);
// A double axe on its shaft: the blades' middle at c, s tall (shaft included).
void doubleAxe(cairo_t* cr, Pt c, double s, double rim);
// A leaping dolphin, its middle at c, len long, facing right (dir 1) or left (dir -1).
void dolphin(cairo_t* cr, Pt c, double len, int dir, double rim);
// A fresco panel (x, y, w, h): a galloping bull and a youth vaulting over its back, in a frame of
// painted bands.
void bullLeapPanel(cairo_t* cr, double x, double y, double w, double h, double rim);
// A frieze of running spirals inside (x, y, w, h).
void spiralBand(cairo_t* cr, double x, double y, double w, double h, Rgba ground, Rgba line);
// A tall storage jar on (cx, by), h tall, with rows of rope bands and handles.
void pithos(cairo_t* cr, double cx, double by, double h, double rim);
// A bronze brazier on a fluted stand: its bowl's rim at (cx, top), standing on by.
void brazier(cairo_t* cr, double cx, double top, double by, double rim);
// A bronze lamp on a wall bracket, its bowl's rim at (cx, top).
void wallLamp(cairo_t* cr, double cx, double top, double rim);
// A leaf-shaped clay tablet (x, y, w, h) with rows of signs.
void clayTablet(cairo_t* cr, double x, double y, double w, double h, Rng& rng);
// Trees of the island standing on (x, by), h tall.
void cypress(cairo_t* cr, double x, double by, double h, double w);
void oliveTree(cairo_t* cr, double x, double by, double h, uint64_t seed);
void cretanPalm(cairo_t* cr, double x, double by, double h);

}  // namespace orvanta::art::knossos
