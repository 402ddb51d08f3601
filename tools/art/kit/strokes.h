// The cartoon strokes every picture is built from. Each takes its outline colour, so one theme's
// dark brown and another's near-black use the same pieces.
#pragma once

#include <array>

#include "tools/art/kit/canvas.h"

namespace orvanta::art {

// A thick segment with a rim in `ink`: a limb, a shaft.
void limb(cairo_t* cr, Pt a, Pt b, double w, Rgba color, double rim, Rgba ink);
// A limb narrowing from w0 at a to w1 at b, rounded at both ends, rimmed in ink.
void taperedLimb(cairo_t* cr, Pt a, Pt b, double w0, double w1, Rgba color, double rim, Rgba ink);
// Direction from "straight down", positive turning forward (to the right).
Pt dirDown(double a);
// A point of the cubic Bézier p0 c1 c2 p1 at t.
Pt bezierAt(Pt p0, Pt c1, Pt c2, Pt p1, double t);
// The outline of a curved, tapering shape along the cubic Bézier (a trunk, a tusk, a tail), w0
// wide at p0 and w1 wide at p1, as a new closed sub-path with rounded ends.
void taperedCurve(cairo_t* cr, Pt p0, Pt c1, Pt c2, Pt p1, double w0, double w1);
// A four-cornered point at `at` along the unit direction d: `front` ahead, the barbs `half` to
// either side, the base `back` behind (a flint or bronze head).
void bladeHead(cairo_t* cr, Pt at, Pt d, double front, double half, double back, double rim, Rgba metal,
               Rgba ink);
// Two horns mirrored about x = cx; `left` is the left horn: its root, then two curves out to the
// tip and back.
void hornPair(cairo_t* cr, double cx, const std::array<Pt, 7>& left, Rgba fill, double rim, Rgba ink);
// A painted hand: the palm (radii rx, ry) and five spread fingers reaching from `from` to `to`.
void handPrint(cairo_t* cr, Pt at, double rx, double ry, double from, double to, double finger, Rgba color,
               Rgba ink);
// A ring of n rays from radius r0 to r1 round c (a painted sun).
void rays(cairo_t* cr, Pt c, int n, double r0, double r1, double w, Rgba color, double rim, Rgba ink);

}  // namespace orvanta::art
