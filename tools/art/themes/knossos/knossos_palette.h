// The Knossos theme's colours: gypsum and limestone of the palace, the ox-blood red and black of its
// columns, ochre and Minoan blue of the frescoes, bronze of the braziers and double axes, the wine
// sea and Mount Juktas behind; the deep brown of the lamp-lit corridors; outlined in a dark umber.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::knossos::palette {

inline constexpr Rgba kInk = hex(0x24140E), kNone = hex(0x000000, 0);
// Columns and painted plaster.
inline constexpr Rgba kOxRed = hex(0xA8322A), kOxRedLit = hex(0xC85040), kOxRedShade = hex(0x7A2018);
inline constexpr Rgba kCapital = hex(0x2A1E1A), kCapitalLit = hex(0x4A3A32);
inline constexpr Rgba kOchre = hex(0xD8A040), kOchreShade = hex(0xA87428);
inline constexpr Rgba kBlue = hex(0x3A7EB4), kBlueShade = hex(0x285C88), kBlueLit = hex(0x7AB4DA);
inline constexpr Rgba kPlaster = hex(0xEDE2C8), kPlasterShade = hex(0xCDBE9C);
inline constexpr Rgba kSkinRed = hex(0xA8482E), kSkinPale = hex(0xF0E0C8);
// Stone of the palace.
inline constexpr Rgba kGypsum = hex(0xE8E0CE), kGypsumShade = hex(0xB8AE98), kJoint = hex(0x7A6E5A, 0.5);
inline constexpr Rgba kLime = hex(0xCDB890), kLimeShade = hex(0x9C8A66), kLimeDark = hex(0x5E5038);
inline constexpr Rgba kDoorDark = hex(0x1A100C), kDoorDeep = hex(0x0C0806);
// Bronze, clay and wood.
inline constexpr Rgba kBronze = hex(0xC08A3E), kBronzeLit = hex(0xE8C070), kBronzeDark = hex(0x7E5624);
inline constexpr Rgba kClay = hex(0xC8804A), kClayShade = hex(0x925630), kClayLit = hex(0xE2A470);
inline constexpr Rgba kTablet = hex(0xB89A70), kTabletShade = hex(0x8A704C);
inline constexpr Rgba kWood = hex(0x7A4E2A), kWoodDark = hex(0x54341A);
inline constexpr Rgba kCloth = hex(0xE4D8B8), kClothShade = hex(0xB8A880);
// Corridors lit by lamps.
inline constexpr Rgba kCorridor = hex(0x5A3E2A), kCorridorDeep = hex(0x2A1A10), kCorridorLit = hex(0x8A6240);
// Earth, paving and the court.
inline constexpr Rgba kEarthLit = hex(0xD8B884), kEarth = hex(0xB8925E), kEarthShade = hex(0x8A6A40);
inline constexpr Rgba kEarthDeep = hex(0x5E4428), kEarthDark = hex(0x2E2014), kPebble = hex(0xB0A080);
inline constexpr Rgba kPaving = hex(0xD8CCB0), kPavingShade = hex(0xA89C80), kDryGrass = hex(0xA0A050);
// Plants.
inline constexpr Rgba kCypress = hex(0x2E5A36), kCypressLit = hex(0x4A7E48), kCypressDark = hex(0x1E3E26);
inline constexpr Rgba kOlive = hex(0x6E8A5A), kOliveLit = hex(0xA0B68A), kOliveDark = hex(0x4A6240);
inline constexpr Rgba kBark = hex(0x7A6A58), kBarkDark = hex(0x4E4234);
inline constexpr Rgba kPalmTrunk = hex(0x9A7A4E), kPalmTrunkDark = hex(0x6A5232), kPalmLeaf = hex(0x4A7A3A);
inline constexpr Rgba kPalmLeafLit = hex(0x7AA456), kDates = hex(0xB86A2A);
inline constexpr Rgba kLily = hex(0xF4F0E4), kLilyHeart = hex(0xE0A840), kReed = hex(0x7E9A40), kReedDark = hex(0x5A7430);
// Water: the sea and a flooded court.
inline constexpr Rgba kSea = hex(0x2E6E9A), kSeaFar = hex(0x6A9EC0), kSeaDeep = hex(0x1C4A6E);
inline constexpr Rgba kPoolTop = hex(0x5A9AAE), kPool = hex(0x2E6A82), kPoolDeep = hex(0x163A4A);
inline constexpr Rgba kPoolGlint = hex(0xD6EEF4, 0.6), kPoolRipple = hex(0x92C8D8, 0.55);
// Sky and hills.
inline constexpr Rgba kSkyTop = hex(0x3E7EC2), kSkyMid = hex(0x8EC0E4), kSkyHaze = hex(0xF0E2C4);
inline constexpr Rgba kSun = hex(0xFFF6DA), kSunGlow = hex(0xFFE9A8, 0.8);
inline constexpr Rgba kHillFar = hex(0x9AA6B8), kHillMid = hex(0x8A9270), kHillNear = hex(0x7A8458);
inline constexpr Rgba kChasmTop = hex(0x5A4428, 0), kChasm = hex(0x4A3A26), kChasmDeep = hex(0x140E08);

}  // namespace orvanta::art::knossos::palette
