// The darkages theme's colours: the Roman West after the legions left. A low grey-green sky with a
// pale sun in the mist, weathered grey stone stained with moss, dark wet earth, rusty bracken and the
// deep green of the forest taking the fields back; outlined in a cold dark brown.
#pragma once

#include "tools/art/kit/canvas.h"

namespace orvanta::art::darkages::palette {

inline constexpr Rgba kInk = hex(0x1E1A16), kNone = hex(0x000000, 0);
// Sky and mist.
inline constexpr Rgba kSkyTop = hex(0x5E6E72), kSkyMid = hex(0x9AA6A0), kSkyHaze = hex(0xCCCFBE);
inline constexpr Rgba kSun = hex(0xF4EED8, 0.85), kSunGlow = hex(0xE8E4CC, 0.5), kMist = hex(0xD8DCD0, 0.3);
inline constexpr Rgba kHillFar = hex(0x8C988C), kHillMid = hex(0x6A7A62), kForestFar = hex(0x5A6C5E);
inline constexpr Rgba kForest = hex(0x34483A), kForestLit = hex(0x4E6648), kForestDark = hex(0x1E2C22);
// Stone: weathered grey limestone, its shade, moss and the dark of openings.
inline constexpr Rgba kStone = hex(0xB4B0A0), kStoneShade = hex(0x86826E), kStoneDark = hex(0x5A5648);
inline constexpr Rgba kJoint = hex(0x4A463A, 0.5), kMoss = hex(0x6A7C3A), kMossLit = hex(0x94A452);
inline constexpr Rgba kBrick = hex(0xA05A3E), kBrickShade = hex(0x74402C), kRoofTile = hex(0x8A4E36);
inline constexpr Rgba kDoorDark = hex(0x14140F), kDoorMist = hex(0x4A5248), kFarStone = hex(0xA4A89C);
inline constexpr Rgba kFarStoneShade = hex(0x848A80), kMidStone = hex(0xA8A494), kMidStoneShade = hex(0x7C7A6A);
inline constexpr Rgba kThatch = hex(0x9C8458), kThatchShade = hex(0x6E5A38), kTimber = hex(0x5A4230);
// Wool and metal of the flags.
inline constexpr Rgba kWoolRed = hex(0x8A3428), kWoolRedShade = hex(0x5E2018), kWoolBlue = hex(0x3E5670);
inline constexpr Rgba kWoolBlueShade = hex(0x2A3C50), kGold = hex(0xD2A640), kGoldDark = hex(0x8E6A22);
inline constexpr Rgba kIron = hex(0x6E7274), kIronLit = hex(0xA8AEB0), kShaft = hex(0x6A4A30);
// Ground: dark wet earth, the old road's paving, grass and bracken.
inline constexpr Rgba kGrassLit = hex(0x8A9A54), kGrass = hex(0x6A7C40), kEarth = hex(0x5E4C36);
inline constexpr Rgba kEarthDeep = hex(0x3E3224), kEarthDark = hex(0x221A12), kPebble = hex(0x9C9688);
inline constexpr Rgba kPaving = hex(0x9E9A8A), kPavingShade = hex(0x6E6A5C), kBracken = hex(0xA06A34);
// Trees: oak, fir and a dead birch.
inline constexpr Rgba kOak = hex(0x4E6A34), kOakLit = hex(0x7C9448), kOakDark = hex(0x2E4220);
inline constexpr Rgba kBark = hex(0x5C4A3A), kBarkDark = hex(0x3A2E24), kBirch = hex(0xD8D4C8);
inline constexpr Rgba kFir = hex(0x2A4034), kFirLit = hex(0x456650), kReed = hex(0x8A8A4C), kReedDark = hex(0x5A5E30);
// Marsh water.
inline constexpr Rgba kPoolTop = hex(0x6E7E70), kPool = hex(0x3E4E44), kPoolDeep = hex(0x1C2620);
inline constexpr Rgba kPoolGlint = hex(0xDCE4D8, 0.5), kPoolRipple = hex(0xA4B4A4, 0.5);
// The pit's dark below the middle layer.
inline constexpr Rgba kChasmTop = hex(0x3A3A30, 0), kChasm = hex(0x2E2E26), kChasmDeep = hex(0x0E0E0A);
// Parchment of the scroll.
inline constexpr Rgba kParchment = hex(0xE8DCBC), kParchmentShade = hex(0xBCAA84);

}  // namespace orvanta::art::darkages::palette
