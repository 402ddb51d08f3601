#include "tools/art/kit/garb.h"

#include <algorithm>
#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

void drawGarbedFigure(cairo_t* cr, double cx, double gy, double u, const Costume& look, const Garb& garb,
                      const Pose& p) {
  // The bare figure's proportions, so a clothed man stands as tall as a bare one.
  const double T = 60 * u, S = 60 * u, torso = 78 * u, A = 46 * u, B = 44 * u, headR = 21 * u;
  const double rim = 2.2 * u, bag = garb.bagginess;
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

  auto leg = [&](double thigh, double knee, Rgba cloth) {
    Pt a = dirDown(thigh), b = dirDown(thigh - knee);
    Pt k{hip.x + T * a.x, hip.y + T * a.y};
    Pt an{k.x + S * b.x, k.y + S * b.y};
    taperedLimb(cr, hip, k, 24 * u * bag, 19 * u * bag, cloth, rim, ink);
    taperedLimb(cr, k, an, 19 * u * bag, 13 * u, cloth, rim, ink);
    // Folds gathered above the ankle.
    const Pt f{an.x - (an.x - k.x) * 0.22, an.y - (an.y - k.y) * 0.22};
    const Pt n{-(an.y - k.y) / S, (an.x - k.x) / S};
    cairo_move_to(cr, f.x - n.x * 7 * u, f.y - n.y * 7 * u);
    cairo_line_to(cr, f.x + n.x * 7 * u, f.y + n.y * 7 * u);
    strokeColor(cr, mix(cloth, ink, 0.35), 1.4 * u);
    limb(cr, {an.x - n.x * 6 * u, an.y - n.y * 6 * u}, {an.x + n.x * 6 * u, an.y + n.y * 6 * u}, 5 * u, garb.cuff,
         rim * 0.6, ink);
    if (look.feet) look.feet(cr, j, an, (thigh - knee) * 0.35);
  };
  auto arm = [&](double armA, double elbow, Rgba cloth, Rgba skin, bool holds) {
    const Pt a = dirDown(armA), b = dirDown(armA + elbow);
    const Pt e{sh.x + A * a.x, sh.y + A * a.y};
    const Pt h{e.x + B * b.x, e.y + B * b.y};
    taperedLimb(cr, sh, e, 20 * u, 15 * u, cloth, rim, ink);
    taperedLimb(cr, e, h, 15 * u, 13 * u, cloth, rim, ink);
    const Pt w{h.x - 5 * u * b.x, h.y - 5 * u * b.y};
    limb(cr, {w.x - b.y * 7 * u, w.y + b.x * 7 * u}, {w.x + b.y * 7 * u, w.y - b.x * 7 * u}, 4 * u, garb.cuff,
         rim * 0.6, ink);
    if (holds && p.holds && look.weapon) {
      const double ang = std::isnan(p.weaponAbs) ? armA + elbow + p.weaponTurn : p.weaponAbs;
      look.weapon(cr, j, h, dirDown(ang));
    }
    cairo_arc(cr, h.x, h.y, 7.5 * u, 0, 2 * kPi);
    fillStroke(cr, skin, ink, rim);
    return h;
  };

  const Pt farHand = arm(p.armB, p.elbowB, garb.sleeveBack, look.skinBack, p.weaponInBack);
  if (garb.shield) garb.shield(cr, j, farHand);
  leg(p.thighB, p.kneeB, garb.trouserBack);

  cairo_save(cr);
  cairo_translate(cr, hip.x, hip.y);
  cairo_rotate(cr, p.lean);
  if (look.dress) look.dress(cr, j);
  cairo_restore(cr);

  leg(p.thighF, p.kneeF, garb.trouser);

  const double ha = p.lean + p.headTilt;
  const Pt hc{sh.x + (8 * u + headR) * std::sin(ha), sh.y - (8 * u + headR) * std::cos(ha)};
  limb(cr, sh, hc, 12 * u, look.skin, rim, ink);
  cairo_save(cr);
  cairo_translate(cr, hc.x, hc.y);
  cairo_rotate(cr, p.headTilt);
  if (look.hairBack) look.hairBack(cr, j);
  ellipse(cr, 2 * u, 0, headR * 0.95, headR);
  fillStroke(cr, look.skin, ink, rim);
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

  arm(p.armF, p.elbowF, garb.sleeve, look.skin, !p.weaponInBack);
}

void drawGarbedFigureFaded(cairo_t* cr, double cx, double gy, double u, const Costume& look, const Garb& garb,
                           const Pose& p, double alpha) {
  if (alpha < 1) cairo_push_group(cr);
  drawGarbedFigure(cr, cx, gy, u, look, garb, p);
  if (alpha < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
}

}  // namespace orvanta::art
