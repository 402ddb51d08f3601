// The Greece theme's colours: sunlit limestone and grey cyclopean blocks, red earth, olive and
// cypress greens under a deep blue sky, the wine-dark sea; bronze, crimson and saffron cloth,
// black and red painted shields; outlined in a dark brown.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::greece::palette {

inline constexpr Rgba kInk = hex(0x2B1A0E), kSwish = hex(0xFFF8E6, 0.55);
// People.
inline constexpr Rgba kSkin = hex(0xC9885A), kSkinBack = hex(0xA66D42), kLips = hex(0x7A3A22);
inline constexpr Rgba kHair = hex(0x2A1A10), kHairShine = hex(0x5A4030);
inline constexpr Rgba kHairBrown = hex(0x4A2E18), kHairBrownShine = hex(0x7A5434);
inline constexpr Rgba kCrimson = hex(0xA8322A), kCrimsonShade = hex(0x7A2019);
inline constexpr Rgba kSaffron = hex(0xD9A23A), kSaffronShade = hex(0xA87822);
inline constexpr Rgba kBlueCloth = hex(0x3E6A9A), kBlueClothShade = hex(0x2A4A70);
inline constexpr Rgba kWool = hex(0xEFE6D0), kWoolShade = hex(0xCDBF9E);
inline constexpr Rgba kLinen = hex(0xF2EAD2), kLinenShade = hex(0xCFC2A0);
inline constexpr Rgba kBorderBlack = hex(0x2E2620), kLeather = hex(0x7E5530), kLeatherDark = hex(0x553619);
inline constexpr Rgba kSole = hex(0x8A6038), kStrap = hex(0x5E3A1C);
inline constexpr Rgba kFelt = hex(0xB59868), kFeltShade = hex(0x8A7048);
inline constexpr Rgba kCrestRed = hex(0xB8302A), kCrestRedShade = hex(0x701A14);
inline constexpr Rgba kCrestBlack = hex(0x3A3030), kCrestBlackShade = hex(0x161010);
inline constexpr Rgba kCrestWhite = hex(0xEDE4D0), kCrestWhiteShade = hex(0xA89C86);
// Bronze, iron and wood.
inline constexpr Rgba kBronze = hex(0xC48A3A), kBronzeLit = hex(0xF2CC7A), kBronzeDark = hex(0x7E5220);
inline constexpr Rgba kShaft = hex(0x9A6B3A), kBowWood = hex(0x6E4420), kString = hex(0xE8DCC0);
inline constexpr Rgba kFletch = hex(0xEDE4D0), kQuiver = hex(0x7E5530);
// Shield faces.
inline constexpr Rgba kShieldBlack = hex(0x2E2A28), kShieldBlackLit = hex(0x4A4440);
inline constexpr Rgba kShieldRed = hex(0xB0402A), kShieldRedShade = hex(0x80281A);
inline constexpr Rgba kShieldOchre = hex(0xD8A848), kShieldOchreShade = hex(0xA87A2A);
// The harpy.
inline constexpr Rgba kFeather = hex(0x6A5A4A), kFeatherDark = hex(0x3E3228), kFeatherLit = hex(0x9A8670);
inline constexpr Rgba kWingTip = hex(0x2E2620), kTalon = hex(0xD8C070), kTalonDark = hex(0x8A7030);
inline constexpr Rgba kHarpySkin = hex(0xC8A890), kHarpySkinShade = hex(0x9A7A66), kHarpyHair = hex(0x1E1A22);
inline constexpr Rgba kEyeGlow = hex(0xE8C040);

}  // namespace orvanta::art::greece::palette
