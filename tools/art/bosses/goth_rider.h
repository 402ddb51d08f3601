// The goth rider boss (catalogue entry "boss_goth_rider"): a Gothic chief on a heavy horse. He
// wears a ridged iron helmet over long fair hair and a beard, a mail shirt over his tunic,
// trousers and a red cloak, and carries a long lance and a round shield. The horse walks to and
// fro, gallops at the player with the lance lowered, rears while its rider throws his axe, and
// falls. Every sheet has frames of one size with the horse's hooves on one line.
#pragma once

#include <cairo.h>

#include "tools/art/kit/theme.h"

namespace orvanta::art {

inline constexpr SheetSize kGothRiderFrame{1, 480, 400};
inline constexpr int kGothRiderWalkFrames = 8, kGothRiderRunFrames = 6, kGothRiderDeathFrames = 12;
// The throw: the horse rears and the axe leaves the hand on the release frame.
inline constexpr int kGothRiderShotFrames = 8, kGothRiderSpawnFrame = 5;
// The body box in frame pixels (x, y, w, h; it reaches the frame's bottom, where the hooves stand)
// and the frame's column the box is centred on.
inline constexpr int kGothRiderBox[4] = {110, 130, 300, 270};

void gothRiderPictures(const Theme& theme, const Sink& sink);

// The rider at a walk, facing right, `height` tall from the hooves to the lance's tip, hooves at
// (cx, ground).
void gothRiderStanding(cairo_t* cr, double cx, double ground, double height);

}  // namespace orvanta::art
