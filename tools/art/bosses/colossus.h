// The colossus boss (catalogue entry "boss_colossus"): a giant bronze statue of the sun god come
// alive, a crown of rays on its curls, a short cloak at its shoulders, a round shield on its far arm
// and a torch held forward in its near hand, from which it slings the fire. Its walk, run, fire and
// death sheets share one frame height with the body in one place; the same drawing, striding, serves
// the chapter map.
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
// The fire sheet: the torch is drawn back past the hip and swung forward and up; the fire leaves it
// on the release frame.
inline constexpr int kColossusShotFrames = 9, kColossusSpawnFrame = 6;

// The mouth of the torch's cup on frame `frame` of the sheet `key` ("main", "run" or "shot"), in
// that sheet's pixels: the catalogue's "torchWalk" and "torchShot" lists.
Pt colossusTorch(const std::string& key, int frame);
// The centre of the head on that frame, in the same pixels.
Pt colossusHead(const std::string& key, int frame);

void colossusPictures(const Theme& theme, const Sink& sink);

// The colossus in mid-stride with its torch burning, facing right: `height` tall from its soles to
// the tip of its crown, its body over (cx, ground).
void colossusStriding(cairo_t* cr, double cx, double ground, double height);

}  // namespace orvanta::art
