// The human figure: a skeleton posed by joint angles and dressed by costume pieces. One pose and
// one skeleton serve every people; the costume (body, dress, headgear, held weapon) and the
// palette make a hunter in furs or a soldier in linen.
#pragma once

#include <cmath>
#include <functional>

#include "tools/art/kit/canvas.h"

namespace orvanta::art {

// Joint angles (radians): limbs from "straight down", + forward.
struct Pose {
  double lean = 0.08;                   // torso from vertical, + forward
  double thighF = 0, kneeF = 0.1;       // near leg
  double thighB = 0, kneeB = 0.1;       // far leg
  double armF = 0.2, elbowF = 0.4;      // near arm: upper from down, elbow bend forward
  double armB = -0.2, elbowB = 0.4;     // far arm
  double lift = 0;                      // hips above the standing height (jumps)
  double headTilt = 0;
  bool holds = false;                   // the costume's weapon is in a hand
  bool weaponInBack = false;            // held by the far hand
  double weaponTurn = 0.3;              // weapon direction relative to the forearm
  double weaponAbs = NAN;               // or a fixed direction (from down, + forward)
};

// Where a costume piece is drawn: the figure's scale and outline, and the joints it hangs on.
struct Joints {
  double u, rim;      // scale (1: 254 px tall) and outline width
  double torso;       // hip to shoulder
  double headR;
  Rgba skin, ink;
};

// A costume piece. `feet` is called at each ankle (at, the foot's angle), `dress` in torso
// coordinates (hips at the origin, the shoulders up at -torso), the head pieces in head coordinates
// (centre of the head at the origin, facing right), `weapon` at the holding hand along `d`.
struct Costume {
  Rgba skin, skinBack, hair, ink;
  std::function<void(cairo_t*, const Joints&, Pt ankle, double footAngle)> feet;
  std::function<void(cairo_t*, const Joints&)> dress;
  std::function<void(cairo_t*, const Joints&)> hairBack;   // behind the face
  std::function<void(cairo_t*, const Joints&)> chin;       // a beard, or the plain mouth when empty
  std::function<void(cairo_t*, const Joints&)> headgear;   // over the hair
  std::function<void(cairo_t*, const Joints&, Pt hand, Pt d)> weapon;
  Rgba mouth;
};

// Draws a person standing on ground line gy at x = cx, scaled by u (u = 1: 254 px tall).
void drawFigure(cairo_t* cr, double cx, double gy, double u, const Costume& look, const Pose& p);
// The same, drawn at an opacity (fading out of sight).
void drawFigureFaded(cairo_t* cr, double cx, double gy, double u, const Costume& look, const Pose& p, double alpha);

}  // namespace orvanta::art
