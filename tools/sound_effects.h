// Sound effects built from physical sketches: thumps, filtered noise, grains of grit, formant
// voices for animals and people, strings, knocks, rumbles and creaks, plus tuned notes. An effect
// is a list of parts laid on one track; a loop effect wraps every part over its seam.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/sound_dsp.h"

namespace orvanta::content_gen {

// spec: {"kind": "effect", "length": s, "loop": bool, "seed": n, "parts": [...]} (see sounds.json).
// The result is peak-normalised just below full scale.
Track renderEffect(const nlohmann::json& spec, int sr);

// The peak the effects are normalised to: close to full scale with room for the encoder's ripple.
inline constexpr double kEffectPeak = 0.89;
// The silence before a one-shot's first sound.
inline constexpr double kOneShotLeadSec = 0.006;

}  // namespace orvanta::content_gen
