// The India theme's own motifs: the cotton dress of the Maurya times (dhoti, sash, shoulder cloth,
// a great knotted turban), the broad sword and the bamboo long bow, the tiger, the stupa, the
// Ashoka pillar and the wheel, lotus, sugar cane, banyan, peepal and bamboo, the elephant, the fire
// altar of the middle layer.
#pragma once

#include "tools/art/kit/weapons.h"

namespace orvanta::art::india {

// How a man of the Ganges is dressed: a white dhoti to the knee, a dyed sash at the waist, maybe a
// cloth over one shoulder, a turban with a knot over the brow (or bare hair tied in a bun).
enum class Head { turban, bun };
struct Dhoti {
  Head head = Head::turban;
  Rgba turban, sash, scarf;  // scarf's alpha 0: a bare chest
  bool gold = false;         // earrings, necklace and armlets
  Rgba skin, skinBack;
};
Costume dhotiCostume(const Dhoti& d, Weapon weapon);

// A broad straight two-edged sword with a round pommel.
Weapon broadSword(SwordColors c);
// A long bow of bamboo as tall as the man, drawn back by `draw` (0 to 1).
Weapon longBow(double draw);

// Frame i of an n-frame stalk and spring of a tiger: 280 × 150, facing right, paws 4 px above
// the bottom.
void tigerFrame(cairo_t* cr, int i, int n);

// A stupa: a brick-and-plaster dome on a drum, a railing round it, the square railing on top and
// the parasol; w wide, standing on by.
void stupa(cairo_t* cr, double cx, double by, double w, Rgba dome, Rgba shade, Rgba ink, double rim);
// An Ashoka pillar: a polished shaft, the bell capital, the abacus and a lion; h high.
void ashokaPillar(cairo_t* cr, double cx, double by, double w, double h);
// The wheel of the teaching, 24 spokes, radius r.
void wheel(cairo_t* cr, Pt c, double r, Rgba color, Rgba ink);
// A lotus flower seen from the side, s wide, its base at c.
void lotus(cairo_t* cr, Pt c, double s);
// A sugar cane stalk from root to tip: jointed cane, then long arching leaves from the top nodes.
void caneStalk(cairo_t* cr, Pt root, Pt tip, double width, Rgba cane, Rgba leaf);
// Trees on the base line by, h high: the banyan with its hanging roots, the peepal with its heart
// leaves, a clump of bamboo.
void banyan(cairo_t* cr, double cx, double by, double w, double h, uint64_t seed);
void peepal(cairo_t* cr, double cx, double by, double h, uint64_t seed);
void bamboo(cairo_t* cr, double cx, double by, double h, int stems, uint64_t seed);
// An elephant walking right, its feet on by, h high at the shoulder, in one colour.
void elephant(cairo_t* cr, double x, double by, double h, Rgba body, Rgba ink, double rim);
// Frame i of 9 of the middle layer's fire: a brick fire altar, 50 × 50.
void fireAltar(cairo_t* cr, int i);

}  // namespace orvanta::art::india
