#include "tools/art/kit/poses.h"

#include <algorithm>

namespace orvanta::art::poses {

Pose run(double phase) {
  Pose p;
  const double s = std::sin(phase), c = std::cos(phase);
  p.lean = 0.2;
  p.thighF = 0.62 * s;
  p.kneeF = 0.15 + 1.1 * std::max(0.0, c);
  p.thighB = -0.62 * s;
  p.kneeB = 0.15 + 1.1 * std::max(0.0, -c);
  p.armF = -0.75 * s;
  p.elbowF = 1.2;
  p.armB = 0.75 * s;
  p.elbowB = 1.2;
  p.lift = 5 * std::abs(c);
  p.holds = true;
  p.weaponAbs = -2.55 + 0.12 * s;
  return p;
}

Pose breathe(int i, int n) {
  Pose p;
  const double b = std::sin(2 * kPi * i / n);
  p.lean = 0.04 + 0.015 * b;
  p.thighF = 0.12, p.kneeF = 0.08, p.thighB = -0.1, p.kneeB = 0.1;
  p.armF = 0.25 + 0.03 * b, p.elbowF = 0.55;
  p.armB = -0.15 - 0.03 * b, p.elbowB = 0.3;
  p.lift = -1.5 - 1.5 * b;
  p.headTilt = 0.03 * b;
  p.holds = true;
  p.weaponTurn = 2.4;
  return p;
}

Pose jump(int i) {
  Pose p;
  p.lean = 0.15;
  p.thighF = 1.2, p.kneeF = 1.9 + 0.1 * i;
  p.thighB = 0.5, p.kneeB = 1.5 - 0.1 * i;
  p.armF = 1.5 + 0.08 * i, p.elbowF = 0.9;
  p.armB = -1.9, p.elbowB = 0.3;
  p.lift = 0;
  p.holds = true;
  p.weaponAbs = -2.2;  // up behind the raised hand, inside the frame
  return p;
}

Pose fall(int i) {
  Pose p;
  p.lean = 0.05;
  p.thighF = 0.35, p.kneeF = 0.35;
  p.thighB = -0.25, p.kneeB = 0.5;
  p.armF = 1.0 - 0.08 * i, p.elbowF = 1.2;
  p.armB = -1.5 - 0.1 * i, p.elbowB = 0.4;
  p.headTilt = -0.08;
  p.holds = true;
  p.weaponAbs = 3.0;  // held up, clear of the face and inside the frame
  return p;
}

Pose swing(int i) {
  struct K {
    double arm, elbow, lean, weapon;
  };
  // The weapon stays inside the frame: cocked behind the head rather than held straight up.
  const K keys[6] = {{-0.9, 0.6, 0.0, -2.4}, {-1.6, 0.9, -0.1, -2.6}, {-2.6, 0.8, -0.05, -1.6},
                     {1.05, 0.05, 0.15, 0.95}, {0.8, 0.2, 0.3, 0.6},    {0.3, 0.6, 0.18, 2.2}};
  Pose p;
  const K& k = keys[i];
  p.lean = k.lean;
  p.thighF = 0.45, p.kneeF = 0.35, p.thighB = -0.45, p.kneeB = 0.15;
  p.armF = k.arm, p.elbowF = k.elbow;
  p.armB = -0.6 + 0.5 * (i >= 3), p.elbowB = 0.9;
  p.holds = true;
  p.weaponAbs = k.weapon;
  return p;
}

Pose march(int i, int n) {
  const double ph = 2 * kPi * i / n, s = std::sin(ph), c = std::cos(ph);
  Pose p;
  p.lean = 0.16;
  p.thighF = 0.42 * s, p.kneeF = 0.15 + 0.7 * std::max(0.0, c);
  p.thighB = -0.42 * s, p.kneeB = 0.15 + 0.7 * std::max(0.0, -c);
  p.armB = 0.4 * s, p.elbowB = 0.8;
  p.armF = 0.8 + 0.06 * s, p.elbowF = 1.3;
  p.lift = 3 * std::abs(c);
  p.holds = true;
  p.weaponAbs = 2.3 + 0.08 * s;  // raised forward, swaying with the step
  return p;
}

Pose spearRest(int i, int n) {
  const double b = std::sin(2 * kPi * i / n);
  Pose p;
  p.lean = 0.05 + 0.02 * b;
  p.thighF = 0.2, p.kneeF = 0.1, p.thighB = -0.2, p.kneeB = 0.1;
  p.armF = 0.4 + 0.04 * b, p.elbowF = 1.2;
  p.armB = -0.3, p.elbowB = 0.5;
  p.lift = -1 - b;
  p.headTilt = 0.04 * b;
  p.holds = true;
  p.weaponAbs = 2.85;
  return p;
}

Pose spearThrow(int i) {
  struct K {
    double arm, elbow, lean, spear;
  };
  // The wind-up lifts the spear over the shoulder, level with the head.
  const K keys[9] = {{-0.3, -1.9, 0.0, 1.95},  {-1.2, -1.75, -0.12, 1.8}, {-1.55, -1.55, -0.2, 1.85},
                     {2.2, 0.15, 0.25, 0},     {1.8, 0.1, 0.32, 0},       {1.4, 0.2, 0.3, 0},
                     {1.0, 0.4, 0.22, 0},      {0.7, 0.6, 0.14, 0},       {0.5, 0.8, 0.08, 0}};
  const K& k = keys[i];
  Pose p;
  p.lean = k.lean;
  p.thighF = 0.45, p.kneeF = 0.3, p.thighB = -0.45, p.kneeB = 0.15;
  p.armF = k.arm, p.elbowF = k.elbow;
  // The free arm reaches forward to aim, then swings back as the body turns into the throw.
  p.armB = i <= 2 ? 1.3 : 0.5, p.elbowB = i <= 2 ? 0.4 : 0.7;
  p.holds = i <= 2;
  p.weaponAbs = k.spear;
  return p;
}

Pose shootBow(int i, int n) {
  const double t = n > 1 ? double(i) / (n - 1) : 0;
  const double pull = t < 0.7 ? t / 0.7 : 1 - (t - 0.7) / 0.3;  // draw, then loose
  Pose p;
  p.lean = 0.04;
  p.thighF = 0.35, p.kneeF = 0.1, p.thighB = -0.35, p.kneeB = 0.1;
  p.armB = 1.45, p.elbowB = 0.05;              // the bow arm straight out
  p.armF = 1.5, p.elbowF = 3.2 * pull;  // the string hand drawn back to the chest
  p.holds = true;
  p.weaponInBack = true;
  p.weaponAbs = kPi / 2;
  return p;
}

}  // namespace orvanta::art::poses
