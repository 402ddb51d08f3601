// The greece4 theme's colours: the Hellenistic coast at the end of the day. A deep turquoise sky
// warming to apricot at the horizon, a wine-dark sea, honey limestone and white marble, terracotta
// roofs, Macedonian purple and gold; sandy ground of the delta; outlined in a dark sepia.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::greece4::palette {

inline constexpr Rgba kInk = hex(0x22180E), kNone = hex(0x000000, 0);
// Sky and sea.
inline constexpr Rgba kSkyTop = hex(0x2F6F8E), kSkyMid = hex(0x8CC0C4), kSkyHaze = hex(0xF2D2A0);
inline constexpr Rgba kSun = hex(0xFFF0C8), kSunGlow = hex(0xFFD89A, 0.75), kCloud = hex(0xFBE6C8, 0.7);
inline constexpr Rgba kSeaFar = hex(0x4C8A9A), kSea = hex(0x2C6478), kSeaDeep = hex(0x183E52);
inline constexpr Rgba kSeaGlint = hex(0xFFE8B8, 0.7), kFoam = hex(0xF4F0E4, 0.8);
inline constexpr Rgba kCoastFar = hex(0xC8B08A), kHillFar = hex(0x9CA08A), kHillMid = hex(0x8A8A6A);
// Stone: honey limestone, white marble, its blue-grey shade.
inline constexpr Rgba kLime = hex(0xE2C894), kLimeShade = hex(0xB89A64), kLimeDark = hex(0x7E6440);
inline constexpr Rgba kMarble = hex(0xF2EEE4), kMarbleShade = hex(0xC4C4C0), kMarbleDark = hex(0x8A8C90);
inline constexpr Rgba kJoint = hex(0x6A5A40, 0.45), kRoof = hex(0xB8583A), kRoofShade = hex(0x84382A);
inline constexpr Rgba kDoorDark = hex(0x1C140E), kFarStone = hex(0xD8C6A6), kFarStoneShade = hex(0xA8987C);
inline constexpr Rgba kMidStone = hex(0xE4D4B4), kMidStoneShade = hex(0xB4A482);
// Dyes, gold and bronze.
inline constexpr Rgba kPurple = hex(0x6E2A5E), kPurpleShade = hex(0x4A1A40), kCrimson = hex(0xA8302C);
inline constexpr Rgba kGold = hex(0xE8BC48), kGoldDark = hex(0xA47A1C), kBronze = hex(0xB9803F);
inline constexpr Rgba kBronzeShade = hex(0x7A5028), kBlue = hex(0x2E5E9A), kShaft = hex(0x7A5432);
// Ground of the delta: sand over packed earth, limestone paving.
inline constexpr Rgba kSandLit = hex(0xF0DCAE), kSand = hex(0xDCC08A), kSandShade = hex(0xB09462);
inline constexpr Rgba kEarthDeep = hex(0x7A5E3A), kEarthDark = hex(0x3A2A1A), kPebble = hex(0xC8B89A);
inline constexpr Rgba kPaving = hex(0xD8C8A4), kPavingShade = hex(0xA8967A), kDryGrass = hex(0xA8A454);
// Trees and reeds.
inline constexpr Rgba kOlive = hex(0x7A8C5A), kOliveLit = hex(0xA8B882), kOliveDark = hex(0x56663E);
inline constexpr Rgba kBark = hex(0x6E5A44), kBarkDark = hex(0x463828);
inline constexpr Rgba kCypress = hex(0x2E5438), kCypressLit = hex(0x4A7850), kCypressDark = hex(0x1C3624);
inline constexpr Rgba kPalmTrunk = hex(0x9A7A50), kPalmTrunkDark = hex(0x6A5034), kPalmLeaf = hex(0x4E8A3E);
inline constexpr Rgba kPalmLeafLit = hex(0x8AB85A), kDates = hex(0xA8542A);
inline constexpr Rgba kReed = hex(0x8AA048), kReedDark = hex(0x5E7430), kLotus = hex(0x8A9AE0);
// Harbour water in the moor.
inline constexpr Rgba kPoolTop = hex(0x5AA2A8), kPool = hex(0x2C6E80), kPoolDeep = hex(0x143A4A);
inline constexpr Rgba kPoolGlint = hex(0xE4F4F0, 0.6), kPoolRipple = hex(0x9AD0D4, 0.55);
// The pit's dark below the middle layer.
inline constexpr Rgba kChasmTop = hex(0x5A4428, 0), kChasm = hex(0x4A3A26), kChasmDeep = hex(0x140E08);
// Papyrus of the scroll.
inline constexpr Rgba kPapyrus = hex(0xF0DEA8), kPapyrusShade = hex(0xC8AE72);

}  // namespace orvanta::art::greece4::palette
