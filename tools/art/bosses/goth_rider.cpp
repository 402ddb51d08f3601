// The goth rider boss: a heavy bay horse drawn here, its rider the kit's garbed figure dressed as a
// Gothic chief of the fifth century (trousers and boots, a mail shirt over the tunic, a red cloak,
// a ridged iron helmet over long fair hair, a full beard, a round painted shield and a long lance).
// The horse's hind hip is the pivot it rears about; the rider sits on the saddle wherever the horse
// carries it.
#include "tools/art/bosses/goth_rider.h"

#include <algorithm>
#include <cmath>

#include "tools/art/kit/costume_near_east.h"
#include "tools/art/kit/figure.h"
#include "tools/art/kit/garb.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/weapons.h"

namespace orvanta::art {
namespace {

using namespace content_gen;

const char* const kBoss = "boss_goth_rider";
constexpr double kGy = 396;           // where the hooves stand
constexpr double kRiderU = 0.92;      // the rider's figure scale
constexpr Pt kHindHip{176, 236}, kShoulder{318, 240}, kSaddle{252, 186};

constexpr Rgba kInk = hex(0x1E1610);
constexpr Rgba kCoat = hex(0x8A5430), kCoatLit = hex(0xB0744A), kCoatDark = hex(0x5A3218), kMane = hex(0x2A1C14);
constexpr Rgba kHoof = hex(0x3A3028), kTack = hex(0x4A3020), kBrass = hex(0xC89A40), kSaddleCloth = hex(0x2E4A6A);
constexpr Rgba kSkin = hex(0xE8B894), kSkinBack = hex(0xC8987A), kHair = hex(0xC89A4A), kHairShine = hex(0xE8C878);
constexpr Rgba kIron = hex(0x7A7E80), kIronLit = hex(0xB8BEC0), kIronDark = hex(0x4A4E50);
constexpr Rgba kTunic = hex(0x6A7A3A), kTunicShade = hex(0x4A5A28), kCloak = hex(0xA8302A), kCloakDark = hex(0x741C18);
constexpr Rgba kTrouser = hex(0x5A4A3A), kTrouserBack = hex(0x3E3228), kLeather = hex(0x4A3220);
constexpr Rgba kShieldFace = hex(0xC8A060), kShieldRim = hex(0x6A4A2A), kShaft = hex(0x7A5A3A);
constexpr Rgba kDust = hex(0xA89878);

// A leg of the horse: the angle of its upper part from straight down (+ forward) and how far the
// lower part bends back from it.
struct Leg {
  double upper = 0, bend = 0;
};

struct HorsePose {
  Leg foreNear, foreFar, hindNear, hindFar;
  double pitch = 0;     // rearing (+, front up) about the hind hip
  double lift = 0;      // the body above its standing height
  double neck = 0;      // the head raised (+) or stretched forward (−)
  double tail = 0;      // the tail's swing back
  double slump = 0;     // lying down: the body sinks, the legs fold
};

struct RiderPose {
  HorsePose horse;
  Pose body;
  bool lance = true;    // the lance in his near hand, else his axe (or nothing once thrown)
  bool axe = false;
  double fallOff = 0;   // 0 seated, 1 lying on the ground before the horse
};

Pt rotateAbout(Pt p, Pt c, double a) {
  const double s = std::sin(a), k = std::cos(a);
  return {c.x + (p.x - c.x) * k - (p.y - c.y) * s, c.y + (p.x - c.x) * s + (p.y - c.y) * k};
}

// A body point of the horse where the pose carries it (rearing turns the body up about the hip).
Pt bodyPoint(const HorsePose& h, Pt p) {
  Pt q = rotateAbout(p, kHindHip, -h.pitch);
  q.y -= h.lift - h.slump;
  return q;
}

void horseLeg(cairo_t* cr, Pt top, const Leg& l, double len, Rgba coat, double slump) {
  const double upper = len * 0.52, lower = len * 0.48;
  const Pt a = dirDown(l.upper), b = dirDown(l.upper - l.bend);
  Pt knee{top.x + a.x * upper, top.y + a.y * upper};
  Pt hoof{knee.x + b.x * lower, knee.y + b.y * lower};
  // A lying horse's legs rest on the ground.
  if (slump > 0 && hoof.y > kGy) {
    const double over = hoof.y - kGy;
    knee.y -= over * 0.5, hoof.y = kGy;
  }
  taperedLimb(cr, top, knee, 30, 16, coat, 3, kInk);
  taperedLimb(cr, knee, hoof, 13, 11, coat, 3, kInk);
  const Pt d = dirDown(l.upper - l.bend);
  const Pt n{-d.y, d.x};
  polygon(cr, {{hoof.x - n.x * 9 - d.x * 4, hoof.y - n.y * 9 - d.y * 4},
               {hoof.x + n.x * 9 - d.x * 4, hoof.y + n.y * 9 - d.y * 4},
               {hoof.x + n.x * 11 + d.x * 8, hoof.y + n.y * 11 + d.y * 8},
               {hoof.x - n.x * 8 + d.x * 8, hoof.y - n.y * 8 + d.y * 8}});
  fillStroke(cr, kHoof, kInk, 2.5);
}

// The far legs, behind the body.
void horseFar(cairo_t* cr, const HorsePose& h) {
  const Rgba far = mix(kCoat, kCoatDark, 0.6);
  horseLeg(cr, bodyPoint(h, {kHindHip.x + 6, kHindHip.y + 4}), h.hindFar, kGy - kHindHip.y, far, h.slump);
  horseLeg(cr, bodyPoint(h, {kShoulder.x - 6, kShoulder.y + 4}), h.foreFar, kGy - kShoulder.y, far, h.slump);
}

// The tail, the body, the near legs, the neck and head, the saddle and bridle.
void horseNear(cairo_t* cr, const HorsePose& h) {
  auto P = [&](double x, double y) { return bodyPoint(h, {x, y}); };
  // The tail.
  const Pt t0 = P(132, 206);
  const Pt t1 = {t0.x - 40 - 24 * h.tail, t0.y + 60 - 30 * h.tail};
  const Pt t2 = {t0.x - 30 - 60 * h.tail, t0.y + 150 - 90 * h.tail};
  taperedCurve(cr, t0, {t0.x - 20, t0.y + 10}, t1, t2, 22, 10);
  fillStroke(cr, kMane, kInk, 3);
  // The body: the barrel from the rump to the chest.
  const Pt rump = P(140, 200), back = P(232, 178), wither = P(318, 172), chest = P(364, 236), belly = P(270, 286),
           flank = P(160, 276);
  cairo_move_to(cr, rump.x, rump.y);
  cairo_curve_to(cr, P(170, 168).x, P(170, 168).y, P(206, 186).x, P(206, 186).y, back.x, back.y);
  cairo_curve_to(cr, P(262, 184).x, P(262, 184).y, P(296, 170).x, P(296, 170).y, wither.x, wither.y);
  cairo_curve_to(cr, P(360, 176).x, P(360, 176).y, P(376, 210).x, P(376, 210).y, chest.x, chest.y);
  cairo_curve_to(cr, P(350, 274).x, P(350, 274).y, P(310, 290).x, P(310, 290).y, belly.x, belly.y);
  cairo_curve_to(cr, P(222, 288).x, P(222, 288).y, P(184, 290).x, P(184, 290).y, flank.x, flank.y);
  cairo_curve_to(cr, P(130, 262).x, P(130, 262).y, P(124, 224).x, P(124, 224).y, rump.x, rump.y);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, P(0, 170).y, 0, P(0, 290).y, {{0, kCoatLit}, {0.4, kCoat}, {1, kCoatDark}}),
                     kInk, 3.5);
  // The near legs, over the body.
  horseLeg(cr, P(kHindHip.x, kHindHip.y), h.hindNear, kGy - kHindHip.y, kCoat, h.slump);
  horseLeg(cr, P(kShoulder.x, kShoulder.y), h.foreNear, kGy - kShoulder.y, kCoat, h.slump);
  // The neck and the head.
  const double nk = h.neck;
  const Pt poll = P(392 + 10 * nk, 112 - 26 * nk), muzzle = P(446 + 4 * nk, 168 - 30 * nk);
  cairo_move_to(cr, P(312, 178).x, P(312, 178).y);
  cairo_curve_to(cr, P(336, 150).x, P(336, 150).y, P(366, 124 - 20 * nk).x, P(366, 124 - 20 * nk).y, poll.x, poll.y);
  cairo_curve_to(cr, P(420 + 6 * nk, 124 - 28 * nk).x, P(420 + 6 * nk, 124 - 28 * nk).y, P(440 + 6 * nk, 146 - 30 * nk).x,
                 P(440 + 6 * nk, 146 - 30 * nk).y, muzzle.x, muzzle.y);
  cairo_curve_to(cr, P(446, 184 - 30 * nk).x, P(446, 184 - 30 * nk).y, P(426, 186 - 30 * nk).x,
                 P(426, 186 - 30 * nk).y, P(414, 176 - 26 * nk).x, P(414, 176 - 26 * nk).y);
  cairo_curve_to(cr, P(398, 166 - 20 * nk).x, P(398, 166 - 20 * nk).y, P(380, 196).x, P(380, 196).y, P(366, 236).x,
                 P(366, 236).y);
  cairo_line_to(cr, P(330, 220).x, P(330, 220).y);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(P(320, 0).x, 0, muzzle.x, 0, {{0, kCoat}, {0.6, kCoatLit}, {1, kCoat}}), kInk, 3.5);
  // The mane along the neck's crest, the ear, eye and nostril.
  for (int k = 0; k < 7; ++k) {
    const double t = k / 6.0;
    const Pt m = bezierAt(P(312, 176), P(336, 148), P(366, 124 - 20 * nk), poll, t);
    ellipse(cr, m.x - 6, m.y + 4, 12, 8);
    fillStroke(cr, kMane, kInk, 1.5);
  }
  polygon(cr, {{poll.x - 4, poll.y + 2}, {poll.x + 2, poll.y - 20}, {poll.x + 10, poll.y + 2}});
  fillStroke(cr, kCoatDark, kInk, 2.5);
  const Pt eye = P(412 + 8 * nk, 132 - 28 * nk);
  ellipse(cr, eye.x, eye.y, 4, 3);
  setColor(cr, kInk);
  cairo_fill(cr);
  ellipse(cr, muzzle.x - 8, muzzle.y + 2, 3, 2);
  cairo_fill(cr);
  // The bridle and reins, with brass studs.
  cairo_move_to(cr, poll.x + 2, poll.y + 6);
  cairo_line_to(cr, muzzle.x - 14, muzzle.y + 6);
  cairo_move_to(cr, eye.x - 10, eye.y + 6);
  cairo_line_to(cr, muzzle.x - 6, eye.y + 10);
  strokeColor(cr, kTack, 4);
  cairo_arc(cr, muzzle.x - 14, muzzle.y + 6, 4, 0, 2 * kPi);
  fillStroke(cr, kBrass, kInk, 1.5);
  // The saddle cloth and the saddle with its horns.
  const Pt s0 = P(214, 184), s1 = P(292, 180), s2 = P(288, 244), s3 = P(216, 248);
  polygon(cr, {s0, s1, s2, s3});
  fillStroke(cr, kSaddleCloth, kInk, 3);
  cairo_move_to(cr, s3.x + 2, s3.y - 8);
  cairo_line_to(cr, s2.x - 2, s2.y - 8);
  strokeColor(cr, kBrass, 3);
  const Pt h0 = P(222, 170), h1 = P(286, 166);
  polygon(cr, {P(220, 186), h0, P(236, 180), P(270, 178), h1, P(290, 182)});
  fillStroke(cr, kLeather, kInk, 3);
}

// The rider's beard: full and fair, from ear to ear down over the chin.
void beard(cairo_t* cr, const Joints& j) {
  const double u = j.u, r = j.headR;
  cairo_move_to(cr, -r * 0.2, 2 * u);
  cairo_curve_to(cr, -r * 0.1, r * 1.1, r * 0.6, r * 1.5, r * 0.95, r * 0.9);
  cairo_curve_to(cr, r * 1.05, r * 0.6, r * 0.9, r * 0.4, r * 0.7, r * 0.45);
  cairo_curve_to(cr, r * 0.5, r * 0.5, r * 0.3, r * 0.4, r * 0.2, 2 * u);
  cairo_close_path(cr);
  fillStroke(cr, kHair, j.ink, j.rim * 0.8);
  for (double x : {0.2, 0.45, 0.7}) {
    cairo_move_to(cr, r * x, r * 0.6);
    cairo_line_to(cr, r * (x + 0.05), r * 1.05);
  }
  strokeColor(cr, hex(0x9A7030), 1.5 * u);
  cairo_move_to(cr, r * 0.55, r * 0.42);  // the moustache
  cairo_curve_to(cr, r * 0.75, r * 0.3, r * 0.95, r * 0.4, r * 1.0, r * 0.6);
  strokeColor(cr, kHair, 3.5 * u);
}

// The red cloak pinned at the near shoulder, flying back; the mail shirt over the tunic.
void dress(cairo_t* cr, const Joints& j, double wind) {
  const double u = j.u, t = j.torso;
  cairo_move_to(cr, 6 * u, -t + 2 * u);
  cairo_curve_to(cr, -30 * u, -t + 10 * u, -50 * u - 30 * u * wind, -20 * u, -60 * u - 40 * u * wind, 20 * u - 30 * u * wind);
  cairo_line_to(cr, -34 * u - 30 * u * wind, 30 * u - 10 * u * wind);
  cairo_curve_to(cr, -24 * u, 0, -14 * u, -30 * u, -12 * u, -t + 12 * u);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(-60 * u, 0, 6 * u, 0, {{0, kCloakDark}, {1, kCloak}}), j.ink, j.rim);
  scaleShirt(cr, j, ScaleArmour{kIron, kIronLit, kTunic, kTunicShade, kLeather, 40});
  cairo_arc(cr, 14 * u, -t + 6 * u, 6 * u, 0, 2 * kPi);  // the brooch
  fillStroke(cr, kBrass, j.ink, j.rim * 0.7);
}

// The ridged helmet: the kit's conical helmet with iron bands down it and a brass rim.
void helmet(cairo_t* cr, const Joints& j) {
  conicalHelmet(MetalColors{kIron, kIronLit, kIronDark})(cr, j);
  const double u = j.u, r = j.headR;
  for (double x : {-0.45, 0.0, 0.45}) {
    cairo_move_to(cr, x * r, -r * 0.62);
    cairo_line_to(cr, x * 0.3 * r, -r * 1.5);
  }
  strokeColor(cr, kBrass, 2.5 * u);
}

// A long lance held near its middle, the head well ahead of the hand.
Weapon lance() {
  return [](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const Pt s{h.x - d.x * 60 * u, h.y - d.y * 60 * u}, e{h.x + d.x * 128 * u, h.y + d.y * 128 * u};
    limb(cr, s, e, 6 * u, kShaft, 1.6 * u, j.ink);
    bladeHead(cr, e, d, 30 * u, 7 * u, 4 * u, 1.8 * u, kIronLit, j.ink);
    const Pt n{-d.y, d.x};  // a red pennon behind the head
    const Pt p0{e.x - d.x * 6 * u, e.y - d.y * 6 * u};
    polygon(cr, {p0, {p0.x - d.x * 34 * u + n.x * 4 * u, p0.y - d.y * 34 * u + n.y * 4 * u},
                 {p0.x - d.x * 30 * u - n.x * 16 * u, p0.y - d.y * 30 * u - n.y * 16 * u}});
    fillStroke(cr, kCloak, j.ink, 1.2 * u);
  };
}

Costume look(const RiderPose& p, double wind) {
  Costume c;
  c.skin = kSkin;
  c.skinBack = kSkinBack;
  c.hair = kHair;
  c.ink = kInk;
  c.mouth = hex(0x8A4A3A);
  c.feet = bootFoot(kLeather, kTack);
  c.dress = [wind](cairo_t* cr, const Joints& j) { dress(cr, j, wind); };
  c.hairBack = curledHair(HairColors{kHair, kHairShine});
  c.chin = beard;
  c.headgear = helmet;
  if (p.lance) c.weapon = lance();
  if (p.axe) c.weapon = axe(AxeColors{kShaft, kIron, kIronLit});
  return c;
}

Garb garb() {
  Garb g;
  g.sleeve = kTunic, g.sleeveBack = kTunicShade;
  g.trouser = kTrouser, g.trouserBack = kTrouserBack;
  g.cuff = kCloak;
  g.bagginess = 1.25;
  g.shield = [](cairo_t* cr, const Joints& j, Pt hand) {
    roundShield(cr, j, {hand.x + 4 * j.u, hand.y - 6 * j.u}, 30, ShieldColors{kShieldFace, kShieldRim, kIron});
  };
  return g;
}

// The ground line the figure must be given so that its hips sit at `hip`.
double groundFor(const Pose& p, double hipY, double u) {
  const double T = 60 * u, S = 60 * u;
  auto ankleY = [&](double thigh, double knee) { return T * dirDown(thigh).y + S * dirDown(thigh - knee).y; };
  return hipY + 7 * u + std::max(ankleY(p.thighF, p.kneeF), ankleY(p.thighB, p.kneeB)) + p.lift;
}

void drawRider(cairo_t* cr, const RiderPose& p, double wind) {
  Pose body = p.body;
  body.thighB = body.thighF, body.kneeB = body.kneeF;  // the far leg hides behind the near one
  Pt hip = bodyPoint(p.horse, kSaddle);
  double turn = -p.horse.pitch * 0.6;
  if (p.fallOff > 0) {  // thrown over the horse's head onto the ground
    const double f = p.fallOff;
    hip = {hip.x + 150 * f, hip.y + (kGy - 40 - hip.y) * f - 90 * std::sin(kPi * f)};
    turn += 1.5 * f;
  }
  cairo_save(cr);
  cairo_translate(cr, hip.x, hip.y);
  cairo_rotate(cr, turn);
  cairo_translate(cr, -hip.x, -hip.y);
  drawGarbedFigure(cr, hip.x + 4 * kRiderU, groundFor(body, hip.y, kRiderU), kRiderU, look(p, wind), garb(), body);
  cairo_restore(cr);
}

void drawRiderAndHorse(cairo_t* cr, const RiderPose& p, double wind) {
  horseFar(cr, p.horse);
  horseNear(cr, p.horse);
  drawRider(cr, p, wind);
}

Pose seated() {
  Pose b;
  b.lean = 0.08;
  b.thighF = 1.15, b.kneeF = 1.45;
  b.armF = 0.5, b.elbowF = 1.0;  // the lance upright beside the horse's neck
  b.armB = 0.7, b.elbowB = 0.9;  // the shield before the body
  b.holds = true;
  b.weaponAbs = kPi - 0.22;
  return b;
}

RiderPose walkPose(int i) {
  const double ph = 2 * kPi * i / kGothRiderWalkFrames;
  RiderPose p;
  HorsePose& h = p.horse;
  // A walk: each leg half a cycle from its pair, the fore a quarter behind the hind.
  auto leg = [&](double phase) { return Leg{0.28 * std::sin(phase), 0.45 * std::max(0.0, std::cos(phase))}; };
  h.hindNear = leg(ph), h.hindFar = leg(ph + kPi);
  h.foreNear = leg(ph + kPi / 2), h.foreFar = leg(ph + 3 * kPi / 2);
  h.lift = 3 * std::cos(2 * ph);
  h.neck = 0.1 * std::sin(2 * ph);
  h.tail = 0.15 + 0.1 * std::sin(ph);
  p.body = seated();
  p.body.lift = 0;
  return p;
}

RiderPose runPose(int i) {
  const double ph = 2 * kPi * i / kGothRiderRunFrames;
  RiderPose p;
  HorsePose& h = p.horse;
  // A gallop: the hind pair then the fore pair strike, the body rocking between them.
  auto leg = [&](double phase, double reach) {
    return Leg{reach * std::sin(phase), 1.1 * std::max(0.0, std::cos(phase))};
  };
  h.hindNear = leg(ph, 0.55), h.hindFar = leg(ph + 0.5, 0.55);
  h.foreNear = leg(ph + 2.4, 0.7), h.foreFar = leg(ph + 2.9, 0.7);
  h.pitch = 0.06 * std::sin(ph);
  h.lift = 10 + 8 * std::sin(ph + 0.6);
  h.neck = -0.35 + 0.15 * std::sin(ph);
  h.tail = 0.8;
  p.body = seated();
  p.body.lean = 0.38;
  p.body.armF = 0.35, p.body.elbowF = 1.25;  // the lance couched under the arm, levelled ahead
  p.body.weaponAbs = kPi / 2 - 0.04;
  return p;
}

// The throw: the horse rears, the rider swings his axe back over his head and hurls it on the
// release frame; the horse comes down again.
RiderPose shotPose(int i) {
  static constexpr double kPitch[kGothRiderShotFrames] = {0.05, 0.16, 0.28, 0.36, 0.38, 0.3, 0.16, 0.05};
  static constexpr double kArm[kGothRiderShotFrames] = {1.0, 2.0, 2.8, 3.3, 3.5, 2.2, 1.2, 0.8};
  static constexpr double kElbow[kGothRiderShotFrames] = {1.0, 0.8, 0.6, 0.4, 0.2, 0.1, 0.3, 0.8};
  RiderPose p;
  HorsePose& h = p.horse;
  const double r = kPitch[i] / 0.38;
  h.pitch = kPitch[i];
  h.hindNear = {0.45 * r, 0.3 * r}, h.hindFar = {0.3 * r, 0.25 * r};
  h.foreNear = {0.5 + 0.9 * r, 1.6 * r + 0.2}, h.foreFar = {0.3 + 0.9 * r, 1.9 * r + 0.2};
  h.neck = 0.5 * r;
  h.tail = 0.3;
  p.body = seated();
  p.body.lean = 0.1 - 0.2 * r + (i >= kGothRiderSpawnFrame ? 0.3 : 0);
  p.body.armF = kArm[i], p.body.elbowF = kElbow[i];
  p.body.weaponAbs = NAN;
  p.body.weaponTurn = 0.6;
  p.lance = false;
  p.axe = i < kGothRiderSpawnFrame;
  p.body.holds = p.axe;
  return p;
}

// The horse stumbles onto its knees and rolls onto its side; the rider is thrown over its head.
RiderPose deathPose(int i) {
  const double t = double(i) / (kGothRiderDeathFrames - 1);
  const double a = std::clamp(t / 0.4, 0.0, 1.0), b = std::clamp((t - 0.3) / 0.6, 0.0, 1.0);
  RiderPose p;
  HorsePose& h = p.horse;
  h.foreNear = {0.4 * a, 2.4 * a}, h.foreFar = {0.5 * a, 2.2 * a};
  h.hindNear = {-0.2 - 0.9 * b, 1.4 * b}, h.hindFar = {-0.3 - 0.9 * b, 1.2 * b};
  h.pitch = -0.18 * a + 0.14 * b;
  h.slump = 40 * a + 50 * b;
  h.neck = -0.4 * a - 0.3 * b;
  h.tail = 0.2;
  p.body = seated();
  p.body.holds = i < 3;
  p.body.armF = 1.0 + 1.6 * std::min(1.0, t * 2), p.body.elbowF = 0.4;
  p.body.armB = 1.4, p.body.elbowB = 0.3;
  p.body.thighF = 1.15 - 0.8 * b, p.body.kneeF = 1.45 - 1.2 * b;
  p.body.weaponAbs = NAN;
  p.fallOff = std::clamp((t - 0.15) / 0.6, 0.0, 1.0);
  return p;
}

// Dust thrown up by the hooves.
void dust(cairo_t* cr, double x, double amount, int seed) {
  Rng r(static_cast<uint64_t>(seed) + 5300);
  for (int k = 0; k < 6; ++k) {
    ellipse(cr, x + r.range(-60, 60), kGy - r.range(0, 20) * amount, r.range(14, 28) * amount, r.range(6, 12) * amount);
    setColor(cr, {kDust.r, kDust.g, kDust.b, 0.5});
    cairo_fill(cr);
  }
}

// The thrown axe: a short haft and a curved iron head, turning as it flies.
void axePicture(cairo_t* cr) {
  limb(cr, {18, 80}, {70, 22}, 7, kShaft, 2, kInk);
  cairo_move_to(cr, 58, 26);
  cairo_curve_to(cr, 66, 8, 84, 6, 88, 14);
  cairo_curve_to(cr, 86, 30, 84, 44, 86, 52);
  cairo_curve_to(cr, 78, 50, 70, 40, 66, 36);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(60, 0, 88, 0, {{0, kIron}, {1, kIronLit}}), kInk, 2.5);
}

}  // namespace

void gothRiderPictures(const Theme& t, const Sink& sink) {
  t.drawSheet(sink, kBoss, "main", [](cairo_t* cr, int i) { drawRiderAndHorse(cr, walkPose(i), 0.1); });
  t.drawSheet(sink, kBoss, "run", [](cairo_t* cr, int i) {
    dust(cr, 170, 1.0, i);
    drawRiderAndHorse(cr, runPose(i), 0.9);
  });
  t.drawSheet(sink, kBoss, "shot", [](cairo_t* cr, int i) { drawRiderAndHorse(cr, shotPose(i), 0.4); });
  t.drawSheet(sink, kBoss, "death", [](cairo_t* cr, int i) {
    const RiderPose p = deathPose(i);
    drawRiderAndHorse(cr, p, 0.3);
    if (i >= 3) dust(cr, 300, std::min(1.0, (i - 2) / 4.0), i);
  });
  t.drawSheet(sink, kBoss, "axe", [](cairo_t* cr, int) { axePicture(cr); });
}

void gothRiderStanding(cairo_t* cr, double cx, double ground, double height) {
  // The walk's first frame is about 330 px tall from the hooves to the lance's tip.
  const double k = height / 330;
  cairo_save(cr);
  cairo_translate(cr, cx, ground);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -(kGothRiderBox[0] + kGothRiderBox[2] / 2.0), -kGy);
  drawRiderAndHorse(cr, walkPose(0), 0.1);
  cairo_restore(cr);
}

}  // namespace orvanta::art
