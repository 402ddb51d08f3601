// The sphinx boss (catalogue entry "boss_sphinx"): a sandstone lion with a pharaoh's striped
// headcloth whose brow cobra spits fire. Its walk, run, fire and death sheets are sized by the theme's
// sheet table; the same drawing, lying as the statue at Giza lies, serves the chapter map.
#pragma once

#include <cairo.h>

#include "tools/art/kit/theme.h"

namespace orvanta::art {

inline constexpr SheetSize kSphinxFrame{1, 460, 360};
// The cobra's mouth on each frame of the fire sheet up to the release (frame 5), in that sheet's
// pixels: the catalogue's "torchShot" list.
inline constexpr int kSphinxShotFrames = 8, kSphinxSpawnFrame = 5;
Pt sphinxTorch(int shotFrame);

void sphinxPictures(const Theme& theme, const Sink& sink);

// The sphinx lying with its forepaws stretched out, eyes open, facing right: `height` tall, its
// middle at `cx` and its belly on `ground`.
void sphinxResting(cairo_t* cr, double cx, double ground, double height);

}  // namespace orvanta::art
