// The Mesopotamia theme's own motifs: Sumerian dress (fleece skirts, shaven heads or long hair under
// a band, a copper helmet), reeds with plumes and the arched reed house, cuneiform on clay, the
// eight-pointed star and the crescent, and the blue-glazed gate of Babylon.
#pragma once

#include "tools/art/kit/costume_near_east.h"

namespace orvanta::art::mesopotamia {

enum class Head { shaven, longHair, helmet };
struct Sumerian {
  Head head = Head::shaven;
  bool beard = false;
  bool cloak = false;  // a fleece cloak over the far shoulder
  Rgba skirt, skirtShade;
  Rgba skin, skinBack;
};
Costume sumerianCostume(const Sumerian& s, Weapon weapon);

// A reed stalk from root to tip with two long blades and a feathery plume.
void plumedReed(cairo_t* cr, Pt root, Pt tip, double width, Rgba stalk, Rgba plume);
// The arched reed house: bundles of reed bent into arches, a mat roof, a dark doorway; w wide.
void reedHouse(cairo_t* cr, double cx, double by, double w, double h);
// Rows of wedge marks inside (x, y, w, h), pressed into clay.
void cuneiform(cairo_t* cr, double x, double y, double w, double h, Rng& rng, Rgba color);
// A clay tablet with rounded corners covered in cuneiform.
void clayTablet(cairo_t* cr, double x, double y, double w, double h, Rng& rng);
// The eight-pointed star of Ishtar and the crescent of the moon god, centred on c, r in radius.
void star(cairo_t* cr, Pt c, double r, Rgba fill);
void crescent(cairo_t* cr, Pt c, double r, Rgba fill);
// A gate of blue-glazed brick with two crenellated towers, rows of yellow beasts and an arch.
void glazedGate(cairo_t* cr, double cx, double by, double w, double h);
// A Sumerian temple's gate: a whitewashed front of buttresses and niches with a band of coloured
// clay cones, the doorway in a taller tower framed three times, posts of bound reeds either side.
void templeGate(cairo_t* cr, double cx, double by, double w, double h);

}  // namespace orvanta::art::mesopotamia
