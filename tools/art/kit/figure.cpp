#include "tools/art/kit/figure.h"

#include <algorithm>
#include <utility>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

void drawFigure(cairo_t* cr, double cx, double gy, double u, const Costume& look, const Pose& p) {
  const double T = 60 * u, S = 60 * u, torso = 78 * u, A = 46 * u, B = 44 * u, headR = 21 * u;
  const double rim = 2.2 * u;
  const Rgba ink = look.ink;
  const Joints j{u, rim, torso, headR, look.skin, ink};
  auto ankle = [&](double thigh, double knee) {
    Pt a = dirDown(thigh), b = dirDown(thigh - knee);
    return Pt{T * a.x + S * b.x, T * a.y + S * b.y};
  };
  const Pt aF = ankle(p.thighF, p.kneeF), aB = ankle(p.thighB, p.kneeB);
  const double hipY = gy - 7 * u - std::max(aF.y, aB.y) - p.lift;
  const Pt hip{cx - 4 * u, hipY};
  const Pt sh{hip.x + torso * std::sin(p.lean), hip.y - torso * std::cos(p.lean)};

  auto leg = [&](double thigh, double knee, Rgba skin) {
    Pt a = dirDown(thigh), b = dirDown(thigh - knee);
    Pt k{hip.x + T * a.x, hip.y + T * a.y};
    Pt an{k.x + S * b.x, k.y + S * b.y};
    taperedLimb(cr, hip, k, 22 * u, 16 * u, skin, rim, ink);
    taperedLimb(cr, k, an, 16 * u, 11 * u, skin, rim, ink);
    if (look.feet) look.feet(cr, j, an, (thigh - knee) * 0.35);
  };
  auto arm = [&](double armA, double elbow, Rgba skin, bool holds) {
    const Pt a = dirDown(armA), b = dirDown(armA + elbow);
    const Pt e{sh.x + A * a.x, sh.y + A * a.y};
    const Pt h{e.x + B * b.x, e.y + B * b.y};
    taperedLimb(cr, sh, e, 17 * u, 12 * u, skin, rim, ink);
    taperedLimb(cr, e, h, 12 * u, 10 * u, skin, rim, ink);
    if (holds && p.holds && look.weapon) {
      const double ang = std::isnan(p.weaponAbs) ? armA + elbow + p.weaponTurn : p.weaponAbs;
      look.weapon(cr, j, h, dirDown(ang));
    }
    cairo_arc(cr, h.x, h.y, 7.5 * u, 0, 2 * kPi);
    fillStroke(cr, skin, ink, rim);
  };

  // Far side first.
  arm(p.armB, p.elbowB, look.skinBack, p.weaponInBack);
  leg(p.thighB, p.kneeB, look.skinBack);

  cairo_save(cr);
  cairo_translate(cr, hip.x, hip.y);
  cairo_rotate(cr, p.lean);
  if (look.dress) look.dress(cr, j);
  cairo_restore(cr);

  leg(p.thighF, p.kneeF, look.skin);

  // Neck and head: the face is the kit's, hair, chin and headgear the costume's.
  const double ha = p.lean + p.headTilt;
  const Pt hc{sh.x + (8 * u + headR) * std::sin(ha), sh.y - (8 * u + headR) * std::cos(ha)};
  limb(cr, sh, hc, 12 * u, look.skin, rim, ink);
  cairo_save(cr);
  cairo_translate(cr, hc.x, hc.y);
  cairo_rotate(cr, p.headTilt);
  if (look.hairBack) look.hairBack(cr, j);
  ellipse(cr, 2 * u, 0, headR * 0.95, headR);
  fillStroke(cr, look.skin, ink, rim);
  // Brow, nose, eye.
  cairo_move_to(cr, headR * 0.85, -2 * u);
  cairo_curve_to(cr, headR + 7 * u, 2 * u, headR + 5 * u, 9 * u, headR * 0.8, 9 * u);
  fillStroke(cr, look.skin, ink, rim * 0.9);
  cairo_arc(cr, 11 * u, -3 * u, 2.6 * u, 0, 2 * kPi);
  setColor(cr, ink);
  cairo_fill(cr);
  cairo_move_to(cr, 5 * u, -9 * u);
  cairo_line_to(cr, 17 * u, -8 * u);
  cairo_set_line_width(cr, 3 * u);
  cairo_stroke(cr);
  if (look.chin) {
    look.chin(cr, j);
  } else {
    cairo_move_to(cr, 9 * u, 12 * u);
    cairo_line_to(cr, 16 * u, 11 * u);
    strokeColor(cr, look.mouth, 2 * u);
  }
  if (look.headgear) look.headgear(cr, j);
  cairo_restore(cr);

  arm(p.armF, p.elbowF, look.skin, !p.weaponInBack);
}

void drawFigureFaded(cairo_t* cr, double cx, double gy, double u, const Costume& look, const Pose& p, double alpha) {
  if (alpha < 1) cairo_push_group(cr);
  drawFigure(cr, cx, gy, u, look, p);
  if (alpha < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
}

}  // namespace orvanta::art
