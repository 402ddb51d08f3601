// The colossus boss (catalogue entry "boss_colossus"): a giant bronze statue of the sun god come
// alive, a crown of rays on its curls, a cloak over its far arm and a torch raised in its near hand,
// from which it hurls the fire. Its walk, run, fire and death sheets share one frame size with the
// body in one place; the same drawing, standing, serves the chapter map.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/art/kit/theme.h"

namespace orvanta::art {

inline constexpr SheetSize kColossusFrame{1, 440, 460};
// The death sheet's frames are wider, for the statue toppling forward; the body stands where it
// stands in the others.
inline constexpr SheetSize kColossusDeathFrame{1, 560, 460};
inline constexpr int kColossusWalkFrames = 10, kColossusRunFrames = 8, kColossusDeathFrames = 15;
// The fire sheet: the torch is drawn back over the head and swung forward; the fire leaves it on
// the release frame.
inline constexpr int kColossusShotFrames = 9, kColossusSpawnFrame = 6;

// The mouth of the torch's cup on frame `frame` of the sheet `key` ("main" or "shot"), in that
// sheet's pixels: the catalogue's "torchWalk" and "torchShot" lists.
Pt colossusTorch(const std::string& key, int frame);

void colossusPictures(const Theme& theme, const Sink& sink);

// The colossus standing with its torch raised, facing right: `height` tall from its soles to the
// torch, its feet at (cx, ground).
void colossusStanding(cairo_t* cr, double cx, double ground, double height);

}  // namespace orvanta::art
