// The mammoth boss (catalogue entry "boss_mamont"): its four sheets and the thrown stone, sized by the
// theme's sheet table.
#pragma once

#include "tools/art/kit/theme.h"

namespace orvanta::art {

inline constexpr SheetSize kMammothFrame{1, 420, 330};
void mammothPictures(const Theme& theme, const Sink& sink);

}  // namespace orvanta::art
