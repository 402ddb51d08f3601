#include "tools/art/kit/weapons.h"

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

Weapon spear(SpearColors c) {
  return [c](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const double back = 90 * u, front = 80 * u;
    Pt s{h.x - d.x * back, h.y - d.y * back}, e{h.x + d.x * front, h.y + d.y * front};
    limb(cr, s, e, 6 * u, c.shaft, 1.6 * u, j.ink);
    bladeHead(cr, e, d, 26 * u, 8 * u, 4 * u, 1.8 * u, c.head, j.ink);
    limb(cr, {e.x - d.x * 6 * u, e.y - d.y * 6 * u}, {e.x - d.x * 14 * u, e.y - d.y * 14 * u}, 8 * u, c.binding,
         1.2 * u, j.ink);
  };
}

namespace {
// The club's body: from a grip behind the hand to a rounded head `len` ahead, `thick` at the head.
void clubBody(cairo_t* cr, Pt h, Pt d, double u, double len, double thick, Pt& s, Pt& e, Pt& n) {
  const double grip = 10 * u;
  s = {h.x - d.x * grip, h.y - d.y * grip}, e = {h.x + d.x * len, h.y + d.y * len};
  n = {-d.y, d.x};
  cairo_move_to(cr, s.x + n.x * 3.5 * u, s.y + n.y * 3.5 * u);
  cairo_line_to(cr, e.x + n.x * thick, e.y + n.y * thick);
  cairo_arc_negative(cr, e.x, e.y, thick, std::atan2(n.y, n.x), std::atan2(n.y, n.x) - kPi);
  cairo_line_to(cr, s.x - n.x * 3.5 * u, s.y - n.y * 3.5 * u);
  cairo_close_path(cr);
}
}  // namespace

Weapon flintClub(ClubColors c) {
  return [c](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    Pt s, e, n;
    clubBody(cr, h, d, u, 66 * u, 11 * u, s, e, n);
    fillStroke(cr, c.wood, j.ink, 2 * u);
    cairo_save(cr);
    cairo_translate(cr, e.x - d.x * 4 * u, e.y - d.y * 4 * u);
    cairo_rotate(cr, std::atan2(d.y, d.x));
    polygon(cr, {{-9 * u, -7 * u}, {10 * u, -15 * u}, {13 * u, 0}, {10 * u, 15 * u}, {-9 * u, 7 * u}});
    fillStroke(cr, c.stone, j.ink, 2 * u);
    cairo_move_to(cr, -6 * u, -8 * u);
    cairo_line_to(cr, -6 * u, 8 * u);
    strokeColor(cr, c.lashing, 3 * u);
    cairo_restore(cr);
  };
}

Weapon knottedClub(Rgba wood, Rgba knot) {
  return [wood, knot](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u, thick = 15 * u;
    Pt s, e, n;
    clubBody(cr, h, d, u, 78 * u, thick, s, e, n);
    fillStroke(cr, wood, j.ink, 2 * u);
    for (double t : {0.55, 0.8}) {
      Pt k{s.x + (e.x - s.x) * t + n.x * thick * 0.5, s.y + (e.y - s.y) * t + n.y * thick * 0.5};
      cairo_arc(cr, k.x, k.y, 3 * u, 0, 2 * kPi);
      setColor(cr, knot);
      cairo_fill(cr);
    }
  };
}

Weapon sickleSword(SwordColors c) {
  return [c](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const Pt n{-d.y, d.x};
    auto at = [&](double along, double side) { return Pt{h.x + d.x * along + n.x * side, h.y + d.y * along + n.y * side}; };
    limb(cr, at(-10 * u, 0), at(12 * u, 0), 6 * u, c.grip, 1.4 * u, j.ink);
    // The straight neck, then the blade curving out and hooking back.
    const Pt a = at(12 * u, -3 * u), b = at(40 * u, -4 * u), tip = at(70 * u, 14 * u);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    const Pt c1 = at(58 * u, -14 * u), c2 = at(76 * u, -2 * u);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, tip.x, tip.y);
    const Pt r1 = at(64 * u, 2 * u), r2 = at(52 * u, 4 * u), back = at(40 * u, 4 * u), a2 = at(12 * u, 3 * u);
    cairo_curve_to(cr, r1.x, r1.y, r2.x, r2.y, back.x, back.y);
    cairo_line_to(cr, a2.x, a2.y);
    cairo_close_path(cr);
    fillStroke(cr, c.blade, j.ink, 1.6 * u);
    const Pt e0 = at(42 * u, -2 * u), e1 = at(60 * u, -9 * u), e2 = at(70 * u, 4 * u);
    cairo_move_to(cr, e0.x, e0.y);
    cairo_curve_to(cr, e1.x, e1.y, e1.x, e1.y, e2.x, e2.y);
    strokeColor(cr, c.edge, 2 * u);
  };
}

Weapon bow(BowColors c, double draw) {
  return [c, draw](cairo_t* cr, const Joints& j, Pt h, Pt) {
    const double u = j.u, half = 62 * u, pull = (8 + 70 * draw) * u;
    cairo_move_to(cr, h.x + 4 * u, h.y - half);
    cairo_curve_to(cr, h.x + 26 * u, h.y - half * 0.5, h.x + 26 * u, h.y + half * 0.5, h.x + 4 * u, h.y + half);
    strokeColor(cr, j.ink, 7 * u);
    cairo_move_to(cr, h.x + 4 * u, h.y - half);
    cairo_curve_to(cr, h.x + 26 * u, h.y - half * 0.5, h.x + 26 * u, h.y + half * 0.5, h.x + 4 * u, h.y + half);
    strokeColor(cr, c.wood, 4 * u);
    cairo_move_to(cr, h.x + 4 * u, h.y - half);
    cairo_line_to(cr, h.x + 4 * u - pull, h.y);
    cairo_line_to(cr, h.x + 4 * u, h.y + half);
    strokeColor(cr, c.string, 1.2 * u);
  };
}

}  // namespace orvanta::art
