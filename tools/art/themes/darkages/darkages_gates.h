// The darkages theme's gateways, whose openings the game knows by outline: the start building (a
// town gate whose two arches fell into one breach), the exit building (the gate of a monastery)
// and the portal behind level 52 (a ruined Roman gate overgrown with ivy, mist beyond it).
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::darkages {

// Picture sizes: the openings' feet stand on the bottom row.
inline constexpr int kPortalW = 580, kPortalH = 440, kStartW = 600, kStartH = 450;

void gates(const Sink& sink);

}  // namespace orvanta::art::darkages
