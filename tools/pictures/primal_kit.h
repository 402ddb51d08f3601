// The primal theme kit: the canvas, sheet and file helpers every level-picture module uses, the
// palette of warm earth, ochre furs and dark brown outlines, and the cartoon strokes (limbs, flint
// heads, rocks, grass) the primal pictures are built from. Later themes' kits follow its shape.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "tools/draw_kit.h"

namespace orvanta::content_gen::pictures {

inline constexpr double kPi = 3.14159265358979323846;

// A picture with round joins and caps: the outlines of the cartoon shapes.
struct Canvas : Surface {
  Canvas(int w, int h) : Surface(w, h) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  }
};

// The folder every picture is written to (<built-in>/assets/images/); set once by the main.
void setImageFolder(const std::string& folder);
const std::string& imageFolder();
void save(Canvas& c, const std::string& name);

// A sheet of n frames of fw × fh; draw(cr, i) paints frame i in frame coordinates, clipped to it.
void sheet(const std::string& name, int n, int fw, int fh, const std::function<void(cairo_t*, int)>& draw);

inline constexpr Rgba kInk = hex(0x2B1A10);
inline constexpr Rgba kSkin = hex(0xC98B5B);
inline constexpr Rgba kSkinBack = hex(0xA86F45);
inline constexpr Rgba kHair = hex(0x3B2416);
inline constexpr Rgba kWood = hex(0x8A5A2B);
inline constexpr Rgba kWoodDark = hex(0x5E3A1A);
inline constexpr Rgba kFlint = hex(0x8E8E86);

// A thick segment with a dark rim: a limb, a shaft.
void limb(cairo_t* cr, double x1, double y1, double x2, double y2, double w, Rgba color, double rim);
// A limb that narrows from w0 at (x1, y1) to w1 at (x2, y2), rounded at both ends, with a dark rim.
void taperedLimb(cairo_t* cr, double x1, double y1, double x2, double y2, double w0, double w1, Rgba color,
                 double rim);
// Direction from "straight down", positive turning forward (to the right).
Pt dirDown(double a);
// A flint head at `at` pointing along the unit direction d: the point `front` ahead, the barbs
// `half` to either side, the base `back` behind.
void spearHead(cairo_t* cr, Pt at, Pt d, double front, double half, double back, double rim);
// A rough rock: a jittered upper outline on the base line `by`, light on top, dark below, cracked.
void rock(cairo_t* cr, Rng& rng, double cx, double by, double rw, double rh, Rgba base);
void grassTuft(cairo_t* cr, Rng& rng, double x, double y, double h, Rgba col);

}  // namespace orvanta::content_gen::pictures

namespace orvanta::content_gen::pictures {

// A point of the cubic Bézier p0 c1 c2 p1 at t.
Pt bezierAt(Pt p0, Pt c1, Pt c2, Pt p1, double t);
// The outline of a curved, tapering shape along the cubic Bézier (a trunk, a tusk, a tail), w0
// wide at p0 and w1 wide at p1, as a new closed sub-path with rounded ends.
void taperedCurve(cairo_t* cr, Pt p0, Pt c1, Pt c2, Pt p1, double w0, double w1);

}  // namespace orvanta::content_gen::pictures
