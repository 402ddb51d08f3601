// Held weapons, costume pieces drawn at the holding hand along the unit direction d.
#pragma once

#include "tools/art/kit/figure.h"

namespace orvanta::art {

using Weapon = std::function<void(cairo_t*, const Joints&, Pt hand, Pt d)>;

struct SpearColors {
  Rgba shaft, head, binding;
};
// A long spear held near its middle, the head ahead.
Weapon spear(SpearColors c);

struct ClubColors {
  Rgba wood, stone, lashing;
};
// A club with a stone lashed to its head.
Weapon flintClub(ClubColors c);
// A heavy knotted club.
Weapon knottedClub(Rgba wood, Rgba knot);

// A curved sickle sword: a grip, then a straight neck and a hooked blade.
struct SwordColors {
  Rgba grip, blade, edge;
};
Weapon sickleSword(SwordColors c);

// A bow held upright by the middle, its string drawn back by `draw` (0 to 1).
struct BowColors {
  Rgba wood, string;
};
Weapon bow(BowColors c, double draw);

}  // namespace orvanta::art
