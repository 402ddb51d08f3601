// The pose library: frame i of each movement the people of every theme make. All poses hold the
// costume's weapon unless they say otherwise.
#pragma once

#include "tools/art/kit/figure.h"

namespace orvanta::art::poses {

// A running stride at `phase` (radians), the weapon carried up and back.
Pose run(double phase);
// Standing and breathing, frame i of n, the weapon held upright.
Pose breathe(int i, int n);
// Knees tucked, arms up; two frames that alternate in the air.
Pose jump(int i);
// Legs reaching down, arms out for balance.
Pose fall(int i);
// A swing from behind the head down in front in 6 frames; the blow lands on frame 3.
Pose swing(int i);
// Marching with a heavy weapon raised forward, frame i of n.
Pose march(int i, int n);
// Standing with a spear upright, frame i of n.
Pose spearRest(int i, int n);
// A spear throw in 9 frames; the spear leaves the hand after frame 2 (holds is false after it).
Pose spearThrow(int i);
// Drawing and loosing a bow in n frames: the far arm holds the bow out, the near hand pulls.
Pose shootBow(int i, int n);

}  // namespace orvanta::art::poses
