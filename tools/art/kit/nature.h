// Nature: rocks, grass, reeds, trees and the fronds of a swaying plant rig.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/kit/canvas.h"
#include "tools/art/kit/names.h"

namespace orvanta::art {

// A rough rock: a jittered upper outline on the base line `by`, light on top, dark below, cracked.
void rock(cairo_t* cr, Rng& rng, double cx, double by, double rw, double rh, Rgba base, Rgba ink);
void grassTuft(cairo_t* cr, Rng& rng, double x, double y, double h, Rgba col);

// A cone tree of five tiers from `base` up to h, the tiers shading from low to high.
struct ConiferColors {
  Rgba trunk, low, high, ink;
};
void conifer(cairo_t* cr, double cx, double base, double h, const ConiferColors& c);

// A crown of round leaf blobs {x, y, r}, each shade picked between dark and light by the rng.
struct Blob {
  double x, y, r;
};
void leafBlobs(cairo_t* cr, Rng& rng, const std::vector<Blob>& blobs, double stretchY, Rgba dark, Rgba light,
               Rgba ink, double rim);

// A reed stalk from the water line up to `top`, bent sideways by `bend`.
void reedStalk(cairo_t* cr, double x, double wl, double top, double bend, Rgba color);

// Three tongues of flame (outer, middle, core colours) standing on `base`, flickering with the phase.
void flames(cairo_t* cr, Rng& r, double phase, Pt base, double scale, const Rgba (&colors)[3]);

// A plant rig: part k's picture holds the part from the rig's root through its centre, which lies at
// attach[k] (rig units beside and above the root, one picture pixel per unit), to as far beyond;
// the game sways each part about the root. `draw` paints part k of n from root to tip.
struct RigPart {
  double ax, ay;
};
using PartDrawer = std::function<void(cairo_t*, int k, int n, Pt root, Pt tip)>;
void plantRig(const Sink& sink, const PlantRigName& rig, const std::vector<RigPart>& parts, double margin,
              const PartDrawer& draw, const std::string& rigJson);

// A frond: leaflets either side of an arched midrib, shading from the first part's to the last's.
struct FrondStyle {
  double bow = 0.08;       // the midrib's arch, in frond lengths
  int leaflets = 14;       // leaves along the midrib (one each side)
  Rgba leafLow, leafHigh;  // the first part's leaves to the last part's
  Rgba rib;
  double ribWidth = 3;
};
PartDrawer frond(const FrondStyle& st);

}  // namespace orvanta::art
